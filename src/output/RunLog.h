// The messages of a run as the results hold them: every note, warning and
// stop the run writes to the console or the report, recorded with the
// method and depth it belongs to.
#pragma once

#include <optional>
#include <string>

#include "output/Messages.h"
#include "tavro/Results.h"

namespace tavro {

struct EngineState;

// Records message `id` with the words written for it. `method` is a
// MethodIndex of the engine (0 for none); `depth` is in the length unit.
void RecordMessage(EngineState& s, MessageId id, std::string text, Severity severity, int method = 0,
                   std::optional<double> depth = std::nullopt, int soilRow = 0);

// Writes one line to the run's console, when it has one.
void WriteConsoleLine(EngineState& s, const std::string& line);

// The same for a message known by its name (a raised failure's).
void RecordMessage(EngineState& s, const std::string& name, std::string text, Severity severity);

}  // namespace tavro
