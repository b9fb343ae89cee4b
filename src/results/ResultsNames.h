// Words for the codes of the results record, shared by the JSON document,
// the CSV tables and the HTML page, so every format names them alike.
#pragma once

#include <string>

#include "tavro/Results.h"

namespace tavro::results {

// "completed", "stoppedByCheck", "fatalInput", "outputFailure", "internalError".
const char* StatusName(RunStatus status);
// A sentence for a person: "The analysis completed." ...
const char* StatusSentence(RunStatus status);
// "note", "warning", "error".
const char* SeverityName(Severity severity);
// "none", "plugged", "unplugged".
const char* TipStateName(TipState state);
// "compression", "tension" (loading type 0, 1).
const char* LoadingName(int32_t loadingType);
// Whether a message is a line of the design check's answer (its ids begin
// with "Design"), which the pages show in the design check's own box.
bool IsDesignMessage(const RunMessage& message);
// "english", "si".
const char* UnitSystemName(int unitSystem);
// "steel pipe", "timber", ... for the pile types 1 to 7; "type N" otherwise.
std::string PileTypeName(int pileType);

// Units of the input as given (they differ from the results' units for the
// soil strengths, which the input gives in psf, and the t-z movements and
// the tip area).
struct InputUnits {
  std::string length;      // ft | m
  std::string diameter;    // in | mm: diameters, perimeter
  std::string area;        // in2 | m2: cross-section area, area table
  std::string tipArea;     // in2 | m2
  std::string modulus;     // psi | kPa
  std::string unitWeight;  // pcf | kN/m3
  std::string stress;      // psf | kPa: strengths, limits, user unit values, cone resistance
  std::string tzMovement;  // in | mm: tzParamA, tzParamB
  std::string angle;       // deg
};
InputUnits InputUnitsFor(int unitSystem);

// A unit as it can stand in a column name: "kN/m3" -> "kN_per_m3".
std::string UnitSuffix(const std::string& unit);

}  // namespace tavro::results
