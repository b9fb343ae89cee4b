// The import as a whole: units of the engine's profile, the engine reading
// what the importer writes, choosing a test, and the files refused.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CptImportSupport.h"
#include "cptimport/CptImport.h"
#include "tavro/Input.h"

namespace tavro {
namespace {

using test::RefusalOf;
using test::SourcePath;
using test::TempDir;
using test::WriteFile;

// Unlike Fixture, this returns the path, since ImportCptFile reads the file itself.
std::filesystem::path DataPath(const std::string& name) { return SourcePath("tests/cptimport/data/" + name); }

// A GEF-CPT-Report of the readings (depth m, qc MPa) with `header` lines
// before #EOH=.
std::string GefText(const std::vector<std::pair<double, double>>& readings, const std::string& header = "") {
  std::string text =
      "#GEFID= 1, 1, 0\n#REPORTCODE= GEF-CPT-Report, 1, 1, 2\n#TESTID= T1\n"
      "#COLUMNINFO= 1, m, penetration length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n" +
      header + "#EOH=\n";
  for (const auto& [depth, qc] : readings) text += fmt::format("{:.3f} {:.4f}\n", depth, qc);
  return text;
}

TEST(CptImport, EnglishProfilesHoldFeetAndPoundsPerSquareFoot) {
  // The engine divides an English profile's cone resistance by 1000 to work
  // in ksf: the profile holds psf. 1.2 MPa = 25062.5 psf; 0.40 m = 1.312 ft.
  const ImportedCpt english = ImportCptFile(DataPath("two_locations.ags"), {"BH1", "1"}, kEnglish);
  // Four lines: the title line and then one line per reading.
  const std::vector<std::string> lines = test::SplitLines(CptProfileText(english));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "0 3   AGS4 two_locations.ags, location BH1 test 1: 3 readings; depth ft, qc psf");
  EXPECT_EQ(lines[1], "0.328 25062.5");
  // 0.40 m is 1.312 ft, and 2.60 MPa is 2.6 / 1.2 × 25062.5 = 54302.1 psf.
  EXPECT_EQ(lines[3], "1.312 54302.1");

  const ImportedCpt si = ImportCptFile(DataPath("two_locations.ags"), {"BH1", "1"}, kSi);
  // An SI profile keeps m, and turns 2.60 MPa into 2600.0 kPa.
  EXPECT_EQ(test::SplitLines(CptProfileText(si))[3], "0.400 2600.0");
}

TEST(CptImport, TheEngineReadsTheImportedProfileAsTheHandWrittenOne) {
  // The golden CPT case's profile (31 points, kPa) written as a GEF file in
  // MPa and imported: the engine's report and plot file are the same.
  const std::filesystem::path golden = SourcePath("tests/golden/cpt/offshore_pipe_sand_clay.cpt");
  std::vector<std::pair<double, double>> readings;
  std::ifstream in(golden);
  std::string skip;
  // The golden profile's first line is its title, not a reading.
  std::getline(in, skip);
  // The golden profile is in kPa and GefText declares MPa, so dividing by 1000 makes the import
  // give back the same kPa values.
  for (double depth = 0, qc = 0; in >> depth >> qc;) readings.emplace_back(depth, qc / 1000);
  ASSERT_EQ(readings.size(), 31u);
  TempDir dir;
  WriteFile(dir / "golden.gef", GefText(readings));
  // An empty selection is accepted because the GEF file holds a single test.
  const ImportedCpt imported = ImportCptFile(dir / "golden.gef", {}, kSi);

  const std::filesystem::path input = SourcePath("tests/golden/cpt/offshore_pipe_sand_clay.dat");
  const test::RunResult byHand = test::RunInputFile(input, golden);
  const test::RunResult fromImport = test::RunInputText(test::ReadFile(input), CptProfileText(imported));
  EXPECT_EQ(fromImport.status, 0) << fromImport.console;
  EXPECT_EQ(fromImport.report, byHand.report);
  EXPECT_EQ(fromImport.plot, byHand.plot);
}

TEST(CptImport, ALongSoundingIsReducedAndTheEngineTakesIt) {
  std::vector<std::pair<double, double>> readings;
  // Depths run from 0.02 to 0.02 + 0.01 × 4999 = 50.01 m, 1 cm apart.
  for (int k = 0; k < 5000; ++k) readings.emplace_back(0.02 + 0.01 * k, 1.0 + 0.001 * k);
  TempDir dir;
  WriteFile(dir / "long.gef", GefText(readings));
  const ImportedCpt imported = ImportCptFile(dir / "long.gef", {}, kSi);
  EXPECT_EQ(imported.readingCount, 5000u);
  // The first and last readings plus one mean per interval: 2 + 998 = 1000 points. Each interval
  // is (50.01 − 0.02) / 998 ≈ 0.0501 m.
  EXPECT_EQ(imported.points.size(), 1000u);
  EXPECT_DOUBLE_EQ(imported.points.front().depth, 0.02);
  EXPECT_DOUBLE_EQ(imported.points.back().depth, 50.01);
  EXPECT_NE(std::find(imported.notes.begin(), imported.notes.end(),
                      "5000 readings reduced to 1000 points (the engine takes 1000): the first and last readings "
                      "kept, cone resistance averaged over 998 equal depth intervals of 0.0501 m between them"),
            imported.notes.end());
  const std::string text = CptProfileText(imported);
  // The title line carries the point count of 1000 and the reading count of 5000.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "0 1000   GEF-CPT-Report long.gef, location T1 test 1: 5000 readings to 1000 points; depth m, qc kPa");
  const test::RunResult run =
      test::RunInputText(test::ReadFile(SourcePath("tests/golden/cpt/offshore_pipe_sand_clay.dat")), text);
  EXPECT_EQ(run.status, 0) << run.console;
}

TEST(CptImport, NegativeConeResistanceIsTakenAsZero) {
  TempDir dir;
  WriteFile(dir / "drift.gef", GefText({{0.02, -0.004}, {0.04, 0.5}}));
  const ImportedCpt imported = ImportCptFile(dir / "drift.gef", {}, kSi);
  EXPECT_DOUBLE_EQ(imported.points.front().qc, 0.0);
  EXPECT_NE(std::find(imported.notes.begin(), imported.notes.end(),
                      "1 negative cone resistance (zero drift) taken as 0 (line 7)"),
            imported.notes.end());
}

TEST(CptImport, ChoosingATest) {
  const std::filesystem::path ags = DataPath("two_locations.ags");
  const std::string name = ags.string();
  // A location with one test needs no push number. "02" is matched as push 2, and the chosen test
  // reports "2".
  EXPECT_EQ(ImportCptFile(ags, {"BH2", ""}, kSi).points.size(), 2u) << "one test at BH2";
  EXPECT_EQ(ImportCptFile(ags, {"BH1", "02"}, kSi).test, "2") << "02 names push 2";
  EXPECT_EQ(ImportCptFile(DataPath("one_test_kpa.ags"), {}, kSi).location, "BH1") << "the only test";

  // Each refusal lists the candidate tests with their reading counts. BH3 is listed, but is
  // refused when chosen because it has no readings.
  const std::vector<std::pair<CptSelection, std::string>> refused = {
      {{},
       name + ": 4 tests; name one by its location and test (--location, --test): location BH1 test 1 (3 "
              "readings); location BH1 test 2 (2 readings); location BH2 test 1 (2 readings); location BH3 test 1 "
              "(0 readings)"},
      {{"BH1", ""},
       name + ": 2 tests; name one by its location and test (--location, --test): location BH1 test 1 "
              "(3 readings); location BH1 test 2 (2 readings)"},
      {{"BH9", ""},
       name + ": no test at location BH9 in the file, which holds: location BH1 test 1 (3 readings); "
              "location BH1 test 2 (2 readings); location BH2 test 1 (2 readings); location BH3 test 1 "
              "(0 readings)"},
      {{"BH3", ""}, name + ": location BH3 test 1 holds no valid reading"},
  };
  for (const auto& [selection, message] : refused) {
    EXPECT_EQ(RefusalOf([&] { ImportCptFile(ags, selection, kSi); }), message);
  }
  // A GEF test's location comes from its file, S12 here, so naming another location is refused.
  EXPECT_NE(RefusalOf([] {
              ImportCptFile(DataPath("preexcavated.gef"), {"S13", ""}, kSi);
            }).find("no test at location S13 in the file, which holds: location S12 test 1 (4 readings)"),
            std::string::npos);
}

TEST(CptImport, FilesThatAreNeitherFormatAreRefused) {
  TempDir dir;
  WriteFile(dir / "notes.txt", "\n\nDepth;qc\n1.0;2.0\n");
  WriteFile(dir / "empty.gef", " \n\n");
  // The NUL byte makes the file binary, though it begins like a GEF header.
  WriteFile(dir / "binary.gef", std::string("#GEFID\0\x01", 8));
  WriteFile(dir / "allvoid.gef", GefText({{-9999, 1.0}, {1.0, -9999}}));
  WriteFile(dir / "huge.gef", GefText({{1.0, 2.0}}) + "1.1 3e300\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"notes.txt", ", line 3: neither GEF (a header of #KEYWORD= lines) nor AGS4 (\"GROUP\" rows)"},
      {"empty.gef", ": the file is empty"},
      {"binary.gef", ": a binary file, neither GEF"},
      {"missing.gef", ": no such file"},
      {"huge.gef", ", line 8: a cone resistance of 3e+300 MPa is no reading"},
      {"allvoid.gef",
       ": location T1 test 1 holds no valid reading; depth from the penetration length (column 1); "
       "the file has no corrected depth; cone resistance from column 2 in MPa; 2 rows with a void "
       "depth or cone resistance dropped (lines 7-8)"},
  };
  for (const auto& [file, message] : cases) {
    const std::string name = (dir / file).string();
    // Only the file name plus the expected text is compared, so longer messages still match.
    EXPECT_EQ(RefusalOf([&] { ImportCptFile(dir / file, {}, kSi); }).substr(0, name.size() + message.size()),
              name + message);
  }
}

TEST(CptImport, ProfileFileNamesAndWriting) {
  TempDir dir;
  const ImportedCpt several = ImportCptFile(DataPath("two_locations.ags"), {"BH1", "2"}, kSi);
  // A file with several tests gets _location_test added to its stem. The blank in the directory
  // name is kept.
  EXPECT_EQ(DefaultProfilePath("site/two locations.ags", several), "site/two locations_BH1_2.cpt");
  const ImportedCpt one = ImportCptFile(DataPath("preexcavated.gef"), {}, kSi);
  // A GEF with one test keeps only its stem, and the upper-case extension is replaced too.
  EXPECT_EQ(DefaultProfilePath("site/S12.GEF", one), "site/S12.cpt");

  WriteCptProfile(one, dir / "S12.cpt");
  EXPECT_EQ(test::ReadFile(dir / "S12.cpt"), CptProfileText(one));
  // A successful write leaves no ".partial" file beside the profile.
  EXPECT_FALSE(std::filesystem::exists(dir / "S12.cpt.partial"));
  const std::filesystem::path noDirectory = dir / "missing" / "S12.cpt";
  EXPECT_NE(RefusalOf([&] { WriteCptProfile(one, noDirectory); }).find(noDirectory.string() + ": cannot be written"),
            std::string::npos);
  // Writing over the file being imported is refused.
  EXPECT_NE(RefusalOf([&] { WriteCptProfile(one, DataPath("preexcavated.gef")); }).find("is the delivery file itself"),
            std::string::npos);
}

}  // namespace
}  // namespace tavro
