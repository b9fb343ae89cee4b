/*
 * Builds the head of the report: a framed banner, lines naming the input, report and plot files,
 * and the time-and-date block. The banner text comes from `BannerLines`, so the console and report
 * overloads print the same lines. `SplitPath` breaks a path at its last '/' and the file name at
 * its last '.', then trims each part to a fixed width. `WriteReportHead` writes the banner, the
 * file names, an empty line and then the date, in that order.
 */
#include "output/ReportHeader.h"

#include <ostream>

#include "output/FieldFormat.h"

namespace tavro {
namespace {

std::string Repeat(char c, int count) { return std::string(static_cast<size_t>(count), c); }

std::string TrimTrailingBlanks(std::string text) {
  // An empty or all-blank text has no non-blank character, so `npos` leads to an empty result. For
  // example, "ab  " becomes "ab".
  const size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// A text held in a field of `width` characters, then written without its
// trailing blanks: the first `width` characters.
std::string HeldIn(const std::string& text, size_t width) { return TrimTrailingBlanks(text.substr(0, width)); }

}  // namespace

std::vector<std::string> BannerLines(const ControlFile& control) {
  // The version is cut to 12 characters and padded with blanks up to 12, so "2.0" becomes "2.0"
  // plus 9 blanks and the line length stays fixed.
  std::string version = control.versionText.substr(0, 12);
  version.resize(12, ' ');
  // Each rule is 5 blanks followed by 73 '=' characters, 78 characters in all.
  const std::string rule = Repeat(' ', 5) + Repeat('=', 73);
  const std::string indent = Repeat(' ', 20);
  return {
      rule,
      "",
      indent + "  TAVRO for Windows, Version " + version,
      "",
      indent + "   A Program for Analyzing the Axial Capacity ",
      indent + "   and Short-term Settlement of Driven Piles ",
      indent + "             under Axial Loading. ",
      "",
      rule,
      "",
      "",
  };
}

void WriteBanner(std::ostream& console, const ControlFile& control) {
  for (const std::string& line : BannerLines(control)) console << line << '\n';
  console.flush();
}

void WriteBanner(OutputFile& report, const ControlFile& control) {
  for (const std::string& line : BannerLines(control)) report.Write(line);
}

SplitFileName SplitPath(const std::filesystem::path& absolute) {
  const std::string full = absolute.string();
  SplitFileName split;
  // Only the last '/' splits the path. Without one, the directory is empty and the whole text is
  // the file name. For example, "/data/run/pile.in" gives "/data/run/", "pile" and ".in".
  const size_t slash = full.find_last_of('/');
  const std::string directory = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
  const std::string fileName = slash == std::string::npos ? full : full.substr(slash + 1);
  // The period is searched only in the file name, so a period in a directory is ignored.
  // "a.tar.gz" gives base "a.tar" and extension ".gz"; with no period the extension is empty.
  const size_t period = fileName.find_last_of('.');
  const std::string base = period == std::string::npos ? fileName : fileName.substr(0, period);
  const std::string extension = period == std::string::npos ? std::string() : fileName.substr(period);
  split.drive = "";  // no drive letters on this platform
  split.directory = HeldIn(directory, 256);
  split.base = HeldIn(base, 256);
  // The extension keeps at most 5 characters including its period, so ".input" is written as
  // ".inpu".
  split.extension = HeldIn(extension, 5);
  return split;
}

void WriteFileNames(OutputFile& out, const RunRecord& r) {
  const SplitFileName input = SplitPath(r.inputPath);
  const SplitFileName report = SplitPath(r.reportPath);
  const SplitFileName plot = SplitPath(r.plotPath);
  const std::string indent = Repeat(' ', 5);
  // Only the input file's directory is printed; the report and plot files appear by name alone.
  out.Write(indent + "Path to file locations      : " + input.drive + input.directory);
  out.Write(indent + "Name of input data file     : " + input.base + input.extension);
  out.Write(indent + "Name of output file         : " + report.base + report.extension);
  out.Write(indent + "Name of plot output file    : " + plot.base + plot.extension);
  out.Blank();
}

void WriteReportHead(const RunRecord& r, OutputFile& out) {
  WriteBanner(out, r.control);
  WriteFileNames(out, r);
  out.Blank();
  WriteAnalysisDateTime(out, r.when);
}

void WriteAnalysisDateTime(OutputFile& report, const LocalDateTime& now) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  const std::string rule = Repeat(' ', 5) + Repeat('-', 73);
  report.Write(rule);
  report.Write(Repeat(' ', 26) + "Time and Date of Analysis");
  report.Write(rule);
  report.Blank();
  // A month outside 1 to 12 would index past `kMonths`, so in that case the heading is written
  // without a date line.
  if (now.month < 1 || now.month > 12) return;
  report.Write(Line()
                   .X(15)
                   .A("Date:  ")
                   .A(kMonths[now.month - 1])
                   .X(1)
                   .I(now.day, 2, 2)
                   .A(", ")
                   .I(now.year, 4)
                   .X(5)
                   .A("Time:  ")
                   .I(now.hour, 2, 2)
                   .A(":")
                   .I(now.minute, 2, 2)
                   .A(":")
                   .I(now.second, 2, 2));
}

}  // namespace tavro
