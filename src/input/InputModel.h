// The input model: the input data file, the CPT profile file, unit labels,
// the depth checks and the input-information section of the report.
#pragma once

#include "input/FreeFormReader.h"
#include "tavro/EngineState.h"

namespace tavro {

// Reads the input data file into s.input (records 1 to 18) with the
// adjustments that follow each record. Throws FatalInputError for a file
// that ends early, a malformed number, a count above its capacity or a value
// the analysis cannot use.
void ReadInputDataFile(EngineState& s, const TextLines& lines);
// Reads the CPT profile file into s.cpt; a file without values gives an
// empty profile.
void ReadCptProfile(EngineState& s, const TextLines& lines);
// Sets the six unit labels from s.input.unitSystem.
void SetUnitLabels(EngineState& s);
// Sets the modulus label ("PSI" English, "KPA" SI; unchanged otherwise).
void SetModulusLabel(EngineState& s);
// The two depth checks; stores s.requiredDepth. Returns false when the
// deepest soil profile does not reach the pile tip plus two diameters and the
// run must stop with status 1.
bool CheckSoilDepth(EngineState& s);
// Writes the INPUT INFORMATION section and completes the section area,
// embedded length and batter angle (radians) in place.
void WriteInputInformation(EngineState& s);

}  // namespace tavro
