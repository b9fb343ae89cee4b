// A text output file of the run (report or plot file): whole lines only,
// written from the start of the file through the C library's stream, which
// hands them to the system in large blocks. Write failures (disk full, ...)
// are remembered and reported when the file is flushed or closed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tavro {

class Line;

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens the file for writing from its start, creating it when missing.
  // Throws OutputError naming `displayName` when it cannot.
  void Open(const std::filesystem::path& path, const std::string& displayName);
  // Keeps the lines in memory instead.
  void OpenInMemory();
  // Keeps a copy of every line written to the file in memory as well.
  void KeepCopy() { keepCopy_ = true; }
  bool IsOpen() const { return file_ != nullptr || inMemory_; }

  void Write(std::string_view line);
  void Write(const Line& line);
  void Blank(int count = 1);

  // Pushes what has been written to the file; throws OutputError when any
  // write failed (a full disk shows here rather than at the end of the run).
  void Flush();
  // Closes the file; throws OutputError when any write failed.
  void Close();
  // Closes the file, ignoring write failures (used while already failing).
  void Abandon();
  // Closes the file and leaves it empty.
  void CloseEmpty();

  const std::string& Contents() const { return memory_; }
  const std::string& DisplayName() const { return displayName_; }

 private:
  // The stream's buffer, so that the report and the plot file go to the
  // system in blocks of this size (the C library's own takes 4 KiB).
  static constexpr size_t kBufferBytes = 64 * 1024;

  [[noreturn]] void ThrowWriteFailure(int error);

  std::unique_ptr<char[]> buffer_;  // kBufferBytes, outlives file_
  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  bool keepCopy_ = false;
  bool failed_ = false;
  int failure_ = 0;  // errno of the first failed write
  std::filesystem::path path_;
  std::string displayName_;
  std::string memory_;
};

}  // namespace tavro
