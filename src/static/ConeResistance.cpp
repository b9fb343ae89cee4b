/*
 * Takes segment j's cone resistance from its soil row when that is at least 1e-5, else from the
 * CPT profile, dividing by 1000 in English units.
 */
#include "static/ConeResistance.h"

#include "engine/EngineState.h"
#include "engine/UnitSystem.h"
#include "static/Charts.h"

namespace tavro {

std::optional<double> MeasuredConeResistance(const EngineState& s, int j, double profileDepth) {
  // English input is in psf, so dividing by 1000 gives ksf.
  const double perInputUnit = s.input.unitSystem == kEnglishUnits ? 1000.0 : 1.0;
  const double fromRow = s.seg.coneResistance(j);
  if (fromRow >= 1e-5) return fromRow / perInputUnit;
  if (s.cpt.points.empty()) return std::nullopt;
  return ConeResistanceAt(s.cpt, profileDepth) / perInputUnit;
}

}  // namespace tavro
