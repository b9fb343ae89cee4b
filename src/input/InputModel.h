// The input model: the input data file, the CPT profile file, unit labels,
// the depth checks and the input-information section of the report.
#pragma once

#include <string>

#include "engine/WorkingInput.h"
#include "input/FreeFormReader.h"
#include "tavro/Input.h"

namespace tavro {

struct EngineState;

// Reads the input data file (records 1 to 18) into an input model, each
// record checked as it is read; `asRead` holds the values as read, which an
// empty value of the next file keeps. Throws FatalInputError for a file that
// ends early, a malformed number, a count above its capacity or a value the
// analysis cannot use.
AnalysisInput ReadInputDataFile(WorkingInput& asRead, const TextLines& lines);
// The same into s.model, with the working values derived into s.input.
void ReadInputDataFile(EngineState& s, const TextLines& lines);
// The engine's working values of an input model.
WorkingInput WorkingInputOf(const AnalysisInput& model);

// Reads the CPT profile file; a file without values gives an empty profile.
CptProfile ReadCptProfileFile(CptProfileRecords& asRead, const TextLines& lines);
// The same into s.cpt.
void ReadCptProfile(EngineState& s, const TextLines& lines);
// Refuses a CPT profile of more than 1000 points or whose depths do not
// strictly increase.
void ValidateCptProfile(const CptProfile& cpt, const std::string& fileName);
// Sets the six unit labels from s.input.unitSystem.
void SetUnitLabels(EngineState& s);
// Sets the modulus label ("PSI" English, "KPA" SI; unchanged otherwise).
void SetModulusLabel(EngineState& s);
// The two depth checks; stores s.requiredDepth. Returns false when the
// deepest soil profile does not reach the pile tip plus two diameters and the
// run must stop with status 1.
bool CheckSoilDepth(EngineState& s);

}  // namespace tavro
