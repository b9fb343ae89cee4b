/*
 * Dispatches each studio request. It first checks the Host and Origin headers against the studio's
 * port, the token against the one the studio holds, and the body size against a limit chosen by
 * path; any failure answers 403 or 413 before routing. It then looks for a route matching both
 * path and method and calls its handler with the studio's options. A path that matches no route
 * gives 404, and a known path with another method gives 405. A handler's exception becomes a 400
 * carrying its message, or a 500 for anything not derived from std::exception.
 */
#include "studio/StudioApi.h"

#include <exception>
#include <functional>
#include <utility>

#include "studio/StudioHandlers.h"
#include "studio/StudioSafety.h"

namespace tavro::studio {
namespace {

struct Route {
  const char* method;
  const char* path;
  std::function<Response(const Request&, const StudioOptions&)> handler;
};

// Built once on first call as a function-local static and shared by every later call.
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"GET", "/", PageResponse},
      {"GET", "/studio.css", PageResponse},
      {"GET", "/studio.js", PageResponse},
      {"GET", "/api/keys", [](const Request&, const StudioOptions&) { return KeysResponse(); }},
      {"GET", "/api/files", [](const Request&, const StudioOptions& options) { return FilesResponse(options); }},
      {"GET", "/api/open", OpenResponse},
      {"POST", "/api/run", RunResponse},
      {"POST", "/api/save", SaveResponse},
      {"POST", "/api/outputs", OutputsResponse},
      {"POST", "/api/cpt/list", CptListResponse},
      {"POST", "/api/cpt/import", CptImportResponse},
  };
  return routes;
}

// The token a request carries: the header scripts send, or the query of
// the address the page was opened with.
std::string GivenToken(const Request& request) {
  // The header takes precedence, so when it is present the query's token is never read.
  if (!request.token.empty()) return request.token;
  const auto found = request.query.find("token");
  return found == request.query.end() ? std::string() : found->second;
}

}  // namespace

Studio::Studio(StudioOptions options) : options_(std::move(options)) {}

size_t BodyLimit(const std::string& path) {
  // rfind at position 0 matches only a prefix, so any path under "/api/cpt/" gets the upload
  // limit.
  return path.rfind("/api/cpt/", 0) == 0 ? kMaxUploadBytes : kMaxRequestBytes;
}

Response Studio::Handle(const Request& request) const {
  if (!HostAllowed(request.host, options_.port)) {
    return ErrorResponse(403, "the Host header must name this studio's address, 127.0.0.1:" +
                                  std::to_string(options_.port) + " or localhost:" + std::to_string(options_.port));
  }
  if (!OriginAllowed(request.origin, options_.port)) {
    return ErrorResponse(403, "requests from another site's pages are refused");
  }
  if (!TokenMatches(GivenToken(request), options_.token)) {
    return ErrorResponse(403, "the studio's token is missing or wrong: open the address the studio printed");
  }
  if (request.body.size() > BodyLimit(request.path)) {
    // Shifting by 20 gives whole mebibytes, rounded down.
    return ErrorResponse(413, "the request is larger than the studio takes (" +
                                  std::to_string(BodyLimit(request.path) >> 20) + " MB)");
  }
  const Route* found = nullptr;
  bool pathKnown = false;
  // The loop does not stop at the first match, so if a path and method pair were listed twice, the
  // later route would win.
  for (const Route& route : Routes()) {
    if (request.path != route.path) continue;
    pathKnown = true;
    if (request.method == route.method) found = &route;
  }
  if (found == nullptr) {
    return pathKnown ? ErrorResponse(405, "the method " + request.method + " is not taken here")
                     : ErrorResponse(404, "no such page");
  }
  try {
    return found->handler(request, options_);
  } catch (const std::exception& error) {
    return ErrorResponse(400, error.what());
  } catch (...) {
    return ErrorResponse(500, "the request could not be answered");
  }
}

}  // namespace tavro::studio
