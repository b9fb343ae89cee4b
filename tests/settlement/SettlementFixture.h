// A pile and soil profile set up by hand as the static analysis leaves them
// for the load-settlement analysis.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/EngineState.h"

namespace tavro::test {

struct Row {
  double depth;
  double soilType;
  double frictionAngle;
  double tzParamB = 0;  // movement at peak (in; m in SI)
  double tzParamC = 0;  // residual ratio
};

inline void SetSoil(EngineState& s, const std::vector<Row>& rows) {
  s.input.layerCount = static_cast<int>(rows.size());
  for (int r = 1; r <= s.input.layerCount; ++r) {
    const Row& row = rows[static_cast<size_t>(r - 1)];
    SoilLayer& layer = s.input.soil(r);
    layer.depth = row.depth;
    layer.soilType = row.soilType;
    layer.frictionAngle = row.frictionAngle;
    layer.tzParamB = row.tzParamB;
    layer.tzParamC = row.tzParamC;
  }
}

// Nodes every lengthIncrement along the embedded pile with a constant unit
// side resistance (ksf or kPa) and tip resistance (kip or kN).
inline void SetProfiles(EngineState& s, double unitSide, double tip) {
  s.seg.nodeCount = static_cast<int>(s.input.embeddedLength / s.input.lengthIncrement + 1e-6) + 1;
  for (int i = 1; i <= s.seg.nodeCount; ++i) {
    s.transfer.unitSide(i) = unitSide;
    s.transfer.tip(i) = tip;
  }
}

// English: a 12 in pipe pile (area 10 in2, E 30e6 psi, EA 3e8 lb) embedded
// 40 ft, increments of 1 ft, clay over sand, API shapes, five elements.
inline void MakeEnglishPile(EngineState& s) {
  WorkingInput& in = s.input;
  in.unitSystem = 1;
  in.outsideDiameter = in.outsideDiameterWorking = 12;
  in.insideDiameter = in.insideDiameterWorking = 11;
  in.elasticModulus = 30e6;
  in.crossSectionArea = in.sectionArea = 10;
  in.totalLength = in.embeddedLength = 40;
  in.stickupLength = 0;
  in.batterRadians = 0;
  in.lengthIncrement = 1;
  in.loadTransferMethod = 4;
  in.loadingType = 0;
  SetSoil(s, {{0, 2, 0}, {20, 2, 0}, {20, 1, 30}, {60, 1, 34}});
  SetProfiles(s, 0.72, 150);  // 5 psi, 150000 lb
  s.capacity.resultRowCount = 5;
  s.units.length = "FT.";
  s.units.force = "KIP";
}

// SI: a 0.3 m pile (D 300 mm as read, area 0.006 m2, E 2e8 kPa) embedded
// 12 m, increments of 0.5 m, one clay layer.
inline void MakeSiPile(EngineState& s) {
  WorkingInput& in = s.input;
  in.unitSystem = 2;
  in.outsideDiameter = 300;
  in.insideDiameter = 280;
  in.outsideDiameterWorking = 0.3;
  in.insideDiameterWorking = 0.28;
  in.elasticModulus = 2e8;
  in.crossSectionArea = in.sectionArea = 0.006;
  in.totalLength = in.embeddedLength = 12;
  in.stickupLength = 0;
  in.batterRadians = 0;
  in.lengthIncrement = 0.5;
  in.loadTransferMethod = 4;
  SetSoil(s, {{0, 2, 0}, {20, 2, 0}});
  SetProfiles(s, 30, 500);
  s.capacity.resultRowCount = 4;
  s.units.length = "M. ";
  s.units.force = "KN.";
}

// Lines of a text, and the index of the first line equal to `line` (-1 when absent).
inline int FindLine(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == line) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tavro::test
