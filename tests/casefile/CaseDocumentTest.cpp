// docs/case-file.md shows the table of keys as the reader declares them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "ToolTestSupport.h"
#include "casefile/CaseFile.h"
#include "casefile/CaseKeys.h"

namespace tavro {
namespace {

constexpr const char* kBegin = "<!-- keys: generated from src/casefile/CaseKeys.cpp; do not edit by hand -->\n";
constexpr const char* kEnd = "<!-- end of keys -->\n";

TEST(CaseDocument, TheKeyTableMatchesTheDeclaredKeys) {
  const std::filesystem::path path = test::SourcePath("docs/case-file.md");
  std::string doc = test::ReadFile(path);
  const size_t begin = doc.find(kBegin);
  const size_t end = doc.find(kEnd);
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const size_t from = begin + std::string(kBegin).size();
  const std::string table = casefile::CaseKeysDocument();
  const char* update = std::getenv("TAVRO_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    doc.replace(from, end - from, table);
    test::WriteFile(path, doc);
    return;
  }
  EXPECT_EQ(doc.substr(from, end - from), table) << "run with TAVRO_UPDATE_GOLDEN=1 to rewrite the table";
}

// Every key is complete: a meaning, a place in the data file, a model field,
// and either a default or that it must be given; no key is declared twice.
TEST(CaseDocument, EveryKeyIsCompletelyDeclared) {
  std::set<std::string> paths;
  for (const casefile::CaseKey& key : casefile::CaseKeys()) {
    SCOPED_TRACE(key.Path());
    EXPECT_TRUE(paths.insert(key.Path()).second) << "declared twice";
    EXPECT_FALSE(key.meaning.empty());
    EXPECT_FALSE(key.record.empty());
    EXPECT_FALSE(key.modelField.empty());
    const bool soilRequired = key.requiredFor != 0;
    EXPECT_TRUE(key.required || soilRequired || !key.defaultText.empty());
    EXPECT_EQ(key.unitEnglish.empty(), key.unitSi.empty()) << "a unit in one system and none in the other";
  }
}

}  // namespace
}  // namespace tavro
