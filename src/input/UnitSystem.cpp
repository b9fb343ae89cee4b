// Unit labels printed beside numbers: English for unitSystem 1, SI otherwise.
#include "engine/EngineState.h"
#include "input/InputModel.h"

namespace tavro {

// SI labels are padded with blanks to the width of the English ones ("M. " beside "FT."), so
// columns line up.
void SetUnitLabels(EngineState& s) {
  UnitLabels& u = s.units;
  // Every unit system other than English takes the SI labels.
  const bool english = s.input.unitSystem == kEnglishUnits;
  u.length = english ? "FT." : "M. ";
  u.smallLength = english ? "IN." : "MM.";
  u.force = english ? "KIP" : "KN.";
  u.stress = english ? "KSF" : "KPA";
  u.unitWeight = english ? "LB/FT^3" : "KN/M^3 ";
  u.area = english ? "IN2" : "M2 ";
}

// Unlike SetUnitLabels, any other unit system leaves the modulus label as it was.
void SetModulusLabel(EngineState& s) {
  if (s.input.unitSystem == kEnglishUnits) s.units.modulus = "PSI";
  if (s.input.unitSystem == kSiUnits) s.units.modulus = "KPA";
}

}  // namespace tavro
