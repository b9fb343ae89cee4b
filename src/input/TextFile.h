// Loading the run's input text files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tavro {

// Largest input file the engine reads. A complete analysis (80 soil rows,
// every table at capacity, 1000 CPT points) needs a few hundred kilobytes.
constexpr std::uintmax_t kMaxInputFileBytes = 16u * 1024u * 1024u;

// Reads a whole file. Returns nothing when the file does not exist; throws
// FatalInputError naming `displayName` when it exists but cannot be read (a
// directory, no permission, larger than kMaxInputFileBytes).
std::optional<std::string> LoadTextFile(const std::filesystem::path& path, const std::string& displayName);

}  // namespace tavro
