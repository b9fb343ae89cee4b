#include "settlement/TzCurves.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "output/FieldFormat.h"

namespace tavro {
namespace {

constexpr int kUsaceTransferMethod = 2;  // loadTransferMethod naming USACE


// Thinnest soil layer (ft or m) that gets listing curves; thinner pairs of
// rows, such as the coincident rows at a layer boundary, get none.
constexpr double kThinnestListedLayer = sp(0.11f);

// Movement at peak transfer and residual ratio when the soil row gives none.
constexpr double kDefaultPeakMovementPerDiameter = sp(0.01f);
constexpr double kDefaultResidualRatio = sp(0.9f);

// API RP 2A shapes: z / zc, and t / tmax for clay (up to the peak, then the
// residual ratio) and sand (held at the peak).
constexpr double kApiMovementRatio[kTzCurvePoints] = {0,         sp(0.16f), sp(0.31f), sp(0.57f), sp(0.80f),
                                                      1,         2,         3,         5,         20};
constexpr double kApiRisingTransferRatio[6] = {0, sp(0.30f), sp(0.50f), sp(0.75f), sp(0.90f), 1};

// USACE side curves: fixed movements in inches; clay t / tmax.
constexpr double kUsaceSideMovement[kTzCurvePoints] = {0,         sp(0.01f), sp(0.02f), sp(0.04f), sp(0.06f),
                                                       sp(0.08f), sp(0.12f), sp(0.16f), sp(0.5f),  10};
constexpr double kUsaceClayTransferRatio[kTzCurvePoints] = {0,         sp(0.18f), sp(0.38f), sp(0.79f), sp(0.97f),
                                                            1,         sp(0.97f), sp(0.93f), sp(0.93f), sp(0.93f)};

// API tip curve: z / D and Q / Qp.
constexpr double kApiTipMovementRatio[kTipCurvePoints] = {0,          sp(0.0005f), sp(0.001f), sp(0.002f), sp(0.013f),
                                                          sp(0.042f), sp(0.073f),  sp(0.10f),  sp(0.15f),  sp(0.20f)};
constexpr double kApiTipLoadRatio[kTipCurvePoints] = {0, 0.0625, 0.125, 0.25, 0.5, 0.75, sp(0.90f), 1, 1, 1};

// USACE tip curve: movements in inches.
constexpr double kUsaceTipMovement[kTipCurvePoints] = {0,        sp(0.0001f), sp(0.005f), sp(0.01f), sp(0.05f),
                                                       sp(0.1f), sp(0.2f),    sp(0.5f),   1,         2};
// Tip movement at full end bearing of a USACE sand tip when the soil gives
// none, per diameter; the clay tip mobilises half of Qp at 0.01 D.
constexpr double kUsaceSandTipMovementPerDiameter = sp(0.05f);
constexpr double kUsaceClayTipReferencePerDiameter = sp(0.01f);

// Offsets of the middle and bottom listing curves of a layer from its rows:
// English in inches, SI in metres.
constexpr double kListingTopOffsetInches = sp(1.1f);
constexpr double kListingBottomOffsetInches = sp(0.5f);
constexpr double kListingBottomOffsetMetres = sp(0.1f);
// The last stickup placeholder lies this far above the ground (in or m).
constexpr double kPlaceholderClearance = sp(0.1f);

double Interpolate(double x0, double y0, double x1, double y1, double x) {
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// Soil type code of a row; a value far outside the codes is no code at all.
int SoilCodeOf(double soilType) {
  if (!(std::fabs(soilType) < 1000)) return 0;
  return static_cast<int>(soilType);
}

bool IsUsace(const EngineState& s) { return s.input.loadTransferMethod == kUsaceTransferMethod; }

// Initial stiffness K (psf per inch) of the USACE sand hyperbola from the
// friction angle in degrees.
double UsaceSandStiffness(double phi) {
  const double slope = sp(1333.3f);
  if (phi <= 28) return 6000;
  if (phi <= 31) return 6000 + slope * (phi - 28);
  if (phi <= 32) return 10000;
  if (phi <= 34) return 10000 + slope * (phi - 32);
  if (phi <= 35) return 14000;
  if (phi <= 38) return 14000 + slope * (phi - 35);
  return 18000;
}

bool CurveTableApplies(const EngineState& s) {
  return s.input.curveTableSwitch == 1 && s.input.curveTableRowCount >= 2;
}

// Completes curve k of a set: ultimate transfer at the curve, its points
// from the soil's peak movement and residual ratio, then the curve table.
void FillCurve(EngineState& s, int k, double groundDepth, bool zeroTransfer) {
  TzCurve& curve = s.curves.curves(k);
  curve.curveNumber = k;
  curve.pointCount = kTzCurvePoints;
  curve.ultimateTransfer = zeroTransfer ? 0.0 : SideResistanceAt(s, groundDepth);
  const double zc = LayerValueAt(s, &SoilLayer::tzParamB, groundDepth);
  const double r = LayerValueAt(s, &SoilLayer::tzParamC, groundDepth);
  BuildSideCurve(s, k, zc, r);
  ApplyCurveModifiers(s, k, groundDepth);
}

}  // namespace

double WorkingUnits::FromInches(double inches) const { return english ? inches : inches / kInchesPerMetre; }

WorkingUnits WorkingUnitsOf(const EngineState& s) {
  WorkingUnits u;
  u.english = s.input.unitSystem == kEnglishUnits;
  if (u.english) {
    u.length = 12;
    u.force = 1000;
    u.stress = 1000.0 / 144.0;
  }
  return u;
}


bool HasStickup(const EngineState& s) { return s.input.stickupLength > kDepthTolerance; }

double StickupHeight(const EngineState& s) {
  if (!HasStickup(s)) return 0;
  return s.input.stickupLength * std::cos(s.input.batterRadians) * WorkingUnitsOf(s).length;
}

double SideResistanceAt(const EngineState& s, double dg) {
  const int n = s.seg.nodeCount;
  const double increment = s.input.lengthIncrement;
  const auto& y = s.transfer.unitSide;
  double value = 0;
  if (dg <= 0 || n <= 1) {
    value = y(1);
  } else if (dg >= (n - 1) * increment) {
    value = y(n);
  } else if (dg < (n - 1) * increment) {  // false for a NaN
    // The first node at or below dg. Node depths (i - 1) x increment grow
    // with i, so the node is found from dg / increment and its neighbours
    // (in constant time: the curves of a long pile ask at every node).
    int i = std::clamp(static_cast<int>(dg / increment) + 1, 2, n);
    while (i > 2 && dg <= (i - 2) * increment) --i;
    while (i < n && dg > (i - 1) * increment) ++i;
    const double x = (i - 1) * increment;
    value = dg == x ? y(i) : Interpolate((i - 2) * increment, y(i - 1), x, y(i), dg);
  }
  if (s.input.unitSystem == kEnglishUnits) value = value * 1000.0 / 144.0;
  return value;
}

double LayerValueAt(const EngineState& s, double SoilLayer::*column, double dg) {
  const auto& soil = s.input.soil;
  const int rows = s.input.layerCount;
  auto depth = [&](int r) { return soil(r).depth; };
  auto value = [&](int r) { return soil(r).*column; };
  auto between = [&](int upper, int lower) {
    return Interpolate(depth(upper), value(upper), depth(lower), value(lower), dg);
  };

  if (dg <= 0 || rows <= 1) return value(1);
  if (dg >= depth(rows)) return value(rows);
  for (int i = 1; i <= rows / 2; ++i) {
    const int top = 2 * i - 1;
    const int bottom = 2 * i;
    if (dg < depth(bottom)) {
      // A layer of no thickness has no gradient: its top row holds.
      if (depth(top) == depth(bottom)) return value(top);
      // Above the layer's top row (rows not written as coincident pairs):
      // between the previous layer's bottom row and this layer's top row.
      if (dg < depth(top)) return i == 1 ? value(1) : between(top - 1, top);
      return between(top, bottom);
    }
  }
  // Odd row count, below the last pair's bottom: between the last two rows.
  return between(rows - 1, rows);
}

int SoilCodeAt(const EngineState& s, double dg) {
  const auto& soil = s.input.soil;
  const int rows = s.input.layerCount;
  if (dg <= 0) return SoilCodeOf(soil(1).soilType);
  if (dg >= soil(rows).depth) return SoilCodeOf(soil(rows).soilType);
  for (int i = 1; i <= rows / 2; ++i) {
    if (dg <= soil(2 * i).depth) return SoilCodeOf(soil(2 * i).soilType);
  }
  return 0;
}

void BuildSideCurve(EngineState& s, int k, double zc, double r) {
  TzCurve& curve = s.curves.curves(k);
  const WorkingUnits u = WorkingUnitsOf(s);
  const double tmax = curve.ultimateTransfer;
  curve.pointCount = kTzCurvePoints;

  if (IsUsace(s)) {
    if (curve.soilClass == kClayCurve) {
      for (int p = 1; p <= kTzCurvePoints; ++p) {
        curve.movement(p) = u.FromInches(kUsaceSideMovement[p - 1]);
        curve.transfer(p) = tmax * kUsaceClayTransferRatio[p - 1];
      }
      return;
    }
    // Sand: hyperbola t = z / (z / T + 1 / K) in psf and inches.
    const double toPsf = u.english ? 144.0 : kPsfPerKpa;
    const double peak = tmax * toPsf;
    const double stiffness = UsaceSandStiffness(curve.frictionAngle);
    for (int p = 1; p <= kTzCurvePoints; ++p) {
      const double z = kUsaceSideMovement[p - 1];
      curve.movement(p) = u.FromInches(z);
      if (p == 1 || peak <= 1e-9) {
        curve.transfer(p) = 0;
      } else {
        curve.transfer(p) = z / (z / peak + 1 / stiffness) / toPsf;
      }
    }
    return;
  }

  if (zc <= 0) zc = kDefaultPeakMovementPerDiameter * s.input.outsideDiameterWorking;
  if (r <= 0) r = kDefaultResidualRatio;
  for (int p = 1; p <= kTzCurvePoints; ++p) {
    double ratio = 1;
    if (p <= 6) {
      ratio = kApiRisingTransferRatio[p - 1];
    } else if (curve.soilClass == kClayCurve) {
      ratio = r;
    }
    curve.movement(p) = zc * kApiMovementRatio[p - 1];
    curve.transfer(p) = tmax * ratio;
  }
}

void ApplyCurveModifiers(EngineState& s, int k, double dg) {
  if (!CurveTableApplies(s)) return;
  const auto& table = s.input.curveTable;
  const int n = s.input.curveTableRowCount;
  double transferFactor = 0;
  double movementFactor = 0;
  if (dg <= table(1).depth) {
    transferFactor = table(1).transferFactor;
    movementFactor = table(1).movementFactor;
  } else if (dg >= table(n).depth) {
    transferFactor = table(n).transferFactor;
    movementFactor = table(n).movementFactor;
  } else {
    for (int j = 2; j <= n; ++j) {
      // The first deeper row: the row above lies at or above dg, so the
      // two depths differ.
      if (dg < table(j).depth) {
        const CurveTableRow& a = table(j - 1);
        const CurveTableRow& b = table(j);
        transferFactor = Interpolate(a.depth, a.transferFactor, b.depth, b.transferFactor, dg);
        movementFactor = Interpolate(a.depth, a.movementFactor, b.depth, b.movementFactor, dg);
        break;
      }
    }
  }
  TzCurve& curve = s.curves.curves(k);
  for (int p = 1; p <= curve.pointCount; ++p) {
    curve.transfer(p) *= transferFactor;
    curve.movement(p) *= movementFactor;
  }
}

int BuildListingCurves(EngineState& s) {
  const WorkingUnits u = WorkingUnitsOf(s);
  const double sv = StickupHeight(s);
  const auto& soil = s.input.soil;
  int count = 0;

  auto add = [&](double curveDepth, double groundDepth, int soilClass, double phi, bool placeholder) {
    ++count;
    TzCurve& curve = s.curves.curves(count);
    curve.curveDepth = curveDepth;
    curve.soilClass = soilClass;
    curve.frictionAngle = phi;
    FillCurve(s, count, groundDepth, placeholder);
  };

  // Placeholders over the stickup: zero transfer, never listed.
  if (HasStickup(s)) {
    for (const double depth : {0.0, sv / 2, sv - kPlaceholderClearance}) {
      add(depth, (depth - sv) / u.length, kClayCurve, 0, true);
    }
  }

  for (int k = 1; k + 1 <= s.input.layerCount; ++k) {
    const SoilLayer& upper = soil(k);
    const SoilLayer& lower = soil(k + 1);
    if (lower.depth - upper.depth < kThinnestListedLayer) continue;
    const int soilClass = (IsSand(upper.soilType) && IsSand(lower.soilType)) ? kSandCurve : kClayCurve;
    const double middlePhi = (upper.frictionAngle + lower.frictionAngle) / 2;
    if (u.english) {
      // Depths in inches below the ground; the top curve sits on the top row.
      const double middle =
          (12 * upper.depth + kListingTopOffsetInches + 12 * lower.depth - kListingBottomOffsetInches) / 2;
      const double bottom = 12 * lower.depth - kListingBottomOffsetInches;
      add(12 * upper.depth + sv, upper.depth, soilClass, upper.frictionAngle, false);
      add(middle + sv, middle / 12, soilClass, middlePhi, false);
      add(bottom + sv, bottom / 12, soilClass, lower.frictionAngle, false);
    } else {
      const double middle = (upper.depth + lower.depth) / 2;
      const double bottom = lower.depth - kListingBottomOffsetMetres;
      add(upper.depth + sv, upper.depth, soilClass, upper.frictionAngle, false);
      add(middle + sv, middle, soilClass, middlePhi, false);
      add(bottom + sv, bottom, soilClass, lower.frictionAngle, false);
    }
  }
  s.curves.count = count;
  return count;
}

void BuildSolutionCurves(EngineState& s, int ninc) {
  ninc = std::max(ninc, 2);
  const WorkingUnits u = WorkingUnitsOf(s);
  const double sv = StickupHeight(s);
  const bool stickup = HasStickup(s);
  // Vertical embedded length in ft or m.
  const double verticalLength = s.input.embeddedLength * std::cos(s.input.batterRadians);
  for (int i = 1; i <= ninc; ++i) {
    const double groundDepth = (i - 1) * verticalLength / (ninc - 1);
    TzCurve& curve = s.curves.curves(i);
    curve.curveDepth = groundDepth * u.length + sv;
    curve.soilClass = SoilCodeAt(s, groundDepth) == 2 ? kClayCurve : kSandCurve;
    curve.frictionAngle = LayerValueAt(s, &SoilLayer::frictionAngle, groundDepth);
    FillCurve(s, i, groundDepth, stickup && i == 1);
  }
  s.curves.count = ninc;
}

void BuildTipCurve(EngineState& s, double tipFrictionAngle) {
  const WorkingUnits u = WorkingUnitsOf(s);
  TipCurve& tip = s.tipCurve;
  tip.pointCount = kTipCurvePoints;
  const int n = s.seg.nodeCount;
  const double qp = s.transfer.tip(n) * u.force;
  const double diameter = s.input.outsideDiameterWorking;

  if (IsUsace(s)) {
    // Soil at the tip: the first row at or below the embedded length.
    int tipCode = SoilCodeOf(s.input.soil(s.input.layerCount).soilType);
    for (int r = 1; r <= s.input.layerCount; ++r) {
      if (s.input.soil(r).depth >= s.input.embeddedLength - kDepthTolerance) {
        tipCode = SoilCodeOf(s.input.soil(r).soilType);
        break;
      }
    }
    if (tipCode == 1 || tipCode == 3) {
      // Sand and silt: Q = Qp (z / zmax)^e, not capped at Qp.
      double zmax = s.seg.tzParamA(n);
      if (zmax <= 0) zmax = kUsaceSandTipMovementPerDiameter * diameter;
      double exponent = 0.25;
      if (tipFrictionAngle <= 31) {
        exponent = 0.5;
      } else if (tipFrictionAngle <= 38) {
        exponent = sp(0.333f);
      }
      for (int p = 1; p <= kTipCurvePoints; ++p) {
        const double z = u.FromInches(kUsaceTipMovement[p - 1]);
        tip.movement(p) = z;
        tip.load(p) = p == 1 ? 0.0 : qp * std::pow(z / zmax, exponent);
      }
    } else {
      // Clay: half of Qp at 0.01 D, growing with the square root of z, up to Qp.
      const double reference = kUsaceClayTipReferencePerDiameter * diameter;
      for (int p = 1; p <= kTipCurvePoints; ++p) {
        const double z = u.FromInches(kUsaceTipMovement[p - 1]);
        tip.movement(p) = z;
        tip.load(p) = p == 1 ? 0.0 : std::min(qp, 0.5 * qp * std::sqrt(z / reference));
      }
    }
  } else {
    for (int p = 1; p <= kTipCurvePoints; ++p) {
      tip.movement(p) = diameter * kApiTipMovementRatio[p - 1];
      tip.load(p) = qp * kApiTipLoadRatio[p - 1];
    }
  }

  if (s.input.curveScaleSwitch == 1) {
    for (int p = 1; p <= kTipCurvePoints; ++p) {
      tip.load(p) *= s.input.curveScaleFactors(1);
      tip.movement(p) *= s.input.curveScaleFactors(2);
    }
  }
}

TzCurveResult ListedCurveResult(int number, const TzCurve& curve, double groundDepth) {
  TzCurveResult result;
  result.number = number;
  result.depth = groundDepth;
  result.shape = curve.soilClass == kClayCurve ? "clay" : "sand";
  for (int p = 1; p <= curve.pointCount; ++p) result.points.push_back({curve.movement(p), curve.transfer(p)});
  return result;
}

void RecordListedCurves(EngineState& s) {
  const WorkingUnits u = WorkingUnitsOf(s);
  const double sv = StickupHeight(s);
  const int first = HasStickup(s) ? 4 : 1;
  for (int j = first; j <= s.curves.count; ++j) {
    const TzCurve& curve = s.curves.curves(j);
    s.record.loadTransfer.curves.push_back(ListedCurveResult(j - first + 1, curve, (curve.curveDepth - sv) / u.length));
  }
}

void RecordTipCurve(EngineState& s) {
  const WorkingUnits u = WorkingUnitsOf(s);
  const TipCurve& tip = s.tipCurve;
  for (int p = 1; p <= tip.pointCount; ++p) s.record.loadTransfer.tipCurve.push_back({tip.movement(p), tip.load(p) / u.force});
}

}  // namespace tavro
