// The summary of a batch: its CSV and JSON forms, the data of its charts,
// and its page.
#include <gtest/gtest.h>

#include "batch/Summary.h"
#include "batch/SweepChart.h"

namespace tavro::batch {
namespace {

CaseRow Row(double diameter, double penetration, const std::string& status = status::kCompleted) {
  CaseRow row;
  row.name = "d" + std::to_string(static_cast<int>(diameter)) + "_pen" + std::to_string(static_cast<int>(penetration));
  row.status = status;
  row.units = "si";
  row.parameters = {{"pile.outside_diameter", std::to_string(static_cast<int>(diameter)), true, diameter},
                    {"pile.penetration", std::to_string(static_cast<int>(penetration)), true, penetration}};
  if (status == status::kCompleted) {
    row.capacities = {{1, "fhwa", diameter * penetration}, {4, "api", diameter * penetration / 2 + 0.1}};
    row.loadSettlement = {{100, 0.001}, {200.5, 0.0025}};
    row.files = {"case.toml", "case.out", "case.plt", "run.log"};
  } else {
    row.message = "pile.inside_diameter: 2000 is not below 900, \"the\" outside diameter";
  }
  row.folder = "cases/" + row.name;
  return row;
}

Summary Sweep() {
  Summary summary;
  summary.manifest = "m.toml";
  summary.manifestId = "0123456789abcdef";
  summary.title = "Piles <A & B>";
  summary.parameterKeys = {"pile.outside_diameter", "pile.penetration"};
  for (double d : {900.0, 1200.0}) {
    for (double p : {40.0, 30.0, 35.0}) summary.rows.push_back(Row(d, p));
  }
  summary.rows.push_back(Row(1500, 30, status::kRefused));
  return summary;
}

TEST(Summary, JsonReadsBackToTheSameCsvAndJson) {
  Summary summary = Sweep();
  summary.rows[1].capacities[0].capacity = 0.1 + 0.2;  // a value that needs all its digits
  const std::string json = SummaryJsonText(summary);
  const Summary back = SummaryFromJsonText(json);
  EXPECT_EQ(SummaryJsonText(back), json);
  EXPECT_EQ(SummaryCsv(back), SummaryCsv(summary));
  const std::string csv = SummaryCsv(summary);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "name,status,message,warnings,units,pile.outside_diameter,pile.penetration,capacity_fhwa,capacity_api,"
            "head_load_1,head_movement_1,head_load_2,head_movement_2");
  EXPECT_NE(csv.find("\nd900_pen30,completed,,0,si,900,30,0.30000000000000004,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nd1500_pen30,refused,\"pile.inside_diameter: 2000 is not below 900, \"\"the\"\" outside "
                     "diameter\",0,si,1500,30,,,,,,\n"),
            std::string::npos)
      << csv;
  EXPECT_THROW(SummaryFromJsonText("{\"schema\": \"tavro-results/1\"}"), std::runtime_error);
  EXPECT_THROW(SummaryFromJsonText("not json"), std::runtime_error);
}

TEST(Summary, ChartsCapacityAgainstPenetrationOneLinePerDiameter) {
  const auto data = CapacitySweep(Sweep());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->xKey, "pile.penetration");
  ASSERT_EQ(data->panels.size(), 2u);
  EXPECT_EQ(data->panels[1].key, "api");
  const auto& lines = data->panels[0].lines;
  ASSERT_EQ(lines.size(), 2u);  // the refused case draws no line
  EXPECT_EQ(lines[0].label, "outside diameter 900 mm");
  EXPECT_EQ(lines[1].points, (std::vector<std::pair<double, double>>{{30, 36000}, {35, 42000}, {40, 48000}}));

  // Without a penetration, the numeric parameter with the most values.
  Summary noPenetration = Sweep();
  for (CaseRow& row : noPenetration.rows) row.parameters[1] = {"cpt.file", "cpt/" + row.name + ".gef", false, 0};
  noPenetration.parameterKeys[1] = "cpt.file";
  EXPECT_EQ(CapacitySweep(noPenetration)->xKey, "pile.outside_diameter");
  // Nothing to chart: no number varies, or the units differ.
  Summary one = Sweep();
  one.rows.resize(1);
  EXPECT_FALSE(CapacitySweep(one));
  Summary mixed = Sweep();
  mixed.rows[2].units = "english";
  EXPECT_FALSE(CapacitySweep(mixed));
}

TEST(Summary, PageLinksEveryCaseAndEscapesText) {
  const std::string page = SummaryPage(Sweep());
  EXPECT_NE(page.find("<title>Piles &lt;A &amp; B&gt; - tavro batch</title>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"cases/d900_pen35/case.out\">d900_pen35</a>"), std::string::npos);
  // A refused case has no report to link, and says why.
  EXPECT_NE(page.find("<td class=\"text\">d1500_pen30</td>"), std::string::npos);
  EXPECT_NE(page.find("900, &quot;the&quot; outside diameter"), std::string::npos);
  EXPECT_NE(page.find("<th>outside diameter (mm)</th><th>penetration (m)</th>"), std::string::npos);
  EXPECT_NE(page.find("6 completed"), std::string::npos);
}

}  // namespace
}  // namespace tavro::batch
