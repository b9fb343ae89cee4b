// The library call: an analysis in memory gives the report and plot file of
// the desktop host's call, byte for byte, and several calls may run at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

using test::ReadFile;
using test::SourcePath;

// One repository case: the text of an input data file and the text of its CPT profile, which is
// empty when no profile applies.
struct Case {
  std::string input;
  std::string cpt;
};

// Every whole-run input of the repository, with its CPT profile.
std::vector<Case> RepositoryInputs() {
  std::vector<Case> cases;
  for (const char* folder : {"examples", "tests/golden", "tests/run/inputs"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath(folder))) {
      if (entry.path().extension() != ".dat") continue;
      std::filesystem::path cpt = entry.path();
      cpt.replace_extension(".cpt");
      // A .dat under tests/run/inputs whose name starts with si_ and has no .cpt beside it uses
      // the shared si_profile.cpt. Any other .dat without a .cpt gets an empty profile text.
      if (!std::filesystem::exists(cpt) && entry.path().string().find("tests/run/inputs/si_") != std::string::npos) {
        cpt = SourcePath("tests/run/inputs/si_profile.cpt");
      }
      cases.push_back({ReadFile(entry.path()), std::filesystem::exists(cpt) ? ReadFile(cpt) : std::string()});
    }
  }
  return cases;
}

// These are the names, version and clock the test host uses, so the library's report can match the
// host's byte for byte. The fixed clock keeps the date line identical between the two runs.
RunOptions OptionsLikeTheTestHost() {
  RunOptions options;
  options.versionText = "1.0";
  options.inputFile = "/@WORKDIR@/input.dat";
  options.reportFile = "/@WORKDIR@/input.out";
  options.plotFile = "/@WORKDIR@/input.plt";
  options.cptFile = "/@WORKDIR@/profile.cpt";
  options.when = test::FixedClock();
  return options;
}

// Erases the first character of each "/@WORKDIR@/", so "/@WORKDIR@/input.dat" becomes
// "@WORKDIR@/input.dat". The search resumes at `at`, where the text now starts with "@", so the
// same occurrence is not matched again.
std::string WithoutLeadingSlash(std::string report) {
  const std::string from = "/@WORKDIR@/";
  for (size_t at = report.find(from); at != std::string::npos; at = report.find(from, at)) report.erase(at, 1);
  return report;
}

// Both texts are read from memory under the names input.dat and profile.cpt. An empty CPT text is
// passed as it is. ReadInputData can throw, which is why the caller skips cases the host refused
// while reading.
Results AnalyzeText(const Case& c) {
  return Analyze(ReadInputData(c.input, "input.dat"), ReadCptProfileData(c.cpt, "profile.cpt"),
                 OptionsLikeTheTestHost());
}

TEST(Library, AnAnalysisInMemoryWritesTheHostsReportAndPlotFile) {
  const std::vector<Case> cases = RepositoryInputs();
  // More than ten cases must be found, so a wrong source path that finds no files fails instead of
  // passing with nothing checked.
  ASSERT_GT(cases.size(), 10u);
  for (const Case& c : cases) {
    const test::RunResult host = test::RunInputText(c.input, c.cpt);
    if (host.status == 3) continue;  // refused while reading: ReadInputData throws
    const Results results = AnalyzeText(c);
    // The RunStatus value, cast to int, must equal the host's exit status.
    EXPECT_EQ(static_cast<int>(results.status), host.status) << c.input.substr(0, 60);
    EXPECT_EQ(WithoutLeadingSlash(ReportText(results)), host.report) << c.input.substr(0, 60);
    EXPECT_EQ(PlotText(results), host.plot) << c.input.substr(0, 60);
  }
}

TEST(Library, CallsInSeveralThreadsGiveTheResultsOfOneCallAlone) {
  const std::vector<Case> cases = RepositoryInputs();
  std::vector<std::string> alone;
  // Each case is analysed twice, alone and in one thread, to give the reference text for that
  // case.
  for (const Case& c : cases) alone.push_back(ReportText(AnalyzeText(c)) + PlotText(AnalyzeText(c)));
  // Each of the 4 threads has its own block of slots, t * n to t * n + n - 1, so no two threads
  // write the same element.
  std::vector<std::string> together(cases.size() * 4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (size_t k = 0; k < cases.size(); ++k) {
        const Results results = AnalyzeText(cases[k]);
        together[t * cases.size() + k] = ReportText(results) + PlotText(results);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // k % n maps each slot back to its case. For example, with 12 cases, slot 27 belongs to case 3.
  for (size_t k = 0; k < together.size(); ++k) EXPECT_EQ(together[k], alone[k % cases.size()]) << k;
}

TEST(Library, ARefusedInputComesBackAsItsStatusAndMessage) {
  AnalysisInput input = ReadInputData(ReadFile(SourcePath("examples/si_pipe.dat")), "si_pipe.dat");
  // The input read correctly, but this edit makes validation refuse it inside Analyze.
  input.outsideDiameter = 0;
  const Results results = Analyze(input, {}, OptionsLikeTheTestHost());
  EXPECT_EQ(results.status, RunStatus::kFatalInput);
  ASSERT_FALSE(results.messages.empty());
  EXPECT_EQ(results.messages.back().id, "OutsideDiameterNotPositive");
  EXPECT_EQ(results.messages.back().severity, Severity::kError);
  EXPECT_TRUE(results.methods.empty());
  EXPECT_TRUE(PlotText(results).empty());
  // The report names the input by the host-style path from the options, not by si_pipe.dat.
  EXPECT_NE(ReportText(results).find(" FATAL INPUT ERROR - /@WORKDIR@/input.dat, record 5: outsideDiameter 0"),
            std::string::npos);

  try {
    // Validating directly must throw the same message id, with the offending field attached.
    ValidateInput(input, "case.toml");
    ADD_FAILURE() << "refused input accepted";
  } catch (const InputError& error) {
    EXPECT_EQ(error.messageId(), "OutsideDiameterNotPositive");
    EXPECT_EQ(error.field(), "outsideDiameter");
  }
}

// On this CPT case all eight methods are computed in a fixed order, and each has one node per pile
// node.
TEST(Library, ResultsHoldEveryComputedMethodAtEveryNode) {
  const Case c{ReadFile(SourcePath("tests/golden/cpt/offshore_pipe_sand_clay.dat")),
               ReadFile(SourcePath("tests/golden/cpt/offshore_pipe_sand_clay.cpt"))};
  const Results results = AnalyzeText(c);
  ASSERT_EQ(results.status, RunStatus::kCompleted);
  EXPECT_EQ(results.units.length, "m");
  std::vector<std::string> keys;
  for (const MethodResult& m : results.methods) {
    keys.push_back(m.key);
    EXPECT_EQ(static_cast<int>(m.nodes.size()), results.pile.nodeCount) << m.key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"fhwa", "usace", "lambda", "api", "ngi", "icp", "fugro", "uwa"}));
  const MethodResult* api = results.FindMethod(4);
  ASSERT_NE(api, nullptr);
  const NodeResult& tip = api->nodes.back();
  // At the tip node, the total must be exactly side plus tip.
  EXPECT_DOUBLE_EQ(tip.total, tip.side + tip.tip);
  EXPECT_GT(tip.total, 0);
  EXPECT_TRUE(results.loadTransfer.computed);
  EXPECT_FALSE(results.loadTransfer.loadSettlement.empty());
  // There is one load distribution for each load-settlement row.
  EXPECT_EQ(results.loadTransfer.distributions.size(), results.loadTransfer.loadSettlement.size());
}

}  // namespace
}  // namespace tavro
