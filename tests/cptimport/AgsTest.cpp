// The AGS4 reader: quoted rows, tests keyed by location and push, units
// from each file's UNIT row, and the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CptImportSupport.h"
#include "cptimport/Ags.h"

namespace tavro {
namespace {

using test::Fixture;
using test::RefusalOf;

TEST(AgsRows, QuotedFieldsHoldCommasDoubledQuotesAndLineEnds) {
  const std::string text =
      "\r\n"
      "\"GROUP\",\"PROJ\"\r\n"
      "\"DATA\",\"KUST (ZUID), \"\"LOT 2\"\"\",\"\",\"two\nlines\"\r\n"
      "\"DATA\", \"a\" ,b ,\r\n"
      "\"DATA\",\"last\"";
  // Each row keeps the line it starts on, which refusal messages and notes quote.
  const std::vector<AgsRow> rows = ReadAgsRows(text, "f.ags");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].line, 2);
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"DATA", "KUST (ZUID), \"LOT 2\"", "", "two\nlines"}));
  EXPECT_EQ(rows[2].line, 5);
  // Blanks around quoted and unquoted fields are dropped, and a trailing comma gives an empty last
  // field.
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"DATA", "a", "b", ""}));
  EXPECT_EQ(rows[3].fields, (std::vector<std::string>{"DATA", "last"}));
  EXPECT_EQ(RefusalOf([] { ReadAgsRows("\"GROUP\",\"SCPT\"\n\"DATA\",\"open\n", "f.ags"); }),
            "f.ags, line 2: a quoted field is not closed before the end of the file");
}

// Tests come out in the order of the file, one per pair of location and push number, including a
// test named only in SCPG.
TEST(Ags, TestsKeyedByLocationAndPushInFileOrder) {
  const CptFile file = ReadAgs(Fixture("two_locations.ags"), "two_locations.ags");
  EXPECT_EQ(file.format, "AGS4");
  ASSERT_EQ(file.tests.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"BH1", "1"}, {"BH1", "2"}, {"BH2", "1"}, {"BH3", "1"}};
  const std::vector<size_t> counts = {3, 2, 2, 0};  // BH3 is named in SCPG with no readings
  for (size_t k = 0; k < keys.size(); ++k) {
    EXPECT_EQ(file.tests[k].location, keys[k].first);
    EXPECT_EQ(file.tests[k].test, keys[k].second);
    EXPECT_EQ(file.tests[k].readings.size(), counts[k]) << keys[k].first;
  }
  // MN/m2 is MPa; the blank cone resistance of line 30 is dropped.
  const CptTest& bh1 = file.tests[0];
  // The file states cone resistance in MN/m2: 2.60 MN/m2 is read as 2600, so readings hold kPa.
  EXPECT_DOUBLE_EQ(bh1.readings[2].depth, 0.40);
  EXPECT_DOUBLE_EQ(bh1.readings[2].qc, 2600);
  EXPECT_EQ(bh1.readings[2].line, 31);
  EXPECT_EQ(bh1.notes.back(), "1 row with a blank depth or cone resistance dropped (line 30)");
}

TEST(Ags, UnitsComeFromEachFilesUnitRow) {
  // The same readings in MN/m2 and in kN/m2 give the same cone resistances.
  const CptTest inMegapascals = ReadAgs(Fixture("two_locations.ags"), "a.ags").tests[0];
  // This fixture holds the same soundings in kN/m2, so equal values show that each file's own UNIT
  // row drives the conversion.
  const CptTest inKilopascals = ReadAgs(Fixture("one_test_kpa.ags"), "b.ags").tests[0];
  // Equal sizes are asserted first so the loop can index both tests.
  ASSERT_EQ(inKilopascals.readings.size(), inMegapascals.readings.size());
  for (size_t k = 0; k < inKilopascals.readings.size(); ++k) {
    EXPECT_DOUBLE_EQ(inKilopascals.readings[k].qc, inMegapascals.readings[k].qc);
    EXPECT_DOUBLE_EQ(inKilopascals.readings[k].depth, inMegapascals.readings[k].depth);
  }
}

TEST(Ags, RefusesAgs3AndWhatItCannotConvert) {
  EXPECT_EQ(RefusalOf([] { ReadAgs(Fixture("ags3.ags"), "old.ags"); }),
            "old.ags, line 1: an AGS 3 file (\"**GROUP\" rows): the importer reads AGS4 (\"GROUP\" rows); save it as "
            "AGS4");

  const std::string head = "\"GROUP\",\"SCPT\"\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\"\n";
  struct Refused {
    std::string text;
    const char* message;
  };
  // Each message is matched as a substring, so a shorter expected text such as "is not a stress"
  // also covers the full wording. A DATA row before any UNIT row is refused rather than read with
  // guessed units.
  const std::vector<Refused> cases = {
      {head + "\"UNIT\",\"\",\"\",\"m\",\"\"\n\"DATA\",\"A\",\"1\",\"1.0\",\"2.0\"\n",
       "f.ags, line 3: the unit \"\" of SCPT_RES is not a stress the importer converts"},
      {head + "\"UNIT\",\"\",\"\",\"m\",\"tsf\"\n\"DATA\",\"A\",\"1\",\"1.0\",\"2.0\"\n",
       "f.ags, line 3: the unit \"tsf\" of SCPT_RES is not a stress"},
      {head + "\"DATA\",\"A\",\"1\",\"1.0\",\"2.0\"\n",
       "f.ags, line 3: the SCPT group has no UNIT row before its data"},
      {head + "\"UNIT\",\"\",\"\",\"m\",\"MPa\"\n\"DATA\",\"A\",\"1\",\"1.0\"\n",
       "f.ags, line 4: the DATA row holds 3 fields where the HEADING row of SCPT has 4"},
      {head + "\"UNIT\",\"\",\"\",\"m\",\"MPa\"\n\"DATA\",\"A\",\"1\",\"-1.0\",\"2.0\"\n",
       "f.ags, line 4: SCPT_DPTH -1.0 is negative"},
      {head + "\"UNIT\",\"\",\"\",\"m\",\"MPa\"\n\"DATA\",\"A\",\"1\",\"1.0\",\"n/a\"\n",
       "f.ags, line 4: SCPT_RES holds \"n/a\", which is not a number"},
      {"\"GROUP\",\"SCPT\"\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\"\n\"UNIT\",\"\",\"\",\"m\"\n"
       "\"DATA\",\"A\",\"1\",\"1.0\"\n",
       "f.ags, line 2: the SCPT group has no SCPT_RES heading (cone resistance)"},
      {"\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\"\n\"DATA\",\"A\"\n",
       "f.ags: no SCPT group: the file holds no cone penetration readings"},
  };
  for (const Refused& c : cases) {
    const std::string message = RefusalOf([&] { ReadAgs(c.text, "f.ags"); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.message << "\n got: " << message;
  }
}

}  // namespace
}  // namespace tavro
