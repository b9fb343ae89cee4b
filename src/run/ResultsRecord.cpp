#include "run/ResultsRecord.h"

#include <cmath>

#include "engine/Numeric.h"
#include "input/InputChecks.h"
#include "output/MethodNames.h"
#include "static/StaticAnalysis.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

ResultUnits UnitsOf(int32_t unitSystem) {
  if (unitSystem == kSi) return {"m", "mm", "m2", "kN", "kPa", "kN/m3", "kPa", "kPa", "m"};
  return {"ft", "in", "in2", "kip", "ksf", "pcf", "psi", "psi", "in"};
}

const char* SoilName(double soilType) {
  if (soilType == 1) return "sand";
  if (soilType == 2) return "clay";
  if (soilType == 3) return "silt";
  return "";
}

PileSummary PileOf(const EngineState& s) {
  const AnalysisInput& m = s.model;
  const EquivalentSection section = EquivalentSectionOf(m);
  PileSummary pile;
  pile.embeddedLength = s.input.embeddedLength;
  pile.tipDepth = pile.embeddedLength * std::cos(s.input.batterRadians);
  pile.stickupLength = m.stickupLength;
  pile.outsideDiameter = section.outsideDiameter;
  pile.insideDiameter = section.insideDiameter;
  pile.crossSectionArea = s.input.sectionArea;
  pile.batterAngle = m.batterAngle;
  pile.lengthIncrement = m.lengthIncrement;
  pile.openEnded = section.insideDiameter >= 1e-10 && m.closedEnd != 1;
  pile.nodeCount = s.seg.nodeCount;
  pile.segmentCount = s.seg.segmentCount;
  return pile;
}

std::vector<SoilRowUsed> SoilRowsOf(const EngineState& s) {
  const bool english = s.input.unitSystem == kEnglishUnits;
  std::vector<SoilRowUsed> rows;
  for (int i = 1; i <= s.input.layerCount; ++i) {
    const SoilLayer& layer = s.input.soil(i);
    SoilRowUsed row;
    row.depth = layer.depth;
    row.soil = SoilName(layer.soilType);
    row.earthPressureAssumed = layer.earthPressureCoeff == 0;
    row.earthPressureCoeff = row.earthPressureAssumed ? sp(0.8f) : layer.earthPressureCoeff;
    row.unitWeight = layer.unitWeight;
    row.frictionAngle = layer.frictionAngle;
    row.shearStrength = layer.shearStrength;
    row.remoldedStrength = layer.remoldedStrength;
    row.blowCount = layer.blowCount;
    row.plasticIndex = layer.plasticIndex;
    row.coneResistance = english ? layer.coneResistance / 1000 : layer.coneResistance;
    if (!layer.frictionLimitDefaulted) row.maxUnitFriction = layer.maxUnitFriction;
    if (!layer.bearingLimitDefaulted) row.maxUnitBearing = layer.maxUnitBearing;
    row.lrfdFrictionFactor = layer.lrfdFrictionFactor;
    row.lrfdBearingFactor = layer.lrfdBearingFactor;
    rows.push_back(row);
  }
  return rows;
}

MethodResult MethodOf(const EngineState& s, int flag, bool openEnded) {
  const int m = MethodOfSelectionFlag(flag);
  const CapacityTable& cap = s.capacity;
  const double cosine = std::cos(s.input.batterRadians);
  MethodResult result;
  result.method = flag;
  result.key = MethodKey(flag);
  result.name = MethodName(flag);
  result.selected = s.input.methodSelected(flag) == 1;
  for (int i = 1; i <= s.seg.nodeCount; ++i) {
    NodeResult node;
    node.penetration = (i - 1) * s.input.lengthIncrement;
    node.depth = node.penetration * cosine;
    node.side = cap.sideResistance(m, i);
    node.tip = cap.tipResistance(m, i);
    node.total = cap.totalCapacity(m, i);
    node.sideUltimate = cap.unfactoredSide(m, i);
    node.tipUltimate = cap.unfactoredTip(m, i);
    node.totalUltimate = node.sideUltimate + node.tipUltimate;
    node.plugLength = cap.plugLength(m, i);
    if (openEnded && m != kUserMethod) {
      const int32_t control = cap.tipControl(m, i);
      node.tipState = control == kTipUnplugged ? TipState::kUnplugged
                      : control == kTipPlugged ? TipState::kPlugged
                                               : TipState::kNone;
    }
    node.unitSide = cap.nodeUnitSideResistance(m, i);
    node.unitEndBearing = cap.nodeUnitEndBearing(m, i);
    result.nodes.push_back(node);
  }
  return result;
}

}  // namespace

Results CollectResults(const EngineState& s, int32_t status) {
  Results r;
  r.status = static_cast<RunStatus>(status);
  r.messages = s.messages;
  r.run.engineVersion = EngineVersion();
  r.run.versionText = s.control.versionText;
  r.run.inputFile = s.control.inputFileName;
  r.run.cptFile = s.control.cptFileName;
  r.run.reportFile = s.control.reportFileName;
  r.run.plotFile = s.control.plotFileName;
  r.run.when = s.startedAt;
  r.unitSystem = s.model.unitSystem;
  r.units = UnitsOf(s.model.unitSystem);
  if (status != kStatusNormal) return r;

  r.input = s.model;
  r.cpt = s.cpt;
  r.pile = PileOf(s);
  r.soilRows = SoilRowsOf(s);
  for (int flag = 1; flag <= kMethodCount; ++flag) {
    if (MethodIsComputed(s, flag)) r.methods.push_back(MethodOf(s, flag, r.pile.openEnded));
  }
  r.loadTransfer = s.loadTransferOut;
  return r;
}

}  // namespace tavro
