// The GEF-CPT-Report reader: columns by quantity number, voids, separators,
// signs, pre-excavation, and the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CptImportSupport.h"
#include "cptimport/Gef.h"

namespace tavro {
namespace {

using test::Fixture;
using test::RefusalOf;

struct Expected {
  double depth;
  double qc;
  int line;
};

void ExpectReadings(const CptTest& test, const std::vector<Expected>& expected) {
  ASSERT_EQ(test.readings.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_DOUBLE_EQ(test.readings[k].depth, expected[k].depth) << "reading " << k;
    EXPECT_DOUBLE_EQ(test.readings[k].qc, expected[k].qc) << "reading " << k;
    EXPECT_EQ(test.readings[k].line, expected[k].line) << "reading " << k;
  }
}

bool HasNote(const CptTest& test, const std::string& text) {
  for (const std::string& note : test.notes) {
    if (note.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(Gef, ColumnsByQuantityNumberWithSeparatorsAndNumericVoids) {
  // Column 1 is quantity 11 (corrected depth) though named as a length,
  // column 4 quantity 1; ';' and '!' separate, one row lacks its '!' and
  // one ends in ';'; the qc void of line 19 is -9.9990e+003 against the
  // header's -9999.000000; the void in the friction column of line 20 does
  // not drop the row. CR LF, no line end after the last row.
  const CptFile file = ReadGef(Fixture("separators_voids.gef"), "separators_voids.gef");
  ASSERT_EQ(file.tests.size(), 1u);
  const CptTest& test = file.tests.front();
  EXPECT_EQ(test.location, "CPT-07");
  ExpectReadings(test, {{0.0, 1250, 18}, {0.04, 2000, 20}, {0.06, 2500, 21}, {0.08, 3125, 22}});
  EXPECT_TRUE(HasNote(test, "depth from the corrected depth (column 1)"));
  EXPECT_TRUE(HasNote(test, "1 row with a void depth or cone resistance dropped (line 19)"));
}

TEST(Gef, BlankSeparatedNegativeLengthsInKilopascals) {
  // No separators declared: blanks and a tab; the penetration length
  // stored negative; qc in kPa with a void of 999999; exponents with E
  // and D; an ISO-8859-1 test name; LF.
  const CptTest test = ReadGef(Fixture("blanks_negative.gef"), "blanks_negative.gef").tests.front();
  EXPECT_EQ(test.location, "M\xF6nster 3");
  ExpectReadings(test, {{0.5, 800, 9}, {1.0, 1250, 10}, {2.0, 2000, 12}});
  EXPECT_TRUE(HasNote(test, "depth from the penetration length (column 1)"));
  EXPECT_TRUE(HasNote(test, "inclination is not applied"));
  EXPECT_TRUE(HasNote(test, "3 depths stored negative, taken as absolute values (lines 9-10 and 12)"));
}

TEST(Gef, ReadingsAbovePreExcavatedDepthAreDropped) {
  // 1.50 m pre-excavated: the void at 0.50 m, and the real numbers at 1.00
  // and 1.48 m, go; the reading at 1.50 m stays.
  const CptTest test = ReadGef(Fixture("preexcavated.gef"), "preexcavated.gef").tests.front();
  ExpectReadings(test, {{1.5, 5000, 12}, {2.0, 6000, 13}, {2.0, 8000, 14}, {2.5, 7000, 15}});
  EXPECT_TRUE(HasNote(test, "pre-excavated to 1.50 m (line 7): 2 readings above it dropped (lines 10-11)"));
}

TEST(Gef, HeaderKeywordsTakeBlanksCaseAndEscapesAndColumnsTakeDecimalCommas) {
  const std::string text =
      "# gefid = 1, 1, 0\n"
      "#ReportCode = GEF-CPT-Report, 1, 1, 2\n"
      "#TESTID= A\\,B\n"
      "#COLUMNINFO = 1, m, diepte, 1\n"
      "#COLUMNINFO= 2, MN/m\xB2, qc, 2\n"
      "#COLUMNSEPARATOR= ;\n"
      "#EOH=\n"
      "1,5;12,25;\n";
  const CptTest test = ReadGef(text, "escapes.gef").tests.front();
  EXPECT_EQ(test.location, "A,B");
  ExpectReadings(test, {{1.5, 12250, 8}});
}

struct RefusedGef {
  const char* what;
  std::string header;  // between the report code and #EOH=
  std::string data;
  const char* message;
};

TEST(Gef, RefusesWhatItCannotReadWithFileLineAndProblem) {
  const std::string code = "#REPORTCODE= GEF-CPT-Report, 1, 1, 2\n";
  const std::string columns = "#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n";
  const std::vector<RefusedGef> cases = {
      {"a borehole report", "#REPORTCODE= GEF-BORE-Report, 1, 0, 0\n" + columns, "1 2\n",
       "f.gef: the report code \"GEF-BORE-Report\" is not GEF-CPT-Report"},
      {"no report code", columns, "1 2\n", "f.gef: the header has no #REPORTCODE= naming a GEF-CPT-Report"},
      {"no cone resistance column", code + "#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, fs, 3\n", "1 2\n",
       "f.gef: no column of cone resistance (#COLUMNINFO= with quantity number 2)"},
      {"no depth column", code + "#COLUMNINFO= 1, s, t, 12\n#COLUMNINFO= 2, MPa, qc, 2\n", "1 2\n",
       "f.gef: no column of depth"},
      {"a force for qc", code + "#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, kN, qc, 2\n", "1 2\n",
       "f.gef, line 4: the cone resistance's unit \"kN\" is not a stress the importer converts"},
      {"no unit for qc", code + "#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, , qc, 2\n", "1 2\n",
       "f.gef, line 4: the cone resistance's unit \"\" is not a stress"},
      {"two qc columns", code + columns + "#COLUMNINFO= 3, MPa, qc, 2\n", "1 2 3\n",
       "f.gef, line 5: columns 2 and 3 both hold quantity number 2"},
      {"a word for a number", code + columns, "1.0 2.0\n1.1 abc\n",
       "f.gef, line 7: column 2 holds \"abc\", which is not a number"},
      {"a short row", code + columns, "1.0 2.0\n1.1\n",
       "f.gef, line 7: the row holds 1 value; the cone resistance is column 2"},
  };
  for (const RefusedGef& c : cases) {
    const std::string text = "#GEFID= 1, 1, 0\n" + c.header + "#EOH=\n" + c.data;
    const std::string message = RefusalOf([&] { ReadGef(text, "f.gef"); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
  }
  EXPECT_EQ(RefusalOf([] { ReadGef("#GEFID= 1, 1, 0\n#REPORTCODE= GEF-CPT-Report\n1 2\n", "f.gef"); }),
            "f.gef, line 3: the header ends before #EOH= (a header line starts with #KEYWORD=)");
  EXPECT_EQ(RefusalOf([] { ReadGef("#GEFID= 1, 1, 0\n#REPORTCODE= GEF-CPT-Report\n", "f.gef"); }),
            "f.gef: no #EOH= ends the header");
}

}  // namespace
}  // namespace tavro
