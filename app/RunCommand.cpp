// `tavro INPUT [--report FILE] [--plot FILE] [--cpt FILE]`: one analysis.
//
// It writes a names.dat for the files it was given and calls ITAVRO,
// exactly as a host does.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Commands.h"
#include "casefile/CaseConvert.h"
#include "tavro/Analysis.h"
#include "tavro/tavro.h"

namespace tavro::app {
namespace {

constexpr const char* kVersionText = "1.0";
constexpr int kFatalInput = 3;
constexpr size_t kMaxNameLength = 255;  // a file-name line of names.dat

constexpr const char* kRunHelp =
    "Usage:\n"
    "  tavro                 run the analysis named by names.dat in the current directory\n"
    "  tavro INPUT [--report FILE] [--plot FILE] [--cpt FILE]\n"
    "                        run the analysis of the input data file INPUT, or of the\n"
    "                        case file INPUT.toml (see docs/case-file.md)\n"
    "  tavro convert IN -o OUT\n"
    "                        convert an input data file to a case file (.dat to .toml) or back\n"
    "  tavro --help          show this text\n"
    "\n"
    "Without --report and --plot the report and plot files are written beside INPUT,\n"
    "with the extensions .out and .plt. Without --cpt no CPT profile is used, except the\n"
    "one a case file names in [cpt].\n"
    "\n"
    "Exit status:\n"
    "  0   analysis completed\n"
    "  1   stopped by a check (soil profile too shallow, more than 500 segments);\n"
    "      the report says why\n"
    "  3   fatal input error (missing or malformed file, value the analysis cannot use);\n"
    "      one line on the console and in the report names the file, the record and the problem;\n"
    "      for a case file, every problem is listed, each with its line, column and key, and\n"
    "      nothing is written\n"
    "  4   the report or plot file cannot be written\n"
    "  5   internal error of the engine\n"
    "  64  wrong use of this command\n";

std::filesystem::path Absolute(const std::string& name) {
  return std::filesystem::absolute(std::filesystem::path(name)).lexically_normal();
}

std::filesystem::path WithExtension(std::filesystem::path path, const char* extension) {
  path.replace_extension(extension);
  return path;
}

// A scratch directory that holds the generated names.dat while the engine
// runs, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDirectory() {
    if (!path_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunOptions {
  std::string input;
  std::string report;
  std::string plot;
  std::string cpt;
};

int RunFiles(const RunOptions& options) {
  const std::filesystem::path inputPath = Absolute(options.input);
  const std::filesystem::path reportPath =
      options.report.empty() ? WithExtension(inputPath, ".out") : Absolute(options.report);
  const std::filesystem::path plotPath = options.plot.empty() ? WithExtension(inputPath, ".plt") : Absolute(options.plot);
  const std::string cptName = options.cpt.empty() ? std::string() : Absolute(options.cpt).string();
  for (const std::string& name : {inputPath.string(), reportPath.string(), plotPath.string(), cptName}) {
    if (name.size() > kMaxNameLength) {
      std::cerr << "tavro: the path " << name << " is longer than " << kMaxNameLength
                << " characters, which names.dat cannot hold\n";
      return kUsageError;
    }
  }

  ScratchDirectory scratch;
  if (scratch.path().empty()) {
    std::cerr << "tavro: cannot create a scratch directory\n";
    return kUsageError;
  }
  // A case file runs as the data file it maps onto, written in the scratch
  // directory under the case file's name.
  std::filesystem::path dataPath = inputPath;
  std::string cptPath = cptName;
  if (casefile::IsCaseFile(inputPath)) {
    const std::optional<casefile::Case> read = casefile::ReadCaseForRun(options.input, std::cerr);
    if (!read) return kFatalInput;
    if (!read->cpt.points.empty() && !options.cpt.empty()) {
      std::cerr << "tavro: " << options.input << " names its CPT profile in [cpt]; give no --cpt\n";
      return kUsageError;
    }
    dataPath = scratch.path() / inputPath.filename();
    if (!casefile::WriteWhole(dataPath, FormatInputData(read->input))) {
      std::cerr << "tavro: cannot write in " << scratch.path() << "\n";
      return kUsageError;
    }
    if (!read->cpt.points.empty()) {
      cptPath = (scratch.path() / "profile.cpt").string();
      if (!casefile::WriteWhole(cptPath, FormatCptProfile(read->cpt))) {
        std::cerr << "tavro: cannot write in " << scratch.path() << "\n";
        return kUsageError;
      }
    }
  }
  {
    std::ofstream names(scratch.path() / "names.dat");
    names << kVersionText << "\n"
          << "tavro command line\n"
          << options.input << "\n"
          << 0 << "\n"
          << dataPath.string() << "\n"
          << reportPath.string() << "\n"
          << plotPath.string() << "\n"
          << cptPath << "\n";
    if (!names) {
      std::cerr << "tavro: cannot write names.dat in " << scratch.path() << "\n";
      return kUsageError;
    }
  }
  std::error_code error;
  const std::filesystem::path previous = std::filesystem::current_path(error);
  std::filesystem::current_path(scratch.path(), error);
  if (error) {
    std::cerr << "tavro: cannot enter " << scratch.path() << ": " << error.message() << "\n";
    return kUsageError;
  }
  const int status = ITAVRO(TAVRO_GUARD_A, TAVRO_GUARD_B);
  std::filesystem::current_path(previous, error);
  return status;
}

}  // namespace

void AddRunCommand(CLI::App& app, ExitStatus& exit) {
  auto options = std::make_shared<RunOptions>();
  app.footer(kRunHelp);
  app.add_option("INPUT", options->input, "the input data file (.dat) or case file (.toml) of the analysis");
  app.add_option("--report", options->report, "the report file (default: INPUT with .out)")->type_name("FILE");
  app.add_option("--plot", options->plot, "the plot data file (default: INPUT with .plt)")->type_name("FILE");
  app.add_option("--cpt", options->cpt, "the CPT profile file")->type_name("FILE");
  app.final_callback([&app, &exit, options] {
    if (app.get_subcommands().empty()) {
      if (options->input.empty()) throw CLI::ValidationError("no input file given");
      exit.value = RunFiles(*options);
    }
  });
}

}  // namespace tavro::app
