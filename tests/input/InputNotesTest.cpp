// Notes and warnings on an accepted input, read from whole input files: they
// reach the console and the results' messages, and leave the report as it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "InputFileSupport.h"
#include "TestSupport.h"
#include "tavro/Analysis.h"

namespace tavro::test {
namespace {

// Keeps the run's results beside everything it printed, so a test can check both the message list
// and the console text of the same run.
struct NotedRun {
  Results results;
  std::string console;
};

// Runs the analysis on in-memory text, not files: the input path is fixed and the clock comes from
// FixedClock so the console text does not vary between runs, and an empty CPT text is read as
// profile.cpt like any other. The stream is local, so its text is taken out before returning.
NotedRun AnalyzeFile(const std::string& text, const std::string& cpt = "") {
  std::ostringstream console;
  RunOptions options;
  options.inputFile = "/job/input.dat";
  options.when = FixedClock();
  options.console = &console;
  Results results = Analyze(ReadInputData(text, "input.dat"), ReadCptProfileData(cpt, "profile.cpt"), options);
  return {std::move(results), console.str()};
}

// Pointers into results.messages, in stored order; they stay valid only while that Results lives
// and its message vector is untouched.
std::vector<const RunMessage*> MessagesNamed(const Results& results, const std::string& id) {
  std::vector<const RunMessage*> found;
  for (const RunMessage& m : results.messages) {
    if (m.id == id) found.push_back(&m);
  }
  return found;
}

// The minimal English file with soil row 1 a clay of su 1000 psf and the
// given tip movement at full end bearing (tzParamA).
std::string ClayWithTipMovement(const std::string& units, const std::string& movement) {
  // The units go in front of "1 2 0" in record 4, row 1 becomes type 2 with weight 120 and su
  // 1000, and the movement is the twelfth field of its property line.
  return MinimalEnglishFile({{4, units + " 1 2 0"},
                             {10, "0 2 0 120 0 0"},
                             {11, "0 0 1000 500 1 20 0 0 0 1 1 " + movement + " 0 0"}});
}

TEST(InputNotes, ATipMovementThatSelectsAnFhwaAdhesionCaseIsNamed) {
  // English units: 1.2 in has whole part 1, so exactly one note naming case 1 is expected.
  const NotedRun english = AnalyzeFile(ClayWithTipMovement("1", "1.2"));
  ASSERT_EQ(english.results.status, RunStatus::kCompleted) << english.console;
  const auto notes = MessagesNamed(english.results, "FhwaCaseFromTipMovement");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->text,
            "NOTE - soil row 1: tzParamA 1.2 in is also read as FHWA adhesion case 1 for this clay (the whole part "
            "of 1.2 in)");
  EXPECT_EQ(notes[0]->soilRow, 1);
  EXPECT_NE(english.console.find(" NOTE - soil row 1: tzParamA 1.2 in"), std::string::npos);
  // The note reaches only the messages and the console; the report text must hold no "NOTE -".
  EXPECT_EQ(ReportText(english.results).find("NOTE -"), std::string::npos) << "the report's text stays as it is";

  // SI: the column is held in metres, so 2000 mm selects case 2; a movement
  // of 25 mm (0.025 m held) selects none, and FHWA is as without it.
  const NotedRun override = AnalyzeFile(MinimalEnglishFile({{4, "2 1 2 0"},
                                                       {5, "0 0 610 580 2E8 20 0"},
                                                       {9, "30 0"},
                                                       {10, "0 2 0 18 0 0"},
                                                       {11, "0 0 50 25 1 20 0 0 0 1 1 2000 0 0"},
                                                       {12, "30 2 0 18 0 0"}}));
  ASSERT_EQ(override.results.status, RunStatus::kCompleted) << override.console;
  const auto siNotes = MessagesNamed(override.results, "FhwaCaseFromTipMovement");
  ASSERT_EQ(siNotes.size(), 1u);
  // Matched with find, so only the core wording and the metre conversion (2000 mm held as 2 m,
  // whole part 2) are pinned.
  EXPECT_NE(siNotes[0]->text.find("tzParamA 2000 mm is also read as FHWA adhesion case 2 for this clay (the whole "
                                  "part of 2 m)"),
            std::string::npos);

  // An SI file with a sand row at 0 and the clay row second, at 30 m, carrying the movement; the
  // lambda returns method 1's total at the last node.
  const auto fhwaAtTip = [](const std::string& movement) {
    const NotedRun run = AnalyzeFile(MinimalEnglishFile({{4, "2 1 2 0"},
                                                    {5, "0 0 610 580 2E8 20 0"},
                                                    {9, "30 0"},
                                                    {10, "1 1 0 18 30 0"},
                                                    {11, "0 0 0 10 0 0 0 0 0 1 1 0 0 0"},
                                                    {12, "30 2 0 18 0 0"},
                                                    {13, "0 0 50 25 1 20 0 0 0 1 1 " + movement + " 0 0"}}));
    EXPECT_TRUE(MessagesNamed(run.results, "FhwaCaseFromTipMovement").empty()) << movement;
    return run.results.FindMethod(1)->nodes.back().total;
  };
  // 25 mm is held as 0.025 m, whose whole part 0 selects no case, so the tip total must equal the
  // run with movement 0 exactly.
  EXPECT_EQ(fhwaAtTip("25"), fhwaAtTip("0"));
}

TEST(InputNotes, LikelyUnitMistakesAreWarnedOf) {
  struct Case {
    std::initializer_list<std::pair<int, std::string>> lines;
    std::string warning;
  };
  const Case cases[] = {
      // SI diameters are millimetres: 0.61 is a diameter in metres.
      {{{4, "2 1 2 0"}, {5, "0 0 0.61 0.58 2E8 20 0"}, {9, "30 0"}, {10, "0 1 0 18 32 0"}, {12, "30 1 0 19 34 0"}},
       "WARNING - outsideDiameter 0.61 mm is below 50: SI diameters are given in millimetres"},
      {{{5, "0 0 610 580 2.9E7 60 5"}},
       "WARNING - outsideDiameter 610 in is above 400: diameters are given in inches"},
      // English strengths are psf: 2 is a strength in ksf.
      {{{10, "0 2 0 120 0 0"}, {11, "0 0 2 1 1 20 0 0 0 1 1 0 0 0"}},
       "WARNING - soil row 1 shearStrength 2 psf is below 10: English strengths are given in psf (1 ksf is 1000 "
       "psf)"},
      {{{5, "0 0 24 23 29000 60 5"}},
       "WARNING - elasticModulus 29000 psi is below 100000: the modulus is given in psi (steel 29000000)"},
  };
  // Each case changes only its listed records, so exactly one UnitLooksWrong warning is expected,
  // and the console must hold it as its own line after a leading blank.
  for (const Case& c : cases) {
    const NotedRun run = AnalyzeFile(MinimalEnglishFile(c.lines));
    const auto warnings = MessagesNamed(run.results, "UnitLooksWrong");
    ASSERT_EQ(warnings.size(), 1u) << c.warning << "\n" << run.console;
    EXPECT_EQ(warnings[0]->text, c.warning);
    EXPECT_EQ(warnings[0]->severity, Severity::kWarning);
    EXPECT_NE(run.console.find(" " + c.warning + "\n"), std::string::npos) << run.console;
  }
  // The unchanged minimal file (24 in pipe, modulus 2.9E7, sand rows) raises none of these
  // warnings, which shows that each case trips on its own changed value alone.
  EXPECT_TRUE(MessagesNamed(AnalyzeFile(MinimalEnglishFile()).results, "UnitLooksWrong").empty());

  // A CPT profile in MPa.
  const NotedRun mpa = AnalyzeFile(MinimalEnglishFile({{4, "2 1 2 0"}, {5, "0 0 610 580 2E8 20 0"}, {9, "30 0"},
                                                  {10, "0 1 0 18 32 0"}, {12, "30 1 0 19 34 0"}}),
                              "0 3\n0 2\n10 15\n30 25\n");
  // The SI pile and soil values here are ordinary, so the CPT warning is the only one.
  const auto cpt = MessagesNamed(mpa.results, "UnitLooksWrong");
  ASSERT_EQ(cpt.size(), 1u);
  EXPECT_EQ(cpt[0]->text,
            "WARNING - the largest cone resistance of the CPT profile 25 kPa is below 100: SI cone resistance is given "
            "in kPa (10 MPa is 10000 kPa)");
}

TEST(InputNotes, OneRowPerLayerIsWarnedOf) {
  // Sand at 0, clay at 30, sand at 60: each row starts another soil.
  const std::string file = MinimalEnglishFile({{4, "1 1 3 0"},
                                               {12, "30 2 0 110 0 0\n0 0 1000 500 1 20 0 0 0 1 1 0 0 0\n"
                                                    "60 1 0 125 34 0"}});
  const NotedRun run = AnalyzeFile(file);
  const auto warnings = MessagesNamed(run.results, "SoilRowPerLayer");
  // Two transitions, sand to clay at rows 1–2 and clay to sand at rows 2–3, give one warning each.
  ASSERT_EQ(warnings.size(), 2u) << run.console;
  EXPECT_EQ(warnings[0]->text,
            "WARNING - soil rows 1 (sand at 0 ft) and 2 (clay at 30 ft) differ in soil type at different depths: "
            "between them the properties of one soil are interpolated into the other. Each layer needs a top row "
            "and a bottom row; a boundary is two rows at the same depth.");
  // The warning is tied to the second row of the pair.
  EXPECT_EQ(warnings[0]->soilRow, 2);

  // Pairs of rows, a boundary of two rows at one depth: no warning.
  const std::string pairs = MinimalEnglishFile({{4, "1 1 4 0"},
                                                {12, "30 1 0 125 34 0\n0 0 0 20 0 0 0 0 0 1 1 0 0 0\n"
                                                     "30 2 0 110 0 0\n0 0 1000 500 1 20 0 0 0 1 1 0 0 0\n"
                                                     "80 2 0 110 0 0"}});
  // Four rows, sand 0 and 30, clay 30 and 80: the only type change is between two rows at one
  // depth.
  EXPECT_TRUE(MessagesNamed(AnalyzeFile(pairs).results, "SoilRowPerLayer").empty());
}

TEST(InputNotes, ACompletedRunEndsWithItsFilesAndTheCapacityAtTheTip) {
  TempDir dir;
  WriteFile(dir / "pile.dat", MinimalEnglishFile());
  RunOptions options;
  options.inputFile = (dir / "pile.dat").string();
  options.reportFile = (dir / "pile.out").string();
  options.plotFile = (dir / "pile.plt").string();
  std::ostringstream console;
  options.console = &console;
  // RunFiles reads and writes real files in the temporary directory, so the console lists the
  // actual report and plot paths.
  const Results results = RunFiles(options);
  ASSERT_EQ(results.status, RunStatus::kCompleted);
  const std::string text = console.str();
  // Searched as one string, so the report path, the plot path and the tip heading must follow each
  // other directly; 55.00 ft is the minimal file's embedded length.
  const size_t end = text.find(" Report: " + (dir / "pile.out").string() + "\n Plot file: " +
                               (dir / "pile.plt").string() + "\n ULTIMATE CAPACITY AT THE PILE TIP (55.00 ft below "
                                                             "the ground):\n   FHWA           ");
  ASSERT_NE(end, std::string::npos) << text;
  // Each search starts at the heading, so the method names must appear after it, not earlier on
  // the console.
  for (const char* method : {"   FHWA ", "   USACE ", "   Revised Lambda ", "   API RP 2A "}) {
    EXPECT_NE(text.find(method, end), std::string::npos) << method;
  }
  // The English run states the capacities in kip.
  EXPECT_NE(text.find(" kip\n", end), std::string::npos);
}

}  // namespace
}  // namespace tavro::test
