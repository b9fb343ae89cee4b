#include "studio/StudioServer.h"

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <httplib.h>

#include <atomic>
#include <ostream>
#include <utility>
#include <thread>

#include "studio/StudioApi.h"
#include "studio/StudioSafety.h"

extern char** environ;

namespace tavro::studio {
namespace {

// The exit status of Serve when no port can be bound.
constexpr int kCannotServe = 4;

// The headers of every answer: nothing cached (the token is in the page's
// address), no sniffing of types, no framing by other pages, no address
// sent on, scripts and styles from the studio alone.
void SetSafetyHeaders(httplib::Response& response) {
  response.set_header("Cache-Control", "no-store");
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_header("X-Frame-Options", "DENY");
  response.set_header("Referrer-Policy", "no-referrer");
  response.set_header("Content-Security-Policy",
                      "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
                      "img-src 'self' data: blob:; connect-src 'self'; base-uri 'none'; form-action 'none'; "
                      "frame-ancestors 'none'");
}

// Copies only what Studio::Handle is given: method, path, query parameters, the Host, Origin and
// token headers, and the body. A missing header becomes an empty string, which OriginAllowed takes
// as absent.
Request RequestOf(const httplib::Request& given) {
  Request request;
  request.method = given.method;
  request.path = given.path;
  for (const auto& [name, value] : given.params) request.query.emplace(name, value);
  request.host = given.get_header_value("Host");
  request.origin = given.get_header_value("Origin");
  request.token = given.get_header_value("X-Tavro-Token");
  request.body = given.body;
  return request;
}

// Opens `url` in the default browser, where there is one (xdg-open).
void OpenBrowser(const std::string& url, std::ostream& errors) {
  pid_t child = 0;
  std::string program = "xdg-open";
  // posix_spawnp takes an array of non-const char pointers, so the program name gets a writable
  // buffer and the url pointer is cast.
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    errors << "tavro studio: no browser to open (xdg-open); open the address above\n";
    return;
  }
  // A detached thread waits for the child so it is reaped; its exit status is not looked at.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

struct StudioServer::State {
  // The Studio and the server live together on the heap, so the address of `studio` captured by
  // the handler stays fixed for the server's lifetime.
  explicit State(StudioOptions options) : studio(std::move(options)) {}
  Studio studio;
  httplib::Server server;
};

StudioServer::StudioServer(StudioOptions options) : state_(std::make_unique<State>(std::move(options))) {
  httplib::Server& server = state_->server;
  // The transport accepts bodies up to the upload size, the largest any request may have.
  server.set_payload_max_length(kMaxUploadBytes);
  server.set_read_timeout(30, 0);
  const Studio& studio = state_->studio;
  // Captures the studio by reference; that reference stays valid because state_ owns both the
  // studio and the server that calls the handler.
  const auto handle = [&studio](const httplib::Request& given, httplib::Response& answer) {
    const Response response = studio.Handle(RequestOf(given));
    answer.status = response.status;
    SetSafetyHeaders(answer);
    answer.set_content(response.body, response.contentType.c_str());
  };
  // Every path of every method goes to the same handler, so routing and refusals, OPTIONS
  // included, are decided by the studio.
  server.Get(".*", handle);
  server.Post(".*", handle);
  server.Put(".*", handle);
  server.Delete(".*", handle);
  server.Options(".*", handle);
  server.Patch(".*", handle);
}

StudioServer::~StudioServer() = default;

int StudioServer::Bind(int port) {
  // Port 0 lets the system choose a free port, which bind_to_any_port returns. A fixed port that
  // cannot be bound becomes 0. Only a positive port is passed to the studio, and any non-positive
  // result is reported as 0.
  if (port == 0) {
    port = state_->server.bind_to_any_port("127.0.0.1");
  } else if (!state_->server.bind_to_port("127.0.0.1", port)) {
    port = 0;
  }
  if (port > 0) state_->studio.SetPort(port);
  return port > 0 ? port : 0;
}

// Blocks until Stop is called; Bind must have succeeded first.
void StudioServer::Listen() { state_->server.listen_after_bind(); }
void StudioServer::Stop() { state_->server.stop(); }
const StudioOptions& StudioServer::options() const { return state_->studio.options(); }

int Serve(const ServeOptions& options, std::ostream& console, std::ostream& errors) {
  // Ctrl-C and SIGTERM are taken by one thread, which stops the server; the
  // server's threads, started after this, never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGUSR1);  // the server ended on its own: wake the waiting thread
  // The signal mask is per thread and inherited by threads created later, so it has to be set
  // before the server and the stopper thread exist.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  StudioOptions studioOptions;
  // Resolved once, so the folder printed and the one the studio uses have their symbolic links
  // followed.
  studioOptions.folder = std::filesystem::weakly_canonical(options.folder);
  studioOptions.token = NewToken();
  studioOptions.startCase = options.startCase;
  StudioServer server(studioOptions);
  const int port = server.Bind(options.port);
  if (port == 0) {
    errors << "tavro studio: cannot listen on 127.0.0.1" << (options.port ? ":" + std::to_string(options.port) : "")
           << "\n";
    // The mask is undone before returning so the calling thread handles Ctrl-C normally again.
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    return kCannotServe;
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/?token=" + studioOptions.token;
  console << "tavro studio of " << studioOptions.folder.string() << "\n"
          << "  open " << url << "\n"
          << "  Ctrl-C stops it\n"
          << std::flush;
  if (options.open) OpenBrowser(url, errors);

  std::atomic<bool> stopped{false};
  // stopSignals is captured by value; sigwait returns on the first of SIGINT, SIGTERM or SIGUSR1
  // that arrives.
  std::thread stopper([&server, &stopped, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Set before Stop, so that once Listen returns the main thread can tell the stopper has
    // already woken.
    stopped = true;
    server.Stop();
  });
  server.Listen();
  // If Listen returned by itself, the stopper is still in sigwait. SIGUSR1 sent to that thread
  // wakes it so the join does not block forever.
  if (!stopped) pthread_kill(stopper.native_handle(), SIGUSR1);
  stopper.join();
  console << "tavro studio stopped\n";
  return 0;
}

}  // namespace tavro::studio
