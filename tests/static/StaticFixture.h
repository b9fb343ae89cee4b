// Inputs of the static-analysis tests, filled as the derived input holds
// them: the embedded length, the batter angle in radians, English limits and strengths are in ksf, cone
// resistance and user unit values as read (psf or kPa).
#pragma once

#include "TestSupport.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro::test {

// A soil row with every limit left blank (no limit), K and the LRFD
// factors of a plain analysis.
inline SoilLayer Row(double depth, double soilType, double unitWeight) {
  SoilLayer row;
  row.depth = depth;
  row.soilType = soilType;
  row.unitWeight = unitWeight;
  row.earthPressureCoeff = 0.8;
  row.maxUnitFriction = kNoLimit;
  row.maxUnitBearing = kNoLimit;
  row.lrfdFrictionFactor = 1;
  row.lrfdBearingFactor = 1;
  return row;
}

inline SoilLayer SandRow(double depth, double frictionAngle, double unitWeight = 100) {
  SoilLayer row = Row(depth, 1, unitWeight);
  row.frictionAngle = frictionAngle;
  return row;
}

inline SoilLayer ClayRow(double depth, double shearStrength, double unitWeight = 100) {
  SoilLayer row = Row(depth, 2, unitWeight);
  row.shearStrength = shearStrength;
  row.remoldedStrength = shearStrength;
  return row;
}

// English 24-inch open steel pipe (22-inch inside), 20 ft embedded,
// 1 ft increments, in compression, API RP 2A selected and named for load
// transfer; soil column 30 ft. The caller sets the soil rows.
inline void EnglishPipe(EngineState& s) {
  WorkingInput& in = s.input;
  in.unitSystem = kEnglishUnits;
  in.outputInterval = 1;
  in.closedEnd = 0;
  in.outsideDiameter = in.outsideDiameterWorking = 24;
  in.outsideDiameterAsRead = 24;
  in.insideDiameter = in.insideDiameterWorking = 22;
  in.enhancedInsideDiameter = 22;
  in.totalLength = in.embeddedLength = 20;
  in.enhancedLength = 20 - 1e-7;
  in.stickupLength = 0;
  in.tipArea = 0;
  in.crossSectionArea = in.sectionArea = 0;
  in.taperAngle = 0;
  in.zeroFrictionLength = 0;
  in.drainedClay = 0;
  in.elasticModulus = 30e6;
  in.batterRadians = 0;
  in.lengthIncrement = 1;
  in.pileType = 1;
  in.loadTransferMethod = 4;
  in.cptMethodsEnabled = 0;
  in.reducedFrictionForLoadTransfer = 0;
  in.methodSelected.Fill(0);
  in.methodSelected(4) = 1;
  in.analysisDepth = 30;
  in.loadingType = 0;
  in.tensionReductionFactor = 1;
  in.plugCondition = 0;
  in.criticalDepthMethod = 0;
  in.criticalDepth = 0;
  in.lowUnitWeightDepth = 99999.0;
  s.units.length = "FT.";
  s.units.smallLength = "IN.";
  s.units.force = "KIP";
  s.units.stress = "KSF";
  s.units.unitWeight = "LB/FT^3";
  s.units.area = "IN2";
}

// The same pile in SI: 610 mm outside, 560 mm inside, 6 m embedded, 0.5 m
// increments, soil column 10 m.
inline void SiPipe(EngineState& s) {
  EnglishPipe(s);
  WorkingInput& in = s.input;
  in.unitSystem = kSiUnits;
  in.outsideDiameter = 610;
  in.outsideDiameterAsRead = 610;
  in.insideDiameter = 560;
  in.outsideDiameterWorking = 0.61;
  in.insideDiameterWorking = 0.56;
  in.enhancedInsideDiameter = 560;
  in.totalLength = in.embeddedLength = 6;
  in.enhancedLength = 6 - 1e-7;
  in.lengthIncrement = 0.5;
  in.analysisDepth = 10;
  s.units.length = "M. ";
  s.units.smallLength = "MM.";
  s.units.force = "KN.";
  s.units.stress = "KPA";
  s.units.unitWeight = "KN/M^3 ";
  s.units.area = "M2 ";
}

// Sets the soil rows.
inline void SetRows(EngineState& s, std::initializer_list<SoilLayer> rows) {
  int k = 0;
  for (const SoilLayer& row : rows) s.input.soil(++k) = row;
  s.input.layerCount = k;
}

}  // namespace tavro::test
