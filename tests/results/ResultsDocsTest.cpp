// docs/results.md names every field of the JSON document and every column
// of the CSV tables, so the documentation cannot fall behind the writers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "ResultsFixture.h"
#include "ToolTestSupport.h"
#include "results/CsvResults.h"
#include "results/JsonResults.h"

namespace tavro::test {
namespace {

// Gathers every object key at any depth, including keys inside array elements, into a set so each
// name is checked once. Scalars add nothing.
void CollectKeys(const nlohmann::ordered_json& value, std::set<std::string>& keys) {
  if (value.is_object()) {
    for (const auto& item : value.items()) {
      keys.insert(item.key());
      CollectKeys(item.value(), keys);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) CollectKeys(element, keys);
  }
}

TEST(ResultsDocs, EveryJsonFieldAndCsvColumnIsDescribed) {
  const std::string docs = ReadFile(SourcePath("docs/results.md"));
  std::set<std::string> keys;
  // Both fixtures are walked because only the design run carries the design-check fields.
  CollectKeys(results::ResultsJson(CompletedResults(kSi)), keys);
  CollectKeys(results::ResultsJson(DesignResults(kSi)), keys);
  for (const std::string& key : keys) {
    // Only the opening backtick is required, so the field counts as described wherever a code span
    // starts with its name.
    EXPECT_NE(docs.find("`" + key), std::string::npos) << "docs/results.md does not describe the field " << key;
  }
  for (const auto& table : results::ResultsCsv(DesignResults(kSi))) {
    EXPECT_NE(docs.find("`" + table.fileName + "`"), std::string::npos) << table.fileName;
    // When the table has no newline, find returns npos and substr takes the whole text as the
    // header.
    const std::string header = table.text.substr(0, table.text.find('\n'));
    size_t start = 0;
    // The <= bound also takes the column after the last comma. For "a,b", start 0 gives "a", start
    // 2 gives "b", and start 4 ends the loop.
    while (start <= header.size()) {
      const size_t end = std::min(header.find(',', start), header.size());
      const std::string column = header.substr(start, end - start);
      EXPECT_NE(docs.find("`" + column + "`"), std::string::npos) << table.fileName << ": column " << column;
      start = end + 1;
    }
  }
}

}  // namespace
}  // namespace tavro::test
