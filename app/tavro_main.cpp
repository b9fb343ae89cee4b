// tavro: the command-line program over the engine and its tools.
//
//   tavro                 run as the desktop host does: names.dat in the
//                         working directory names the files
//   tavro INPUT [options] run the analysis of one input file
//   tavro COMMAND ...     the tools (see tavro --help)
//
// It parses the command line and calls the libraries; it adds no
// computation of its own.
#include <iostream>
#include <string>

#include "Commands.h"
#include "ProcessMemory.h"
#include "tavro/tavro.h"

int main(int argc, char** argv) {
  using namespace tavro::app;
  if (argc == 1) {
    PrepareHeap();
    return ITAVRO(TAVRO_GUARD_A, TAVRO_GUARD_B);
  }

  CLI::App app("tavro: axial capacity and short-term settlement of driven piles", "tavro");
  app.set_help_flag("-h,--help", "show this text");
  app.require_subcommand(0, 1);
  ExitStatus exit;
  AddRunCommand(app, exit);
  AddConvertCommand(app, exit);
  AddCptCommand(app, exit);
  AddBatchCommand(app, exit);
  AddStudioCommand(app, exit);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "tavro: " << error.what() << "\n\n" << app.help();
    return kUsageError;
  }
  return exit.value;
}
