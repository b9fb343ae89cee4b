#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ResultsFixture.h"
#include "ToolTestSupport.h"
#include "results/OutputFiles.h"

#ifndef TAVRO_PYTHON
#define TAVRO_PYTHON "python3"
#endif

namespace tavro::test {
namespace {

namespace fs = std::filesystem;
using results::OutputRequest;
using results::WriteRunOutputs;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

TEST(OutputFiles, DefaultsGoBesideTheInput) {
  TempDir dir;
  const OutputRequest request;  // JSON and HTML
  const auto outcome = WriteRunOutputs(CompletedResults(), request, dir / "pile.dat");
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"pile.json", "pile.html"}));
  EXPECT_EQ(ReadFile(dir / "pile.json").rfind("{\n  \"schema\": \"tavro-results/1.1\"", 0), 0u);
}

TEST(OutputFiles, NamedFilesAndFoldersAreCreatedAndOthersLeftOut) {
  TempDir dir;
  OutputRequest request;
  request.html = false;
  request.jsonFile = dir / "out" / "results.json";
  request.csv = true;
  request.svg = true;
  request.svgDir = dir / "charts";
  const auto outcome = WriteRunOutputs(CompletedResults(), request, dir / "pile.dat");
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"out", "pile-csv", "charts"}));
  EXPECT_EQ(Names(dir / "pile-csv"), (std::set<std::string>{"capacity.csv", "load_settlement.csv", "tip_curve.csv",
                                                             "tz_curves.csv", "load_distribution.csv", "soil_rows.csv",
                                                             "messages.csv"}));
  EXPECT_EQ(Names(dir / "charts"),
            (std::set<std::string>{"soil-column.svg", "capacity-totals.svg", "capacity-fhwa.svg", "capacity-api.svg",
                                   "load-settlement.svg", "load-distribution.svg", "tz-curves.svg", "tip-curve.svg",
                                   "verification-curves.svg"}));
  EXPECT_EQ(outcome.written.size(), 1 + 7 + 9u);
}

TEST(OutputFiles, AFailedRunWritesTheShortDocumentsAndNoChart) {
  TempDir dir;
  OutputRequest request;
  request.csv = true;
  request.svg = true;
  const auto outcome = WriteRunOutputs(FailedResults(), request, dir / "broken.dat");
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"broken.json", "broken.html", "broken-csv"}));
  EXPECT_EQ(Names(dir / "broken-csv"), std::set<std::string>{"messages.csv"});
}

// A file that cannot be written is named, leaves nothing behind, and does
// not keep the others from being written; a file written before stays whole.
TEST(OutputFiles, AnUnwritableFileIsReportedAndLeavesNoPart) {
  TempDir dir;
  fs::create_directory(dir / "locked");
  WriteFile(dir / "locked" / "pile.json", "old");
  fs::create_directory(dir / "pile.html");  // a folder where the page should go
  chmod((dir / "locked").c_str(), 0500);
  OutputRequest request;
  request.jsonFile = dir / "locked" / "pile.json";
  const auto outcome = WriteRunOutputs(CompletedResults(), request, dir / "pile.dat");
  chmod((dir / "locked").c_str(), 0700);
  if (geteuid() == 0) {
    // root writes into a read-only folder: only the folder case applies.
    ASSERT_EQ(outcome.errors.size(), 1u);
  } else {
    ASSERT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(ReadFile(dir / "locked" / "pile.json"), "old");
    EXPECT_EQ(Names(dir / "locked"), std::set<std::string>{"pile.json"});
  }
  EXPECT_NE(outcome.errors.back().find("pile.html is a folder"), std::string::npos) << outcome.errors.back();
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"locked", "pile.html"}));
}

// Real readers on the written files: the JSON documents against the schema
// with the jsonschema package, the CSV tables through Python's csv module,
// their numbers equal to the documents'. Set TAVRO_RESULTS_SAMPLE_DIR to
// keep the files (to look at the pages in a browser).
TEST(OutputFiles, PythonReadersAcceptTheFilesOfEveryKindOfRun) {
  const std::string python = TAVRO_PYTHON;
  if (std::system(("'" + python + "' -c 'import jsonschema' >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "python3-jsonschema missing";
  }
  TempDir temp;
  const char* keep = std::getenv("TAVRO_RESULTS_SAMPLE_DIR");
  const fs::path dir = keep != nullptr ? fs::path(keep) : temp.path();
  OutputRequest request;
  request.csv = true;
  request.svg = true;
  std::string files;
  for (const auto& [name, results] : {std::pair{"english", CompletedResults(kEnglish)}, {"si", CompletedResults(kSi)},
                                      {"failed", FailedResults()}}) {
    ASSERT_TRUE(WriteRunOutputs(results, request, dir / (std::string(name) + ".dat")).ok());
    files += " '" + (dir / (std::string(name) + ".json")).string() + "'";
  }
  const std::string command = "'" + python + "' '" + SourcePath("tests/results/check_results.py").string() + "' '" +
                              SourcePath("docs/results.schema.json").string() + "'" + files;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace tavro::test
