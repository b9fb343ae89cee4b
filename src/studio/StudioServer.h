// The studio's HTTP server: cpp-httplib on 127.0.0.1, every request handed
// to Studio::Handle, until Ctrl-C (SIGINT) or SIGTERM stops it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "studio/StudioApi.h"

namespace tavro::studio {

// The server over a Studio: bound to 127.0.0.1, answering until stopped.
class StudioServer {
 public:
  explicit StudioServer(StudioOptions options);
  ~StudioServer();
  StudioServer(const StudioServer&) = delete;
  StudioServer& operator=(const StudioServer&) = delete;

  // Binds to `port` (0: a free one); returns the port, or 0 when it cannot.
  int Bind(int port);
  // Answers requests until Stop is called (from any thread).
  void Listen();
  void Stop();
  const StudioOptions& options() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct ServeOptions {
  std::filesystem::path folder;  // the studio's folder (it must exist)
  std::string startCase;         // a case of the folder the page opens first; empty for none
  int port = 0;                  // 0: a free port
  bool open = false;             // open the page in the default browser
};

// Serves the studio until Ctrl-C or SIGTERM. Prints the page's address
// (with a fresh token) to `console`. Returns 0 when stopped, 4 when the
// port cannot be had.
int Serve(const ServeOptions& options, std::ostream& console, std::ostream& errors);

}  // namespace tavro::studio
