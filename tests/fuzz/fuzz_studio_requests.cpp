// Arbitrary requests to the studio's handlers, as a page or a stranger could
// send them: the first line names the request ("run", "outputs", "open",
// "cpt-list", "cpt-import", "keys", "files"), the rest is its body (or the
// name to open). Aborts when an answer breaks the studio's promises: a
// status it never gives, or an answer of the API that is not JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include <stdlib.h>

#include "FuzzRun.h"
#include "studio/StudioApi.h"

namespace {

constexpr int kPort = 8765;
constexpr const char* kToken = "00112233445566778899aabbccddeeff";

const tavro::studio::Studio& FuzzedStudio() {
  static const tavro::studio::Studio studio = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-fuzz-studio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::copy_file(std::filesystem::path(TAVRO_SOURCE_DIR) / "examples/offshore_pipe_si.toml",
                               std::filesystem::path(pattern) / "offshore_pipe_si.toml");
    return tavro::studio::Studio({pattern, kToken, kPort, ""});
  }();
  return studio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string kind = input.substr(0, newline);
  const std::string rest = newline == std::string::npos ? std::string() : input.substr(newline + 1);

  tavro::studio::Request request;
  request.method = "POST";
  request.host = "127.0.0.1:" + std::to_string(kPort);
  request.token = kToken;
  request.body = rest;
  if (kind == "run" || kind == "outputs") {
    request.path = "/api/" + kind;
  } else if (kind == "open") {
    request.method = "GET";
    request.path = "/api/open";
    request.query["name"] = rest;
    request.body.clear();
  } else if (kind == "cpt-list" || kind == "cpt-import") {
    request.path = kind == "cpt-list" ? "/api/cpt/list" : "/api/cpt/import";
    request.query = {{"name", size % 3 == 0 ? "site.gef" : size % 3 == 1 ? "site.ags" : "site.cpt"},
                     {"units", size % 2 ? "si" : "english"}};
  } else if (kind == "keys" || kind == "files") {
    request.method = "GET";
    request.path = "/api/" + kind;
  } else {
    request.path = kind;  // any other page: refused
  }
  const tavro::studio::Response response = FuzzedStudio().Handle(request);
  switch (response.status) {
    case 200: case 400: case 403: case 404: case 405: case 409: case 413: case 422: break;
    default: std::abort();
  }
  if (request.path.rfind("/api/", 0) == 0 && !nlohmann::json::accept(response.body)) std::abort();
  return 0;
}
