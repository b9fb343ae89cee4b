// tavro: the command-line host of the engine.
//
//   tavro                 run as the desktop host does: names.dat in the
//                         working directory names the files
//   tavro INPUT [options] run the analysis of one input data file
//
// It adds no computation: it writes a names.dat for the files it was given
// and calls ITAVRO, exactly as a host does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "tavro/tavro.h"

namespace {

constexpr const char* kVersionText = "1.0";
constexpr int kUsageError = 64;
constexpr size_t kMaxNameLength = 255;  // a file-name line of names.dat

void PrintUsage(std::ostream& out) {
  out << "Usage:\n"
         "  tavro                 run the analysis named by names.dat in the current directory\n"
         "  tavro INPUT [--report FILE] [--plot FILE] [--cpt FILE]\n"
         "                        run the analysis of the input data file INPUT\n"
         "  tavro --help          show this text\n"
         "\n"
         "Without --report and --plot the report and plot files are written beside INPUT,\n"
         "with the extensions .out and .plt. Without --cpt no CPT profile is used.\n"
         "\n"
         "Exit status:\n"
         "  0   analysis completed\n"
         "  1   stopped by a check (soil profile too shallow, more than 500 segments);\n"
         "      the report says why\n"
         "  3   fatal input error (missing or malformed file, value the analysis cannot use);\n"
         "      one line on the console and in the report names the file, the record and the problem\n"
         "  4   the report or plot file cannot be written\n"
         "  5   internal error of the engine\n"
         "  64  wrong use of this command\n";
}

int UsageError(const std::string& message) {
  std::cerr << "tavro: " << message << "\n\n";
  PrintUsage(std::cerr);
  return kUsageError;
}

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

int RunFiles(const std::string& input, std::string report, std::string plot, const std::string& cpt) {
  const std::filesystem::path inputPath = Absolute(input);
  const std::filesystem::path reportPath = report.empty() ? WithExtension(inputPath, ".out") : Absolute(report);
  const std::filesystem::path plotPath = plot.empty() ? WithExtension(inputPath, ".plt") : Absolute(plot);
  const std::string cptName = cpt.empty() ? std::string() : Absolute(cpt).string();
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
  {
    std::ofstream names(scratch.path() / "names.dat");
    names << kVersionText << "\n"
          << "tavro command line\n"
          << input << "\n"
          << 0 << "\n"
          << inputPath.string() << "\n"
          << reportPath.string() << "\n"
          << plotPath.string() << "\n"
          << cptName << "\n";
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

int main(int argc, char** argv) {
  if (argc == 1) return ITAVRO(TAVRO_GUARD_A, TAVRO_GUARD_B);

  std::string input, report, plot, cpt;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      PrintUsage(std::cout);
      return 0;
    }
    if (argument == "--report" || argument == "--plot" || argument == "--cpt") {
      if (i + 1 >= argc) return UsageError(argument + " needs a file name");
      std::string& target = argument == "--report" ? report : (argument == "--plot" ? plot : cpt);
      target = argv[++i];
      if (target.empty()) return UsageError(argument + " needs a file name");
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-') return UsageError("unknown option " + argument);
    if (!input.empty()) return UsageError("more than one input file given");
    input = argument;
  }
  if (input.empty()) return UsageError("no input file given");
  return RunFiles(input, report, plot, cpt);
}
