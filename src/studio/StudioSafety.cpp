#include "studio/StudioSafety.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <system_error>
#include <vector>

namespace tavro::studio {
namespace {

// Compares ASCII letters without regard to case. Lengths are checked first so std::equal never
// reads past the end of b. Each char goes through unsigned char because std::tolower is undefined
// for negative values other than EOF.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Whether `address` is "127.0.0.1:PORT" or "localhost:PORT".
bool OwnAddress(std::string_view address, int port) {
  // With port 8080 the suffix is ":8080". "localhost:8080" leaves the name "localhost". ":8080"
  // alone is refused by the <= test, because a name must come before the suffix. "localhost:80800"
  // fails because its last five characters are not the suffix.
  const std::string suffix = ":" + std::to_string(port);
  if (address.size() <= suffix.size() || address.substr(address.size() - suffix.size()) != suffix) return false;
  const std::string_view name = address.substr(0, address.size() - suffix.size());
  // The loopback literal must match exactly; only the host name ignores case, so "LOCALHOST:8080"
  // is accepted.
  return name == "127.0.0.1" || EqualNoCase(name, "localhost");
}

// Follows the symbolic links of the existing leading part of `path` and normalises the rest. Any
// file-system error gives an empty path, which InsideFolder treats as a refusal.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::path() : resolved;
}

// The file's extension is lowercased and stripped of its dot, then looked up in the
// space-separated list, whose entries are compared exactly and so must be lowercase. For example,
// "Profile.CPT" gives "cpt", which is found in "cpt gef ags". A name with no extension, or only a
// trailing dot, fails the size test.
bool HasExtension(const std::filesystem::path& path, std::string_view extensions) {
  if (extensions.empty()) return true;
  std::string extension = path.extension().string();
  if (extension.size() < 2) return false;
  extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t start = 0;
  while (start < extensions.size()) {
    size_t end = extensions.find(' ', start);
    if (end == std::string_view::npos) end = extensions.size();
    if (extensions.substr(start, end - start) == extension) return true;
    start = end + 1;
  }
  return false;
}

// "toml" as ".toml"; "cpt gef ags" as ".cpt, .gef or .ags".
std::string ExtensionsText(std::string_view extensions) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < extensions.size()) {
    size_t end = extensions.find(' ', start);
    if (end == std::string_view::npos) end = extensions.size();
    names.push_back("." + std::string(extensions.substr(start, end - start)));
    start = end + 1;
  }
  std::string text;
  for (size_t k = 0; k < names.size(); ++k) {
    // Before each name after the first comes ", ", or " or " before the last one, so two names
    // give ".cpt or .gef" with no comma.
    if (k > 0) text += k + 1 == names.size() ? " or " : ", ";
    text += names[k];
  }
  return text;
}

}  // namespace

// Each of the 32 digits takes 4 bits from std::random_device, so the token holds 128 random bits
// in lowercase hexadecimal.
std::string NewToken() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string token;
  for (int k = 0; k < 32; ++k) token += "0123456789abcdef"[digit(device)];
  return token;
}

bool TokenMatches(std::string_view given, std::string_view token) {
  // An empty stored token never matches, not even an empty header. On a length mismatch the
  // function returns at once, so the contents only affect the result once the sizes agree.
  if (token.empty() || given.size() != token.size()) return false;
  unsigned char difference = 0;
  // The XORs of all byte pairs are ORed together, so any differing byte leaves a nonzero bit and
  // the loop never stops early.
  for (size_t k = 0; k < token.size(); ++k) difference |= static_cast<unsigned char>(given[k] ^ token[k]);
  return difference == 0;
}

bool HostAllowed(std::string_view host, int port) { return OwnAddress(host, port); }

bool OriginAllowed(std::string_view origin, int port) {
  if (origin.empty()) return true;
  constexpr std::string_view kScheme = "http://";
  return origin.substr(0, kScheme.size()) == kScheme && OwnAddress(origin.substr(kScheme.size()), port);
}

// Brackets inside strings are ignored, and inside a string a backslash skips the next character so
// that \" does not end it. For [{"a":[1]}] the depth goes 1, 2, 3 and 3 is returned. The scan
// stops as soon as the depth exceeds `limit`, so a body of endless '[' costs only limit + 1
// openings.
int JsonNesting(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (inString) {
      if (c == '\\') {
        ++k;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Compares the resolved paths part by part rather than as strings. So /data/studio contains
// /data/studio/a.toml but not /data/studio2/a.toml, which a plain string-prefix test would accept.
// The folder itself counts as inside, and a side that cannot be resolved refuses.
bool InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path) {
  const std::filesystem::path root = Resolved(folder);
  const std::filesystem::path resolved = Resolved(path);
  if (root.empty() || resolved.empty()) return false;
  auto r = root.begin();
  auto p = resolved.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // the empty last part of a folder written with a trailing '/'
    if (p == resolved.end() || *r != *p) return false;
  }
  return true;
}

Confinement ConfineName(const std::filesystem::path& folder, std::string_view name, std::string_view extensions) {
  if (name.empty()) return {std::nullopt, "no file name given"};
  if (name.size() > 255) return {std::nullopt, "the file name is longer than 255 characters"};
  for (const char c : name) {
    // Control characters, DEL, backslash and colon are refused; '/' is allowed because it
    // separates folders.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == 0x7f) {
      return {std::nullopt, "the file name holds a character a file name should not hold"};
    }
  }
  const std::filesystem::path relative(name);
  // has_root_path also catches names with a root name or root directory that is_absolute alone
  // does not report.
  if (relative.is_absolute() || relative.has_root_path()) {
    return {std::nullopt, "the file name must be relative to the studio's folder"};
  }
  for (const std::filesystem::path& part : relative) {
    // Any ".." part refuses the name, even one that would stay inside, such as "a/../b.toml".
    if (part == "..") return {std::nullopt, "the file name must not lead out of the studio's folder (\"..\")"};
  }
  // "a/" has an empty file name and "a/." ends in ".", so both name a folder.
  if (!relative.has_filename() || relative.filename() == ".") return {std::nullopt, "the name is a folder, not a file"};
  if (!HasExtension(relative, extensions)) {
    return {std::nullopt, "the file name must end in " + ExtensionsText(extensions)};
  }
  // The checks on the text cannot see symbolic links. The joined path is therefore resolved and
  // compared with the resolved folder, which refuses a link inside the folder that points
  // elsewhere.
  const std::filesystem::path path = folder / relative;
  if (!InsideFolder(folder, path)) {
    return {std::nullopt, "the file name leads out of the studio's folder through a symbolic link"};
  }
  // The path is resolved again for the result, and the name is kept exactly as given so messages
  // show what the client sent.
  return {ConfinedFile{Resolved(path), std::string(name)}, {}};
}

}  // namespace tavro::studio
