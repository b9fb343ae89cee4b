// `tavro cpt import` and `tavro cpt list` as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CptImportSupport.h"

namespace tavro {
namespace {

using test::CommandResult;
using test::ReadFile;
using test::RunTavro;
using test::TempDir;
using test::WriteFile;

// A scratch directory holding a copy of the fixtures.
struct Deliveries {
  TempDir dir;
  Deliveries() {
    // Each test works on copies in a scratch directory, so the profiles the command writes land
    // beside the copies.
    for (const auto& entry : std::filesystem::directory_iterator(test::SourcePath("tests/cptimport/data"))) {
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
    }
  }
};

TEST(CptCommand, ImportWritesTheProfileAndSaysWhatItDid) {
  Deliveries d;
  // `--units si` chooses the engine's metric profile (m, kPa), and the output path defaults to the
  // input's stem with .cpt.
  const CommandResult run = RunTavro(d.dir.path(), "cpt import preexcavated.gef --units si");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output,
            "GEF-CPT-Report preexcavated.gef, location S12 test 1: 4 readings to 3 points; depth m, qc kPa\n"
            "  depth from the penetration length (column 1); the file has no corrected depth\n"
            "  cone resistance from column 2 in MPa\n"
            "  1 row with a void depth or cone resistance dropped (line 9)\n"
            "  pre-excavated to 1.50 m (line 7): 2 readings above it dropped (lines 10-11)\n"
            "  1 reading at the depth of the reading before (to 1 mm) merged with it, cone resistance averaged "
            "(line 14)\n"
            "  the first reading is at 1.500 m: above it the engine takes its cone resistance\n"
            "wrote preexcavated.cpt: 3 points, depth m, cone resistance kPa\n");
  // The first line holds 0, the point count and the title. The two readings at 2.0 m (6000 and
  // 8000 kPa) are merged into one point of 7000.0.
  EXPECT_EQ(ReadFile(d.dir / "preexcavated.cpt"),
            "0 3   GEF-CPT-Report preexcavated.gef, location S12 test 1: 4 readings to 3 points; depth m, qc kPa\n"
            "1.500 5000.0\n"
            "2.000 7000.0\n"
            "2.500 7000.0\n");

  const CommandResult named =
      RunTavro(d.dir.path(), "cpt import two_locations.ags --location BH1 --test 2 --units english -o bh1.cpt");
  EXPECT_EQ(named.exitCode, 0) << named.output;
  EXPECT_NE(named.output.find("wrote bh1.cpt: 2 points, depth ft, cone resistance psf"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(d.dir / "bh1.cpt"));
}

TEST(CptCommand, ListShowsEveryTest) {
  Deliveries d;
  const CommandResult list = RunTavro(d.dir.path(), "cpt list two_locations.ags");
  EXPECT_EQ(list.exitCode, 0) << list.output;
  // Depths are listed in m and cone resistances in MPa. A test with no readings shows its count
  // and no range.
  EXPECT_EQ(list.output,
            "two_locations.ags: AGS4, 4 tests\n"
            "location  test  readings     top m  bottom m   min MPa   max MPa\n"
            "BH1       1            3      0.10      0.40      1.20      2.60\n"
            "BH1       2            2      5.00      5.10     12.50     13.00\n"
            "BH2       1            2      0.15      0.25      0.90      1.10\n"
            "BH3       1            0\n");
}

// A refusal exits with status 3, prints one line starting "tavro: " and writes no profile.
TEST(CptCommand, ARefusalIsOneLineWithStatus3AndWritesNothing) {
  Deliveries d;
  WriteFile(d.dir / "bore.gef", "#GEFID= 1, 1, 0\n#REPORTCODE= GEF-BORE-Report, 1, 0, 0\n#EOH=\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"cpt import two_locations.ags --units si",
       "tavro: two_locations.ags: 4 tests; name one by its location and test (--location, --test): "},
      {"cpt import ags3.ags --units si", "tavro: ags3.ags, line 1: an AGS 3 file"},
      {"cpt import bore.gef --units si", "tavro: bore.gef: the report code \"GEF-BORE-Report\" is not GEF-CPT-Report"},
      {"cpt list missing.ags", "tavro: missing.ags: no such file\n"},
  };
  // Only the start of the output is compared, since a refusal can go on to list the file's tests.
  for (const auto& [arguments, message] : cases) {
    const CommandResult run = RunTavro(d.dir.path(), arguments);
    EXPECT_EQ(run.exitCode, 3) << arguments;
    EXPECT_EQ(run.output.substr(0, message.size()), message) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  for (const char* written : {"two_locations.cpt", "ags3.cpt", "bore.cpt"}) {
    EXPECT_FALSE(std::filesystem::exists(d.dir / written)) << written;
  }

  // A profile that cannot be written exits with 4, apart from the refusals of status 3.
  const CommandResult unwritable = RunTavro(d.dir.path(), "cpt import preexcavated.gef --units si -o no/such/dir.cpt");
  EXPECT_EQ(unwritable.exitCode, 4);
  EXPECT_EQ(unwritable.output.substr(0, 40), "tavro: no/such/dir.cpt: cannot be writte");
}

TEST(CptCommand, WrongUseIsAUsageError) {
  Deliveries d;
  // These give status 64: a missing `--units`, an unknown unit system, no input file, no
  // subcommand and a misspelt subcommand.
  for (const char* arguments : {"cpt import preexcavated.gef", "cpt import preexcavated.gef --units metric",
                                "cpt import --units si", "cpt", "cpt lst preexcavated.gef"}) {
    const CommandResult run = RunTavro(d.dir.path(), arguments);
    EXPECT_EQ(run.exitCode, 64) << arguments << "\n" << run.output;
  }
  // Even the run that names an existing file, but lacks `--units`, writes nothing.
  EXPECT_FALSE(std::filesystem::exists(d.dir / "preexcavated.cpt"));
}

}  // namespace
}  // namespace tavro
