/*
 * Builds the Results record from the engine state once a run has ended. Every run gets its status,
 * messages, origin and unit labels. Only a normal status adds the model, the CPT profile, a pile
 * summary, one soil row per layer, the method tables and the load transfer. The helpers turn the
 * engine's numeric codes into names and fixed unit labels.
 */
#include "run/ResultsRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "input/InputChecks.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

ResultUnits UnitsOf(int32_t unitSystem) {
  // Any unit system other than kSi gets the English labels.
  if (unitSystem == kSi) return {"m", "mm", "m2", "kN", "kPa", "kN/m3", "kPa", "kPa", "m"};
  return {"ft", "in", "in2", "kip", "ksf", "pcf", "psi", "psi", "in"};
}

const char* SoilName(double soilType) {
  // The soil type is a numeric code; any value other than 1, 2 or 3 gives an empty name.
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
  // The tip depth is the vertical projection of the embedded length: 20 embedded at a batter of
  // 0.1 rad gives 20·cos(0.1) ≈ 19.9.
  pile.tipDepth = pile.embeddedLength * std::cos(s.input.batterRadians);
  pile.stickupLength = m.stickupLength;
  pile.outsideDiameter = section.outsideDiameter;
  pile.insideDiameter = section.insideDiameter;
  pile.crossSectionArea = s.input.sectionArea;
  pile.batterAngle = m.batterAngle;
  pile.lengthIncrement = m.lengthIncrement;
  // The pile counts as open only with a real inside diameter (at least 1e-10) and closedEnd not
  // equal to 1.
  pile.openEnded = section.insideDiameter >= 1e-10 && m.closedEnd != 1;
  pile.nodeCount = s.seg.nodeCount;
  pile.segmentCount = s.seg.segmentCount;
  return pile;
}

std::vector<SoilRowUsed> SoilRowsOf(const EngineState& s) {
  const bool english = s.input.unitSystem == kEnglishUnits;
  std::vector<SoilRowUsed> rows;
  // Layers are numbered from 1 to layerCount.
  for (int i = 1; i <= s.input.layerCount; ++i) {
    const SoilLayer& layer = s.input.soil(i);
    SoilRowUsed row;
    row.depth = layer.depth;
    row.soil = SoilName(layer.soilType);
    // A zero coefficient is flagged as assumed and reported as 0.8 through sp.
    row.earthPressureAssumed = layer.earthPressureCoeff == 0;
    row.earthPressureCoeff = row.earthPressureAssumed ? sp(0.8f) : layer.earthPressureCoeff;
    row.unitWeight = layer.unitWeight;
    row.frictionAngle = layer.frictionAngle;
    row.shearStrength = layer.shearStrength;
    row.remoldedStrength = layer.remoldedStrength;
    row.blowCount = layer.blowCount;
    row.plasticIndex = layer.plasticIndex;
    // English cone resistance is divided by 1000, so 2500 is reported as 2.5.
    row.coneResistance = english ? layer.coneResistance / 1000 : layer.coneResistance;
    // Defaulted limits are not copied, so the row keeps its own default for them.
    if (!layer.frictionLimitDefaulted) row.maxUnitFriction = layer.maxUnitFriction;
    if (!layer.bearingLimitDefaulted) row.maxUnitBearing = layer.maxUnitBearing;
    row.lrfdFrictionFactor = layer.lrfdFrictionFactor;
    row.lrfdBearingFactor = layer.lrfdBearingFactor;
    rows.push_back(row);
  }
  return rows;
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
  // A run that did not end normally stops here, holding only what has been set so far.
  if (status != kStatusNormal) return r;

  r.input = s.model;
  r.cpt = s.cpt;
  r.pile = PileOf(s);
  r.soilRows = SoilRowsOf(s);
  // Every computed method's table as the run formed it, in method order.
  r.methods = s.record.tables;
  // stable_sort keeps the run's order among tables that share a method number.
  std::stable_sort(r.methods.begin(), r.methods.end(),
                   [](const MethodResult& a, const MethodResult& b) { return a.method < b.method; });
  r.loadTransfer = s.record.loadTransfer;
  return r;
}

}  // namespace tavro
