// INTERIM, removed when the engine's own ReadInputData, ReadCptProfileData
// and ValidateInput land: the same calls over the engine's file readers, so
// that the case file can be built and tested against the public input model.
#include <memory>
#include <string>

#include "input/InputModel.h"
#include "tavro/Analysis.h"
#include "tavro/Errors.h"

namespace tavro {
namespace {

// Copies the engine's working input field by field; its 1-based accessors, such as
// methodSelected(k) and soil(i), become 0-based model vectors.
AnalysisInput ModelOf(const WorkingInput& raw) {
  AnalysisInput in;
  in.title = raw.title;
  in.designer = raw.designer;
  in.jobNumber = raw.jobNumber;
  in.unitSystem = raw.unitSystem;
  in.outputInterval = raw.outputInterval;
  in.closedEnd = raw.closedEnd;
  in.perimeter = raw.perimeter;
  in.tipArea = raw.tipArea;
  in.outsideDiameter = raw.outsideDiameter;
  in.insideDiameter = raw.insideDiameter;
  in.elasticModulus = raw.elasticModulus;
  in.totalLength = raw.totalLength;
  in.stickupLength = raw.stickupLength;
  in.enhancedLength = raw.enhancedLength;
  in.enhancedInsideDiameter = raw.enhancedInsideDiameter;
  in.batterAngle = raw.batterAngle;
  in.zeroFrictionLength = raw.zeroFrictionLength;
  in.lengthIncrement = raw.lengthIncrement;
  in.pileType = raw.pileType;
  in.taperAngle = raw.taperAngle;
  in.loadTransferMethod = raw.loadTransferMethod;
  in.cptMethodsEnabled = raw.cptMethodsEnabled;
  in.reducedFrictionForLoadTransfer = raw.reducedFrictionForLoadTransfer;
  for (int k = 1; k <= kMethodCount; ++k) in.methodSelected[static_cast<size_t>(k - 1)] = raw.methodSelected(k);
  in.analysisDepth = raw.analysisDepth;
  in.crossSectionArea = raw.crossSectionArea;
  // Only the first layerCount rows are read.
  for (int i = 1; i <= raw.layerCount; ++i) {
    const SoilLayer& r = raw.soil(i);
    SoilRow row{r.depth, r.soilType, r.earthPressureCoeff, r.unitWeight, r.frictionAngle, r.bearingFactor,
                r.maxUnitFriction, r.maxUnitBearing, r.shearStrength, r.remoldedStrength, r.blowCount,
                r.plasticIndex, r.coneResistance, r.userUnitFriction, r.userUnitBearing, r.lrfdFrictionFactor,
                r.lrfdBearingFactor, r.tzParamA, r.tzParamB, r.tzParamC};
    // For a sand row (soil type 1), the raw remoldedStrength value is moved into blowCount and
    // remoldedStrength is set to 0.
    if (row.soilType == 1.0) {
      row.blowCount = r.remoldedStrength;
      row.remoldedStrength = 0;
    }
    in.soil.push_back(row);
  }
  in.tzListSwitch = raw.tzListSwitch;
  // Each list is copied only when its switch is 1; otherwise it stays empty, though the switch
  // itself is always copied.
  if (raw.tzListSwitch == 1) {
    for (int k = 1; k <= raw.tzDepthCount; ++k) in.tzDepths.push_back(raw.tzDepths(k));
  }
  in.loadingType = raw.loadingType;
  in.tensionReductionFactor = raw.tensionReductionFactor;
  in.drainedClay = raw.drainedClay;
  in.plugCondition = raw.plugCondition;
  in.longPileOption = raw.longPileOption;
  in.areaOption = raw.areaOption;
  for (int k = 1; k <= raw.areaPointCount; ++k) in.areaPoints.push_back({raw.areaDistance(k), raw.areaValue(k)});
  in.criticalDepthMethod = raw.criticalDepthMethod;
  in.criticalDepth = raw.criticalDepth;
  in.curveTableSwitch = raw.curveTableSwitch;
  if (raw.curveTableSwitch == 1) {
    for (int k = 1; k <= raw.curveTableRowCount; ++k) in.curveTable.push_back(raw.curveTable(k));
  }
  in.settlementListSwitch = raw.settlementListSwitch;
  if (raw.settlementListSwitch == 1) {
    for (int k = 1; k <= raw.settlementCount; ++k) in.settlementList.push_back(raw.settlementList(k));
  }
  in.curveScaleSwitch = raw.curveScaleSwitch;
  // Exactly two scale factors, read as entries 1 and 2.
  if (raw.curveScaleSwitch == 1) in.curveScaleFactors = {raw.curveScaleFactors(1), raw.curveScaleFactors(2)};
  return in;
}

}  // namespace

AnalysisInput ReadInputData(std::string_view text, const std::string& fileName) {
  // A fresh engine state on each call, so no call sees another's data.
  auto s = std::make_unique<EngineState>();
  try {
    ReadInputDataFile(*s, TextLines(text, fileName));
  } catch (const FatalInputError& error) {
    throw InputError(error.what(), "input");
  }
  return ModelOf(s->inputAsRead);
}

CptProfile ReadCptProfileData(std::string_view text, const std::string& fileName) {
  auto s = std::make_unique<EngineState>();
  try {
    ReadCptProfile(*s, TextLines(text, fileName));
  } catch (const FatalInputError& error) {
    throw InputError(error.what(), "cpt");
  }
  return s->cpt;
}

// Formats the model as engine data-file text and reads it back, so any error the reader finds
// surfaces as an InputError; the result is discarded.
void ValidateInput(const AnalysisInput& input, const std::string& fileName) {
  ReadInputData(FormatInputData(input), fileName);
}

}  // namespace tavro
