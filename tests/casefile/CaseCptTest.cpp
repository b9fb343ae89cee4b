// The CPT profile of a case: inline, from a profile file, or imported from
// a GEF or AGS4 file beside the case.
#include <gtest/gtest.h>

#include <string>

#include "ToolTestSupport.h"
#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// The appended text becomes the file's last table, so the keys in `cpt` belong to [cpt].
std::string CaseWith(const std::string& cpt) {
  std::string text = test::ReadFile(test::SourcePath("examples/offshore_pipe_si.toml"));
  return text + "\n[cpt]\n" + cpt;
}

TEST(CaseCpt, AnInlineProfileAndAProfileFileGiveTheSamePoints) {
  test::TempDir dir;
  // The profile file holds the same three points as the inline lists below: a header line, then
  // one depth and cone resistance per line.
  test::WriteFile(dir / "site.cpt", "1 3\n0 500\n10 4000\n40 12000\n");
  // The third argument is the directory that a name in cpt.file is resolved against. The inline
  // case names no file.
  const casefile::Case inline_ = casefile::ReadCase(
      CaseWith("depth = [0, 10, 40]\ncone_resistance = [500, 4000, 12000]\n"), "case.toml", dir.path());
  const casefile::Case file = casefile::ReadCase(CaseWith("file = \"site.cpt\"\n"), "case.toml", dir.path());
  ASSERT_EQ(inline_.cpt.points.size(), 3u);
  ASSERT_EQ(file.cpt.points.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    // Exact equality on doubles: both reads parse the same decimal text.
    EXPECT_EQ(inline_.cpt.points[k].depth, file.cpt.points[k].depth);
    EXPECT_EQ(inline_.cpt.points[k].coneResistance, file.cpt.points[k].coneResistance);
  }
}

// A case edited in memory keeps its profile when saved: the points go into
// [cpt] and read back to the same doubles (an imported profile's depths
// are not round numbers), 20 points over three lines of each list.
TEST(CaseCpt, AnInlineProfileIsWrittenWithTheCaseAndReadsBackExactly) {
  casefile::Case read = casefile::ReadCase(test::ReadFile(test::SourcePath("examples/offshore_pipe_si.toml")),
                                           "case.toml", test::SourcePath("examples"));
  CptProfile cpt;
  // Depths step by 0.066 from 0.1 (k = 1 gives 0.166, as the search below expects), and
  // resistances are thirds of 777.7 plus 1e-5. These values are not short decimals, so reading
  // back exactly needs the writer to print enough digits to recover each double.
  for (int k = 0; k < 20; ++k) cpt.points.push_back({0.1 + k * 0.02 * 3.3, 1e-5 + 777.7 * k / 3.0});
  const std::string text = casefile::FormatCase(read.input, cpt);
  // The depth list opens with its unit as a comment and puts its values on indented lines after
  // it.
  EXPECT_NE(text.find("\n[cpt]\ndepth = [  # m\n  0.1, 0.166,"), std::string::npos) << text;
  const casefile::Case back = casefile::ReadCase(text, "case.toml", ".");
  ASSERT_EQ(back.cpt.points.size(), cpt.points.size());
  for (size_t k = 0; k < cpt.points.size(); ++k) {
    EXPECT_EQ(back.cpt.points[k].depth, cpt.points[k].depth);
    EXPECT_EQ(back.cpt.points[k].coneResistance, cpt.points[k].coneResistance);
  }
  // Adding the profile leaves the data-file form of the input unchanged.
  EXPECT_EQ(FormatInputData(back.input), FormatInputData(read.input));
  // An empty profile writes the same text as the overload that takes no profile, so no empty [cpt]
  // table appears.
  EXPECT_EQ(casefile::FormatCase(read.input, CptProfile{}), casefile::FormatCase(read.input));
}

// The AGS4 file holds two locations. Naming the file alone is ambiguous and gives exactly one
// problem, at cpt.file.
TEST(CaseCpt, AContractorsFileIsImported) {
  test::TempDir dir;
  test::WriteFile(dir / "site.ags", test::ReadFile(test::SourcePath("tests/cptimport/data/two_locations.ags")));
  try {
    casefile::ReadCase(CaseWith("file = \"site.ags\"\n"), "case.toml", dir.path());
    // Reached only if the ambiguous file was read without a problem.
    FAIL() << "a file of two locations needs one named";
  } catch (const casefile::CaseFileError& error) {
    ASSERT_EQ(error.problems().size(), 1u);
    EXPECT_EQ(error.problems().front().key, "cpt.file");
  }
  const casefile::Case read =
      casefile::ReadCase(CaseWith("file = \"site.ags\"\nlocation = \"BH1\"\ntest = \"2\"\n"), "case.toml", dir.path());
  EXPECT_FALSE(read.cpt.points.empty());
  ASSERT_FALSE(read.notes.empty());
  // The first note names the location and test that were imported.
  EXPECT_NE(read.notes.front().text.find("location BH1 test 2"), std::string::npos) << read.notes.front().text;
}

// Each entry pairs the body of a [cpt] table with text that the first problem must contain.
TEST(CaseCpt, ProblemsOfTheProfileNameItsKey) {
  struct Broken {
    std::string cpt;
    std::string problem;
  };
  for (const Broken& broken : {
           // cpt.depth[3] counts from 1 and is the third depth, 5, which lies above the 10 before
           // it.
           Broken{"depth = [0, 10, 5]\ncone_resistance = [1, 2, 3]\n",
                  "cpt.depth[3]: 5 does not lie below the depth before it, 10; the depths of a profile strictly "
                  "increase"},
           Broken{"depth = [0, 10]\ncone_resistance = [1]\n",
                  "cpt.cone_resistance: holds 1 values for 2 depths; give one cone resistance per depth"},
           Broken{"file = \"missing.cpt\"\n", "cpt.file: cannot open the CPT profile file"},
           Broken{"depth = [0]\ncone_resistance = [1]\nlocation = \"BH1\"\n",
                  "cpt.location: chooses the test of a GEF or AGS4 file named by cpt.file"},
       }) {
    try {
      casefile::ReadCase(CaseWith(broken.cpt), "case.toml", ".");
      // ADD_FAILURE is non-fatal, so the loop goes on to the remaining entries.
      ADD_FAILURE() << "not refused: " << broken.cpt;
    } catch (const casefile::CaseFileError& error) {
      ASSERT_FALSE(error.problems().empty());
      // Line() carries the file and key before the text, so containment is tested instead of
      // equality.
      const std::string line = error.problems().front().Line();
      EXPECT_NE(line.find(broken.problem), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace tavro
