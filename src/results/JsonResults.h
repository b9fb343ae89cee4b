// The results of a run as one JSON document ("schema": "tavro-results/1";
// docs/results.md describes every field, docs/results.schema.json checks
// them). Numbers are written so that they read back to the same doubles.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tavro/Results.h"

namespace tavro::results {

// The document of a completed run; for any other status the short document
// that holds the status, the messages and the run's identification only.
nlohmann::ordered_json ResultsJson(const Results& results);

// The document as text, indented, ending with a line feed.
std::string ResultsJsonText(const Results& results);

}  // namespace tavro::results
