// Published bearing and friction charts shared by several methods, as
// tables of points looked up by one piecewise-linear routine.
#pragma once

#include <span>

#include "engine/WorkingInput.h"

namespace tavro {

// A chart point; the values are the single-precision values of the
// published digits.
struct ChartPoint {
  float x;
  float y;
};

// Linear interpolation between the points (x increasing). Outside the table
// the first or last value holds.
double InterpolateChart(std::span<const ChartPoint> points, double x);

// API RP 2A bearing capacity factor Nq against the pile-soil friction angle
// (degrees).
double ApiBearingFactor(double delta);
// USACE bearing capacity factor Nq against the friction angle (degrees).
double UsaceBearingFactor(double phi);
// FHWA (Thurman) bearing capacity factor N'q against the friction angle.
double FhwaBearingFactor(double phi);
// FHWA limiting unit tip resistance, tons per square foot.
double FhwaTipLimit(double phi);
// FHWA alpha factor against the friction angle and the ratio r = L / D.
double FhwaAlphaFactor(double phi, double r);
// API RP 2A limiting unit skin friction in ksf against the pile-soil
// friction angle (degrees).
double ApiFrictionLimit(double delta);
// Cone resistance of the CPT profile at depth z (as written in the file);
// 0 for an empty profile.
double ConeResistanceAt(const CptProfile& cpt, double z);

}  // namespace tavro
