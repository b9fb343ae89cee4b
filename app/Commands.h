// The commands of the tavro program. Each command adds itself to the
// command line (its options, its help) and, when chosen, does its work by
// calling the libraries; the exit status of the program is the command's.
#pragma once

#include <CLI/CLI.hpp>

#include "results/OutputFiles.h"

namespace tavro::app {

// Exit status of wrong use of the command line.
constexpr int kUsageError = 64;

// Set by the chosen command's callback.
struct ExitStatus {
  int value = 0;
};

// `tavro INPUT [options]`: the analysis of one input file (on the root of
// the command line).
void AddRunCommand(CLI::App& app, ExitStatus& exit);

// `tavro convert IN -o OUT`: an input data file to a case file and back.
void AddConvertCommand(CLI::App& app, ExitStatus& exit);
// `tavro cpt import FILE ...` and `tavro cpt list FILE`: a CPT from a
// contractor's GEF or AGS4 file to the engine's CPT profile file.
void AddCptCommand(CLI::App& app, ExitStatus& exit);
// `tavro batch MANIFEST ...` and `tavro batch merge DIR...`: many cases,
// each in a process of its own, with a summary of them all.
void AddBatchCommand(CLI::App& app, ExitStatus& exit);
// `tavro studio [CASE.toml | FOLDER] [--port N] [--open]`: the studio's
// page over a local server.
void AddStudioCommand(CLI::App& app, ExitStatus& exit);

// The options of the run that choose its results files (--json, --html,
// --csv, --svg, --no-json, --no-html, --outputs), parsed into `request`.
void AddOutputOptions(CLI::App& app, results::OutputRequest& request);

}  // namespace tavro::app
