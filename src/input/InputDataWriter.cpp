// The input data file and the CPT profile file written from the input model:
// the inverse of their readers, one record per line, as the desktop host
// writes them.
//
// Every real is written in its shortest form that reads back to the same
// double (300000, 0.1, 2.9e7), every integer in digits,
// so that reading the written file gives the model it was written from. A
// switched block is written only when its switch is 1, and a curve table of
// fewer than two rows writes its count and no row, as the reader reads it.
// A sand row's fourth value is its blow count and its fifth value, which the
// reader does not use, is written 0.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "engine/SoilType.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// Characters of a title line that the reader keeps.
constexpr size_t kTitleLength = 72;

// The shortest text that reads back to `value`: fixed-point from 1e-4 to
// below 1e7 (300000, 0.025), otherwise with an exponent (2.9e7, 1.5e-5).
std::string RealText(double value) {
  char buffer[64];
  const double magnitude = std::fabs(value);
  const bool fixed = value == 0 || (magnitude >= 1e-4 && magnitude < 1e7);
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, fixed ? std::chars_format::fixed : std::chars_format::scientific);
  std::string text(buffer, written.ptr);
  // 2.9e+07 as 2.9e7.
  const size_t e = text.find('e');
  if (e != std::string::npos) {
    size_t digits = e + 1;
    const bool negative = text[digits] == '-';
    if (text[digits] == '+' || negative) ++digits;
    while (digits + 1 < text.size() && text[digits] == '0') ++digits;
    text = text.substr(0, e + 1) + (negative ? "-" : "") + text.substr(digits);
  }
  return text;
}

class Records {
 public:
  // A text line: its first 72 characters, up to a line break.
  void Text(const std::string& line) { text_ += line.substr(0, std::min(line.find_first_of("\r\n"), kTitleLength)) + "\n"; }

  Records& Integer(int32_t value) {
    Separate();
    text_ += std::to_string(value);
    return *this;
  }
  Records& Real(double value) {
    Separate();
    text_ += RealText(value);
    return *this;
  }
  void End() {
    text_ += "\n";
    lineStart_ = true;
  }
  std::string Take() { return std::move(text_); }

 private:
  void Separate() {
    if (!lineStart_) text_ += ' ';
    lineStart_ = false;
  }
  std::string text_;
  bool lineStart_ = true;
};

int32_t Count(size_t size) { return static_cast<int32_t>(size); }

void WriteSoilRow(Records& r, const SoilRow& row) {
  const bool sand = IsSand(row.soilType);
  r.Real(row.depth).Real(row.soilType).Real(row.earthPressureCoeff).Real(row.unitWeight).Real(row.frictionAngle);
  r.Real(row.bearingFactor).End();
  r.Real(row.maxUnitFriction).Real(row.maxUnitBearing).Real(row.shearStrength);
  if (sand) {
    r.Real(row.blowCount).Real(0);
  } else {
    r.Real(row.remoldedStrength).Real(row.blowCount);
  }
  r.Real(row.plasticIndex).Real(row.coneResistance).Real(row.userUnitFriction).Real(row.userUnitBearing);
  r.Real(row.lrfdFrictionFactor).Real(row.lrfdBearingFactor);
  r.Real(row.tzParamA).Real(row.tzParamB).Real(row.tzParamC).End();
}

}  // namespace

std::string FormatInputData(const AnalysisInput& in) {
  Records r;
  r.Text(in.title);
  r.Text(in.designer);
  r.Text(in.jobNumber);
  r.Integer(in.unitSystem).Integer(in.outputInterval).Integer(Count(in.soil.size())).Integer(in.closedEnd).End();
  r.Real(in.perimeter).Real(in.tipArea).Real(in.outsideDiameter).Real(in.insideDiameter);
  r.Real(in.elasticModulus).Real(in.totalLength).Real(in.stickupLength).End();
  r.Real(in.enhancedLength).Real(in.enhancedInsideDiameter).Real(in.batterAngle).End();
  r.Real(in.zeroFrictionLength).Real(in.lengthIncrement).Integer(in.pileType).Real(in.taperAngle);
  r.Integer(in.loadTransferMethod).Integer(in.cptMethodsEnabled).Integer(in.reducedFrictionForLoadTransfer).End();
  for (const int32_t selected : in.methodSelected) r.Integer(selected);
  r.End();
  r.Real(in.analysisDepth).Real(in.crossSectionArea).End();
  for (const SoilRow& row : in.soil) WriteSoilRow(r, row);

  r.Integer(in.tzListSwitch == 1 ? 1 : 0).End();
  if (in.tzListSwitch == 1) {
    r.Integer(Count(in.tzDepths.size())).End();
    for (const double depth : in.tzDepths) r.Real(depth).End();
  }
  r.Integer(in.loadingType).Real(in.tensionReductionFactor).End();
  r.Integer(in.drainedClay).Integer(in.plugCondition).Integer(in.longPileOption).End();
  r.Integer(Count(in.areaPoints.size())).Integer(in.areaOption).End();
  for (const AreaPoint& point : in.areaPoints) r.Real(point.distance).Real(point.area).End();
  r.Integer(in.criticalDepthMethod).Real(in.criticalDepth).End();
  r.Integer(in.curveTableSwitch == 1 ? 1 : 0).End();
  if (in.curveTableSwitch == 1) {
    r.Integer(Count(in.curveTable.size())).End();
    if (in.curveTable.size() >= 2) {
      for (const CurveTableRow& row : in.curveTable) {
        r.Real(row.depth).Real(row.transferFactor).Real(row.movementFactor).End();
      }
    }
  }
  r.Integer(in.settlementListSwitch == 1 ? 1 : 0).End();
  if (in.settlementListSwitch == 1) {
    r.Integer(Count(in.settlementList.size())).End();
    for (const double movement : in.settlementList) r.Real(movement).End();
  }
  r.Integer(in.curveScaleSwitch == 1 ? 1 : 0).End();
  if (in.curveScaleSwitch == 1) r.Real(in.curveScaleFactors[0]).Real(in.curveScaleFactors[1]).End();
  return r.Take();
}

std::string FormatCptProfile(const CptProfile& cpt) {
  Records r;
  r.Integer(1).Integer(Count(cpt.points.size())).End();
  for (const CptPoint& point : cpt.points) r.Real(point.depth).Real(point.coneResistance).End();
  return r.Take();
}

}  // namespace tavro
