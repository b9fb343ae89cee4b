#include "input/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "output/Messages.h"

namespace tavro {

std::optional<std::string> LoadTextFile(const std::filesystem::path& path, const std::string& displayName) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return std::nullopt;
  if (std::filesystem::is_directory(status)) {
    ThrowMessage(MessageId::kInputFileIsDirectory, {displayName});
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) ThrowMessage(MessageId::kInputFileCannotOpen, {displayName, std::strerror(errno)});
  std::string contents;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    contents.append(buffer, got);
    if (contents.size() > kMaxInputFileBytes) {
      ThrowMessage(MessageId::kInputFileTooLarge, {displayName, std::to_string(kMaxInputFileBytes / (1024 * 1024))});
    }
  }
  if (std::ferror(file.get())) ThrowMessage(MessageId::kInputFileCannotRead, {displayName, std::strerror(errno)});
  return contents;
}

}  // namespace tavro
