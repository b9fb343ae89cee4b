// `tavro convert IN -o OUT [--cpt FILE]`: an input data file to a case file
// (.dat to .toml) or a case file to an input data file (.toml to .dat).
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "casefile/CaseConvert.h"

namespace tavro::app {

void AddConvertCommand(CLI::App& app, ExitStatus& exit) {
  auto request = std::make_shared<casefile::ConvertRequest>();
  CLI::App* command = app.add_subcommand(
      "convert", "convert an input data file to a case file (.dat to .toml) or back (.toml to .dat)");
  command->add_option("IN", request->input, "the file to convert (.dat or .toml)")->required();
  command->add_option("-o,--output", request->output, "the file to write (.toml or .dat)")
      ->required()
      ->type_name("OUT");
  command->add_option("--cpt", request->cpt, "a CPT profile file that the case file written from a .dat names")
      ->type_name("FILE");
  command->footer(
      "A case file written from a data file gives the unit of every value beside it and reads back to\n"
      "the same analysis. A case file with a CPT profile also writes OUT with the extension .cpt.\n"
      "Nothing is written when the input has a problem; every problem is listed (exit status 3).");
  command->callback([request, &exit] { exit.value = casefile::Convert(*request, std::cout, std::cerr); });
}

}  // namespace tavro::app
