/*
 * Turns a GEF or AGS4 delivery into the engine's CPT profile. ReadDelivery reads the whole file
 * and picks the reader from its first non-blank line. ImportCptFile then selects one test with
 * SelectTest, sets negative cone resistances to zero, flags very high ones, passes the readings
 * through OrderByDepth and ReduceProfile, and converts them to feet and psf for an English run,
 * adding a note for each change. CptProfileText renders the result, WriteCptProfile saves it
 * through a temporary file, and ListCptFile with CptListingText summarise every test of a file
 * without importing it.
 */
#include "cptimport/CptImport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "cptimport/Ags.h"
#include "cptimport/DeliveryText.h"
#include "cptimport/Gef.h"
#include "tavro/Input.h"

namespace tavro {
namespace {

// Largest delivery file read: an AGS file of a whole site investigation
// with a hundred soundings stays far below it.
constexpr std::uintmax_t kMaxDeliveryBytes = 512u * 1024u * 1024u;
// Above this cone resistance (kPa) a reading is beyond what a cone
// measures: the note asks the engineer to check the file's voids.
constexpr double kImplausibleQc = 100000.0;
// Beyond this (kPa) a value cannot be a reading at all, and written in psf
// it would leave the range of the engine's reader.
constexpr double kImpossibleQc = 1e9;
// The foot and the pound-force per square foot in SI.
constexpr double kMetresPerFoot = 0.3048;
// A pound-force per square foot in pascals: 1000 kPa is 1e6 / 47.88, about 20885 psf.
constexpr double kPascalsPerPsf = 47.880258980335840;

std::string ReadDeliveryFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code error;
  // The error_code form does not throw; when the status cannot be read, the file counts as
  // missing.
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) ThrowCptError(name, 0, "no such file");
  if (std::filesystem::is_directory(status)) ThrowCptError(name, 0, "a directory, not a file");
  // The deleter closes the file on every exit, including each throw below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) ThrowCptError(name, 0, fmt::format("cannot be opened: {}", std::strerror(errno)));
  std::string contents;
  char buffer[65536];
  size_t got = 0;
  // Reads in 64 KiB blocks and stops as soon as the size passes the limit, so at most one block
  // beyond 512 MiB is ever held.
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    contents.append(buffer, got);
    if (contents.size() > kMaxDeliveryBytes) ThrowCptError(name, 0, "larger than 512 MiB, which no CPT delivery is");
  }
  // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
  if (std::ferror(file.get())) ThrowCptError(name, 0, fmt::format("cannot be read: {}", std::strerror(errno)));
  return contents;
}

// Reads the file as GEF or AGS4, told apart by its first line that holds
// anything (not by the file's extension).
CptFile ReadDelivery(const std::filesystem::path& path) {
  const std::string name = path.string();
  const std::string contents = ReadDeliveryFile(path);
  // A NUL byte marks the file as binary, since neither text format holds one.
  if (contents.find('\0') != std::string::npos) {
    ThrowCptError(name, 0, "a binary file, neither GEF (#KEYWORD= header lines) nor AGS4 (\"GROUP\" rows)");
  }
  const std::vector<std::string_view> lines = SplitLines(contents);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string_view text = TrimBlanks(lines[k]);
    if (text.empty()) continue;
    // A leading # selects GEF. The AGS test also accepts AGS 3 ** rows, so that ReadAgs can refuse
    // them with its own message.
    if (text.front() == '#') return ReadGef(contents, name);
    if (text.starts_with("\"GROUP\"") || text.starts_with("GROUP,") || text.starts_with("\"**") ||
        text.starts_with("**")) {
      return ReadAgs(contents, name);
    }
    // The first non-blank line decides the format; any other start throws at that line, counted
    // from 1.
    ThrowCptError(name, static_cast<int>(k) + 1, "neither GEF (a header of #KEYWORD= lines) nor AGS4 (\"GROUP\" rows)");
  }
  // Reached only when the file has no lines or only blank ones.
  ThrowCptError(name, 0, "the file is empty");
}

bool SameTest(const std::string& inFile, const std::string& asked) {
  if (inFile == asked) return true;
  // Otherwise both names must parse as numbers of equal value, so a non-numeric name must match
  // exactly.
  double a = 0, b = 0;  // "01" and "1" name the same push
  return ParseDeliveryNumber(inFile, false, a) && ParseDeliveryNumber(asked, false, b) && a == b;
}

std::string TestName(const CptTest& t) {
  return fmt::format("location {} test {}", t.location.empty() ? "(blank)" : DisplayText(t.location),
                     t.test.empty() ? "(blank)" : DisplayText(t.test));
}

std::string TestList(const std::vector<const CptTest*>& tests) {
  std::string text;
  for (const CptTest* t : tests) {
    if (!text.empty()) text += "; ";
    text += fmt::format("{} ({} readings)", TestName(*t), t->readings.size());
  }
  return text;
}

// An empty location or test in the selection matches every test, so a file holding one test needs
// no selection; the returned reference points into file.tests and lives only as long as file.
const CptTest& SelectTest(const CptFile& file, const CptSelection& selection, const std::string& name) {
  std::vector<const CptTest*> all, chosen;
  for (const CptTest& t : file.tests) {
    all.push_back(&t);
    // A location read as ISO-8859-1 is also named as the console shows it.
    if (!selection.location.empty() && t.location != selection.location &&
        DisplayText(t.location) != selection.location) {
      continue;
    }
    if (!selection.test.empty() && !SameTest(t.test, selection.test)) continue;
    chosen.push_back(&t);
  }
  if (all.empty()) ThrowCptError(name, 0, "the file names no cone penetration test");
  // With no match, the message lists every test in the file with its reading count.
  if (chosen.empty()) {
    ThrowCptError(name, 0,
                  fmt::format("no test{}{} in the file, which holds: {}",
                              selection.location.empty() ? "" : " at location " + DisplayText(selection.location),
                              selection.test.empty() ? "" : " numbered " + DisplayText(selection.test), TestList(all)));
  }
  // Several matches are refused rather than one being picked; the selection must be narrowed with
  // --location and --test.
  if (chosen.size() > 1) {
    ThrowCptError(name, 0,
                  fmt::format("{} tests; name one by its location and test (--location, --test): {}", chosen.size(),
                              TestList(chosen)));
  }
  return *chosen.front();
}

}  // namespace

const char* ProfileDepthUnit(int unitSystem) { return unitSystem == kEnglish ? "ft" : "m"; }
const char* ProfileConeUnit(int unitSystem) { return unitSystem == kEnglish ? "psf" : "kPa"; }

ImportedCpt ImportCptFile(const std::filesystem::path& path, const CptSelection& selection, int unitSystem) {
  const std::string name = path.string();
  const CptFile file = ReadDelivery(path);
  const CptTest& test = SelectTest(file, selection, name);

  ImportedCpt imported;
  imported.fileName = name;
  imported.format = file.format;
  imported.location = test.location;
  imported.test = test.test;
  imported.testsInFile = file.tests.size();
  imported.unitSystem = unitSystem;
  imported.readingCount = test.readings.size();
  imported.notes = test.notes;
  // The test's notes, such as the count of rows dropped for blank values, are appended to the
  // error to show why it holds no reading.
  if (test.readings.empty()) {
    std::string notes;
    for (const std::string& note : test.notes) notes += "; " + note;
    ThrowCptError(name, 0, fmt::format("{} holds no valid reading{}", TestName(test), notes));
  }

  std::vector<CptReading> readings = test.readings;
  std::vector<int> negativeLines, implausibleLines;
  for (CptReading& r : readings) {
    // Written as !(x <= limit) so that a NaN also throws; the message gives the value in MPa.
    if (!(std::abs(r.qc) <= kImpossibleQc)) {
      ThrowCptError(name, r.line, fmt::format("a cone resistance of {} MPa is no reading", r.qc / 1000));
    }
    // Negative values are set to 0 and their lines kept for a single note; values above 100 MPa
    // are left as they are and only flagged.
    if (r.qc < 0) {
      negativeLines.push_back(r.line);
      r.qc = 0;
    } else if (r.qc > kImplausibleQc) {
      implausibleLines.push_back(r.line);
    }
  }
  if (!negativeLines.empty()) {
    imported.notes.push_back(
        fmt::format("{} (zero drift) taken as 0 ({})",
                    Counted(negativeLines.size(), "negative cone resistance", "negative cone resistances"),
                    LineList(negativeLines)));
  }
  if (!implausibleLines.empty()) {
    imported.notes.push_back(fmt::format(
        "check: {} above 100 MPa, which no cone measures; a void the file does "
        "not declare? ({})",
        Counted(implausibleLines.size(), "cone resistance", "cone resistances"), LineList(implausibleLines)));
  }

  // The lines OrderByDepth returns in repeatedLines are those the note reports as merged with the
  // reading before.
  const OrderedReadings ordered = OrderByDepth(readings, name);
  if (!ordered.repeatedLines.empty()) {
    imported.notes.push_back(
        fmt::format("{} at the depth of the reading before (to 1 mm) merged with it, cone "
                    "resistance averaged ({})",
                    Counted(ordered.repeatedLines.size(), "reading", "readings"), LineList(ordered.repeatedLines)));
  }
  // A positive interval count means the profile was reduced to fit the engine's limit; the note
  // gives the interval width in metres.
  const ReducedProfile reduced = ReduceProfile(ordered.points, static_cast<size_t>(kMaxCptPoints));
  if (reduced.intervals > 0) {
    imported.notes.push_back(
        fmt::format("{} readings reduced to {} points (the engine takes {}): the first and last readings kept, cone "
                    "resistance averaged over {} equal depth intervals of {} m between them",
                    ordered.points.size(), reduced.points.size(), kMaxCptPoints, reduced.intervals,
                    Fixed(reduced.intervalWidth, 4)));
  }
  const bool english = unitSystem == kEnglish;
  for (const ProfilePoint& p : reduced.points) {
    // The checks and the reduction work in metres and kPa, and an English run converts afterwards:
    // 10 m becomes 32.808 ft and 1000 kPa about 20885.4 psf.
    imported.points.push_back(english ? ProfilePoint{p.depth / kMetresPerFoot, p.qc * 1000.0 / kPascalsPerPsf} : p);
  }
  // The depth is read from the metric points; an English run also shows the converted depth in
  // feet.
  if (reduced.points.front().depth > 0) {
    imported.notes.push_back(
        fmt::format("the first reading is at {} m{}: above it the engine takes its cone resistance",
                    Fixed(reduced.points.front().depth, 3),
                    english ? " (" + Fixed(imported.points.front().depth, 3) + " ft)" : ""));
  }
  return imported;
}

std::string ImportSummary(const ImportedCpt& imported) {
  // The reduction is shown only when the point count differs from the reading count.
  const std::string readings =
      imported.readingCount == imported.points.size()
          ? fmt::format("{} readings", imported.readingCount)
          : fmt::format("{} readings to {} points", imported.readingCount, imported.points.size());
  return fmt::format("{} {}, {}: {}; depth {}, qc {}", imported.format,
                     DisplayText(std::filesystem::path(imported.fileName).filename().string()),
                     TestName(CptTest{imported.location, imported.test, {}, {}}), readings,
                     ProfileDepthUnit(imported.unitSystem), ProfileConeUnit(imported.unitSystem));
}

std::string CptProfileText(const ImportedCpt& imported) {
  // A header line with the point count and the summary, then one depth and qc line per point,
  // depth to 3 decimals and qc to 1, in the run's units.
  std::string text = fmt::format("0 {}   {}\n", imported.points.size(), ImportSummary(imported));
  for (const ProfilePoint& p : imported.points) text += fmt::format("{:.3f} {:.1f}\n", p.depth, p.qc);
  return text;
}

std::filesystem::path DefaultProfilePath(const std::filesystem::path& deliveryPath, const ImportedCpt& imported) {
  std::filesystem::path out = deliveryPath;
  // A file with one test keeps the delivery's name. With several tests, the location and test are
  // appended: site.ags with location BH 1 and test 2 gives site_BH_1_2.cpt.
  if (imported.testsInFile > 1) {
    std::string stem = deliveryPath.stem().string();
    for (const std::string& part : {imported.location, imported.test}) {
      stem += '_';
      // Every character other than a letter, a digit or - becomes _; the cast keeps bytes above
      // 127 valid arguments to isalnum.
      for (const char c : part) stem += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    }
    out.replace_filename(stem);
  }
  out.replace_extension(".cpt");
  return out;
}

void WriteCptProfile(const ImportedCpt& imported, const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code error;
  // Refuses to overwrite the delivery itself; on an error the error_code form returns false, so a
  // profile path that does not exist yet is still written.
  if (std::filesystem::equivalent(path, imported.fileName, error)) {
    ThrowCptError(name, 0, "is the delivery file itself; name another profile file");
  }
  // The text goes first to path.partial and is renamed over path only once it is complete, so a
  // failed write leaves any earlier profile untouched.
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << CptProfileText(imported);
    // Closing before the check makes a failed flush show in the stream state.
    out.close();
    if (!out) {
      std::filesystem::remove(partial, error);
      ThrowCptError(name, 0, fmt::format("cannot be written: {}", std::strerror(errno)));
    }
  }
  // On a failed rename, the partial file is removed and the rename's error is reported.
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::filesystem::remove(partial, error);
    ThrowCptError(name, 0, fmt::format("cannot be written: {}", error.message()));
  }
}

CptListing ListCptFile(const std::filesystem::path& path) {
  const CptFile file = ReadDelivery(path);
  CptListing listing;
  listing.fileName = path.string();
  listing.format = file.format;
  for (const CptTest& t : file.tests) {
    CptTestSummary s;
    s.location = t.location;
    s.test = t.test;
    s.readingCount = t.readings.size();
    for (size_t k = 0; k < t.readings.size(); ++k) {
      const CptReading& r = t.readings[k];
      // The first reading seeds each minimum and maximum, and later readings widen them; a test
      // without readings keeps the summary's defaults, which the listing does not print.
      s.topDepth = k == 0 ? r.depth : std::min(s.topDepth, r.depth);
      s.bottomDepth = k == 0 ? r.depth : std::max(s.bottomDepth, r.depth);
      s.minQc = k == 0 ? r.qc : std::min(s.minQc, r.qc);
      s.maxQc = k == 0 ? r.qc : std::max(s.maxQc, r.qc);
    }
    listing.tests.push_back(s);
  }
  return listing;
}

std::string CptListingText(const CptListing& listing) {
  // The columns start at the width of their titles, 8 for location and 4 for test, and widen to
  // the longest displayed name.
  size_t locationWidth = 8, testWidth = 4;
  for (const CptTestSummary& s : listing.tests) {
    locationWidth = std::max(locationWidth, DisplayText(s.location).size());
    testWidth = std::max(testWidth, DisplayText(s.test).size());
  }
  std::string text = fmt::format("{}: {}, {} test{}\n", DisplayText(listing.fileName), listing.format,
                                 listing.tests.size(), listing.tests.size() == 1 ? "" : "s");
  text += fmt::format("{:<{}}  {:<{}}  {:>8}  {:>8}  {:>8}  {:>8}  {:>8}\n", "location", locationWidth, "test",
                      testWidth, "readings", "top m", "bottom m", "min MPa", "max MPa");
  for (const CptTestSummary& s : listing.tests) {
    // A test with no readings shows only a count of 0, without a depth or cone range.
    if (s.readingCount == 0) {
      text += fmt::format("{:<{}}  {:<{}}  {:>8}\n", DisplayText(s.location), locationWidth, DisplayText(s.test),
                          testWidth, 0);
      continue;
    }
    // Cone resistance is shown in MPa, the stored value divided by 1000.
    text += fmt::format("{:<{}}  {:<{}}  {:>8}  {:>8.2f}  {:>8.2f}  {:>8.2f}  {:>8.2f}\n", DisplayText(s.location),
                        locationWidth, DisplayText(s.test), testWidth, s.readingCount, s.topDepth, s.bottomDepth,
                        s.minQc / 1000, s.maxQc / 1000);
  }
  return text;
}

}  // namespace tavro
