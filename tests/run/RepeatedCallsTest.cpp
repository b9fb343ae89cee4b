// One process, many analyses: the host calls the engine once per analysis,
// and every call must report exactly what a fresh process reports for the
// same files, whatever the calls before it computed.
#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"

namespace tavro {
namespace {

using test::ReadFile;
using test::RunInputText;
using test::RunResult;
using test::SourcePath;

struct Case {
  const char* input;
  const char* cpt;  // nullptr: no CPT profile
};

// English and SI, every method, compression and tension, a battered pile,
// with and without a CPT profile.
const Case kCases[] = {
    {"examples/english_pipe.dat", nullptr},
    {"tests/run/inputs/english_all_methods.dat", nullptr},
    {"tests/run/inputs/si_all_methods_uwa.dat", "tests/run/inputs/si_profile.cpt"},
    {"tests/run/inputs/english_tension_usace.dat", nullptr},
    {"examples/si_pipe.dat", nullptr},
    {"tests/run/inputs/si_battered_tension_lambda.dat", "tests/run/inputs/si_profile.cpt"},
    {"tests/run/inputs/si_all_methods_uwa.dat", nullptr},
};

TEST(RepeatedCalls, AThousandCallsInOneProcessReportAsFreshProcessesDo) {
  constexpr int kCaseCount = sizeof kCases / sizeof kCases[0];
  std::string inputs[kCaseCount], cpts[kCaseCount];
  RunResult fresh[kCaseCount];
  for (int c = 0; c < kCaseCount; ++c) {
    inputs[c] = ReadFile(SourcePath(kCases[c].input));
    cpts[c] = kCases[c].cpt ? ReadFile(SourcePath(kCases[c].cpt)) : std::string();
    fresh[c] = RunInputText(inputs[c], cpts[c]);
    ASSERT_EQ(fresh[c].status, 0) << kCases[c].input << "\n" << fresh[c].console;
  }
  auto state = std::make_unique<EngineState>();
  for (int call = 0; call < 1000; ++call) {
    const int c = call % kCaseCount;
    const RunResult again = RunInputText(inputs[c], cpts[c], state.get());
    ASSERT_EQ(again.status, 0) << "call " << call << ": " << kCases[c].input;
    ASSERT_EQ(again.report, fresh[c].report) << "call " << call << ": " << kCases[c].input;
    ASSERT_EQ(again.plot, fresh[c].plot) << "call " << call << ": " << kCases[c].input;
  }
}

}  // namespace
}  // namespace tavro
