#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ResultsFixture.h"
#include "results/HtmlReport.h"
#include "results/Markup.h"

namespace tavro::test {
namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HtmlReport, ACompletedRunShowsTheSummaryEveryChartAndTheMessages) {
  const std::string page = results::HtmlReport(CompletedResults());
  for (const char* chart : {"soil-column", "capacity-totals", "capacity-fhwa", "capacity-api", "load-settlement",
                            "load-distribution", "tz-curves", "tip-curve", "verification-curves"}) {
    EXPECT_EQ(Count(page, std::string("data-chart=\"") + chart + "\""), 1u) << chart;
  }
  EXPECT_NE(page.find("id=\"tip-capacity\""), std::string::npos);
  EXPECT_NE(page.find("id=\"head-movement\""), std::string::npos);
  EXPECT_NE(page.find("Total, LRFD factored"), std::string::npos);  // API RP 2A has factors below 1
  // The value at the tip in the capacity chart's legend: FHWA 0.61 x 55^1.7 + 140 kip.
  EXPECT_NE(page.find("FHWA: 694.6 kip at the tip"), std::string::npos);
  // The t-z curves' rise fills the chart; their flat tails run past its edge.
  EXPECT_NE(page.find("Past the right edge each curve holds"), std::string::npos);
  // The warning sits under its method's chart and in the messages table.
  EXPECT_NE(page.find("<ul class=\"notes\" data-method=\"4\">\n<li>WARNING - h/R SHOULD BE GREATER THAN 8. (at 30.00 ft)</li>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr class=\"warning\">"), std::string::npos);
  EXPECT_NE(page.find("1 warning: see"), std::string::npos);
  EXPECT_NE(page.find("2026-03-07 09:05:31"), std::string::npos);
}

// The design check leads the page: a line a designer reads at a glance for
// each loading direction, red where the governing method falls short; the
// required capacity on the capacity charts; the H-pile by its section and
// the water table in the soil column.
TEST(HtmlReport, TheDesignCheckLeadsThePage) {
  const std::string page = results::HtmlReport(DesignResults());
  ASSERT_NE(page.find("id=\"design\""), std::string::npos);
  EXPECT_LT(page.find("id=\"design\""), page.find("id=\"summary\""));
  EXPECT_NE(page.find("<div class=\"design-direction short\" data-loading=\"compression\">\n<p class=\"design-line\">"
                      "<strong>Compression 200.0 kip × FS 2.5 → 500.0 kip required</strong> (ultimate capacity): FHWA "
                      "47.59 ft, API RP 2A not reached; <strong>governing API RP 2A not reached</strong></p>"),
            std::string::npos);
  EXPECT_NE(page.find("<div class=\"design-direction\" data-loading=\"tension\">"), std::string::npos);
  EXPECT_NE(page.find("From a second analysis of the same input in tension"), std::string::npos);
  EXPECT_NE(page.find("reaches it at 22.25 ft but falls below it again further down"), std::string::npos);
  EXPECT_NE(page.find("67.0 kip short at the tip"), std::string::npos);
  // The required capacity on the charts, each method's penetration marked.
  const std::string totals = page.substr(page.find("data-chart=\"capacity-totals\""));
  EXPECT_NE(totals.find("required 500.0 kip"), std::string::npos);
  EXPECT_NE(totals.find("FHWA 47.59 ft"), std::string::npos);
  EXPECT_NE(page.find("required 500.0 kip: not reached"), std::string::npos);  // API RP 2A's own chart
  EXPECT_EQ(Count(page, "data-chart=\"design-tension\""), 1u);
  // The design check's warning is in its box, not the analysis's count.
  EXPECT_NE(page.find("1 warning: see"), std::string::npos);
  EXPECT_NE(page.find("water 25.00 ft"), std::string::npos);
  EXPECT_NE(page.find("<td>H-pile HP14X73</td>"), std::string::npos);
  EXPECT_NE(page.find("<th class=\"text\">Box area</th><td>198.6 in2</td>"), std::string::npos);
  EXPECT_NE(page.find("One area for an H-pile"), std::string::npos);
  EXPECT_EQ(page.find("Outside diameter"), std::string::npos);
}

// Many curves go ten to a chart; a warning raised at many depths is one
// line under its method's chart, and every one of them in the messages.
TEST(HtmlReport, LongListsStayReadable) {
  Results r = CompletedResults();
  auto& curves = r.loadTransfer.curves;
  curves.pop_back();  // the one outside the soil
  while (curves.size() < 23) {
    TzCurveResult c = curves.back();
    c.number += 1;
    c.depth += 1;
    curves.push_back(c);
  }
  for (const double depth : {32.0, 27.5, 40.0}) {
    r.messages.push_back({"h_over_r_small", Severity::kWarning, "WARNING - h/R SHOULD BE GREATER THAN 8.", 1, depth, 3});
  }
  const std::string page = results::HtmlReport(r);
  EXPECT_NE(page.find("data-chart=\"tz-curves\""), std::string::npos);
  EXPECT_NE(page.find("t-z curves at the listing depths, curves 11 to 20"), std::string::npos);
  EXPECT_NE(page.find("data-chart=\"tz-curves-3\""), std::string::npos);
  EXPECT_EQ(page.find("data-chart=\"tz-curves-4\""), std::string::npos);
  EXPECT_EQ(Count(page, "data-series=\"curve-"), 2 * (23 + 2u));  // a line and a legend entry each, verification curves too
  EXPECT_NE(page.find("<li>WARNING - h/R SHOULD BE GREATER THAN 8. (at 3 depths from 27.50 to 40.00 ft)</li>"),
            std::string::npos);
  EXPECT_EQ(Count(page, "<tr class=\"warning\">"), 4u);
}

TEST(HtmlReport, InputTextIsEscapedAndThePageNeedsNoOtherFile) {
  const std::string page = results::HtmlReport(CompletedResults(kSi));
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("<h1>PIPE &lt;b&gt;&amp;&quot;QUOTED&quot;&lt;/b&gt; PILE</h1>"), std::string::npos);
  for (const char* external : {"<script", "<link", "src=", "url(http", "@import", "href=\"http"}) {
    EXPECT_EQ(page.find(external), std::string::npos) << external;
  }
  // SI settlements are shown in millimetres.
  EXPECT_NE(page.find("Head movement (mm)"), std::string::npos);
  EXPECT_NE(page.find("@page { size: A4"), std::string::npos);
}

TEST(HtmlReport, AFailedRunSaysPlainlyThatItFailedAndWhy) {
  const std::string page = results::HtmlReport(FailedResults());
  EXPECT_NE(page.find("The analysis failed: the input cannot be used."), std::string::npos);
  EXPECT_NE(page.find("FATAL INPUT ERROR - broken.dat, record 5, outsideDiameter: &quot;2x4&quot; is not a number"),
            std::string::npos);
  EXPECT_NE(page.find("data-status=\"fatalInput\""), std::string::npos);
  EXPECT_EQ(page.find("data-chart="), std::string::npos);
  EXPECT_NE(page.find("/work/examples/broken.dat"), std::string::npos);
}

TEST(HtmlReport, DisplayedNumbersKeepTheirSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.000271, "0.000271"}, {9.99999e-5, "0.000100"}, {0.0999999, "0.100"}, {2.2, "2.20"},
                        {384.14, "384"},        {-12.345, "-12.3"},       {0, "0"},              {2.5e-7, "2.50e-07"},
                        {-0.0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(results::Significant(c.value, 3), c.text) << c.value;
  EXPECT_EQ(results::Fixed(-0.04, 1), "0.0");
  EXPECT_EQ(results::Fixed(std::nan(""), 1), "n/a");
  EXPECT_EQ(results::EscapeMarkup("a<b>&\"c\"'\x01"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;");
}

}  // namespace
}  // namespace tavro::test
