// Standard H-pile sections: the values a section fills against its table
// row, in both unit systems and across them; a value given beside it; the
// choices a case must make; the case file written back.
#include <gtest/gtest.h>

#include <string>

#include "ToolTestSupport.h"
#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

constexpr const char* kCase = R"([analysis]
title = "H-PILE"
units = "{units}"
analysis_depth = 25

[pile]
type = "h_pile"
{pile}
elastic_modulus = 2.9e7
total_length = 18
length_increment = 1

[methods]
capacity = ["fhwa"]
load_transfer = "fhwa"
lrfd_friction_factor = 1
lrfd_bearing_factor = 1

[[layer]]
top = 0
bottom = 25
soil = "sand"
unit_weight = 18
friction_angle = 32
spt_blow_count = 20
)";

std::string Case(const std::string& units, const std::string& pile) {
  std::string text = kCase;
  // The counts 7 and 6 are the lengths of "{units}" and "{pile}". Each placeholder is replaced
  // once, at its first occurrence.
  text.replace(text.find("{units}"), 7, units);
  text.replace(text.find("{pile}"), 6, pile);
  return text;
}

// Problems and notes report their place as case.toml:line:column.
casefile::Case Read(const std::string& text) { return casefile::ReadCase(text, "case.toml", {}); }

// The table rows: HP14X73 A 21.4 in2, d 13.6 in, bf 14.6 in; HP360X108
// A 13800 mm2, d 345 mm, bf 371 mm.
TEST(Section, FillsThePerimeterAndAreasFromItsTableRow) {
  // Perimeter is 2(d + bf) and a box tip area is d times bf. For HP14X73 that gives 56.4 in and
  // 198.56 in2. The SI row mixes units: a perimeter of 1432 mm but areas in m2, such as 0.345 ×
  // 0.371 = 0.127995.
  const struct {
    const char* units;
    const char* pile;
    const char* name;
    double perimeter;  // in | mm
    double tipArea;    // in2 | m2
    double steelArea;
  } cases[] = {
      {"english", "section = \"HP14X73\"\nsection_tip_area = \"box\"", "HP14X73", 2 * (13.6 + 14.6), 13.6 * 14.6, 21.4},
      {"english", "section = \"hp14x73\"\nsection_tip_area = \"steel\"", "HP14X73", 2 * (13.6 + 14.6), 21.4, 21.4},
      {"si", "section = \"HP360X108\"\nsection_tip_area = \"box\"", "HP360X108", 2 * (345 + 371), 0.345 * 0.371, 0.0138},
      // A US name in an SI case, at 25.4 mm to the inch.
      {"si", "section = \"HP14X73\"\nsection_tip_area = \"steel\"", "HP14X73", 2 * (13.6 + 14.6) * 25.4,
       21.4 * 0.0254 * 0.0254, 21.4 * 0.0254 * 0.0254},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " " + c.pile);
    const casefile::Case read = Read(Case(c.units, c.pile));
    const AnalysisInput& in = read.input;
    EXPECT_EQ(in.section, c.name);
    // A relative tolerance of 1e-9 absorbs the rounding of the unit conversions.
    EXPECT_NEAR(in.perimeter, c.perimeter, 1e-9 * c.perimeter);
    EXPECT_NEAR(in.tipArea, c.tipArea, 1e-9 * c.tipArea);
    EXPECT_NEAR(in.crossSectionArea, c.steelArea, 1e-9 * c.steelArea);
    // This holds for both the box and the steel tip-area choice.
    EXPECT_EQ(in.areaOption, 1);  // the steel area for the stiffness and the self weight
    EXPECT_EQ(in.outsideDiameter, 0);
    // The note is expected to name the resolved section, so lowercase "hp14x73" must come out as
    // HP14X73.
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_NE(read.notes.front().text.find(std::string(c.name) + ", an H-pile"), std::string::npos)
        << read.notes.front().Line();
  }
}

TEST(Section, AValueGivenBesideItIsTakenWithANote) {
  // The given perimeter and tip area replace the table's values. The steel area still comes from
  // the table row.
  const casefile::Case read =
      Read(Case("english", "section = \"HP14X73\"\nsection_tip_area = \"box\"\nperimeter = 57.1\ntip_area = 26.1"));
  EXPECT_EQ(read.input.perimeter, 57.1);
  EXPECT_EQ(read.input.tipArea, 26.1);
  EXPECT_EQ(read.input.crossSectionArea, 21.4);
  ASSERT_EQ(read.notes.size(), 3u);
  EXPECT_EQ(read.notes[0].Line(), "case.toml:10:13: pile.perimeter: 57.1 in is taken instead of the HP14X73 table's box "
                                  "perimeter, 56.4 in");
  EXPECT_EQ(read.notes[1].Line(), "case.toml:11:12: pile.tip_area: 26.1 in2 is taken instead of the HP14X73 table's box "
                                  "area, 198.56 in2");
}

TEST(Section, RefusesWhatItCannotDecide) {
  const struct {
    const char* pile;
    const char* key;
    const char* words;
  } cases[] = {
      {"section = \"HP14X73\"", "pile.section_tip_area",
       "the tip area of HP14X73 is its box (198.56 in2) or its steel area (21.4 in2): choose one"},
      {"section = \"HP14X74\"\nsection_tip_area = \"box\"", "pile.section",
       "\"HP14X74\" is not an HP section of the table; did you mean \"HP14X73\"?"},
      {"outside_diameter = 14\nsection_tip_area = \"box\"", "pile.section_tip_area",
       "chooses the tip area of a section named by pile.section"},
      {"section = \"HP14X73\"\nsection_tip_area = \"plugged\"", "pile.section_tip_area", "\"box\""},
  };
  // Only the first problem of each refusal is checked: its key and a fragment of its text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pile);
    try {
      Read(Case("english", c.pile));
      ADD_FAILURE() << "not refused";
    } catch (const casefile::CaseFileError& error) {
      EXPECT_EQ(error.problems().front().key, c.key) << error.problems().front().Line();
      EXPECT_NE(error.problems().front().text.find(c.words), std::string::npos) << error.problems().front().Line();
    }
  }
  std::string pipe = Case("english", "section = \"HP14X73\"\nsection_tip_area = \"box\"");
  // The length 8 is that of the quoted "h_pile". The section is kept while the type becomes a
  // steel pipe.
  pipe.replace(pipe.find("\"h_pile\""), 8, "\"steel_pipe\"");
  try {
    Read(pipe);
    ADD_FAILURE() << "not refused";
  } catch (const casefile::CaseFileError& error) {
    EXPECT_EQ(error.problems().front().Line(),
              "case.toml:8:11: pile.section: an HP section is an H-pile: give type = \"h_pile\"");
  }
}

// The case written from the model names the section and leaves out what it
// fills, but keeps a value given beside it.
TEST(Section, WrittenBackByItsName) {
  // The first case leaves the table values alone. The second also gives a perimeter beside the
  // section.
  for (const char* pile : {"section = \"HP14X73\"\nsection_tip_area = \"steel\"",
                           "section = \"HP14X73\"\nsection_tip_area = \"box\"\nperimeter = 57.1"}) {
    SCOPED_TRACE(pile);
    const casefile::Case read = Read(Case("english", pile));
    const std::string written = casefile::FormatCase(read.input);
    EXPECT_NE(written.find("section = \"HP14X73\""), std::string::npos) << written;
    // The steel area is filled from the table, so the written case does not repeat it.
    EXPECT_EQ(written.find("\ncross_section_area ="), std::string::npos) << written;
    // A perimeter line must appear exactly when the read input carries the given 57.1. That is the
    // second case only.
    EXPECT_EQ(written.find("\nperimeter = 57.1") != std::string::npos, read.input.perimeter == 57.1) << written;
    // Reading the written case again must give the same data-file text as the first read.
    EXPECT_EQ(FormatInputData(Read(written).input), FormatInputData(read.input));
  }
}

}  // namespace
}  // namespace tavro
