#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputFileSupport.h"
#include "TestSupport.h"
#include "output/InputInformation.h"

namespace tavro::test {
namespace {

// The input-information section of an input file as the run writes it:
// read, unit labels, depth checks, echo.
std::string SectionOf(TestEngine& e, const std::string& file) {
  ReadInputText(e.s(), file);
  SetUnitLabels(e.s());
  EXPECT_TRUE(CheckSoilDepth(e.s()));
  SetModulusLabel(e.s());
  e.s().record.input = e.s().input;
  e.s().record.units = e.s().units;
  WriteInputInformation(e.s().record, e.s().report);
  return e.s().report.Contents();
}

std::string SectionOf(const std::string& file) {
  TestEngine e;
  return SectionOf(e, file);
}

// The file with line n (1-based) replaced.
std::string WithLine(const std::string& file, int n, const std::string& text) {
  std::vector<std::string> lines = SplitLines(file);
  lines[static_cast<size_t>(n - 1)] = text;
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

// The lines of `section` from the one holding `first` up to, not including,
// the one holding `end`, with the empty lines just before `end` dropped.
std::string Block(const std::string& section, const std::string& first, const std::string& end) {
  const std::vector<std::string> lines = SplitLines(section);
  std::vector<std::string> block;
  bool inside = false;
  for (const std::string& line : lines) {
    if (!inside && line.find(first) != std::string::npos) inside = true;
    if (inside && !block.empty() && line.find(end) != std::string::npos) break;
    if (inside) block.push_back(line);
  }
  while (!block.empty() && block.back().empty()) block.pop_back();
  std::string joined;
  for (const std::string& line : block) joined += line + "\n";
  return joined;
}

std::string SoilBlock(const std::string& section) { return Block(section, "SOIL INFORMATIONS :", "MAXIMUM   MAXIMUM"); }

constexpr int kMethodLine = 8;  // record 8, the method flags

// English steel pipe in sand and clay, FHWA and API RP 2A: soil table F,
// circular section, enhanced end and plug lines, defaulted limits. (The
// example as it was before its water table: the golden keeps its input.)
TEST(InputInformation, EnglishPipeExample) {
  EXPECT_TRUE(MatchesGolden(SectionOf(ReadFile(SourcePath("tests/golden/input/english_pipe.dat"))),
                            "tests/golden/input/english_pipe.txt"));
}

// The same kind of pile in SI: labels with their blanks, area in m2.
TEST(InputInformation, SiPipeExample) {
  EXPECT_TRUE(MatchesGolden(SectionOf(ReadFile(SourcePath("examples/si_pipe.dat"))), "tests/golden/input/si_pipe.txt"));
}

// Soil table P (neither FHWA nor USACE) with assumed K and estimated bearing
// factors marked, two silt rows at a layer boundary, given and defaulted
// limits, English user values in ksf; an H-pile in tension with
// the non-circular block, area points along the pile and the CPT table.
TEST(InputInformation, SoilTablePWithNonCircularPileAndCptTable) {
  EXPECT_TRUE(MatchesGolden(SectionOf(ReadFile(SourcePath("tests/golden/input/hpile_tension_cpt.dat"))),
                            "tests/golden/input/hpile_tension_cpt.txt"));
}

// Soil tables with the bearing factor and Nq columns: FU in a whole SI
// section (closed precast circular pile, USACE options), then the soil
// tables U and F of the same rows.
TEST(InputInformation, SoilTablesFuUAndF) {
  const std::string file = ReadFile(SourcePath("tests/golden/input/precast_closed_si.dat"));
  const std::string fu = SectionOf(file);
  const std::string u = SoilBlock(SectionOf(WithLine(file, kMethodLine, "0 1 0 1 0 0 0 0 0")));
  const std::string f = SoilBlock(SectionOf(WithLine(file, kMethodLine, "1 0 0 0 1 0 0 0 0")));
  EXPECT_TRUE(MatchesGolden(fu + "\n" + u + "\n" + f, "tests/golden/input/soil_tables_fu_u_f.txt"));
}

// Soil tables with Nq columns in place of the bearing factor: FU2 in a whole
// English section (square precast pile, non-circular block with the tip area
// as section area), then the soil tables U1 and F1 of the same rows.
TEST(InputInformation, SoilTablesFu2U1AndF1) {
  const std::string file = ReadFile(SourcePath("tests/golden/input/square_precast_english.dat"));
  const std::string fu2 = SectionOf(file);
  const std::string u1 = SoilBlock(SectionOf(WithLine(file, kMethodLine, "0 1 0 0 0 0 0 0 0")));
  const std::string f1 = SoilBlock(SectionOf(WithLine(file, kMethodLine, "1 0 0 0 0 0 0 0 0")));
  EXPECT_TRUE(MatchesGolden(fu2 + "\n" + u1 + "\n" + f1, "tests/golden/input/soil_tables_fu2_u1_f1.txt"));
}

// The derived input holds the section area, the embedded length and the
// batter in radians beside the values as given; the echo changes nothing.
TEST(InputInformation, TheDerivedInputHoldsAreaEmbeddedLengthAndBatter) {
  TestEngine e;
  SectionOf(e, MinimalEnglishFile({{6, "0 0 10"}}));
  const WorkingInput& in = e.s().input;
  EXPECT_EQ(in.sectionArea, 0.7853999733924866 * (24.0 * 24 - 23.0 * 23));
  EXPECT_EQ(in.crossSectionArea, 0);
  EXPECT_EQ(in.embeddedLength, 55);
  EXPECT_EQ(in.totalLength, 60);
  EXPECT_EQ(in.batterRadians, 10 * 3.1415927410125732 / 180);
  EXPECT_EQ(in.batterAngle, 10);

  // SI steel pipe 610 x 580 mm: about 0.028 m2; the diameters in metres for
  // the load-transfer curves.
  TestEngine si;
  SectionOf(si, MinimalEnglishFile({{4, "2 1 2 0"}, {5, "0 0 610 580 2E8 30 0"}, {9, "45 0"}}));
  EXPECT_NEAR(si.s().input.sectionArea, 0.7854 * (610.0 * 610 - 580.0 * 580) / 1e6, 1e-8);
  EXPECT_NEAR(si.s().input.sectionArea, 0.028, 0.0005);
  EXPECT_EQ(si.s().input.outsideDiameterWorking, 0.61);
  EXPECT_EQ(si.s().input.insideDiameterWorking, 0.58);

  // areaOption 1 keeps the area of the file.
  TestEngine given;
  SectionOf(given, MinimalEnglishFile({{9, "80 30.5"}, {17, "0 1"}}));
  EXPECT_EQ(given.s().input.sectionArea, 30.5);
}

TEST(InputInformation, SectionAreaByPileType) {
  struct Case {
    const char* pile;
    std::string record5;
    int pileType;
    double area;
  };
  const double q = 0.7853999733924866;
  const Case cases[] = {
      {"steel pipe", "0 0 24 23 2.9E7 60 5", 1, q * (24.0 * 24 - 23.0 * 23)},
      // A pipe given a perimeter: the diameter as read, the inside diameter
      // already cleared.
      {"steel pipe with a perimeter", "75.4 0 24 23 2.9E7 60 5", 1, q * 24.0 * 24},
      {"timber", "0 0 12 0 1.6E6 60 5", 2, q * 12.0 * 12},
      {"circular precast", "0 0 18 10 4E6 60 5", 3, q * (18.0 * 18 - 10.0 * 10)},
      {"square precast: its tip area as read", "48 144 0 0 4E6 60 5", 3, 144},
      {"H-pile: its tip area as read", "56 15.5 14 0 2.9E7 60 5", 6, 15.5},
      {"step-taper", "0 0 16 0 2.9E7 60 5", 4, q * 16.0 * 16},
  };
  for (const Case& c : cases) {
    TestEngine e;
    SectionOf(e, MinimalEnglishFile({{5, c.record5}, {7, "0 1 " + std::to_string(c.pileType) + " 0 1 0 0"}}));
    EXPECT_EQ(e.s().input.sectionArea, c.area) << c.pile;
  }
}

TEST(InputInformation, PileTypeLines) {
  struct Case {
    std::string record5;
    std::string record7;
    int closedEnd;
    std::string lines;
  };
  const Case cases[] = {
      {"0 0 24 23 2.9E7 60 5", "0 1 1 0 1 0 0", 1,
       "Steel pipe pile or non-tapered portion of monotube pile\n          - Close-Ended Pile\n"},
      {"0 0 12 0 1.6E6 60 5", "0 1 2 0.2 1 0 0", 0,
       "Timber pile\n          Angle of taper for a tapered pile  (degrees) =      0.20\n"},
      {"48 144 0 0 4E6 60 5", "0 1 3 0 1 0 0", 1, "Precast concrete pile (Square/Rectangular/Orthogonal)\n"},
      {"0 0 18 0 4E6 60 5", "0 1 3 0 1 0 0", 0, "Precast concrete pile (Circular/Tubular)\n          - Open-Ended Pile\n"},
      {"0 0 16 0 2.9E7 60 5", "0 1 4 0.3 1 0 0", 0,
       "Raymond step-taper pile\n          Angle of taper for a tapered pile  (degrees) =      0.30\n"},
      {"0 0 16 0 2.9E7 60 5", "0 1 5 0 1 0 0", 0, "Raymond Uniform taper pile\n"},
      {"56 15.5 14 0 2.9E7 60 5", "0 1 6 0.3 1 0 0", 0, "H-Pile/Steel Pile\n"},
      {"0 0 16 0 2.9E7 60 5", "0 1 7 0.4 1 0 0", 0,
       "Tapered portion of Monotube pile\n          Angle of taper for a tapered pile  (degrees) =      0.40\n"},
      {"0 0 16 0 2.9E7 60 5", "0 1 8 0.4 1 0 0", 0, ""},
  };
  for (const Case& c : cases) {
    const std::string section = SectionOf(MinimalEnglishFile(
        {{4, "1 1 2 " + std::to_string(c.closedEnd)}, {5, c.record5}, {7, c.record7}}));
    const std::string block = Block(section, "PILE TYPE : ", "DATA FOR AXIAL STIFFNESS");
    const std::string expected = c.lines.empty() ? "" : "\n          " + c.lines;
    EXPECT_EQ(block, "          PILE TYPE : \n" + expected) << c.record7;
  }
  // Without API RP 2A no taper angle is shown.
  const std::string section =
      SectionOf(MinimalEnglishFile({{5, "0 0 12 0 1.6E6 60 5"}, {7, "0 1 2 0.2 1 0 0"}, {8, "1 0 0 0 0 0 0 0 0"}}));
  EXPECT_EQ(section.find("Angle of taper"), std::string::npos);
}

TEST(InputInformation, EnhancedEndAndPlugLines) {
  struct Case {
    std::string record4;  // closed end in the fourth place
    std::string record6;
    std::string record7;
    std::string record13;
    std::string tail;  // lines after the increment lines, up to the soil table
  };
  const std::string plugHead = "\n\n          PLUGGED/UNPLUGGED CONDITIONS : \n";
  const std::string enhanced =
      "          - LENGTH OF ENHANCED \n"
      "            END SECTION               =     20.00 FT.\n"
      "          - INTERNAL DIAMETER OF \n"
      "            ENHANCED END SECTION      =     22.00 IN.\n";
  const Case cases[] = {
      {"1 1 2 0", "20 22 0", "0 1 1 0 1 0 0", "0 1 0", enhanced + plugHead + "          Plugged for open-ended pile\n"},
      // An enhanced section as long as the embedded pile is not shown.
      {"1 1 2 0", "55 22 0", "0 1 1 0 1 0 0", "0 2 0", plugHead + "          Unplugged for open-ended pile\n"},
      {"1 1 2 0", "20 22 0", "0 1 1 0 1 0 0", "0 3 0", enhanced},
      // A closed precast pile has neither.
      {"1 1 2 1", "20 22 0", "0 1 3 0 1 0 0", "0 0 0", ""},
      {"1 1 2 0", "20 22 0", "0 1 3 0 1 0 0", "0 0 0",
       enhanced + plugHead + "          Internal Pile Plug Calculated by Program\n"},
      {"1 1 2 0", "20 22 0", "0 1 2 0 1 0 0", "0 1 0", ""},
  };
  for (const Case& c : cases) {
    const std::string section =
        SectionOf(MinimalEnglishFile({{4, c.record4}, {6, c.record6}, {7, c.record7}, {16, c.record13}}));
    const std::string block = Block(section, "USED IN COMPUTATION", "SOIL INFORMATIONS");
    EXPECT_EQ(block, "            USED IN COMPUTATION       =      1.00 FT.\n" + c.tail)
        << c.record4 << " / " << c.record6 << " / " << c.record7 << " / " << c.record13;
  }
}

TEST(InputInformation, MethodAndLoadingLines) {
  const char* const methods[] = {
      "- FHWA (Federal Highway Administration)",     "- USACE (U.S. Army Corps of Engineers)",
      "- Revised Lambda",                            "- API RP 2A (American Petroleum Institute)",
      "- Load-transfer Units specified by User",     "- NGI (Norwegian Geotechnical Institute)",
      "- ICP/MTD (Imperial College of London)",      "- FUGRO (Offshore Driven Piles in Sand)",
      "- UWA (University of Western Australia)",
  };
  for (int k = 0; k <= 10; ++k) {
    const std::string section =
        SectionOf(MinimalEnglishFile({{7, "0 1 1 0 " + std::to_string(k) + " 0 " + (k == 3 ? "1" : "0")}}));
    const std::string block = Block(section, "METHOD FOR UNIT LOAD TRANSFERS", "COMPUTATION METHOD(S)");
    const std::string method = k >= 1 && k <= 9 ? std::string("          ") + methods[k - 1] + "\n" : "";
    const std::string friction = k == 3 ? "            Reduced Unit Side Friction and Unit Side Resistance are used.\n"
                                        : "            Unfactored Unit Side Friction and Unit Side Resistance are used.\n";
    EXPECT_EQ(block, "          METHOD FOR UNIT LOAD TRANSFERS : \n\n" + method + friction) << "method " << k;
  }

  // USACE critical depth options and the long pile option, ICP/MTD clay.
  struct Case {
    std::string record13;
    std::string record15;
    std::string lines;
  };
  const Case cases[] = {
      {"0 0 0", "0 0",
       "  # Critical Depth Method for Sand:\n              10 to 20 Pile Diameter based on the Density\n"},
      {"0 0 1", "1 0",
       "  # Critical Depth Method for Sand:\n              At Effective Stress Reaching 3,500 psf (185 kPa)\n"
       "            Use Long Pile Option\n"},
      {"0 0 0", "2 25.5", "  # Critical Depth Method for Sand:\n              At User-Specified Critical Depth =     25.50 FT.\n"},
      {"0 0 0", "3 0", ""},
  };
  for (const Case& c : cases) {
    const std::string section = SectionOf(
        MinimalEnglishFile({{8, "0 1 0 0 0 0 1 0 0"}, {16, c.record13}, {18, c.record15}}));
    const std::string block = Block(section, "COMPUTATION METHOD(S)", "TYPE OF LOADING");
    const std::string usace = c.lines.empty() ? "" : "          " + c.lines;
    EXPECT_EQ(block, "          COMPUTATION METHOD(S) FOR PILE CAPACITY : \n\n"
                     "          - USACE (U.S. Army Corps of Engineers)\n" +
                         usace +
                         "          - ICP/MTD (Imperial College of London)\n"
                         "            # Use Undrained Condition for Clay\n")
        << c.record15;
  }

  // Tension: the reduction factor is shown only with API RP 2A.
  const std::string tension = SectionOf(MinimalEnglishFile({{15, "1 0.75"}}));
  EXPECT_EQ(Block(tension, "TYPE OF LOADING", "PILE TYPE"),
            "          TYPE OF LOADING : \n"
            "          - TENSION  \n"
            "            REDUCTION FACTOR FOR TENSION LOADING =      0.75\n");
  const std::string noApi = SectionOf(MinimalEnglishFile({{8, "1 0 0 0 0 0 0 0 0"}, {15, "1 0.75"}}));
  EXPECT_EQ(Block(noApi, "TYPE OF LOADING", "PILE TYPE"), "          TYPE OF LOADING : \n          - TENSION  \n");
}

// The soil-table variant counts the methods selected (flag 1): a flag of
// another value selects nothing, here as in the method lines and tables, so
// it neither adds columns for a method that is not run nor, when negative,
// leaves FHWA and USACE without a table.
TEST(InputInformation, SoilTableVariantCountsTheSelectedMethods) {
  const struct {
    const char* flags;
    const char* thirdHeadingLine;
  } cases[] = {
      {"1 0 0 2 0 0 0 0 0", " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA\n"},
      {"1 1 0 0 0 0 0 0 -1", " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA       ARMY C.\n"},
      {"2 1 0 1 0 0 0 0 0", " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR       ARMY C.\n"},
  };
  for (const auto& c : cases) {
    const std::string soil = SoilBlock(SectionOf(MinimalEnglishFile({{kMethodLine, c.flags}})));
    EXPECT_NE(soil.find("\n          " + std::string(c.thirdHeadingLine)), std::string::npos) << c.flags << "\n" << soil;
  }
}

TEST(InputInformation, SoilTableNotesFollowTheMarks) {
  // Soil table P without a zero K or bearing factor: no notes at all.
  const std::string plain = SectionOf(MinimalEnglishFile(
      {{8, "0 0 0 1 0 0 0 0 0"}, {10, "0 1 1 120 32 20"}, {12, "80 1 0.9 125 34 40"}}));
  EXPECT_EQ(SoilBlock(plain).find("VALUE"), std::string::npos);
  EXPECT_NE(SoilBlock(plain).find("     80.00   SAND      0.90       125.00        34.00     40.00\n"),
            std::string::npos);

  // K 0 and bearing factor 0 in P: 0.80 with "* ", the API factor of
  // (32 - 5) degrees with "**", both notes.
  const std::string marked = SoilBlock(SectionOf(MinimalEnglishFile({{8, "0 0 0 1 0 0 0 0 0"}})));
  EXPECT_NE(marked.find("      0.00   SAND      0.80*      120.00        32.00     28.00**\n"), std::string::npos)
      << marked;
  EXPECT_NE(marked.find("\n\n          *  VALUE ASSUMED BY THE PROGRAM \n"
                        "          ** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE\n"),
            std::string::npos)
      << marked;


  // Only FHWA: F1, the Nq note even though no bearing factor is 0.
  const std::string f1 = SoilBlock(SectionOf(MinimalEnglishFile(
      {{8, "1 0 0 0 0 0 0 0 0"}, {10, "0 1 1 120 32 20"}, {12, "80 1 0.9 125 34 40"}})));
  EXPECT_NE(f1.find("     80.00   SAND      0.90       125.00        34.00     55.60**\n\n"
                    "          ** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE\n"),
            std::string::npos)
      << f1;
}

}  // namespace
}  // namespace tavro::test
