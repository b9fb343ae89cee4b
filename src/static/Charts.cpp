/*
 * Reads published charts stored as tables of ascending x points. Values are linear between points
 * and held at the end values outside the table. The FHWA alpha factor first reads three phi
 * curves, then blends two of them linearly in the ratio r. Cone resistance is read from a CPT
 * profile by the same interpolation over depth.
 */
#include "static/Charts.h"

#include <array>
#include <vector>

namespace tavro {

// Points must ascend in x. An empty table gives 0. Repeated x values never divide by zero, because
// reaching index k means x is above points[k-1].x, so a repeated x1 fails the x <= x1 test. For
// example, kApiBearing at 22.5 gives 12 + 2.5 × 8 / 5 = 16.
double InterpolateChart(std::span<const ChartPoint> points, double x) {
  if (points.empty()) return 0.0;
  if (x <= points.front().x) return points.front().y;
  for (size_t k = 1; k < points.size(); ++k) {
    const double x1 = points[k].x;
    if (x <= x1) {
      const double x0 = points[k - 1].x;
      const double y0 = points[k - 1].y;
      const double y1 = points[k].y;
      return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
    }
  }
  return points.back().y;
}

namespace {

constexpr std::array<ChartPoint, 5> kApiBearing{{
    {15, 8}, {20, 12}, {25, 20}, {30, 40}, {35, 50}}};

constexpr std::array<ChartPoint, 13> kUsaceBearing{{
    {0, 1.0f}, {5, 1.6f}, {10, 2.7f}, {15, 4.4f}, {20, 7.4f}, {30, 23}, {32, 30},
    {36, 56}, {38, 68}, {39, 79}, {40, 88}, {45, 200}, {50, 415.1f}}};

constexpr std::array<ChartPoint, 13> kFhwaBearing{{
    {15, 4.8f}, {17.5f, 6.2f}, {20, 8.2f}, {22.5f, 12}, {25, 15}, {27.5f, 21}, {30, 30},
    {32.5f, 43}, {35, 64}, {37.5f, 98}, {40, 160}, {42.5f, 265}, {45, 475}}};

constexpr std::array<ChartPoint, 12> kFhwaTipLimit{{
    {30, 6.66f}, {31.25f, 11.25f}, {32.5f, 20}, {33.75f, 32.5f}, {35, 53.8f},
    {36.25f, 81.3f}, {37.5f, 117.5f}, {38.75f, 159.5f}, {40, 208.8f}, {41.25f, 262.5f},
    {42.5f, 318.8f}, {43.75f, 368.8f}}};

constexpr std::array<ChartPoint, 5> kApiFrictionLimit{{
    {15, 1.0f}, {20, 1.4f}, {25, 1.7f}, {30, 2.0f}, {35, 2.4f}}};

// FHWA alpha factor: one curve per ratio L / D of 20, 30 and 45.
constexpr std::array<float, 13> kAlphaAngles{20, 20.5f, 22.5f, 25, 27.5f, 30, 32.5f,
                                             35, 36.5f, 37.5f, 40, 42.5f, 45};
constexpr std::array<float, 3> kAlphaRatios{20, 30, 45};
constexpr std::array<std::array<float, 13>, 3> kAlphaCurves{{
    {0.365f, 0.375f, 0.416f, 0.47f, 0.525f, 0.58f, 0.637f, 0.68f, 0.7f, 0.715f, 0.75f, 0.78f, 0.8f},
    {0.256f, 0.267f, 0.319f, 0.389f, 0.4f, 0.52f, 0.605f, 0.67f, 0.7f, 0.715f, 0.75f, 0.78f, 0.8f},
    {0.177f, 0.19f, 0.242f, 0.318f, 0.4f, 0.49f, 0.578f, 0.66f, 0.7f, 0.715f, 0.75f, 0.78f, 0.8f},
}};

// Curve must be 0, 1 or 2. These pick the ratio rows 20, 30 and 45, each paired with the 13 shared
// angles.
double AlphaCurve(int curve, double phi) {
  std::array<ChartPoint, 13> points{};
  for (size_t k = 0; k < points.size(); ++k) {
    points[k] = {kAlphaAngles[k], kAlphaCurves[static_cast<size_t>(curve)][k]};
  }
  return InterpolateChart(points, phi);
}

}  // namespace

double ApiBearingFactor(double delta) { return InterpolateChart(kApiBearing, delta); }
double UsaceBearingFactor(double phi) { return InterpolateChart(kUsaceBearing, phi); }
double FhwaBearingFactor(double phi) { return InterpolateChart(kFhwaBearing, phi); }
double FhwaTipLimit(double phi) { return InterpolateChart(kFhwaTipLimit, phi); }
double ApiFrictionLimit(double delta) { return InterpolateChart(kApiFrictionLimit, delta); }

double FhwaAlphaFactor(double phi, double r) {
  // r < 30 reads the r = 20 curve, 30 <= r < 45 the r = 30 curve, r >= 45
  // the r = 45 curve; above r = 20 the value is blended linearly in r towards
  // the next curve.
  const int chosen = r < 30 ? 0 : (r < 45 ? 1 : 2);
  const double alphaChosen = AlphaCurve(chosen, phi);
  // R at or below 20 reads the 20 curve alone, and r from 45 up reads the 45 curve alone.
  if (r <= 20 || chosen == 2) return alphaChosen;
  const double alphaNext = AlphaCurve(chosen + 1, phi);
  const double rChosen = kAlphaRatios[static_cast<size_t>(chosen)];
  const double rNext = kAlphaRatios[static_cast<size_t>(chosen) + 1];
  // For r = 25 and phi = 20, chosen is 0: the result is 0.256 + 5 × (0.365 − 0.256) / 10 = 0.3105,
  // halfway between the curves. At r = 30 the formula returns the 30 curve exactly, so the result
  // is continuous as r crosses 30.
  return alphaNext + (rNext - r) * (alphaChosen - alphaNext) / (rNext - rChosen);
}

// Points must ascend in depth. An empty profile gives 0, and depths above or below the profile
// hold the first or last cone resistance. Interpolating back from the deeper point gives the same
// line as InterpolateChart, and repeated depths are skipped in the same way.
double ConeResistanceAt(const CptProfile& cpt, double z) {
  const std::vector<CptPoint>& p = cpt.points;
  if (p.empty()) return 0.0;
  if (z <= p.front().depth) return p.front().coneResistance;
  for (size_t m = 1; m < p.size(); ++m) {
    if (z <= p[m].depth) {
      const double d1 = p[m].depth;
      const double q1 = p[m].coneResistance;
      const double d0 = p[m - 1].depth;
      const double q0 = p[m - 1].coneResistance;
      return q1 - (d1 - z) * (q1 - q0) / (d1 - d0);
    }
  }
  return p.back().coneResistance;
}

}  // namespace tavro
