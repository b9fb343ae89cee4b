// `tavro INPUT [--report FILE] [--plot FILE] [--cpt FILE] [results options]`:
// one analysis of the files given, as the desktop host's call runs it, and
// the results files (JSON, HTML, CSV, SVG) written from its results.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "ProcessMemory.h"
#include "casefile/CaseConvert.h"
#include "casefile/CaseRun.h"
#include "results/OutputFiles.h"
#include "tavro/Analysis.h"

namespace tavro::app {
namespace {

// Passed to every run as options.versionText.
constexpr const char* kVersionText = "1.0";

// Footer of the root help, shown by `tavro --help` together with the subcommands.
constexpr const char* kRunHelp =
    "Usage:\n"
    "  tavro                 run the analysis named by names.dat in the current directory\n"
    "  tavro INPUT [--report FILE] [--plot FILE] [--cpt FILE]\n"
    "              [--json FILE] [--html FILE] [--csv DIR] [--svg DIR] [--no-json] [--no-html]\n"
    "                        run the analysis of the input data file INPUT, or of the\n"
    "                        case file INPUT.toml (see docs/case-file.md)\n"
    "  tavro convert IN -o OUT\n"
    "                        convert an input data file to a case file (.dat to .toml) or back\n"
    "  tavro --help          show this text\n"
    "\n"
    "Without --report and --plot the report and plot files are written beside INPUT,\n"
    "with the extensions .out and .plt. Without --cpt no CPT profile is used, except the\n"
    "one a case file names in [cpt].\n"
    "Beside them go the results document INPUT.json and the HTML report INPUT.html\n"
    "with the charts; --csv and --svg add CSV tables and SVG charts (docs/results.md).\n"
    "\n"
    "Exit status:\n"
    "  0   analysis completed\n"
    "  1   stopped by a check (soil profile too shallow, more than 500 segments);\n"
    "      the report says why\n"
    "  3   fatal input error (missing or malformed file, value the analysis cannot use);\n"
    "      one line on the console and in the report names the file, the record and the problem;\n"
    "      for a case file, every problem is listed, each with its line, column and key, and\n"
    "      nothing is written\n"
    "  4   the report, the plot file or a results file cannot be written\n"
    "  5   internal error of the engine\n"
    "  64  wrong use of this command\n";

// Resolves a relative name against the working directory and drops "." and "..". From /work/run,
// "../a/./pile.dat" becomes /work/a/pile.dat.
std::filesystem::path Absolute(const std::string& name) {
  return std::filesystem::absolute(std::filesystem::path(name)).lexically_normal();
}

// Replaces only the last extension: "pile.dat" becomes "pile.out", and a name with no extension
// gets one appended.
std::filesystem::path WithExtension(std::filesystem::path path, const char* extension) {
  path.replace_extension(extension);
  return path;
}

// Where the results files went, under the engine's own lines naming the
// report and the plot file: the page is what a new user looks for.
void PrintWritten(const results::OutputOutcome& written) {
  // CSV and SVG files get one line per folder rather than one per file. A folder is printed again
  // only if files of another folder came between, since only the previous folder is compared.
  std::filesystem::path lastFolder;
  for (const std::filesystem::path& file : written.written) {
    const std::string extension = file.extension().string();
    if (extension == ".json") std::cout << " Results document: " << file.string() << "\n";
    if (extension == ".html") std::cout << " HTML report: " << file.string() << "\n";
    if ((extension == ".csv" || extension == ".svg") && file.parent_path() != lastFolder) {
      lastFolder = file.parent_path();
      std::cout << (extension == ".csv" ? " CSV tables: " : " SVG charts: ") << lastFolder.string() << "/\n";
    }
  }
}

struct RunArguments {
  std::string input;
  std::string report;
  std::string plot;
  std::string cpt;
  results::OutputRequest outputs;
};

// A case file goes through casefile::RunCase, and any other input through the engine's RunFiles.
// Both paths then write the results files, and a write failure can only change a completed status.
int RunFiles(const RunArguments& arguments) {
  const std::filesystem::path inputPath = Absolute(arguments.input);
  RunOptions options;
  options.versionText = kVersionText;
  options.inputFile = inputPath.string();
  // Relative paths are made absolute here, so the report and plot defaults sit beside the absolute
  // input path.
  options.reportFile = (arguments.report.empty() ? WithExtension(inputPath, ".out") : Absolute(arguments.report)).string();
  options.plotFile = (arguments.plot.empty() ? WithExtension(inputPath, ".plt") : Absolute(arguments.plot)).string();
  // An empty cpt stays empty, meaning no profile unless a case file names one.
  options.cptFile = arguments.cpt.empty() ? std::string() : Absolute(arguments.cpt).string();
  options.console = &std::cout;
  Results results;
  int status = 0;
  if (casefile::IsCaseFile(inputPath)) {
    // A case file with problems writes nothing (they are listed instead).
    results.status = RunStatus::kFatalInput;
    status = casefile::RunCase(options, arguments.input, std::cerr, &results);
    // RunCase leaves run.inputFile empty when the case file had problems. No results files are
    // written then, and RunCase's status is returned as it is.
    if (results.run.inputFile.empty()) return status;
  } else {
    results = tavro::RunFiles(options);
    status = static_cast<int>(results.status);
  }
  const results::OutputOutcome written = results::WriteRunOutputs(results, arguments.outputs, inputPath);
  PrintWritten(written);
  for (const std::string& error : written.errors) std::cerr << "tavro: " << error << "\n";
  // Only a completed run (0) becomes the output-failure status. A run stopped by a check (1) keeps
  // its 1 even if a results file fails.
  if (!written.ok() && status == static_cast<int>(RunStatus::kCompleted)) return static_cast<int>(RunStatus::kOutputFailure);
  return status;
}

}  // namespace

// The run form lives on the root itself, not on a subcommand. Its final callback runs after
// parsing, and only when no subcommand was chosen.
void AddRunCommand(CLI::App& app, ExitStatus& exit) {
  auto options = std::make_shared<RunArguments>();
  app.footer(kRunHelp);
  app.add_option("INPUT", options->input, "the input data file (.dat) or case file (.toml) of the analysis");
  app.add_option("--report", options->report, "the report file (default: INPUT with .out)")->type_name("FILE");
  app.add_option("--plot", options->plot, "the plot data file (default: INPUT with .plt)")->type_name("FILE");
  app.add_option("--cpt", options->cpt, "the CPT profile file")->type_name("FILE");
  AddOutputOptions(app, options->outputs);
  app.final_callback([&app, &exit, options] {
    if (app.get_subcommands().empty()) {
      // Options given without INPUT, such as `tavro --json x.json`, reach this throw, and main
      // turns it into status 64.
      if (options->input.empty()) throw CLI::ValidationError("no input file given");
      // Called only on this one-run path and in main's bare form. It turns off the return of freed
      // memory, which the batch and studio forms keep.
      PrepareHeap();
      exit.value = RunFiles(*options);
    }
  });
}

}  // namespace tavro::app
