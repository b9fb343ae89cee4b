// `tavro studio [CASE.toml | FOLDER] [--port N] [--open]`: the studio, a
// page in the browser over a local server, for the cases of one folder.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "studio/StudioServer.h"

namespace tavro::app {
namespace {

// place is empty when PLACE is not given. port 0 means no --port, since its Range check rejects an
// explicit 0; the help says a free port is used then.
struct StudioArguments {
  std::string place;
  int port = 0;
  bool open = false;
};

int Studio(const StudioArguments& arguments) {
  studio::ServeOptions options;
  options.port = arguments.port;
  options.open = arguments.open;
  std::error_code error;
  // With no PLACE, the cases of the working directory are served.
  const std::filesystem::path place = arguments.place.empty() ? std::filesystem::current_path()
                                                              : std::filesystem::path(arguments.place);
  // The error_code overloads do not throw, so a missing or unreadable path fails both tests and
  // ends in the usage error. For example, "cases/pile.toml" serves the absolute cases folder and
  // opens "pile.toml" first.
  if (std::filesystem::is_directory(place, error)) {
    options.folder = place;
  } else if (std::filesystem::is_regular_file(place, error) && place.extension() == ".toml") {
    options.folder = std::filesystem::absolute(place).parent_path();
    options.startCase = place.filename().string();
  } else {
    // A regular file without the .toml extension, such as "pile.dat", lands here as well.
    std::cerr << "tavro studio: " << arguments.place << " is neither a case file (.toml) nor a folder\n";
    return kUsageError;
  }
  return studio::Serve(options, std::cout, std::cerr);
}

}  // namespace

void AddStudioCommand(CLI::App& app, ExitStatus& exit) {
  auto arguments = std::make_shared<StudioArguments>();
  CLI::App* command =
      app.add_subcommand("studio", "design a pile in the browser: a local page whose results follow every edit");
  command->add_option("PLACE", arguments->place, "a case file to open, or the folder of the cases (default: here)")
      ->type_name("CASE.toml|FOLDER");
  command->add_option("--port", arguments->port, "the port on 127.0.0.1 (default: a free one)")
      ->check(CLI::Range(1, 65535));
  command->add_flag("--open", arguments->open, "open the page in the default browser");
  command->footer(
      "The studio serves one folder on 127.0.0.1 only; the address it prints carries a token that every\n"
      "request needs. It reads and writes files of that folder (and below it) alone. Ctrl-C stops it.\n"
      "See docs/studio.md.");
  // The studio's status, from studio::Serve or the usage error, becomes the program's exit status.
  command->callback([arguments, &exit] { exit.value = Studio(*arguments); });
}

}  // namespace tavro::app
