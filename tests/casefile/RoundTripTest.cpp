// Every input data file of the examples, the golden cases and the run tests,
// converted to a case file and back, gives the same report and plot file,
// byte for byte, as the original.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

using test::ReadFile;
using test::SourcePath;

struct InputFile {
  std::filesystem::path data;
  std::filesystem::path cpt;  // empty for none
};

// The data files of the three folders, each with the CPT profile of the
// same name beside it or, where there is none, the folder's one profile.
std::vector<InputFile> AllInputFiles() {
  std::vector<InputFile> files;
  for (const char* folder : {"examples", "tests/golden", "tests/run/inputs"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath(folder))) {
      if (entry.path().extension() != ".dat") continue;
      InputFile file{entry.path(), {}};
      std::filesystem::path sameName = entry.path();
      sameName.replace_extension(".cpt");
      std::vector<std::filesystem::path> profiles;
      for (const auto& beside : std::filesystem::directory_iterator(entry.path().parent_path())) {
        if (beside.path().extension() == ".cpt") profiles.push_back(beside.path());
      }
      if (std::filesystem::exists(sameName)) {
        file.cpt = sameName;
      } else if (profiles.size() == 1) {
        file.cpt = profiles.front();
      }
      files.push_back(file);
    }
  }
  return files;
}

TEST(CaseFileRoundTrip, EveryDataFileGivesTheSameReportAndPlotFile) {
  const std::vector<InputFile> files = AllInputFiles();
  ASSERT_GE(files.size(), 16u);
  for (const InputFile& file : files) {
    SCOPED_TRACE(file.data.string());
    const std::string data = ReadFile(file.data);
    const std::string cpt = file.cpt.empty() ? std::string() : ReadFile(file.cpt);
    const test::RunResult original = test::RunInputText(data, cpt);
    ASSERT_NE(original.status, 3) << original.console;

    test::TempDir dir;
    if (!cpt.empty()) test::WriteFile(dir / "profile.cpt", cpt);
    const std::string caseText =
        casefile::FormatCase(ReadInputData(data, file.data.string()), cpt.empty() ? "" : "profile.cpt");
    casefile::Case read;
    try {
      read = casefile::ReadCase(caseText, "case.toml", dir.path());
    } catch (const casefile::CaseFileError& error) {
      std::string problems;
      for (const casefile::Problem& problem : error.problems()) problems += problem.Line() + "\n";
      FAIL() << problems << caseText;
    }
    const std::string dataBack = FormatInputData(read.input);
    const std::string cptBack = cpt.empty() ? std::string() : FormatCptProfile(read.cpt);
    const test::RunResult back = test::RunInputText(dataBack, cptBack);
    EXPECT_EQ(back.status, original.status);
    EXPECT_EQ(back.report, original.report) << caseText;
    EXPECT_EQ(back.plot, original.plot);
  }
}

// The data file written from a model reads back to the same model: every
// real in its shortest form that gives back the same double.
TEST(CaseFileRoundTrip, WrittenNumbersReadBackToTheSameDoubles) {
  AnalysisInput in = ReadInputData(ReadFile(SourcePath("examples/english_pipe.dat")), "english_pipe.dat");
  in.elasticModulus = 29000000.000000004;
  in.soil[1].unitWeight = 0.1 + 0.2;
  in.soil[2].shearStrength = 1e-15;
  in.soil[3].coneResistance = 123456789.12345678;
  in.batterAngle = -0.0;
  const std::string text = FormatInputData(in);
  const AnalysisInput back = ReadInputData(text, "back.dat");
  EXPECT_EQ(back.elasticModulus, in.elasticModulus);
  EXPECT_EQ(back.soil[1].unitWeight, in.soil[1].unitWeight);
  EXPECT_EQ(back.soil[2].shearStrength, in.soil[2].shearStrength);
  EXPECT_EQ(back.soil[3].coneResistance, in.soil[3].coneResistance);
  EXPECT_EQ(FormatInputData(back), text);

  // And so does a case file written from it.
  const casefile::Case read = casefile::ReadCase(casefile::FormatCase(in), "case.toml", ".");
  EXPECT_EQ(FormatInputData(read.input), text);
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

// A title in a Windows code page (not UTF-8, which TOML requires) is written
// as its Latin-1 characters; quotes and backslashes are escaped.
TEST(CaseFileRoundTrip, TitlesAreWrittenAsTomlText) {
  AnalysisInput in = ReadInputData(ReadFile(SourcePath("examples/english_pipe.dat")), "english_pipe.dat");
  in.title = "CAF\xC9 \"A\" \\ 12\xB0";
  in.designer = "M\xC3\xBCller";  // UTF-8 already
  const casefile::Case read = casefile::ReadCase(casefile::FormatCase(in), "case.toml", ".");
  EXPECT_EQ(read.input.title, "CAF\xC3\x89 \"A\" \\ 12\xC2\xB0");
  EXPECT_EQ(read.input.designer, in.designer);
}

}  // namespace
}  // namespace tavro
