// The summary of a batch: its CSV and JSON forms, the data of its charts,
// and its page.
#include <gtest/gtest.h>

#include <tuple>

#include "batch/Summary.h"
#include "batch/SweepChart.h"

namespace tavro::batch {
namespace {

// Completed rows get fhwa = d × p and api = d × p / 2 + 0.1, which makes every value predictable:
// d900_pen40 has fhwa 36000 and api 18000.1.
CaseRow Row(double diameter, double penetration, const std::string& status = status::kCompleted) {
  CaseRow row;
  row.name = "d" + std::to_string(static_cast<int>(diameter)) + "_pen" + std::to_string(static_cast<int>(penetration));
  row.status = status;
  row.units = "si";
  row.parameters = {{"pile.outside_diameter", std::to_string(static_cast<int>(diameter)), true, diameter},
                    {"pile.penetration", std::to_string(static_cast<int>(penetration)), true, penetration}};
  if (status == status::kCompleted) {
    row.capacities = {{1, "fhwa", diameter * penetration}, {4, "api", diameter * penetration / 2 + 0.1}};
    // Two load-movement points, which become the head_load_1 … head_movement_2 columns of the CSV.
    row.loadSettlement = {{100, 0.001}, {200.5, 0.0025}};
    row.files = {"case.toml", "case.out", "case.plt", "run.log"};
  } else {
    // The message holds a comma and double quotes, so both the CSV quoting and the HTML escaping
    // get exercised.
    row.message = "pile.inside_diameter: 2000 is not below 900, \"the\" outside diameter";
  }
  row.folder = "cases/" + row.name;
  return row;
}

Summary Sweep() {
  Summary summary;
  summary.manifest = "m.toml";
  summary.manifestId = "0123456789abcdef";
  // The title holds <, & and >, which the page must escape.
  summary.title = "Piles <A & B>";
  summary.parameterKeys = {"pile.outside_diameter", "pile.penetration"};
  for (double d : {900.0, 1200.0}) {
    // Penetrations go in as 40, 30, 35, out of order, so the chart has to sort its points; with
    // the refused d1500 row this makes 7 rows.
    for (double p : {40.0, 30.0, 35.0}) summary.rows.push_back(Row(d, p));
  }
  summary.rows.push_back(Row(1500, 30, status::kRefused));
  return summary;
}

TEST(Summary, JsonReadsBackToTheSameCsvAndJson) {
  Summary summary = Sweep();
  // 0.1 + 0.2 is 0.30000000000000004 in doubles, so the round trip only matches if all 17
  // significant digits are written.
  summary.rows[1].capacities[0].capacity = 0.1 + 0.2;  // a value that needs all its digits
  const std::string json = SummaryJsonText(summary);
  const Summary back = SummaryFromJsonText(json);
  EXPECT_EQ(SummaryJsonText(back), json);
  EXPECT_EQ(SummaryCsv(back), SummaryCsv(summary));
  const std::string csv = SummaryCsv(summary);
  // The columns are the fixed ones, then each parameter key, then one capacity per method key,
  // then a load and movement pair per curve point.
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "name,status,message,warnings,units,pile.outside_diameter,pile.penetration,capacity_fhwa,capacity_api,"
            "head_load_1,head_movement_1,head_load_2,head_movement_2");
  // Row 1 is d900_pen30, the second penetration of the first diameter, and its capacity keeps
  // every digit.
  EXPECT_NE(csv.find("\nd900_pen30,completed,,0,si,900,30,0.30000000000000004,"), std::string::npos) << csv;
  // The message is quoted because of its comma, with its inner quotes doubled, and the refused row
  // leaves all six capacity and curve columns empty.
  EXPECT_NE(csv.find("\nd1500_pen30,refused,\"pile.inside_diameter: 2000 is not below 900, \"\"the\"\" outside "
                     "diameter\",0,si,1500,30,,,,,,\n"),
            std::string::npos)
      << csv;
  // A schema the reader does not know and text that is not JSON both throw std::runtime_error.
  EXPECT_THROW(SummaryFromJsonText("{\"schema\": \"tavro-results/1\"}"), std::runtime_error);
  EXPECT_THROW(SummaryFromJsonText("not json"), std::runtime_error);
}

TEST(Summary, ChartsCapacityAgainstPenetrationOneLinePerDiameter) {
  const auto data = CapacitySweep(Sweep());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->xKey, "pile.penetration");
  ASSERT_EQ(data->panels.size(), 2u);
  // There is one panel per method, in the order of the capacities: fhwa, then api.
  EXPECT_EQ(data->panels[1].key, "api");
  const auto& lines = data->panels[0].lines;
  ASSERT_EQ(lines.size(), 2u);  // the refused case draws no line
  EXPECT_EQ(lines[0].label, "outside diameter 900 mm");
  // The points are sorted by penetration: 1200 × 30 = 36000, 1200 × 35 = 42000, 1200 × 40 = 48000.
  EXPECT_EQ(lines[1].points, (std::vector<std::pair<double, double>>{{30, 36000}, {35, 42000}, {40, 48000}}));

  // Without a penetration, the numeric parameter with the most values.
  Summary noPenetration = Sweep();
  // Penetration is swapped for a text parameter, marked non-numeric, so diameter is the only
  // numeric parameter left.
  for (CaseRow& row : noPenetration.rows) row.parameters[1] = {"cpt.file", "cpt/" + row.name + ".gef", false, 0};
  noPenetration.parameterKeys[1] = "cpt.file";
  EXPECT_EQ(CapacitySweep(noPenetration)->xKey, "pile.outside_diameter");
  // Nothing to chart: no number varies, or the units differ.
  Summary one = Sweep();
  // A single row leaves no number that varies.
  one.rows.resize(1);
  EXPECT_FALSE(CapacitySweep(one));
  Summary mixed = Sweep();
  // One row in english units among SI rows means no shared axis, so no chart.
  mixed.rows[2].units = "english";
  EXPECT_FALSE(CapacitySweep(mixed));
}

TEST(Summary, PageLinksEveryCaseAndEscapesText) {
  const std::string page = SummaryPage(Sweep());
  EXPECT_NE(page.find("<title>Piles &lt;A &amp; B&gt; - tavro batch</title>"), std::string::npos);
  // A completed case links to its report in its own folder.
  EXPECT_NE(page.find("<a href=\"cases/d900_pen35/case.out\">d900_pen35</a>"), std::string::npos);
  // A refused case has no report to link, and says why.
  EXPECT_NE(page.find("<td class=\"text\">d1500_pen30</td>"), std::string::npos);
  EXPECT_NE(page.find("900, &quot;the&quot; outside diameter"), std::string::npos);
  // The headers show the keys without their table, each with its unit for SI.
  EXPECT_NE(page.find("<th>outside diameter (mm)</th><th>penetration (m)</th>"), std::string::npos);
  // Six of the seven rows completed; the refused one is not counted.
  EXPECT_NE(page.find("6 completed"), std::string::npos);
}

// The sweep with a design check of 16000 kN in compression, governed by
// API RP 2A (d x p / 2 at the tip): carried by d900 from 40 m and by d1200
// from 30 m; read off the capacity curves at 35.9 and 26.7 m.
Summary DesignSweep() {
  Summary summary = Sweep();
  for (CaseRow& row : summary.rows) {
    if (row.status != status::kCompleted) continue;
    const double diameter = row.parameters[0].number;
    row.penetration = row.parameters[1].number;
    // api capacity is d × p / 2 + 0.1: d900_pen35 has 15750.1 and falls short of 16000; d900_pen40
    // has 18000.1; d1200_pen30 has 18000.1.
    const double tip = row.capacities[1].capacity;
    DesignRow design;
    design.loading = "compression";
    design.requiredCapacity = 16000;
    design.governing = "api";
    // Rows that fall short keep the default penetration, which the CSV shows as an empty cell.
    if (tip >= 16000) design.penetration = diameter == 900 ? 35.9 : 26.7;
    // d900_pen30 gives 16000 / 13500.1 = 1.1851764061006955, the value checked in the CSV test
    // below.
    design.utilisation = 16000 / tip;
    design.methods = {{4, "api", design.penetration, design.utilisation}};
    row.design = {design};
  }
  return summary;
}

TEST(Summary, TheLeastPenetrationThatCarriesTheLoadForEachDiameter) {
  const Summary summary = DesignSweep();
  const auto sweep = RequiredPenetrationSweep(summary);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->xKey, "pile.outside_diameter");
  ASSERT_EQ(sweep->groups.size(), 2u);
  const PenetrationGroup& d900 = sweep->groups[0];
  EXPECT_EQ(d900.label, "outside diameter 900 mm");
  EXPECT_EQ(d900.x, 900);
  // d900_pen40 is the only d900 row carrying the load, so it is both the least carrying and the
  // deepest.
  ASSERT_NE(d900.leastCarrying, nullptr);
  EXPECT_EQ(d900.leastCarrying->name, "d900_pen40");
  EXPECT_EQ(d900.deepest->name, "d900_pen40");
  EXPECT_EQ(d900.curveReading, 35.9);
  EXPECT_EQ(d900.governing, "api");
  EXPECT_EQ(sweep->groups[1].leastCarrying->name, "d1200_pen30");
  EXPECT_EQ(sweep->groups[1].curveReading, 26.7);
  // A summary without a design check has no required-penetration sweep.
  EXPECT_FALSE(RequiredPenetrationSweep(Sweep()));  // no design check

  // The capacity charts share one scale and show the required capacity.
  const auto data = CapacitySweep(summary);
  ASSERT_TRUE(data);
  // The shared scale's top is the largest capacity on either panel: fhwa 1200 × 40 = 48000.
  EXPECT_EQ(data->top, 48000);
  EXPECT_EQ(data->required, 16000);

  const std::string page = SummaryPage(summary);
  EXPECT_NE(page.find("data-chart=\"required-penetration\""), std::string::npos);
  EXPECT_NE(page.find("<td class=\"text\">outside diameter 900 mm</td><td>40.00</td><td class=\"text\"><a "
                      "href=\"cases/d900_pen40/case.html\">d900_pen40</a></td><td>35.90</td>"),
            std::string::npos)
      << page;
  // On both methods' charts, whose scales end at the same tick.
  size_t rules = 0;
  // Counts every occurrence of the required-capacity label, one per method chart.
  for (size_t at = page.find("required 16000.0 kN"); at != std::string::npos; at = page.find("required 16000.0 kN", at + 1)) {
    ++rules;
  }
  EXPECT_EQ(rules, 2u);
  // Rows short of the load show "not reached" in place of a penetration.
  EXPECT_NE(page.find("<td class=\"short\">not reached</td>"), std::string::npos);
}

TEST(Summary, TheDesignCheckReadsBackAndFillsItsColumns) {
  const Summary summary = DesignSweep();
  const std::string json = SummaryJsonText(summary);
  EXPECT_EQ(SummaryJsonText(SummaryFromJsonText(json)), json);
  const std::string csv = SummaryCsv(summary);
  const std::string header = csv.substr(0, csv.find('\n'));
  // Each loading gets the design columns plus one required-penetration column per method.
  EXPECT_EQ(header.substr(header.find(",compression_")),
            ",compression_required_capacity,compression_governing,compression_required_penetration,"
            "compression_utilisation,compression_required_penetration_api");
  // For d900_pen30 the penetration cell is empty because it falls short, and its utilisation is
  // 16000 / 13500.1.
  EXPECT_NE(csv.find(",16000,api,,1.1851764061006955,\n"), std::string::npos) << csv;  // d900_pen30 falls short
  // A summary of schema 1 (no design check, no penetration) still reads.
  std::string old = SummaryJsonText(Sweep());
  // 23 is the length of "tavro-batch-summary/1.1", so the whole schema string is replaced.
  old.replace(old.find("tavro-batch-summary/1.1"), 23, "tavro-batch-summary/1");
  EXPECT_EQ(SummaryFromJsonText(old).rows.size(), 7u);
}

// A finished run's row: the capacities of the methods it selects, and its
// design check.
TEST(Summary, ARowTakesTheSelectedMethodsAndTheDesignCheck) {
  Results results;
  results.pile.embeddedLength = 35;
  // Only api is selected, so the row keeps one capacity, not two.
  for (const auto& [method, key, selected] : {std::tuple{3, "lambda", false}, std::tuple{4, "api", true}}) {
    MethodResult m;
    m.method = method;
    m.key = key;
    m.selected = selected;
    m.nodes = {NodeResult{}, NodeResult{}};
    m.nodes.back().total = 8000;
    results.methods.push_back(m);
  }
  DesignDirection direction;
  // Loading type 1 reads back as "tension".
  direction.loadingType = 1;
  direction.requiredCapacity = 900;
  direction.separateAnalysis = true;
  direction.methods = {{4, "api", "API RP 2A", 1200, 0.75, 21.5, 0, std::nullopt}};
  direction.governingMethod = 4;
  direction.governingPenetration = 21.5;
  results.design = DesignResult{true, "", false, {direction}};
  const CaseRow row = RowFromResults(results);
  ASSERT_EQ(row.capacities.size(), 1u);
  EXPECT_EQ(row.capacities[0].key, "api");
  // The row's penetration comes from the pile's embedded length, 35.
  EXPECT_EQ(row.penetration, 35);
  ASSERT_EQ(row.design.size(), 1u);
  EXPECT_EQ(row.design[0].loading, "tension");
  EXPECT_TRUE(row.design[0].separateAnalysis);
  EXPECT_EQ(row.design[0].governing, "api");
  EXPECT_EQ(row.design[0].penetration, 21.5);
  EXPECT_EQ(row.design[0].utilisation, 0.75);
}

}  // namespace
}  // namespace tavro::batch
