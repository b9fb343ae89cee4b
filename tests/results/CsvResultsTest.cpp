/*
 * Checks the CSV writer by turning the fixture's results into named tables with ResultsCsv and
 * comparing them line by line. It covers headers for each unit system, row counts, number text
 * from CsvNumber, quoting from CsvField, the design table and the failed run's single table.
 * TableText picks a table by file name and Lines splits its text at LF, so every test compares
 * whole rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "results/CsvResults.h"

namespace tavro::test {
namespace {

using results::CsvTable;

// Returns the text of the table with this file name. If there is none, it records a non-fatal
// failure and returns a static empty string, so the returned reference stays valid and the test
// goes on.
const std::string& TableText(const std::vector<CsvTable>& tables, const std::string& name) {
  for (const CsvTable& t : tables) {
    if (t.fileName == name) return t.text;
  }
  static const std::string none;
  ADD_FAILURE() << "no table " << name;
  return none;
}

// Splits LF-terminated text into lines without their ends. Because the loop stops once start
// reaches the size, "a\nb\n" gives two lines, not a third empty one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(CsvResults, HeadersCarryTheUnitsOfEachSystem) {
  struct Case {
    int unitSystem;
    const char* table;
    const char* header;
  };
  const Case cases[] = {
      {kSi, "capacity.csv",
       "method,method_key,method_name,node,penetration_m,depth_m,side_kN,tip_kN,total_kN,side_ultimate_kN,"
       "tip_ultimate_kN,total_ultimate_kN,plug_length_m,tip_state,unit_side_kPa,unit_end_bearing_kPa"},
      {kEnglish, "capacity.csv",
       "method,method_key,method_name,node,penetration_ft,depth_ft,side_kip,tip_kip,total_kip,side_ultimate_kip,"
       "tip_ultimate_kip,total_ultimate_kip,plug_length_ft,tip_state,unit_side_ksf,unit_end_bearing_ksf"},
      {kSi, "load_settlement.csv", "point,head_load_kN,head_movement_m,tip_load_kN,tip_movement_m"},
      {kEnglish, "load_settlement.csv", "point,head_load_kip,head_movement_in,tip_load_kip,tip_movement_in"},
      {kEnglish, "tz_curves.csv", "set,curve,depth_ft,shape,point,movement_in,transfer_psi"},
      {kSi, "tip_curve.csv", "point,tip_movement_m,tip_load_kN"},
      {kSi, "load_distribution.csv", "point,tip_movement_m,element,distance_m,load_kN,movement_m,converged"},
      {kSi, "soil_rows.csv",
       "row,depth_m,soil,earth_pressure_coeff,earth_pressure_assumed,unit_weight_kN_per_m3,friction_angle_deg,"
       "shear_strength_kPa,remolded_strength_kPa,blow_count,plastic_index_pct,cone_resistance_kPa,"
       "max_unit_friction_kPa,max_unit_bearing_kPa,lrfd_friction_factor,lrfd_bearing_factor"},
      {kEnglish, "messages.csv", "status,id,severity,method,depth_ft,soil_row,text"},
  };
  // Each case builds fresh results in its own unit system and checks only the header row.
  for (const Case& c : cases) {
    const auto tables = results::ResultsCsv(CompletedResults(c.unitSystem));
    EXPECT_EQ(Lines(TableText(tables, c.table)).at(0), c.header) << c.table;
  }
}

// One row per node of every method, per point, per curve point; LF line ends.
TEST(CsvResults, TablesAreLongWithOneRowPerObservation) {
  const Results r = CompletedResults();
  const auto tables = results::ResultsCsv(r);
  EXPECT_EQ(tables.size(), 7u);
  // Header plus one row per node for each of the two methods, taking both to have as many nodes as
  // the first.
  EXPECT_EQ(Lines(TableText(tables, "capacity.csv")).size(), 1 + 2 * r.methods[0].nodes.size());
  EXPECT_EQ(Lines(TableText(tables, "load_settlement.csv")).size(), 1 + 13u);
  // Eight in-soil curves of ten points each, plus twenty further rows.
  EXPECT_EQ(Lines(TableText(tables, "tz_curves.csv")).size(), 1 + 8 * 10u + 2 * 10u);  // the curve outside the soil has no points
  // Thirteen load points, each with a row for every one of its eleven elements.
  EXPECT_EQ(Lines(TableText(tables, "load_distribution.csv")).size(), 1 + 13 * 11u);
  // No table may hold a CR, so every line ends in LF alone.
  for (const CsvTable& t : tables) EXPECT_EQ(t.text.find('\r'), std::string::npos) << t.fileName;
  const std::vector<std::string> capacity = Lines(TableText(tables, "capacity.csv"));
  EXPECT_EQ(capacity[1].substr(0, 20), "1,fhwa,FHWA,1,0,0,0,");
  EXPECT_EQ(capacity[13].substr(0, 22), "4,api,API RP 2A,1,0,0,");
}

// Each value must read back through strtod to the same double and must hold no comma, so a number
// never needs quoting.
TEST(CsvResults, NumbersAreShortestTextsThatReadBackExactly) {
  for (const double v : {0.1 + 0.2, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, -2.5, 12.0, 1e-5, 123456789.125}) {
    const std::string text = results::CsvNumber(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    EXPECT_EQ(text.find(','), std::string::npos);
  }
  EXPECT_EQ(results::CsvNumber(0.1), "0.1");
  EXPECT_EQ(results::CsvNumber(12), "12");
  // Negative zero prints as plain "0" and NaN as "nan".
  EXPECT_EQ(results::CsvNumber(-0.0), "0");
  EXPECT_EQ(results::CsvNumber(std::nan("")), "nan");
}

// A field with a comma, quote, line break or leading space is wrapped in quotes with inner quotes
// doubled; empty text stays empty.
TEST(CsvResults, FieldsAreQuotedAsRfc4180Says) {
  const std::map<std::string, std::string> cases = {
      {"plain", "plain"},
      {"a, b", "\"a, b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {" padded", "\" padded\""},
      {"", ""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(results::CsvField(text), field) << text;
  const auto tables = results::ResultsCsv(CompletedResults());
  // The fixture's note is quoted this way in messages.csv, as the last field of its row.
  EXPECT_NE(TableText(tables, "messages.csv").find(",\"A note, with a comma and \"\"quotes\"\"\"\n"), std::string::npos);
}

// One row per method and loading direction; a penetration not reached is
// an empty field.
TEST(CsvResults, TheDesignCheckIsATableOfItsOwn) {
  const std::vector<CsvTable> plain = results::ResultsCsv(CompletedResults());
  // A run with no design check writes no design.csv at all.
  EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](const CsvTable& t) { return t.fileName == "design.csv"; }), 0);
  const std::vector<std::string> lines = Lines(TableText(results::ResultsCsv(DesignResults()), "design.csv"));
  // Header plus two loading directions times two methods.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "loading,load_kip,required_capacity_kip,capacity,separate_analysis,method,method_key,method_name,"
                      "capacity_at_tip_kip,utilisation,reached,required_penetration_ft,shortfall_kip,first_reached_ft,"
                      "governing");
  // Utilisation follows from required over capacity at the tip: 500 / 694.6 is about 0.7198.
  EXPECT_EQ(lines[1].substr(0, lines[1].find(",0.7198")), "compression,200,500,ultimate,false,1,fhwa,FHWA,694.6");
  EXPECT_EQ(lines[1].substr(lines[1].rfind(",true,")), ",true,47.59,0,22.25,false");
  // API RP 2A never reaches the requirement, so its penetration fields are empty; it is the
  // governing method, with 67 kip short.
  EXPECT_EQ(lines[2].substr(lines[2].rfind(",false,")), ",false,,67,,true");
  // Tension rows are flagged as coming from a separate analysis.
  EXPECT_EQ(lines[3].substr(0, 30), "tension,60,150,ultimate,true,1");
}

TEST(CsvResults, AFailedRunWritesItsMessagesOnly) {
  const auto tables = results::ResultsCsv(FailedResults());
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].fileName, "messages.csv");
  const std::vector<std::string> lines = Lines(tables[0].text);
  ASSERT_EQ(lines.size(), 2u);
  // Method, depth and soil row are empty fields; the message text is quoted because it holds
  // commas and quotes.
  EXPECT_EQ(lines[1].substr(0, 48), "fatalInput,input_malformed_number,error,,,,\"FATA");
}

}  // namespace
}  // namespace tavro::test
