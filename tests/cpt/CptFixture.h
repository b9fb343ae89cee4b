// A hand-built pile and soil column for the CPT-based methods: the segment
// table, the CPT profile and the node array filled as the method sequence
// leaves them when a CPT method starts.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/EngineState.h"

namespace tavro::test {

struct PileColumn {
  int unitSystem = 2;        // 1 English, 2 SI
  int segments = 10;
  double increment = 1;      // along the pile, ft or m
  double depthStep = 0;      // vertical segment height; 0 means the increment
  double length = 8;         // embedded length, ft or m
  double diameter = 600;     // in or mm
  double insideDiameter = 0; // at the tip, in or mm
};

class CptColumn : public TestEngine {
 public:
  explicit CptColumn(const PileColumn& pile = {});
  // The engine's console points into this object: never copied or moved.
  CptColumn(const CptColumn&) = delete;
  CptColumn& operator=(const CptColumn&) = delete;

  // Sand on segment j: friction angle, cone resistance as the soil table
  // holds it (psf or kPa), blow count.
  void Sand(int j, double frictionAngle, double coneResistance, double blowCount = 0);
  // Clay on segment j: shear strength, remolded strength, yield stress
  // ratio, plasticity index.
  void Clay(int j, double su, double sur, double ysr, double plasticIndex);
  void Stress(int j, double top, double bottom);
  // Effective stress growing with depth at `unitWeight` (stress units per
  // length unit) over every segment.
  void LinearStress(double unitWeight);
  void CptProfile(const std::vector<std::pair<double, double>>& points);

  double Top(int j) const { return state->side.segmentUnitSide(1, j); }
  double Bottom(int j) const { return state->side.segmentUnitSide(2, j); }
  std::vector<std::string> ReportLines() const;
};

}  // namespace tavro::test
