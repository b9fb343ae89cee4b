// `tavro cpt import FILE ...` and `tavro cpt list FILE`: a contractor's
// GEF-CPT-Report or AGS4 file to the engine's CPT profile file.
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "tavro/Input.h"
#include "cptimport/CptImport.h"

namespace tavro::app {
namespace {

// The engine's status for a fatal input error, and for a file it cannot write.
constexpr int kFatalInput = 3;
constexpr int kCannotWrite = 4;

// Footer of `tavro cpt --help`. The limits it names (units, increasing depths, 1000 points) are
// not checked in this file.
constexpr const char* kCptHelp =
    "A GEF-CPT-Report (.gef) or AGS4 (.ags) file becomes the engine's CPT profile file: depth and\n"
    "cone resistance in ft and psf (--units english) or m and kPa (--units si), depths strictly\n"
    "increasing, at most 1000 points. The rules: docs/cpt-import.md.\n";

// Empty location, test or output means the option was not given; Import then leaves the choice to
// the import library.
struct ImportOptions {
  std::string file;
  std::string location;
  std::string test;
  std::string units;
  std::string output;
};

// Works in two stages with separate statuses: a file that cannot be read or used gives 3, and a
// profile that cannot be written gives 4. Standard output gets the summary only when both stages
// succeed.
int Import(const ImportOptions& options) {
  CptSelection selection{options.location, options.test};
  // The --units transform turns any accepted spelling, such as "English", into "english" or "si".
  // So only "si" reaches kSi here.
  const int unitSystem = options.units == "english" ? kEnglish : kSi;
  ImportedCpt imported;
  try {
    imported = ImportCptFile(options.file, selection, unitSystem);
  } catch (const CptImportError& error) {
    std::cerr << "tavro: " << error.what() << "\n";
    return kFatalInput;
  }
  // With no -o, the path is derived from the input file and the test that was imported, not only
  // from the file name.
  const std::filesystem::path output =
      options.output.empty() ? DefaultProfilePath(options.file, imported) : std::filesystem::path(options.output);
  try {
    WriteCptProfile(imported, output);
  } catch (const CptImportError& error) {
    std::cerr << "tavro: " << error.what() << "\n";
    return kCannotWrite;
  }
  // The summary line comes first, then each note indented by two spaces, then the line naming the
  // file written with its point count and units.
  std::cout << ImportSummary(imported) << "\n";
  for (const std::string& note : imported.notes) std::cout << "  " << note << "\n";
  std::cout << "wrote " << output.string() << ": " << imported.points.size() << " points, depth "
            << ProfileDepthUnit(unitSystem) << ", cone resistance " << ProfileConeUnit(unitSystem) << "\n";
  return 0;
}

// A file that cannot be listed gives the fatal-input status, the same as a failed import read.
int List(const std::string& file) {
  try {
    std::cout << CptListingText(ListCptFile(file));
  } catch (const CptImportError& error) {
    std::cerr << "tavro: " << error.what() << "\n";
    return kFatalInput;
  }
  return 0;
}

}  // namespace

void AddCptCommand(CLI::App& app, ExitStatus& exit) {
  CLI::App* cpt = app.add_subcommand("cpt", "import a CPT from a GEF or AGS4 file into a CPT profile file");
  // Exactly one of import or list must follow, so a bare `tavro cpt` is a parse error and returns
  // 64.
  cpt->require_subcommand(1);
  cpt->footer(kCptHelp);

  auto options = std::make_shared<ImportOptions>();
  CLI::App* import = cpt->add_subcommand("import", "write the CPT profile file of one test of FILE");
  import->add_option("FILE", options->file, "the GEF or AGS4 file")->required();
  import->add_option("--location", options->location, "the test's location (AGS LOCA_ID; GEF #TESTID)")
      ->type_name("ID");
  import->add_option("--test", options->test, "the test at the location (AGS SCPG_TESN)")->type_name("N");
  import->add_option("--units", options->units, "the unit system of the analysis: english (ft, psf) or si (m, kPa)")
      ->required()
      ->transform(CLI::IsMember({"english", "si"}, CLI::ignore_case));
  import
      ->add_option("-o,--output", options->output,
                   "the profile file (default: FILE with .cpt; location and test added for a file of several tests)")
      ->type_name("PROFILE");
  import->callback([options, &exit] { exit.value = Import(*options);
});

// The list form's FILE is a string of its own, so it cannot overwrite the import form's
// options->file.
auto listFile = std::make_shared<std::string>();
CLI::App* list = cpt->add_subcommand("list", "list the tests FILE holds");
list->add_option("FILE", *listFile, "the GEF or AGS4 file")->required();
list->callback([listFile, &exit] { exit.value = List(*listFile); });
}  // namespace tavro::app

}  // namespace tavro::app
