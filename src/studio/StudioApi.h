// The studio's requests and answers, without sockets: the HTTP server hands
// every request to Studio::Handle, and the tests and the fuzzer call it
// directly. Every request passes the safety rules (StudioSafety.h) before
// it reaches its handler; no request, however malformed, throws out of
// Handle.
//
//   GET  /                      the page (the token in the query: ?token=...)
//   GET  /studio.css, /studio.js
//   GET  /api/keys              the case-file keys: units, defaults, ranges, help
//   GET  /api/files             the cases and CPT files of the folder
//   GET  /api/open?name=F       a case of the folder as JSON
//   POST /api/run               {case, pins, charts} -> summary, design answer, charts or problems
//   POST /api/save              {name, case, overwrite} -> the case file written
//   POST /api/outputs           {name, case} -> the results files and the data file
//   POST /api/cpt/list?name=F   a GEF or AGS4 file's bytes -> its tests
//   POST /api/cpt/import?name=F&units=si|english&location=L&test=T -> the profile
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tavro::studio {

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string path;
  std::map<std::string, std::string> query;  // decoded parameters
  std::string host;    // the Host header
  std::string origin;  // the Origin header; empty when absent
  std::string token;   // the X-Tavro-Token header; empty when absent
  std::string body;
};

struct Response {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

struct StudioOptions {
  std::filesystem::path folder;  // every file the studio reads or writes lies in it
  std::string token;
  int port = 0;
  std::string startCase;  // a case of the folder the page opens first; empty for none
};

class Studio {
 public:
  explicit Studio(StudioOptions options);
  Response Handle(const Request& request) const;
  const StudioOptions& options() const { return options_; }
  void SetPort(int port) { options_.port = port; }

 private:
  StudioOptions options_;
};

// The largest body `path` takes.
size_t BodyLimit(const std::string& path);

}  // namespace tavro::studio
