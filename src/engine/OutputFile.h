// A text output file of the run (report or plot file): whole lines only,
// written from the start of the file. Lines gather in one buffer of the file
// and go to the system in large blocks. Write failures (disk full, ...) are
// remembered and reported when the file is flushed or closed.
#pragma once

#include <cstdio>
#include <cstring>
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

  void Write(std::string_view line) {
    // An open file's line gathers in the block, in line here: the report's
    // and plot file's every line takes this way.
    if (file_ != nullptr && !failed_ && !keepCopy_ && line.size() <= kLongestGathered) return Gather(line);
    WriteOther(line);
  }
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
  // Lines gather up to kBlock bytes before they go to the file; the block
  // holds that and one more line of up to kLongestGathered bytes.
  static constexpr size_t kBlock = 64 * 1024;
  static constexpr size_t kLongestGathered = 1024;
  static constexpr size_t kBlockCapacity = kBlock + kLongestGathered + 1;

  // Adds a line of up to kLongestGathered bytes to the block.
  void Gather(std::string_view line) {
    char* at = block_.get() + used_;
    if (!line.empty()) std::memcpy(at, line.data(), line.size());  // a blank line may have no data
    at[line.size()] = '\n';
    used_ += line.size() + 1;
    if (used_ >= kBlock) Drain();
  }
  // Every other line: kept in memory, copied, or longer than the block takes.
  void WriteOther(std::string_view line);
  // Hands the buffered lines to the file; a failure is remembered.
  void Drain();
  [[noreturn]] void ThrowWriteFailure(int error);

  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  bool keepCopy_ = false;
  bool failed_ = false;
  int failure_ = 0;  // errno of the first failed write
  // Lines gather here, used_ bytes of kBlockCapacity, until they go to the
  // file in one write.
  std::unique_ptr<char[]> block_;
  size_t used_ = 0;
  std::filesystem::path path_;
  std::string displayName_;
  std::string memory_;
};

}  // namespace tavro
