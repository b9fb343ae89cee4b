// The design check through whole case files: answers worked out by hand
// from the report's capacity tables, a dip, a load never reached, both unit
// systems, tension from a compression case and back, the factor rules, and
// the checks a case is refused for.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ToolTestSupport.h"
#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// Reads examples/<name> from the source tree.
std::string Example(const char* name) { return test::ReadFile(test::SourcePath(std::string("examples/") + name)); }

// `text` with `from` replaced by `to` (once).
std::string With(std::string text, const std::string& from, const std::string& to) {
  // The text is taken by value and returned edited, so calls can be nested.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Analysed {
  Results results;
  std::string console;
};

// The fixed clock makes the date in the console and report the same on every run, so whole texts
// can be compared between runs.
Analysed Analyse(const std::string& caseText) {
  const casefile::Case read = casefile::ReadCase(caseText, "case.toml", test::SourcePath("examples"));
  std::ostringstream console;
  RunOptions options;
  options.when = test::FixedClock();
  options.inputFile = "case.toml";
  options.console = &console;
  // The console text is read only after Analyze returns, once everything has been written to the
  // stream.
  Analysed run{Analyze(read.input, read.cpt, options), ""};
  run.console = console.str();
  return run;
}

// Finds a method's answer in a direction. If there is none, it records a failure and returns the
// first answer so that the test can go on.
const DesignMethodAnswer& Answer(const DesignDirection& direction, int32_t method) {
  for (const DesignMethodAnswer& a : direction.methods) {
    if (a.method == method) return a;
  }
  ADD_FAILURE() << "no answer of method " << method;
  return direction.methods.front();
}

// Method codes as the design answers and results carry them.
constexpr int32_t kFhwa = 1;
constexpr int32_t kLambda = 3;
constexpr int32_t kApi = 4;

// english_pipe.toml's API RP 2A table (ft, kip): 22 195.6, 23 213.1;
// 27 203.3, 28 187.4, 29 195.5, 30 203.8 (the tip in the clay); 47 485.7,
// 48 509.9; 55 (the tip) 683.0.
TEST(DesignCase, EnglishAnswersAsTheCapacityTableReadsByHand) {
  const std::string example = Example("english_pipe.toml");
  struct Load {
    double load;
    // The depth at which the API RP 2A capacity reaches the required capacity and stays at or
    // above it to the tip.
    std::optional<double> penetration;  // API RP 2A, by hand
    // A shallower depth at which the capacity first reaches the requirement before dropping below
    // it again.
    std::optional<double> firstReached;
    double shortfall;
  };
  // Worked: 200 kip x 2.5 = 500 kip, between 485.7 at 47 ft and 509.9 at 48 ft, gives 47 +
  // 14.3/24.2 = 47.59 ft. 80 x 2.5 = 200 kip is first reached at 22 + 4.4/17.5 = 22.25 ft, falls
  // to 187.4 at 28 ft, and is regained at 29 + 4.5/8.3 = 29.54 ft. 300 x 2.5 = 750 kip exceeds the
  // 683.0 at the tip, leaving 67.0 short.
  const Load loads[] = {
      {200, 47 + (500 - 485.7) / (509.9 - 485.7), std::nullopt, 0},
      // 200 kip reached at 22.25 ft, lost in the clay, regained at 29.54 ft.
      {80, 29 + (200 - 195.5) / (203.8 - 195.5), 22 + (200 - 195.6) / (213.1 - 195.6), 0},
      {300, std::nullopt, std::nullopt, 750 - 683.0},
  };
  for (const Load& l : loads) {
    SCOPED_TRACE(l.load);
    // std::to_string prints the load with six decimals, such as "200.000000", which is still a
    // TOML float.
    const Analysed run = Analyse(example + "\n[design]\ncompression_load = " + std::to_string(l.load) +
                            "\nfactor_of_safety = 2.5\n");
    ASSERT_TRUE(run.results.design && run.results.design->answered) << run.console;
    const DesignResult& d = *run.results.design;
    ASSERT_EQ(d.directions.size(), 1u);
    // The example is loaded in compression, so the compression check reads the main analysis.
    EXPECT_FALSE(d.directions[0].separateAnalysis);
    // The example's rows carry LRFD factors of 1, so the capacity is not counted as factored.
    EXPECT_FALSE(d.factoredCapacity);
    EXPECT_DOUBLE_EQ(d.directions[0].requiredCapacity, l.load * 2.5);
    // FHWA and API RP 2A are selected; USACE and Revised Lambda computed only.
    ASSERT_EQ(d.directions[0].methods.size(), 2u);
    const DesignMethodAnswer& api = Answer(d.directions[0], kApi);
    ASSERT_EQ(api.requiredPenetration.has_value(), l.penetration.has_value());
    if (l.penetration) {
      EXPECT_NEAR(*api.requiredPenetration, *l.penetration, 0.01);
    }
    ASSERT_EQ(api.firstReached.has_value(), l.firstReached.has_value());
    if (l.firstReached) {
      EXPECT_NEAR(*api.firstReached, *l.firstReached, 0.01);
    }
    // The shortfall is allowed 0.05 kip, against 0.01 ft for depths.
    EXPECT_NEAR(api.shortfall, l.shortfall, 0.05);
    // Utilisation is the required capacity over the capacity at the tip, so 750/683.0 = 1.098 for
    // the 300 kip load. It is dereferenced in every case, so each load must give one.
    EXPECT_NEAR(*api.utilisation, l.load * 2.5 / 683.0, 1e-3);
  }
}

TEST(DesignCase, TheAnswerGoesToTheConsoleAndLeavesTheReportAsItWas) {
  const std::string example = Example("english_pipe.toml");
  const Analysed plain = Analyse(example);
  const Analysed design = Analyse(example + "\n[design]\ncompression_load = 300\nfactor_of_safety = 2.5\n");
  // The design check must not change the report or the plot. Both runs use the fixed clock and the
  // same input name, so even the run lines match.
  EXPECT_EQ(ReportText(design.results), ReportText(plain.results));
  EXPECT_EQ(PlotText(design.results), PlotText(plain.results));
  EXPECT_FALSE(plain.results.design.has_value());
  // FHWA (432.6 kip at the tip) and API RP 2A (683.0) both fall short of
  // 750 kip: FHWA, by more, governs.
  EXPECT_NE(design.console.find(" DESIGN CHECK, COMPRESSION: 300.0 kip x factor of safety 2.5 = 750.0 kip of "
                                "ultimate capacity required\n   FHWA             not reached: 317.4 kip short at the "
                                "tip (55.00 ft)\n   API RP 2A        not reached: 67.0 kip short at the tip (55.00 "
                                "ft)\n   GOVERNING FHWA: not reached within the pile\n"),
            std::string::npos)
      << design.console;
  // FHWA falls short by 750 - 432.6 = 317.4 kip, more than API RP 2A's 67.0, so FHWA governs.
  EXPECT_EQ(design.results.design->directions[0].governingMethod, kFhwa);
}

// offshore_pipe_si.toml's tables (m, kN), 7500 kN required: Revised Lambda
// 33.5 7421.4, 34.0 7655.8; API RP 2A 33.0 7331.3, 33.5 7594.1.
TEST(DesignCase, SiAnswersAndTheMethodThatGoverns) {
  const std::string example = Example("offshore_pipe_si.toml");
  // Worked: 33.5 + 0.5 x 78.6/234.4 = 33.668 m, and below 33.0 + 0.5 x 168.7/262.8 = 33.321 m. The
  // 0.5 is the tables' depth step.
  const double lambda = 33.5 + 0.5 * (7500 - 7421.4) / (7655.8 - 7421.4);
  const double api = 33.0 + 0.5 * (7500 - 7331.3) / (7594.1 - 7331.3);
  for (const auto& [governing, method, penetration] :
       {std::tuple{"", kLambda, lambda}, std::tuple{"governing = \"api_rp2a\"\n", kApi, api}}) {
    // The appended governing key joins the example's last table, which must be its [design] table.
    // Without that key, Revised Lambda governs here, needing 33.67 m against API RP 2A's 33.32 m.
    const Analysed run = Analyse(example + governing);
    ASSERT_TRUE(run.results.design && run.results.design->answered);
    const DesignDirection& d = run.results.design->directions[0];
    EXPECT_NEAR(*Answer(d, kLambda).requiredPenetration, lambda, 0.005);
    EXPECT_NEAR(*Answer(d, kApi).requiredPenetration, api, 0.005);
    EXPECT_EQ(d.governingMethod, method);
    EXPECT_NEAR(*d.governingPenetration, penetration, 0.005);
  }
}

// A load in the other direction is answered from a second analysis: the
// same answer as the case analysed in that direction itself.
TEST(DesignCase, TheOtherLoadingDirectionIsAnalysedAgain) {
  const std::string example = Example("english_pipe.toml");
  const std::string design = "\n[design]\ncompression_load = 150\ntension_load = 60\nfactor_of_safety = 2.5\n";
  // The loading key is inserted after analysis_depth so that it lands in [analysis].
  const std::string tension = With(example, "analysis_depth = 80", "analysis_depth = 80\nloading = \"tension\"");
  const Analysed inCompression = Analyse(example + design);
  const Analysed inTension = Analyse(tension + design);
  for (const Analysed* run : {&inCompression, &inTension}) {
    ASSERT_TRUE(run->results.design && run->results.design->answered);
    ASSERT_EQ(run->results.design->directions.size(), 2u);
  }
  const DesignResult& c = *inCompression.results.design;
  const DesignResult& t = *inTension.results.design;
  // Directions come in the same order in both runs, compression first and then tension. The one
  // that differs from the case's own loading is answered from a separate analysis.
  EXPECT_FALSE(c.directions[0].separateAnalysis);
  EXPECT_TRUE(c.directions[1].separateAnalysis);
  EXPECT_TRUE(t.directions[0].separateAnalysis);
  EXPECT_FALSE(t.directions[1].separateAnalysis);
  // Capacities are held only by a direction that needed its own analysis; the direction of the
  // case's loading reads the case's results.
  EXPECT_TRUE(t.directions[1].capacities.empty());
  ASSERT_EQ(c.directions[1].capacities.size(), inTension.results.methods.size());
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    for (const int32_t method : {kFhwa, kApi}) {
      const DesignMethodAnswer& a = Answer(c.directions[k], method);
      const DesignMethodAnswer& b = Answer(t.directions[k], method);
      // Exact equality holds because the second analysis in each run is the same input analysed in
      // the same direction as the other run's main analysis.
      EXPECT_EQ(a.requiredPenetration, b.requiredPenetration);
      EXPECT_EQ(a.capacityAtTip, b.capacityAtTip);
    }
  }
  // The second analysis's capacity is the tension case's own.
  EXPECT_EQ(Answer(c.directions[1], kApi).capacityAtTip, inTension.results.FindMethod(kApi)->nodes.back().totalUltimate);
  // For this pile, the tension capacity at the tip is lower than the compression capacity.
  EXPECT_LT(Answer(c.directions[1], kApi).capacityAtTip, Answer(c.directions[0], kApi).capacityAtTip);
  EXPECT_NE(inCompression.console.find("(from a second analysis of the same input in tension"), std::string::npos);
}

// A resistance factor multiplies the ultimate capacity; where the layers
// carry LRFD factors, only a resistance factor of 1 is taken, and the check
// reads the factored capacity.
TEST(DesignCase, FactorsApplyOnce) {
  const std::string example = Example("english_pipe.toml");
  // Worked: 400 kip / 0.8 = 500 kip, the same requirement as 200 kip x 2.5 above, so API RP 2A
  // again needs 47.59 ft.
  const Analysed lrfd = Analyse(example + "\n[design]\ncompression_load = 400\nresistance_factor = 0.8\n");
  ASSERT_TRUE(lrfd.results.design && lrfd.results.design->answered);
  EXPECT_FALSE(lrfd.results.design->factoredCapacity);
  EXPECT_DOUBLE_EQ(lrfd.results.design->directions[0].requiredCapacity, 500);
  EXPECT_NEAR(*Answer(lrfd.results.design->directions[0], kApi).requiredPenetration, 47.59, 0.01);

  // The trailing space in each pattern selects the occurrence followed by padding before its
  // comment, and only that one is changed.
  const std::string factored = With(With(example, "lrfd_friction_factor = 1 ", "lrfd_friction_factor = 0.5"),
                                    "lrfd_bearing_factor = 1 ", "lrfd_bearing_factor = 0.5");
  // Rows factored by 0.5 on friction and bearing halve the capacity, 683.0/2 = 341.5 kip at the
  // tip. With a resistance factor of 1, the check reads this factored total against 250 kip.
  const Analysed rows = Analyse(factored + "\n[design]\ncompression_load = 250\nresistance_factor = 1\n");
  ASSERT_TRUE(rows.results.design && rows.results.design->answered);
  EXPECT_TRUE(rows.results.design->factoredCapacity);
  const DesignMethodAnswer& api = Answer(rows.results.design->directions[0], kApi);
  // The factored check reads the node's total, not its totalUltimate.
  EXPECT_DOUBLE_EQ(api.capacityAtTip, rows.results.FindMethod(kApi)->nodes.back().total);
  EXPECT_NEAR(api.capacityAtTip, 683.0 / 2, 0.1);
}

TEST(DesignCase, ChecksThatCannotBeAnsweredAreRefusedAtTheirKey) {
  const std::string example = Example("english_pipe.toml");
  struct Refused {
    const char* design;
    const char* key;
    const char* text;
  };
  // Each entry gives the body of a [design] table, the key the first problem must name, and text
  // that problem must contain.
  const Refused cases[] = {
      {"factor_of_safety = 2", "design", "gives no load; give a compression load, a tension load or both"},
      {"compression_load = 100", "design", "gives no factor; give a factor of safety (ASD) or a resistance factor (LRFD)"},
      {"compression_load = 100\nfactor_of_safety = 2\nresistance_factor = 0.7", "design.resistance_factor",
       "gives both a factor of safety and a resistance factor; give one"},
      {"compression_load = 100\nfactor_of_safety = 0.8", "design.factor_of_safety", "1 or more"},
      {"compression_load = 100\nresistance_factor = 1.2", "design.resistance_factor", "from 0 (excluded) to 1"},
      {"compression_load = -100\nfactor_of_safety = 2", "design.compression_load", "above 0"},
      {"compression_load = 100\nfactor_of_safety = 2\ngoverning = \"ngi\"", "design.governing",
       "the governing method, NGI, is not computed: the CPT-based methods are not switched on"},
      {"compression_load = 100\nfactor_of_safety = 2\ngoverning = \"api\"", "design.governing", "api_rp2a"},
      {"compresion_load = 100\nfactor_of_safety = 2", "design.compresion_load", "did you mean `compression_load`?"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.design);
    try {
      casefile::ReadCase(example + "\n[design]\n" + c.design + "\n", "case.toml", test::SourcePath("examples"));
      ADD_FAILURE() << "not refused";
    } catch (const casefile::CaseFileError& error) {
      const casefile::Problem& problem = error.problems().front();
      EXPECT_EQ(problem.key, c.key) << problem.Line();
      EXPECT_NE(problem.text.find(c.text), std::string::npos) << problem.Line();
    }
  }
  // A second resistance factor on rows that carry their own.
  const std::string factored = With(example, "lrfd_friction_factor = 1 ", "lrfd_friction_factor = 0.6");
  try {
    // An empty base directory: this case names no file to resolve.
    casefile::ReadCase(factored + "\n[design]\ncompression_load = 100\nresistance_factor = 0.7\n", "case.toml", {});
    ADD_FAILURE() << "not refused";
  } catch (const casefile::CaseFileError& error) {
    // The problem is placed at the value of design.resistance_factor, column 21 after the 20
    // characters of "resistance_factor = ".
    EXPECT_EQ(error.problems().front().Line(),
              "case.toml:72:21: design.resistance_factor: resistance factor 0.7 would factor the capacity twice: soil "
              "row 1 carries LRFD factors (friction 0.6, bearing 1), which the capacity already holds; give a "
              "resistance factor of 1 to check that factored capacity, or LRFD factors of 1 in every soil row");
  }
  // The library answers an input it is handed directly the same way, and
  // runs the analysis all the same.
  AnalysisInput input = casefile::ReadCase(example, "case.toml", {}).input;
  // An empty design check gives no load. Analyze still completes and reports the same words the
  // case file gives, with the check unanswered.
  input.design = DesignCheck{};
  // The empty braces pass no CPT profile.
  const Results results = Analyze(input, {});
  EXPECT_EQ(results.status, RunStatus::kCompleted);
  ASSERT_TRUE(results.design.has_value());
  EXPECT_FALSE(results.design->answered);
  EXPECT_EQ(results.design->problem, "gives no load; give a compression load, a tension load or both");
}

// The design check survives the case file written from the model; the
// data file has no place for it and says so.
TEST(DesignCase, WrittenBackToACaseFileAndLeftOutOfADataFile) {
  const casefile::Case read = casefile::ReadCase(
      Example("english_pipe.toml") + "\n[design]\ncompression_load = 150\ntension_load = 50\nresistance_factor = "
                                     "0.75\ngoverning = \"fhwa\"\n",
      "case.toml", {});
  // FormatCase writes the design check from the model, so it survives a read and a write.
  const std::string written = casefile::FormatCase(read.input);
  EXPECT_NE(written.find("\n[design]\ncompression_load = 150"), std::string::npos) << written;
  const casefile::Case back = casefile::ReadCase(written, "back.toml", {});
  ASSERT_TRUE(back.input.design.has_value());
  EXPECT_EQ(back.input.design->tensionLoad, 50);
  // 0.75 is exact in binary, so exact equality holds after the round trip.
  EXPECT_EQ(back.input.design->resistanceFactor, 0.75);
  EXPECT_EQ(back.input.design->governingMethod, kFhwa);

  test::TempDir dir;
  test::WriteFile(dir.path() / "case.toml", written);
  const test::CommandResult convert = test::RunTavro(dir.path(), "convert case.toml -o case.dat");
  EXPECT_EQ(convert.exitCode, 0) << convert.output;
  // Conversion still succeeds (exit 0) and leaves the design check out, saying so on the console.
  EXPECT_NE(convert.output.find("design: the data file has no place for the design check; it is left out"),
            std::string::npos)
      << convert.output;
}

}  // namespace
}  // namespace tavro
