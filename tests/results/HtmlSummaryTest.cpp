#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ResultsFixture.h"
#include "results/HtmlReport.h"
#include "results/HtmlSummary.h"

namespace tavro::test {
namespace {

// The fragment is the page's top: the same sections, byte for byte, inside
// its own wrapper, so a notebook or the studio shows what the page shows.
TEST(HtmlSummary, IsThePagesSummaryAndChartsWithoutTheInputTables) {
  for (const Results& r : {CompletedResults(), DesignResults(kSi), FailedResults()}) {
    std::string sections;
    results::AppendSummarySections(sections, r);
    const std::string fragment = results::HtmlSummary(r);
    EXPECT_EQ(fragment, "<div class=\"tavro-summary\">\n" + sections + "</div>\n");
    EXPECT_NE(results::HtmlReport(r).find(sections), std::string::npos);
    EXPECT_EQ(fragment.find("id=\"input\""), std::string::npos);
    EXPECT_EQ(fragment.find("<html"), std::string::npos);
  }
  const std::string design = results::HtmlSummary(DesignResults());
  EXPECT_LT(design.find("id=\"design\""), design.find("data-chart=\"capacity-totals\""));
  EXPECT_NE(results::HtmlSummary(FailedResults()).find("The analysis failed: the input cannot be used."),
            std::string::npos);
}

// Two results on one notebook page: every id and every reference to one
// takes the prefix, so no chart clips to another result's frame.
TEST(HtmlSummary, AnIdPrefixReachesEveryIdAndEveryReference) {
  const std::string fragment = results::HtmlSummary(DesignResults(), {.idPrefix = "run-7-"});
  const std::regex reference(R"rx((?: id="|url\(#|href="#)([^"\)]*))rx");
  int references = 0;
  for (auto it = std::sregex_iterator(fragment.begin(), fragment.end(), reference); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ((*it)[1].str().rfind("run-7-", 0), 0u) << (*it)[0].str();
    ++references;
  }
  EXPECT_GT(references, 20);
  EXPECT_NE(fragment.find("<clipPath id=\"run-7-clip-capacity-totals\">"), std::string::npos);
  EXPECT_NE(fragment.find("clip-path=\"url(#run-7-clip-capacity-totals)\""), std::string::npos);
  EXPECT_NE(fragment.find("data-chart=\"capacity-totals\""), std::string::npos);  // names for scripts stay
}

TEST(HtmlSummary, TheScopedStyleTouchesNothingOutsideTheScope) {
  const std::string css = results::ScopedStyle(".tavro-summary");
  EXPECT_EQ(css.find("@page"), std::string::npos);
  EXPECT_NE(css.find(".tavro-summary { --ink: #1a1a1a;"), std::string::npos);  // the page's :root
  EXPECT_NE(css.find(".tavro-summary { font-family:"), std::string::npos);     // and its body
  EXPECT_NE(css.find(".tavro-summary th, .tavro-summary td {"), std::string::npos);
  EXPECT_NE(css.find("@media print {\n  .tavro-summary { max-width: none;"), std::string::npos);
  // Every selector of every rule starts with the scope.
  const std::regex rule(R"rx((?:^|[};\n])\s*([^@{};\n][^{};]*)\{)rx");
  for (auto it = std::sregex_iterator(css.begin(), css.end(), rule); it != std::sregex_iterator(); ++it) {
    const std::string selectors = (*it)[1].str();
    size_t from = 0;
    while (from < selectors.size()) {
      const size_t comma = std::min(selectors.find(',', from), selectors.size());
      std::string one = selectors.substr(from, comma - from);
      one.erase(0, one.find_first_not_of(' '));
      EXPECT_EQ(one.rfind(".tavro-summary", 0), 0u) << one;
      from = comma + 1;
    }
  }
}

}  // namespace
}  // namespace tavro::test
