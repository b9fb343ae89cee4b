// The engine's working values of an analysis, derived once from the input
// model: the tip area in ft2 (English), the equivalent diameter of a
// non-circular section, the whole pile as its own enhanced end section when
// it has none, strengths and limits in ksf (English), t-z movements in m
// (SI), limits left 0 taken as no limit, and the depth of the water table.
#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "input/InputChecks.h"
#include "input/InputModel.h"
#include "static/SoilState.h"

namespace tavro {
namespace {


// Effective unit weights below these are taken as submerged soil.
constexpr double kLowUnitWeightEnglish = 75;  // pcf
constexpr double kLowUnitWeightSi = 12;       // kN/m3
constexpr double kNoLowUnitWeight = 99999.0;

SoilLayer WorkingSoilRow(const SoilRow& given, int32_t unitSystem) {
  SoilLayer row;
  row.depth = given.depth;
  row.soilType = given.soilType;
  row.earthPressureCoeff = given.earthPressureCoeff;
  row.unitWeight = given.unitWeight;
  row.frictionAngle = given.frictionAngle;
  row.bearingFactor = given.bearingFactor;
  row.maxUnitFriction = given.maxUnitFriction;
  row.maxUnitBearing = given.maxUnitBearing;
  row.shearStrength = given.shearStrength;
  row.remoldedStrength = given.remoldedStrength;
  row.blowCount = given.blowCount;
  row.plasticIndex = given.plasticIndex;
  row.coneResistance = given.coneResistance;
  row.userUnitFriction = given.userUnitFriction;
  row.userUnitBearing = given.userUnitBearing;
  row.lrfdFrictionFactor = given.lrfdFrictionFactor;
  row.lrfdBearingFactor = given.lrfdBearingFactor;
  row.tzParamA = given.tzParamA;
  row.tzParamB = given.tzParamB;
  row.tzParamC = given.tzParamC;
  if (unitSystem == kEnglishUnits) {
    // psf to ksf
    row.maxUnitFriction /= 1000;
    row.maxUnitBearing /= 1000;
    row.shearStrength /= 1000;
    row.remoldedStrength /= 1000;
  } else if (unitSystem == kSiUnits) {
    // mm to m
    row.tzParamA /= 1000;
    row.tzParamB /= 1000;
  }
  // A limit left 0 means no limit.
  if (row.maxUnitFriction < 1e-10) {
    row.frictionLimitDefaulted = true;
    row.maxUnitFriction = kNoLimit;
  }
  if (row.maxUnitBearing < 1e-10) {
    row.bearingLimitDefaulted = true;
    row.maxUnitBearing = kNoLimit;
  }
  return row;
}

// Material area of the section from its dimensions as given: the tip area
// of a non-circular section, the ring of a pipe or tubular section, the full
// circle otherwise. Square millimetres become square metres.
double ComputedSectionArea(const WorkingInput& in) {
  const bool nonCircular = in.pileType == 6 || (in.pileType == 3 && in.perimeter > 0);
  if (nonCircular) return in.tipAreaAsRead;
  const double od = in.outsideDiameterAsRead;
  double area = 0;
  if (in.pileType == 1 || in.pileType == 3) {
    area = kQuarterPi * (od * od - in.insideDiameter * in.insideDiameter);
  } else {
    area = kQuarterPi * od * od;
  }
  if (in.unitSystem != kEnglishUnits) area = area / 1000 / 1000;
  return area;
}

}  // namespace

WorkingInput WorkingInputOf(const AnalysisInput& m) {
  WorkingInput in;
  in.title = m.title;
  in.designer = m.designer;
  in.jobNumber = m.jobNumber;
  in.unitSystem = m.unitSystem;
  in.outputInterval = m.outputInterval;
  in.layerCount = static_cast<int32_t>(m.soil.size());
  in.closedEnd = m.closedEnd;

  in.perimeter = m.perimeter;
  in.tipArea = m.unitSystem == kEnglishUnits ? m.tipArea / 144 : m.tipArea;  // in2 to ft2
  in.tipAreaAsRead = m.tipArea;
  const EquivalentSection section = EquivalentSectionOf(m);
  in.outsideDiameter = section.outsideDiameter;
  in.outsideDiameterAsRead = m.outsideDiameter;
  in.insideDiameter = section.insideDiameter;
  in.elasticModulus = m.elasticModulus;
  in.totalLength = m.totalLength;
  in.stickupLength = m.stickupLength;
  in.embeddedLength = in.totalLength - in.stickupLength;
  const double smallPerWorking = in.unitSystem == kEnglishUnits ? 1.0 : 1000.0;
  in.outsideDiameterWorking = in.outsideDiameter / smallPerWorking;
  in.insideDiameterWorking = in.insideDiameter / smallPerWorking;

  in.enhancedLength = m.enhancedLength;
  in.enhancedInsideDiameter = m.enhancedInsideDiameter;
  in.batterAngle = m.batterAngle;
  in.batterRadians = in.batterAngle * kPiSingle / 180;
  if (in.enhancedLength < 1e-5) {
    // No enhanced end section: the whole pile carries its own inside diameter.
    in.enhancedInsideDiameter = in.insideDiameter;
    in.enhancedLength = in.totalLength - 1e-7;
  }

  in.zeroFrictionLength = m.zeroFrictionLength;
  in.lengthIncrement = m.lengthIncrement;
  in.pileType = m.pileType;
  in.taperAngle = m.taperAngle;
  in.loadTransferMethod = m.loadTransferMethod;
  in.cptMethodsEnabled = m.cptMethodsEnabled;
  in.reducedFrictionForLoadTransfer = m.reducedFrictionForLoadTransfer;
  for (int k = 1; k <= kMethodCount; ++k) in.methodSelected(k) = m.methodSelected[static_cast<size_t>(k - 1)];
  in.analysisDepth = m.analysisDepth;
  in.crossSectionArea = m.crossSectionArea;

  const double lowUnitWeight = m.unitSystem == kEnglishUnits ? kLowUnitWeightEnglish : kLowUnitWeightSi;
  in.lowUnitWeightDepth = kNoLowUnitWeight;
  for (int i = 1; i <= in.layerCount; ++i) {
    const SoilRow& given = m.soil[static_cast<size_t>(i - 1)];
    if ((m.unitSystem == kEnglishUnits || m.unitSystem == kSiUnits) && in.lowUnitWeightDepth >= kNoLowUnitWeight &&
        given.unitWeight < lowUnitWeight) {
      in.lowUnitWeightDepth = given.depth;
    }
    in.soil(i) = WorkingSoilRow(given, m.unitSystem);
    in.givenDepth(i) = given.depth;
  }

  in.tzListSwitch = m.tzListSwitch;
  in.tzDepthCount = m.tzListSwitch == 1 ? static_cast<int32_t>(m.tzDepths.size()) : 0;
  for (int k = 1; k <= in.tzDepthCount; ++k) in.tzDepths(k) = m.tzDepths[static_cast<size_t>(k - 1)];

  in.loadingType = m.loadingType;
  in.tensionReductionFactor = m.tensionReductionFactor;
  in.drainedClay = m.drainedClay;
  in.plugCondition = m.plugCondition;
  in.longPileOption = m.longPileOption;

  in.areaPointCount = static_cast<int32_t>(m.areaPoints.size());
  in.areaOption = m.areaOption;
  in.sectionArea = in.areaOption == 0 ? ComputedSectionArea(in) : in.crossSectionArea;
  for (int k = 1; k <= in.areaPointCount; ++k) {
    in.areaDistance(k) = m.areaPoints[static_cast<size_t>(k - 1)].distance;
    in.areaValue(k) = m.areaPoints[static_cast<size_t>(k - 1)].area;
  }

  in.criticalDepthMethod = m.criticalDepthMethod;
  in.criticalDepth = m.criticalDepth;  // method 1 finds its own (SegmentTable::criticalDepth)

  in.curveTableSwitch = m.curveTableSwitch;
  in.curveTableRowCount = m.curveTableSwitch == 1 ? static_cast<int32_t>(m.curveTable.size()) : 0;
  for (int k = 1; k <= in.curveTableRowCount; ++k) in.curveTable(k) = m.curveTable[static_cast<size_t>(k - 1)];

  in.settlementListSwitch = m.settlementListSwitch;
  in.settlementCount = m.settlementListSwitch == 1 ? static_cast<int32_t>(m.settlementList.size()) : 0;
  for (int k = 1; k <= in.settlementCount; ++k) in.settlementList(k) = m.settlementList[static_cast<size_t>(k - 1)];

  in.curveScaleSwitch = m.curveScaleSwitch;
  in.curveScaleFactors(1) = m.curveScaleFactors[0];
  in.curveScaleFactors(2) = m.curveScaleFactors[1];
  SnapThinLayers(in);
  return in;
}

}  // namespace tavro
