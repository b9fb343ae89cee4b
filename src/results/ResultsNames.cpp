/*
 * Maps the results record's codes to the fixed words and sentences that the output formats print,
 * and gives the input's unit names for either unit system. Each function is a plain lookup with no
 * shared state, so callers may use them in any order.
 */
#include "results/ResultsNames.h"

#include <array>

namespace tavro::results {

const char* StatusName(RunStatus status) {
  switch (status) {
    case RunStatus::kCompleted: return "completed";
    case RunStatus::kStoppedByCheck: return "stoppedByCheck";
    case RunStatus::kFatalInput: return "fatalInput";
    case RunStatus::kOutputFailure: return "outputFailure";
    case RunStatus::kInternalError: return "internalError";
  }
  // Reached only for a value outside the listed enumerators, which then reads as an internal
  // error.
  return "internalError";
}

const char* StatusSentence(RunStatus status) {
  switch (status) {
    case RunStatus::kCompleted: return "The analysis completed.";
    case RunStatus::kStoppedByCheck: return "The analysis was stopped by a check of the input.";
    case RunStatus::kFatalInput: return "The analysis failed: the input cannot be used.";
    case RunStatus::kOutputFailure: return "The analysis failed: the report or the plot file cannot be written.";
    case RunStatus::kInternalError: return "The analysis failed: an internal error of the engine.";
  }
  return "The analysis failed.";
}

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kNote: return "note";
    case Severity::kWarning: return "warning";
    case Severity::kError: return "error";
  }
  return "error";
}

const char* TipStateName(TipState state) {
  switch (state) {
    case TipState::kNone: return "none";
    case TipState::kPlugged: return "plugged";
    case TipState::kUnplugged: return "unplugged";
  }
  return "none";
}

// Any code other than 1, not only 0, reads as compression.
const char* LoadingName(int32_t loadingType) { return loadingType == 1 ? "tension" : "compression"; }

bool IsDesignMessage(const RunMessage& message) { return message.id.starts_with("Design"); }

// Every value other than kEnglish reads as SI.
const char* UnitSystemName(int unitSystem) { return unitSystem == kEnglish ? "english" : "si"; }

std::string PileTypeName(int pileType) {
  static constexpr std::array<const char*, 7> kNames = {
      "steel pipe", "timber", "precast concrete", "Raymond step-taper", "Raymond uniform taper", "H-pile",
      "tapered portion of a monotube"};
  // Codes are 1-based: 3 gives kNames[2], "precast concrete"; 0 or 8 give "type 0" or "type 8".
  if (pileType >= 1 && pileType <= 7) return kNames[static_cast<size_t>(pileType - 1)];
  return "type " + std::to_string(pileType);
}

InputUnits InputUnitsFor(int unitSystem) {
  // The nine strings fill InputUnits in field order, so a reordered or added field shifts every
  // unit after it.
  if (unitSystem == kEnglish) return {"ft", "in", "in2", "in2", "psi", "pcf", "psf", "in", "deg"};
  return {"m", "mm", "m2", "m2", "kPa", "kN/m3", "kPa", "mm", "deg"};
}

std::string UnitSuffix(const std::string& unit) {
  std::string out;
  // Only '/' and ' ' are replaced, so "lb ft" gives "lb_ft"; every other character passes through
  // unchanged.
  for (const char c : unit) {
    if (c == '/') {
      out += "_per_";
    } else if (c == ' ') {
      out += '_';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tavro::results
