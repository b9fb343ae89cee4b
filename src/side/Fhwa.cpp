// FHWA side resistance: Nordlund's method in sand and Tomlinson's adhesion
// factors in clay and silt, segment by segment, then the limited node loop.
#include "side/Fhwa.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "side/ClassicNodeLoop.h"
#include "side/SideMethods.h"
#include "static/Charts.h"

namespace tavro {

namespace {

// A chart held as rows {x, column 1, column 2, ...}.
template <size_t Rows, size_t Cols>
using ChartTable = std::array<std::array<float, Cols>, Rows>;

// Column `column` (1-based among the value columns) of a chart table read at
// x through the one interpolation routine of the charts.
template <size_t Rows, size_t Cols>
double ColumnAt(const ChartTable<Rows, Cols>& table, size_t column, double x) {
  std::array<ChartPoint, Rows> points{};
  for (size_t k = 0; k < Rows; ++k) points[k] = {table[k][0], table[k][column]};
  return InterpolateChart(points, x);
}

// Straight line through (x0, y0) and (x1, y1) read at x.
double Blend(double x, double x0, double x1, double y0, double y1) { return y0 + (x - x0) * (y1 - y0) / (x1 - x0); }

// Tomlinson's adhesion factors against su (ksf). Columns: case 1 curves A,
// B, C; case 2 curves A, B; case 3 curves A, B.
constexpr ChartTable<10, 8> kTomlinson{{
    {0.0f, 1.0f, 1.0f, 1.0f, 0.7f, 0.97f, 1.0f, 1.0f},
    {0.5f, 1.0f, 1.0f, 1.0f, 0.519f, 0.84f, 0.984f, 1.0f},
    {1.0f, 1.0f, 1.0f, 0.9f, 0.398f, 0.746f, 0.923f, 1.0f},
    {1.5f, 1.0f, 1.0f, 0.815f, 0.334f, 0.694f, 0.829f, 1.0f},
    {2.0f, 1.0f, 0.95f, 0.68f, 0.298f, 0.675f, 0.688f, 0.9f},
    {2.5f, 1.0f, 0.875f, 0.5f, 0.272f, 0.656f, 0.443f, 0.701f},
    {3.0f, 1.0f, 0.75f, 0.44f, 0.246f, 0.626f, 0.303f, 0.502f},
    {3.5f, 1.0f, 0.75f, 0.4f, 0.226f, 0.599f, 0.245f, 0.388f},
    {4.0f, 1.0f, 0.75f, 0.4f, 0.206f, 0.568f, 0.238f, 0.315f},
    {4.5f, 1.0f, 0.75f, 0.4f, 0.186f, 0.54f, 0.238f, 0.299f},
}};

// Nordlund's delta / phi against the displaced volume (ft3/ft). Columns:
// steel pipe, timber, precast concrete, Raymond step-taper, Raymond uniform
// taper, H-pile, tapered portion of a monotube.
constexpr ChartTable<13, 8> kDeltaRatio{{
    {0.08f, 0.342f, 0.404f, 0.466f, 0.571f, 0.801f, 0.727f, 0.643f},
    {0.1f, 0.342f, 0.404f, 0.466f, 0.571f, 0.801f, 0.747f, 0.643f},
    {0.2f, 0.342f, 0.404f, 0.466f, 0.571f, 0.801f, 0.827f, 0.643f},
    {0.3f, 0.342f, 0.404f, 0.466f, 0.571f, 0.801f, 0.8875f, 0.643f},
    {0.4f, 0.41f, 0.466f, 0.525f, 0.637f, 0.845f, 0.933f, 0.696f},
    {0.52f, 0.476f, 0.527f, 0.59f, 0.699f, 0.895f, 0.972f, 0.757f},
    {0.6f, 0.516f, 0.562f, 0.63f, 0.736f, 0.925f, 0.98f, 0.792f},
    {0.8f, 0.593f, 0.637f, 0.708f, 0.814f, 0.994f, 0.98f, 0.86f},
    {1.0f, 0.652f, 0.693f, 0.767f, 0.873f, 1.053f, 0.98f, 0.916f},
    {1.2f, 0.697f, 0.734f, 0.813f, 0.917f, 1.11f, 0.98f, 0.958f},
    {1.4f, 0.733f, 0.766f, 0.848f, 0.953f, 1.159f, 0.98f, 0.994f},
    {1.6f, 0.763f, 0.793f, 0.877f, 0.985f, 1.207f, 0.98f, 1.024f},
    {1.9f, 0.798f, 0.825f, 0.914f, 1.024f, 1.27f, 0.98f, 1.062f},
}};

// Nordlund's correction factor C_F against phi; one column per delta / phi.
constexpr std::array<float, 7> kCorrectionRatios{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f};
constexpr ChartTable<9, 8> kCorrection{{
    {14.0f, 0.83f, 0.9f, 0.95f, 0.99f, 1.0f, 1.01f, 1.02f},
    {18.0f, 0.77f, 0.85f, 0.92f, 0.98f, 1.0f, 1.02f, 1.03f},
    {22.0f, 0.71f, 0.8f, 0.89f, 0.97f, 1.0f, 1.02f, 1.03f},
    {26.0f, 0.64f, 0.74f, 0.85f, 0.95f, 1.0f, 1.02f, 1.04f},
    {30.0f, 0.58f, 0.69f, 0.82f, 0.94f, 1.0f, 1.03f, 1.06f},
    {34.0f, 0.5f, 0.63f, 0.77f, 0.92f, 1.0f, 1.05f, 1.08f},
    {38.0f, 0.42f, 0.56f, 0.72f, 0.9f, 1.0f, 1.07f, 1.1f},
    {42.0f, 0.32f, 0.49f, 0.66f, 0.87f, 1.0f, 1.09f, 1.13f},
    {45.0f, 0.24f, 0.43f, 0.62f, 0.84f, 1.0f, 1.12f, 1.16f},
}};

// Nordlund's K_delta against the taper angle omega (degrees), one chart per
// friction angle; columns: displaced volume 0.1, 1.0 and 10 ft3/ft.
constexpr std::array<float, 3> kKDeltaVolumes{0.1f, 1.0f, 10.0f};
constexpr ChartTable<10, 4> kKDelta25{{
    {0.0f, 0.7f, 0.85f, 1.0f},
    {0.1f, 0.739f, 0.902f, 1.05f},
    {0.2f, 0.817f, 0.992f, 1.136f},
    {0.3f, 0.922f, 1.085f, 1.237f},
    {0.4f, 1.042f, 1.206f, 1.349f},
    {0.5f, 1.194f, 1.353f, 1.478f},
    {0.6f, 1.4f, 1.536f, 1.646f},
    {0.8f, 1.808f, 1.886f, 1.944f},
    {1.0f, 2.322f, 2.337f, 2.316f},
    {1.2f, 2.917f, 2.917f, 2.917f},
}};
constexpr ChartTable<14, 4> kKDelta30{{
    {0.0f, 0.85f, 1.15f, 1.45f},
    {0.1f, 1.043f, 1.408f, 1.745f},
    {0.2f, 1.26f, 1.629f, 1.978f},
    {0.3f, 1.551f, 1.958f, 2.339f},
    {0.4f, 2.017f, 2.435f, 2.746f},
    {0.5f, 2.56f, 2.928f, 3.18f},
    {0.6f, 3.18f, 3.444f, 3.638f},
    {0.8f, 4.332f, 4.421f, 4.499f},
    {1.0f, 5.36f, 5.36f, 5.36f},
    {1.2f, 5.934f, 5.934f, 5.934f},
    {1.4f, 6.244f, 6.244f, 6.244f},
    {1.6f, 6.399f, 6.399f, 6.399f},
    {1.8f, 6.487f, 6.487f, 6.487f},
    {1.9f, 6.494f, 6.494f, 6.494f},
}};
constexpr ChartTable<13, 4> kKDelta35{{
    {0.0f, 1.15f, 1.75f, 2.35f},
    {0.1f, 1.47f, 2.01f, 2.76f},
    {0.2f, 2.0f, 2.59f, 3.37f},
    {0.25f, 2.32f, 2.98f, 3.72f},
    {0.3f, 2.9f, 3.56f, 4.26f},
    {0.4f, 4.18f, 4.66f, 5.19f},
    {0.5f, 5.42f, 5.65f, 6.08f},
    {0.6f, 6.81f, 6.85f, 7.12f},
    {0.75f, 8.55f, 8.55f, 8.55f},
    {0.88f, 9.75f, 9.75f, 9.75f},
    {1.0f, 10.18f, 10.18f, 10.18f},
    {1.11f, 10.34f, 10.34f, 10.34f},
    {2.0f, 10.34f, 10.34f, 10.34f},
}};
constexpr ChartTable<10, 4> kKDelta40{{
    {0.0f, 1.7f, 3.0f, 4.3f},
    {0.1f, 5.12f, 6.352f, 7.04f},
    {0.15f, 7.36f, 8.0f, 8.48f},
    {0.22f, 10.56f, 10.56f, 10.56f},
    {0.3f, 13.6f, 13.6f, 13.6f},
    {0.4f, 15.84f, 15.84f, 15.84f},
    {0.43f, 16.64f, 16.64f, 16.64f},
    {0.5f, 17.28f, 17.28f, 17.28f},
    {0.56f, 17.54f, 17.54f, 17.54f},
    {2.0f, 17.54f, 17.54f, 17.54f},
}};

// K_delta of one friction-angle chart: linear in V between the volume
// curves, the 0.1 curve at and below V = 0.1, the 10 curve at and above 10.
template <size_t Rows>
double KDeltaOfChart(const ChartTable<Rows, 4>& chart, double omega, double volume) {
  const double v1 = sp(kKDeltaVolumes[0]);
  const double v2 = sp(kKDeltaVolumes[1]);
  const double v3 = sp(kKDeltaVolumes[2]);
  if (volume <= v1) return ColumnAt(chart, 1, omega);
  if (volume < v2) return Blend(volume, v1, v2, ColumnAt(chart, 1, omega), ColumnAt(chart, 2, omega));
  if (volume < v3) return Blend(volume, v2, v3, ColumnAt(chart, 2, omega), ColumnAt(chart, 3, omega));
  return ColumnAt(chart, 3, omega);
}

double KDeltaAtChart(int chart, double omega, double volume) {
  switch (chart) {
    case 0:
      return KDeltaOfChart(kKDelta25, omega, volume);
    case 1:
      return KDeltaOfChart(kKDelta30, omega, volume);
    case 2:
      return KDeltaOfChart(kKDelta35, omega, volume);
    default:
      return KDeltaOfChart(kKDelta40, omega, volume);
  }
}

constexpr int kCaseUndetermined = 0;
// A user's case number beyond the three charts: no chart of its own, and
// not undetermined, so the clay below keeps it until a sand segment.
constexpr int kCaseBeyondCharts = 4;

}  // namespace

// In this order: the tip area when given, else the steel annulus; the full
// section or the annulus as the FHWA tip computation found the tip plugged
// or not; the (tapered) full section of a pile closed by an enhanced end;
// the given area of an H-pile.
double FhwaDisplacedVolume(const EngineState& s, int j) {
  const WorkingInput& in = s.input;
  const bool english = in.unitSystem == kEnglishUnits;
  const double smallPerLength = SmallLengthsPerLength(in.unitSystem);
  const double smallAreaPerArea = SmallAreasPerArea(in.unitSystem);
  const double d = in.outsideDiameter / smallPerLength;
  const double fullSection = kQuarterPiSevenDecimals * in.outsideDiameter * in.outsideDiameter / smallAreaPerArea;
  const double annulus =
      kQuarterPiSevenDecimals * (in.outsideDiameter * in.outsideDiameter - in.insideDiameter * in.insideDiameter) / smallAreaPerArea;

  double volume = in.tipArea > 1e-6 ? in.tipArea : annulus;
  // The tip computation writes nodes 1..nodeCount; segments deeper than the
  // pile carry no tip decision.
  if (j <= s.seg.nodeCount) {
    const int32_t control = s.capacity.tipControl(kFhwa, j);
    if (control == kTipPlugged) volume = fullSection;
    if (control == kTipUnplugged) volume = annulus;
  }
  if (in.enhancedLength > 0.001 && in.enhancedInsideDiameter < 1e-5) {
    if (in.taperAngle > 0) {
      const double taperedDiameter =
          d - 2 * std::tan(in.taperAngle * kRadiansPerDegree) * (in.stickupLength + s.seg.bottomDepth(j));
      volume = kQuarterPiSevenDecimals * taperedDiameter * taperedDiameter;
    } else {
      volume = kQuarterPiSevenDecimals * d * d;
    }
  }
  if (in.pileType == 6 && in.tipArea > 1e-6) volume = in.tipArea;
  if (!english) volume /= sp(0.0929f);
  return volume;
}

namespace {

// Nordlund: f = K_delta C_F sigma'v sin(delta + omega) / cos(omega).
void NordlundSegment(EngineState& s, int j) {
  const double phi = s.seg.frictionAngle(j);
  const double omega = s.input.taperAngle;
  const double volume = FhwaDisplacedVolume(s, j);
  const double ratio = NordlundDeltaRatio(volume, s.input.pileType);
  const double delta = phi * ratio;
  const double factor = NordlundKDelta(phi, omega, volume) * NordlundCorrection(ratio, phi) *
                        std::sin((delta + omega) / kDegreesPerRadian) / std::cos(omega / kDegreesPerRadian);
  for (int r = 1; r <= 2; ++r) {
    const double f = factor * s.seg.verticalStress(r, j);
    s.side.segmentUnitSide(r, j) = f;
    s.side.plugUnitFriction(r, j, kFhwa) = f;
  }
}

// Running state of the clay rule within one call.
struct ClayLayerState {
  int adhesionCase = kCaseUndetermined;  // 1..3, or kCaseBeyondCharts
  double layerTop = 0;         // T
  double layerBottom = 0;      // B
  double passedThickness = 0;  // A: cohesive layers passed, counted near their bottoms
};

// Penetration ratio into the clay layer that holds the bottom of segment j:
// (A - T + B) over the pile diameter at the layer's mid-depth.
double ClayPenetrationRatio(const EngineState& s, int j, ClayLayerState& clay) {
  const WorkingInput& in = s.input;
  const double bottom = s.seg.bottomDepth(j);
  for (int k = 1; k < in.layerCount; ++k) {
    const double upper = in.soil(k).depth;
    const double lower = in.soil(k + 1).depth;
    if (upper < bottom - kDepthTolerance && bottom <= lower + kDepthTolerance) {
      clay.layerTop = upper;
      clay.layerBottom = lower;
      if (lower - bottom < sp(0.95f)) clay.passedThickness += lower - upper;
      break;
    }
  }
  clay.layerBottom = std::min(clay.layerBottom, in.embeddedLength);
  const double d = in.outsideDiameter / SmallLengthsPerLength(in.unitSystem);
  const double midDiameter =
      d - std::tan(in.taperAngle * kRadiansPerDegree) * (clay.layerTop + clay.layerBottom + 2 * in.stickupLength);
  const double length = clay.passedThickness - clay.layerTop + clay.layerBottom;
  // A taper that closes the pile above the layer leaves no diameter: the
  // ratio is then beyond every curve's deep end.
  if (midDiameter <= 1e-10) return 1e10;
  return length / midDiameter;
}

// Tomlinson: f = alpha su on the shaft, alpha sur on the soil plug.
void TomlinsonSegment(EngineState& s, int j, ClayLayerState& clay) {
  const SegmentTable& seg = s.seg;
  const bool english = s.input.unitSystem == kEnglishUnits;
  const auto inKsf = [english](double stress) { return english ? stress : stress / kKpaPerKsf; };
  const double r = ClayPenetrationRatio(s, j, clay);

  if (clay.adhesionCase == kCaseUndetermined && seg.segmentCount > 2 && j > 1) {
    if (IsSand(seg.soilType(j - 1))) {
      clay.adhesionCase = 1;
    } else {
      clay.adhesionCase = inKsf(seg.shearStrength(j - 1)) < sp(0.8f) ? 2 : 3;
    }
  }
  // A user override: the whole part of the value as held (inches, or metres
  // in SI), when it is 1 or more. A smaller value is a tip movement only and
  // leaves the case as found: typical movements (below 1 in, or below
  // 1000 mm) select no case.
  const double overrideCase = std::floor(seg.tzParamA(j));
  if (overrideCase >= 1) {
    clay.adhesionCase = overrideCase <= 3 ? static_cast<int>(overrideCase) : kCaseBeyondCharts;
  }

  // A case without a chart of its own (undetermined, or beyond the three)
  // reads the stiff-clay curves (case 3).
  const bool charted = clay.adhesionCase >= 1 && clay.adhesionCase <= 3;
  const int chartCase = charted ? clay.adhesionCase : 3;
  const double su = seg.shearStrength(j);
  const double alpha = TomlinsonAlpha(chartCase, inKsf(su), r);
  s.side.segmentUnitSide(1, j) = alpha * su;
  s.side.segmentUnitSide(2, j) = alpha * su;
  s.side.plugUnitFriction(1, j, kFhwa) = alpha * seg.remoldedStrength(j);
  s.side.plugUnitFriction(2, j, kFhwa) = alpha * seg.remoldedStrength(j);
}

}  // namespace

double TomlinsonAlpha(int adhesionCase, double shearStrengthKsf, double r) {
  const auto curve = [&](size_t column) { return ColumnAt(kTomlinson, column, shearStrengthKsf); };
  switch (adhesionCase) {
    case 1: {
      const double a = curve(1), b = curve(2), c = curve(3);
      if (r < 10) return a;
      if (r < 20) return b + (20 - r) * (a - b) / 10;
      if (r < 40) return c + (40 - r) * (b - c) / 20;
      return c;
    }
    case 2: {
      const double a = curve(4), b = curve(5);
      if (r < 10) return a;
      if (r < 20) return a + (r - 10) * (b - a) / 10;
      return b;
    }
    default: {
      const double a = curve(6), b = curve(7);
      if (r < 10) return a;
      if (r < 40) return a + (r - 10) * (b - a) / 30;
      return b;
    }
  }
}

double NordlundDeltaRatio(double volume, int pileType) {
  const size_t column = (pileType >= 1 && pileType <= 7) ? static_cast<size_t>(pileType) : 1;
  return ColumnAt(kDeltaRatio, column, volume);
}

double NordlundCorrection(double deltaRatio, double phi) {
  const size_t last = kCorrectionRatios.size();
  if (deltaRatio <= sp(kCorrectionRatios.front())) return ColumnAt(kCorrection, 1, phi);
  for (size_t c = 1; c < last; ++c) {
    const double upper = sp(kCorrectionRatios[c]);
    if (deltaRatio < upper) {
      return Blend(deltaRatio, sp(kCorrectionRatios[c - 1]), upper, ColumnAt(kCorrection, c, phi),
                   ColumnAt(kCorrection, c + 1, phi));
    }
  }
  return ColumnAt(kCorrection, last, phi);
}

double NordlundKDelta(double phi, double omega, double volume) {
  constexpr std::array<double, 4> chartAngles{25, 30, 35, 40};
  if (phi < chartAngles[0]) return KDeltaAtChart(0, omega, volume);
  for (int c = 1; c < 4; ++c) {
    const double upper = chartAngles[static_cast<size_t>(c)];
    if (phi < upper) {
      return Blend(phi, chartAngles[static_cast<size_t>(c) - 1], upper, KDeltaAtChart(c - 1, omega, volume),
                   KDeltaAtChart(c, omega, volume));
    }
  }
  return KDeltaAtChart(3, omega, volume);
}

void ComputeFhwaSide(EngineState& s) {
  ClayLayerState clay;  // nothing is carried from an earlier call
  for (int j = 1; j <= s.seg.segmentCount; ++j) {
    if (IsSand(s.seg.soilType(j))) {
      NordlundSegment(s, j);
      clay.adhesionCase = kCaseUndetermined;
    } else {
      TomlinsonSegment(s, j, clay);
    }
  }
  AccumulateLimitedSideResistance(s, kFhwa, /*tapered=*/true);
}

}  // namespace tavro
