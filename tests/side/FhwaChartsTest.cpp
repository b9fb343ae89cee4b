// Look-ups of the FHWA charts at, between and beyond their tabulated ends.
#include <gtest/gtest.h>

#include "engine/EngineState.h"
#include "side/Fhwa.h"

namespace tavro {
namespace {

struct TomlinsonCase {
  int adhesionCase;
  double su;
  double r;
  double alpha;
};

TEST(TomlinsonAlphaTest, CurvesBlendedByPenetrationRatio) {
  const TomlinsonCase cases[] = {
      {3, 5.0, 5, 0.238},                // su beyond 4.5 ksf holds the last value of curve A
      {3, 4.5, 45, 0.299},               // r >= 40: curve B
      {3, 1.0, 25, 0.9614999890327454},  // r = 25: A + 0.5 (B - A)
      {1, 0.2, 5, 1.0},
      {1, 2.0, 15, 0.9749999940395355},  // B + (20 - r) (A - B) / 10
      {1, 2.5, 30, 0.6875},              // C + (40 - r) (B - C) / 20
      {1, 3.0, 50, 0.44},                // r >= 40: curve C
      {2, 0.25, 5, 0.609499990940094},   // halfway between su = 0 and 0.5
      {2, 1.0, 15, 0.5719999969005585},  // A + (r - 10) (B - A) / 10
      {2, 1.0, 25, 0.746},               // r >= 20: curve B
      {2, -1.0, 5, 0.7},                 // below su = 0: the first value
      {0, 1.0, 25, 0.9614999890327454},  // a case outside 1..3 reads case 3
  };
  for (const TomlinsonCase& c : cases) {
    EXPECT_NEAR(TomlinsonAlpha(c.adhesionCase, c.su, c.r), c.alpha, 1e-6)
        << "case " << c.adhesionCase << " su " << c.su << " r " << c.r;
  }
}

struct ChartCase {
  double a;
  double b;
  double expected;
};

TEST(NordlundDeltaRatioTest, VolumeColumnsAndPileTypes) {
  const struct {
    double volume;
    int pileType;
    double ratio;
  } cases[] = {
      {0.05, 1, 0.342},                // below the first volume
      {2.5, 2, 0.825},                 // beyond the last volume
      {0.46, 1, 0.44300001189113014},  // halfway between 0.4 and 0.52
      {0.1, 6, 0.747},                 // H-pile column
      {3.0, 6, 0.98},
      {1.0, 5, 1.053},
      {0.5, 8, 0.4650000167389746},  // an unknown type reads the steel-pipe column
      {0.5, 0, 0.4650000167389746},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(NordlundDeltaRatio(c.volume, c.pileType), c.ratio, 1e-6) << "V " << c.volume << " type " << c.pileType;
  }
}

TEST(NordlundCorrectionTest, LinearInAngleAndRatio) {
  const ChartCase cases[] = {
      {0.1, 10, 0.83},                // both below the chart
      {1.5, 50, 1.16},                // both beyond the chart
      {0.3, 16, 0.8374999893829222},  // bilinear inside
      {0.7, 34, 0.8449999853968579},
      {1.0, 30, 1.0},
      {0.2, 45, 0.24},
  };
  for (const ChartCase& c : cases) {
    EXPECT_NEAR(NordlundCorrection(c.a, c.b), c.expected, 1e-6) << "ratio " << c.a << " phi " << c.b;
  }
}

TEST(NordlundKDeltaTest, LinearInVolumeAndFrictionAngle) {
  const struct {
    double phi;
    double omega;
    double volume;
    double k;
  } cases[] = {
      {27.5, 0, 0.55, 0.8875000027939677},  // mean of the 25 and 30 charts, each the mean of V 0.1 and 1
      {20, 0, 0.05, 0.7},                   // below the first chart and curve
      {45, 3, 20, 17.54},                   // beyond the last chart, curve and angle
      {40, 0, 5.5, 3.6500000953674316},     // halfway between V = 1 and 10
      {30, 0.05, 1.0, 1.2789999842643738},  // halfway between two angles
      {25, 1.5, 5, 2.917},                  // beyond the last angle of the 25 chart
      {32.5, 0, 0.1, 1.0},                  // halfway between the 30 and 35 charts
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(NordlundKDelta(c.phi, c.omega, c.volume), c.k, 1e-6)
        << "phi " << c.phi << " omega " << c.omega << " V " << c.volume;
  }
}

}  // namespace
}  // namespace tavro
