// The I/O floor of a run: what a program that computed nothing would still
// pay. It reads the control file names.dat in the working directory and the
// input data file and CPT profile file it names, then writes the report and
// the plot file it names with the byte and line counts given on the command
// line, line by line through the C library's buffered streams.
//
//   tavro_io_floor REPORT_BYTES REPORT_LINES PLOT_BYTES PLOT_LINES
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// `lines` lines of `bytes` bytes in all (newlines included), of nearly equal
// length.
bool WriteLines(const std::string& path, long bytes, long lines) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const std::string blank(static_cast<size_t>(bytes / lines + 1), 'x');
  long left = bytes;
  for (long i = 0; i < lines; ++i) {
    const long length = left / (lines - i) - 1;
    std::fwrite(blank.data(), 1, static_cast<size_t>(length), file);
    std::fputc('\n', file);
    left -= length + 1;
  }
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: tavro_io_floor REPORT_BYTES REPORT_LINES PLOT_BYTES PLOT_LINES\n");
    return 2;
  }
  const std::vector<std::string> names = Lines(ReadWhole("names.dat"));
  if (names.size() < 7) {
    std::fprintf(stderr, "tavro_io_floor: names.dat names no input and output files\n");
    return 2;
  }
  size_t inputBytes = ReadWhole(names[4]).size();
  if (names.size() > 7 && !names[7].empty()) inputBytes += ReadWhole(names[7]).size();
  const bool written = WriteLines(names[5], std::atol(argv[1]), std::atol(argv[2])) &&
                       WriteLines(names[6], std::atol(argv[3]), std::atol(argv[4]));
  return written && inputBytes > 0 ? 0 : 1;
}
