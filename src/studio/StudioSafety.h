// The studio's safety rules, each in one place: the token every request
// carries, the Host a request must name, the size a request body may have,
// the nesting a JSON body may have, and the confinement of file names to the
// studio's folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::studio {

// The largest body of a request: a CPT upload (a contractor's file of many
// tests), and every other request (a case, a file name).
constexpr size_t kMaxUploadBytes = 64u << 20;
constexpr size_t kMaxRequestBytes = 1u << 20;
// The deepest nesting of arrays and objects a JSON body may have (a case
// needs four).
constexpr int kMaxJsonNesting = 16;

// A fresh random token: 32 hexadecimal digits.
std::string NewToken();

// Whether `given` is the token, compared in a time that does not depend on
// where they first differ.
bool TokenMatches(std::string_view given, std::string_view token);

// Whether a Host header names the studio's own address: 127.0.0.1:PORT or
// localhost:PORT. Any other name (a page elsewhere reaching the server
// through a name that resolves to 127.0.0.1) is refused.
bool HostAllowed(std::string_view host, int port);

// Whether an Origin header (sent by browsers with requests from scripts) is
// absent or the studio's own.
bool OriginAllowed(std::string_view origin, int port);

// The deepest nesting of arrays and objects in a JSON text (strings
// skipped), counted up to `limit` + 1.
int JsonNesting(std::string_view text, int limit = kMaxJsonNesting);

// A file of the studio's folder. `name` is relative to the folder and uses
// '/' between folders.
struct ConfinedFile {
  std::filesystem::path path;  // absolute, symbolic links resolved
  std::string name;            // as given, for messages
};

// The file `name` inside `folder` (which must exist), or the reason it is
// refused: an empty or overlong name, an absolute name, a part "..", a
// character a file name should not hold, or a name that leads out of the
// folder through a symbolic link. `extensions` ("toml", "cpt gef ags") lists
// the extensions allowed; empty for any.
struct Confinement {
  std::optional<ConfinedFile> file;
  std::string problem;
};
Confinement ConfineName(const std::filesystem::path& folder, std::string_view name, std::string_view extensions = {});

// Whether `path` lies inside `folder` once every symbolic link is resolved.
bool InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace tavro::studio
