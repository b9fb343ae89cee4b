/*
 * Sets up engine state for a pile and soil column. The constructor copies the pile's size and
 * units into the input and builds a segment table in which every segment starts as 35-degree sand.
 * It also sets the node depths. Sand, Clay and Stress then overwrite single segments, and
 * CptProfile replaces the profile points.
 */
#include "CptFixture.h"

#include "engine/UnitSystem.h"

namespace tavro::test {

CptColumn::CptColumn(const PileColumn& pile) {
  EngineState& st = s();
  st.input.unitSystem = pile.unitSystem;
  st.input.lengthIncrement = pile.increment;
  st.input.totalLength = st.input.embeddedLength = pile.length;
  st.input.outsideDiameter = pile.diameter;
  st.input.insideDiameter = pile.insideDiameter;
  st.input.enhancedInsideDiameter = pile.insideDiameter;
  st.input.loadingType = 0;
  st.input.pileType = 1;
  st.input.reducedFrictionForLoadTransfer = 0;

  SegmentTable& seg = st.seg;
  seg.segmentCount = pile.segments;
  // A zero or negative depthStep falls back to the increment along the pile.
  seg.depthStep = pile.depthStep > 0 ? pile.depthStep : pile.increment;
  // The 1e-6 keeps a quotient such as 12 / 0.5 = 24 from truncating to 23, so that case gives 25
  // nodes.
  seg.nodeCount = static_cast<int>(pile.length / pile.increment + 1e-6) + 1;
  for (int j = 1; j <= pile.segments; ++j) {
    seg.topDepth(j) = (j - 1) * seg.depthStep;
    seg.bottomDepth(j) = seg.topDepth(j) + seg.depthStep;
    seg.lrfdFrictionFactor(j) = 1;
    Sand(j, 35, 0);
  }
  // Fills one depth past the last node.
  for (int i = 1; i <= seg.nodeCount + 1; ++i) st.side.nodeDepth(i) = (i - 1) * pile.increment;
}

void CptColumn::Sand(int j, double frictionAngle, double coneResistance, double blowCount) {
  SegmentTable& seg = s().seg;
  seg.soilType(j) = 1;
  seg.frictionAngle(j) = frictionAngle;
  seg.coneResistance(j) = coneResistance;
  seg.blowCount(j) = blowCount;
  seg.shearStrength(j) = 0;
  seg.remoldedStrength(j) = 0;
  seg.plasticIndex(j) = 0;
}

void CptColumn::Clay(int j, double su, double sur, double ysr, double plasticIndex) {
  SegmentTable& seg = s().seg;
  seg.soilType(j) = 2;
  seg.frictionAngle(j) = 0;
  seg.coneResistance(j) = 0;
  seg.shearStrength(j) = su;
  seg.remoldedStrength(j) = sur;
  // The yield stress ratio goes into the blow-count column.
  seg.blowCount(j) = ysr;
  seg.plasticIndex(j) = plasticIndex;
}

void CptColumn::Stress(int j, double top, double bottom) {
  s().seg.verticalStress(1, j) = top;
  s().seg.verticalStress(2, j) = bottom;
}

void CptColumn::LinearStress(double unitWeight) {
  for (int j = 1; j <= s().seg.segmentCount; ++j) {
    // Stress is unitWeight times depth at each end: with 0.45 steps and 9, segment 1 gets 0 and
    // 4.05.
    Stress(j, unitWeight * s().seg.topDepth(j), unitWeight * s().seg.bottomDepth(j));
  }
}

void CptColumn::CptProfile(const std::vector<std::pair<double, double>>& points) {
  s().cpt.points.clear();
  for (const auto& [depth, qc] : points) s().cpt.points.push_back({depth, qc});
}

std::vector<std::string> CptColumn::ReportLines() const { return SplitLines(state->report.Contents()); }

}  // namespace tavro::test
