/*
 * Loads a whole input file into one string. A missing file returns nothing, while a directory, an
 * unopenable file, a read error or a file over the size limit throws a message naming the display
 * name.
 */
#include "input/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "output/Messages.h"

namespace tavro {

std::optional<std::string> LoadTextFile(const std::filesystem::path& path, const std::string& displayName) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // A status that could not be determined also counts as not existing and returns nothing.
  if (!std::filesystem::exists(status)) return std::nullopt;
  if (std::filesystem::is_directory(status)) {
    ThrowMessage(MessageId::kInputFileIsDirectory, {displayName});
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) ThrowMessage(MessageId::kInputFileCannotOpen, {displayName, std::strerror(errno)});
  // Read straight into the text, in room that doubles from 64 KiB: no
  // buffer between the file and the text (and none on the stack).
  std::string contents;
  size_t used = 0;
  for (;;) {
    if (used == contents.size()) {
      // Room grows 64 KiB, 128 KiB, 256 KiB and so on, capped at one byte past the limit, so
      // filling that last byte proves the file too large.
      contents.resize(std::min<size_t>(std::max<size_t>(2 * contents.size(), size_t{64} << 10), kMaxInputFileBytes + 1));
    }
    const size_t room = contents.size() - used;
    const size_t got = std::fread(contents.data() + used, 1, room, file.get());
    used += got;
    if (used > kMaxInputFileBytes) {
      // The limit is shown in MiB: 16 for 16 MiB.
      ThrowMessage(MessageId::kInputFileTooLarge, {displayName, std::to_string(kMaxInputFileBytes / (1024 * 1024))});
    }
    // A short read means end of file or an error; ferror below tells which.
    if (got < room) break;
  }
  contents.resize(used);
  if (std::ferror(file.get())) ThrowMessage(MessageId::kInputFileCannotRead, {displayName, std::strerror(errno)});
  return contents;
}

}  // namespace tavro
