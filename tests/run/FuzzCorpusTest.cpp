// The inputs kept from fuzzing (the faults it found, and the seeds of the
// CPT fuzzer) run through whole analyses in every build, sanitizers
// included: each ends with a status of 0, 1 or 3, never a fault of the
// engine.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"

namespace tavro {
namespace {

using test::ReadFile;
using test::RunInputText;
using test::SourcePath;

bool IsAcceptedStatus(int status) { return status == 0 || status == 1 || status == 3; }

TEST(FuzzCorpus, KeptInputDataFilesEndWithAStatusOfTheirOwn) {
  int runs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/fuzz/corpus/input"))) {
    if (entry.path().extension() != ".dat") continue;
    const test::RunResult run = RunInputText(ReadFile(entry.path()));
    EXPECT_TRUE(IsAcceptedStatus(run.status)) << entry.path().filename() << ": status " << run.status << "\n"
                                              << run.console;
    ++runs;
  }
  EXPECT_GT(runs, 0);
}

TEST(FuzzCorpus, KeptCptProfilesEndWithAStatusOfTheirOwn) {
  const std::string input = ReadFile(SourcePath("tests/fuzz/cpt_seed_input.dat"));
  int runs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/fuzz/corpus/cpt"))) {
    const test::RunResult run = RunInputText(input, ReadFile(entry.path()));
    EXPECT_TRUE(IsAcceptedStatus(run.status)) << entry.path().filename() << ": status " << run.status << "\n"
                                              << run.console;
    ++runs;
  }
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace tavro
