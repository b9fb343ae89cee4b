/*
 * Writes report or plot lines, each ended by '\n', either to a fully buffered file or to an
 * in-memory string, and records the first write error instead of throwing on every line. After a
 * failure, Write stops writing; Flush and Close then raise the cannot-write message with the saved
 * errno. Abandon closes the stream without reporting and is run by the destructor and by each
 * Open. CloseEmpty leaves the file at zero length. With keepCopy_ set, lines written to a file are
 * also collected in memory_.
 */
#include "engine/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "output/FieldFormat.h"
#include "output/Messages.h"

namespace tavro {

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Open(const std::filesystem::path& path, const std::string& displayName) {
  Abandon();
  path_ = path;
  displayName_ = displayName;
  failed_ = false;
  failure_ = 0;
  memory_.clear();
  // Binary mode writes each '\n' unchanged on every platform.
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    ThrowMessage(MessageId::kOutputFileCannotOpen, {displayName, std::strerror(errno)});
  }
  // The buffer is allocated once and reused by later opens; setvbuf must run after fopen and
  // before the first write.
  if (buffer_ == nullptr) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
}

void OutputFile::OpenInMemory() {
  Abandon();
  inMemory_ = true;
  failed_ = false;
  memory_.clear();
}

void OutputFile::Write(std::string_view line) {
  if (inMemory_) {
    memory_.append(line);
    memory_.push_back('\n');
    return;
  }
  if (file_ == nullptr || failed_) return;
  if (keepCopy_) {
    memory_.append(line);
    memory_.push_back('\n');
  }
  // Cleared so that failure_ holds this write's error, or 0 when the library sets none.
  errno = 0;
  // A blank line is only its newline (an empty view may hold no pointer at all).
  if ((!line.empty() && std::fwrite(line.data(), 1, line.size(), file_) != line.size()) ||
      std::fputc('\n', file_) == EOF) {
    failed_ = true;
    failure_ = errno;
  }
}

void OutputFile::Write(const Line& line) { Write(line.view()); }

void OutputFile::Blank(int count) {
  for (int i = 0; i < count; ++i) Write(std::string_view());
}

void OutputFile::ThrowWriteFailure(int error) {
  // When no error number was recorded, EIO stands in so the message always names a cause.
  ThrowMessage(MessageId::kOutputFileCannotWrite, {displayName_, std::strerror(error != 0 ? error : EIO)});
}

void OutputFile::Flush() {
  if (file_ == nullptr) return;
  errno = 0;
  if (failed_ || std::fflush(file_) != 0 || std::ferror(file_) != 0) {
    // The error of the first failed write takes precedence over the one from fflush.
    const int savedErrno = failure_ != 0 ? failure_ : errno;
    failed_ = true;
    ThrowWriteFailure(savedErrno);
  }
}

void OutputFile::Close() {
  if (inMemory_) {
    inMemory_ = false;
    return;
  }
  if (file_ == nullptr) return;
  // Read before fclose because the stream may not be used once it is closed.
  const int error = std::ferror(file_);
  errno = 0;
  const int closeResult = std::fclose(file_);
  const int savedErrno = failure_ != 0 ? failure_ : errno;
  file_ = nullptr;
  if (failed_ || error != 0 || closeResult != 0) {
    // Reset before throwing so the object can be opened again.
    failed_ = false;
    ThrowWriteFailure(savedErrno);
  }
}

void OutputFile::Abandon() {
  inMemory_ = false;
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  failed_ = false;
}

void OutputFile::CloseEmpty() {
  if (inMemory_) {
    memory_.clear();
    inMemory_ = false;
    return;
  }
  if (file_ == nullptr) return;
  memory_.clear();
  std::fclose(file_);
  // Reopening with "wb" truncates whatever was already flushed, leaving an empty file.
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  failed_ = false;
}

}  // namespace tavro
