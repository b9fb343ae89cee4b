#include <gtest/gtest.h>

#include <string>

#include "InputFileSupport.h"
#include "TestSupport.h"

namespace tavro::test {
namespace {

TEST(InputDataFile, MinimalEnglishFileGivesItsValues) {
  TestEngine e;
  ReadInputText(e.s(), MinimalEnglishFile());
  const WorkingInput& in = e.s().input;
  EXPECT_EQ(in.title, "TEST PILE");
  EXPECT_EQ(in.designer, "DESIGN OFFICE");
  EXPECT_EQ(in.jobNumber, "JOB 1");
  EXPECT_EQ(in.unitSystem, 1);
  EXPECT_EQ(in.outputInterval, 1);
  EXPECT_EQ(in.layerCount, 2);
  EXPECT_EQ(in.closedEnd, 0);
  EXPECT_EQ(in.perimeter, 0);
  EXPECT_EQ(in.tipArea, 0);
  EXPECT_EQ(in.outsideDiameter, 24);
  EXPECT_EQ(in.insideDiameter, 23);
  EXPECT_EQ(in.elasticModulus, 2.9e7);
  EXPECT_EQ(in.totalLength, 60);
  EXPECT_EQ(in.stickupLength, 5);
  EXPECT_EQ(in.enhancedLength, 60 - 1e-7);
  EXPECT_EQ(in.enhancedInsideDiameter, 23);
  EXPECT_EQ(in.batterAngle, 0);
  EXPECT_EQ(in.lengthIncrement, 1);
  EXPECT_EQ(in.pileType, 1);
  EXPECT_EQ(in.loadTransferMethod, 1);
  EXPECT_EQ(in.cptMethodsEnabled, 0);
  const int selected[] = {1, 0, 0, 1, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(in.methodSelected(k), selected[k - 1]) << "method " << k;
  EXPECT_EQ(in.analysisDepth, 80);
  EXPECT_EQ(in.crossSectionArea, 0);

  const SoilLayer& top = in.soil(1);
  EXPECT_EQ(top.depth, 0);
  EXPECT_EQ(top.soilType, 1);
  EXPECT_EQ(top.unitWeight, 120);
  EXPECT_EQ(top.frictionAngle, 32);
  EXPECT_EQ(top.blowCount, 10);
  EXPECT_EQ(top.remoldedStrength, 0);
  EXPECT_EQ(top.maxUnitFriction, 9999999.0);
  EXPECT_EQ(top.maxUnitBearing, 9999999.0);
  EXPECT_TRUE(top.frictionLimitDefaulted);
  EXPECT_TRUE(top.bearingLimitDefaulted);
  EXPECT_EQ(top.lrfdFrictionFactor, 1);
  EXPECT_EQ(top.lrfdBearingFactor, 1);
  EXPECT_EQ(in.soil(2).depth, 80);
  EXPECT_EQ(in.soil(2).frictionAngle, 34);
  EXPECT_EQ(in.soil(2).blowCount, 20);

  EXPECT_EQ(in.tzListSwitch, 0);
  EXPECT_EQ(in.tzDepthCount, 0);
  EXPECT_EQ(in.loadingType, 0);
  EXPECT_EQ(in.tensionReductionFactor, 1.0);
  EXPECT_EQ(in.plugCondition, 0);
  EXPECT_EQ(in.areaPointCount, 0);
  EXPECT_EQ(in.areaOption, 0);
  EXPECT_EQ(in.criticalDepthMethod, 0);
  EXPECT_EQ(in.curveTableSwitch, 0);
  EXPECT_EQ(in.settlementListSwitch, 0);
  EXPECT_EQ(in.curveScaleSwitch, 0);
  EXPECT_EQ(in.lowUnitWeightDepth, 99999.0);
}

TEST(InputDataFile, TitlesKeepTheirFirst72Characters) {
  TestEngine e;
  const std::string longTitle(80, 'T');
  ReadInputText(e.s(), MinimalEnglishFile({{1, longTitle}, {3, "  JOB, 1 / 2  "}}));
  EXPECT_EQ(e.s().input.title, std::string(72, 'T'));
  EXPECT_EQ(e.s().input.jobNumber, "  JOB, 1 / 2  ");
}

TEST(InputDataFile, SoilRowsAreConvertedAndCompletedInOrder) {
  TestEngine e;
  // English clay row of 2000 psf with a friction limit and no bearing limit,
  // above a sand row whose fifth value must not be used.
  ReadInputText(e.s(), MinimalEnglishFile({{4, "1 1 2 0"},
                                           {10, "0 2 0 110 0 0"},
                                           {11, "500 0 2000 1000 1.5 20 3000 400 8000 0.9 0.8 0.2 0.1 0.9"},
                                           {13, "0 0 0 20 77 0 0 0 0 1 1 0 0 0"}}));
  const SoilLayer& clay = e.s().input.soil(1);
  EXPECT_EQ(clay.maxUnitFriction, 0.5);
  EXPECT_FALSE(clay.frictionLimitDefaulted);
  EXPECT_EQ(clay.maxUnitBearing, 9999999.0);
  EXPECT_TRUE(clay.bearingLimitDefaulted);
  EXPECT_EQ(clay.shearStrength, 2.0);
  EXPECT_EQ(clay.remoldedStrength, 1.0);
  EXPECT_EQ(clay.blowCount, 1.5);
  // Cone resistance, user values and the t-z parameters stay as read in English.
  EXPECT_EQ(clay.coneResistance, 3000);
  EXPECT_EQ(clay.userUnitFriction, 400);
  EXPECT_EQ(clay.userUnitBearing, 8000);
  EXPECT_EQ(clay.tzParamA, 0.2);
  EXPECT_EQ(clay.tzParamB, 0.1);
  EXPECT_EQ(clay.tzParamC, 0.9);
  const SoilLayer& sand = e.s().input.soil(2);
  EXPECT_EQ(sand.blowCount, 20);
  EXPECT_EQ(sand.remoldedStrength, 0);

  // SI: no stress is divided, the t-z movements go from mm to m.
  TestEngine si;
  ReadInputText(si.s(), MinimalEnglishFile({{4, "2 1 2 0"},
                                            {5, "0 0 610 580 2E8 30 0"},
                                            {9, "45 0"},
                                            {10, "0 2 0 8 0 0"},
                                            {11, "50 0 40 20 2 25 1500 0 0 1 1 12 6 0.8"}}));
  const SoilLayer& siClay = si.s().input.soil(1);
  EXPECT_EQ(siClay.maxUnitFriction, 50);
  EXPECT_EQ(siClay.shearStrength, 40);
  EXPECT_EQ(siClay.remoldedStrength, 20);
  EXPECT_EQ(siClay.tzParamA, 0.012);
  EXPECT_EQ(siClay.tzParamB, 0.006);
  EXPECT_EQ(siClay.tzParamC, 0.8);
  EXPECT_EQ(si.s().input.lowUnitWeightDepth, 0);  // 8 kN/m3 is below 12
}

TEST(InputDataFile, EmptyFourthOrFifthValuesKeepTheRowsStoredFieldsBeforeTheSandSwap) {
  TestEngine e;
  const auto siFile = [](const std::string& row1a, const std::string& row1b) {
    return MinimalEnglishFile({{4, "2 1 2 0"}, {5, "0 0 610 580 2E8 30 0"}, {9, "45 0"}, {10, row1a}, {11, row1b}});
  };
  ReadInputText(e.s(), siFile("0 2 0 8 0 0", "0 0 40 20 2 25 0 0 0 1 1 0 0 0"));
  // Clay again, fifth value empty: the yield stress ratio of the last call.
  ReadInputText(e.s(), siFile("0 2 0 8 0 0", "0 0 40 30,,25 0 0 0 1 1 0 0 0"));
  EXPECT_EQ(e.s().input.soil(1).remoldedStrength, 30);
  EXPECT_EQ(e.s().input.soil(1).blowCount, 2);
  // Sand, fourth value empty: the stored remolded strength becomes the blow
  // count, then the remolded strength is 0.
  ReadInputText(e.s(), siFile("0 1 0 18 30 0", "0 0 0,,7 0 0 0 0 1 1 0 0 0"));
  EXPECT_EQ(e.s().input.soil(1).blowCount, 30);
  EXPECT_EQ(e.s().input.soil(1).remoldedStrength, 0);
}

TEST(InputDataFile, LowUnitWeightDepthIsTheFirstLightRow) {
  TestEngine e;
  ReadInputText(e.s(), MinimalEnglishFile({{4, "1 1 4 0"},
                                           {10, "0 1 0 120 32 0\n0 0 0 10 0 0 0 0 0 1 1 0 0 0"},
                                           {11, "10 1 0 110 32 0\n0 0 0 10 0 0 0 0 0 1 1 0 0 0"},
                                           {12, "20 1 0 60 32 0\n0 0 0 10 0 0 0 0 0 1 1 0 0 0"},
                                           {13, "30 1 0 50 32 0\n0 0 0 10 0 0 0 0 0 1 1 0 0 0"}}));
  EXPECT_EQ(e.s().input.layerCount, 4);
  EXPECT_EQ(e.s().input.lowUnitWeightDepth, 20);
  // The next call starts over.
  ReadInputText(e.s(), MinimalEnglishFile());
  EXPECT_EQ(e.s().input.lowUnitWeightDepth, 99999.0);
}

TEST(InputDataFile, SectionAndEnhancedEndAdjustments) {
  TestEngine e;
  const double perimeter = 12.566370614359172;  // pi times 4 in
  ReadInputText(e.s(), MinimalEnglishFile({{5, "12.566370614359172 144 14 12 2.9E7 60 5"},
                                           {6, "20 3 10"}}));
  const WorkingInput& in = e.s().input;
  EXPECT_NEAR(in.outsideDiameter, 4, 1e-4);
  EXPECT_NE(in.outsideDiameter, 4.0);  // the divisor is 3.1416 in single precision, not pi
  EXPECT_EQ(in.outsideDiameter, perimeter / 3.1415998935699463);
  EXPECT_EQ(in.outsideDiameterAsRead, 14);
  EXPECT_EQ(in.insideDiameter, 0);
  EXPECT_EQ(in.tipArea, 1.0);  // in2 to ft2
  EXPECT_EQ(in.tipAreaAsRead, 144);
  EXPECT_EQ(in.enhancedLength, 20);  // an enhanced section is kept as given
  EXPECT_EQ(in.enhancedInsideDiameter, 3);
  EXPECT_EQ(in.batterAngle, 10);  // degrees until the input echo

  TestEngine si;
  ReadInputText(si.s(), MinimalEnglishFile({{4, "2 1 2 0"}, {5, "0 0.5 610 580 2E8 30 0"}}));
  EXPECT_EQ(si.s().input.tipArea, 0.5);  // m2, not divided
}

TEST(InputDataFile, ASlashKeepsTheDefaultTensionReductionFactor) {
  TestEngine e;
  e.s().input.tensionReductionFactor = 0.7;  // left by an earlier call
  ReadInputText(e.s(), MinimalEnglishFile({{15, "1 /"}}));
  EXPECT_EQ(e.s().input.loadingType, 1);
  EXPECT_EQ(e.s().input.tensionReductionFactor, 1.0);
  ReadInputText(e.s(), MinimalEnglishFile({{15, "1,0.75"}}));
  EXPECT_EQ(e.s().input.tensionReductionFactor, 0.75);
}

TEST(InputDataFile, OptionalBlocksAreReadOnlyWhenSwitchedOn) {
  TestEngine e;
  ReadInputText(e.s(), MinimalEnglishFile({{14, "1\n3\n10\n20\n30.5"},
                                           {17, "2 2\n0 30\n55 25"},
                                           {19, "1\n2\n0 1 1\n80 0.5 2"},
                                           {20, "1\n2\n0.1\n0.2"},
                                           {21, "1\n1.5 0.5"}}));
  const WorkingInput& in = e.s().input;
  EXPECT_EQ(in.tzDepthCount, 3);
  EXPECT_EQ(in.tzDepths(3), 30.5);
  EXPECT_EQ(in.areaPointCount, 2);
  EXPECT_EQ(in.areaOption, 2);
  EXPECT_EQ(in.areaDistance(2), 55);
  EXPECT_EQ(in.areaValue(2), 25);
  EXPECT_EQ(in.curveTableRowCount, 2);
  EXPECT_EQ(in.curveTable(2).depth, 80);
  EXPECT_EQ(in.curveTable(2).transferFactor, 0.5);
  EXPECT_EQ(in.curveTable(2).movementFactor, 2);
  EXPECT_EQ(in.settlementCount, 2);
  EXPECT_EQ(in.settlementList(2), 0.2);
  EXPECT_EQ(in.curveScaleFactors(1), 1.5);
  EXPECT_EQ(in.curveScaleFactors(2), 0.5);

  // The next call switches every block off: the counts of the blocks it
  // switched off are 0, nothing of the last call's lists reaches this one.
  ReadInputText(e.s(), MinimalEnglishFile());
  EXPECT_EQ(in.tzDepthCount, 0);
  EXPECT_EQ(in.curveTableRowCount, 0);
  EXPECT_EQ(in.settlementCount, 0);
  EXPECT_EQ(in.areaPointCount, 0);
}

TEST(InputDataFile, ACurveTableOfOneRowReadsNoRow) {
  TestEngine e;
  // Switch 1, count 1: the next line is already record 17 (switch 1, one movement).
  ReadInputText(e.s(), MinimalEnglishFile({{19, "1\n1"}, {20, "1\n1\n0.4"}}));
  EXPECT_EQ(e.s().model.curveTableSwitch, 1);
  EXPECT_TRUE(e.s().model.curveTable.empty()) << "a table of fewer than two rows is no table";
  EXPECT_EQ(e.s().input.curveTableRowCount, 0);
  EXPECT_EQ(e.s().input.settlementListSwitch, 1);
  EXPECT_EQ(e.s().input.settlementCount, 1);
  EXPECT_EQ(e.s().input.settlementList(1), 0.4);
}

TEST(InputDataFile, EveryCountAboveItsCapacityIsRefusedBeforeItIsStored) {
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {MinimalEnglishFile({{4, "1 1 81 0"}}),
       "input.dat, record 4: layerCount 81 is above the capacity of 80 soil rows"},
      {MinimalEnglishFile({{14, "1\n101"}}),
       "input.dat, record 11a: tzDepthCount 101 is above the capacity of 100 listing depths"},
      {MinimalEnglishFile({{17, "101 2"}}),
       "input.dat, record 14: areaPointCount 101 is above the capacity of 100 area points"},
      {MinimalEnglishFile({{19, "1\n101"}}),
       "input.dat, record 16a: curveTable row count 101 is above the capacity of 100 curve-table rows"},
      {MinimalEnglishFile({{20, "1\n21"}}),
       "input.dat, record 17a: settlementList count 21 is above the capacity of 20 tip movements"},
  };
  for (const Case& c : cases) {
    TestEngine e;
    EXPECT_EQ(RefusalOf(e.s(), c.file, ReadInputText), c.message);
  }
  // At capacity the tables fill to their last entry.
  std::string depths = "1\n100";
  for (int k = 1; k <= 100; ++k) depths += "\n" + std::to_string(k);
  TestEngine e;
  ReadInputText(e.s(), MinimalEnglishFile({{14, depths}}));
  EXPECT_EQ(e.s().input.tzDepthCount, 100);
  EXPECT_EQ(e.s().input.tzDepths(100), 100);
}

TEST(InputDataFile, PhysicallyImpossibleValuesAreRefused) {
  struct Case {
    std::pair<int, std::string> line;
    std::string message;
  };
  const Case cases[] = {
      {{4, "3 1 2 0"}, "input.dat, record 4: unitSystem 3 is neither 1 (English) nor 2 (SI)"},
      {{4, "0 1 2 0"}, "input.dat, record 4: unitSystem 0 is neither 1 (English) nor 2 (SI)"},
      {{4, "1 0 2 0"}, "input.dat, record 4: outputInterval 0 is below 1"},
      {{4, "1 1 0 0"}, "input.dat, record 4: layerCount 0 is below 1"},
      {{4, "1 1 -1 0"}, "input.dat, record 4: layerCount -1 is below 1"},
      {{5, "0 0 24 23 2.9E7 5 5"},
       "input.dat, record 5: totalLength 5 less stickupLength 5 leaves no embedded length (0)"},
      {{5, "0 0 0 0 2.9E7 60 5"}, "input.dat, record 5: outsideDiameter 0 is not greater than 0"},
      {{5, "0 0 -24 -25 2.9E7 60 5"}, "input.dat, record 5: outsideDiameter -24 is not greater than 0"},
      {{5, "0 0 24 24 2.9E7 60 5"}, "input.dat, record 5: insideDiameter 24 is not below outsideDiameter 24"},
      {{5, "0 0 24 23 0 60 5"}, "input.dat, record 5: elasticModulus 0 is not greater than 0"},
      {{5, "0 0 24 23 -2.9E7 60 5"}, "input.dat, record 5: elasticModulus -2.9e+07 is not greater than 0"},
      {{7, "0 0 1 0 1 0 0"}, "input.dat, record 7: lengthIncrement 0 is not greater than 0"},
      {{7, "0 -0.5 1 0 1 0 0"}, "input.dat, record 7: lengthIncrement -0.5 is not greater than 0"},
      // A negative perimeter reads as a square precast pile in one line of the
      // echo and as a circular one in the next.
      {{5, "-48 0 24 23 2.9E7 60 5"}, "input.dat, record 5: perimeter -48 is below 0"},
      {{5, "0 -10 24 23 2.9E7 60 5"}, "input.dat, record 5: tipArea -10 is below 0"},
      // A negative inside diameter makes the ring area and the axial stiffness negative.
      {{5, "0 0 24 -1 2.9E7 60 5"}, "input.dat, record 5: insideDiameter -1 is below 0"},
      {{5, "0 0 24 23 2.9E7 60 -2"}, "input.dat, record 5: stickupLength -2 is below 0"},
      // An enhanced end section's wall must have a positive area.
      {{6, "20 24 0"}, "input.dat, record 6: enhancedInsideDiameter 24 is not below outsideDiameter 24"},
      {{6, "20 -2 0"}, "input.dat, record 6: enhancedInsideDiameter -2 is below 0"},
      // A batter of 90 degrees or more: the pile does not go down (cos <= 0).
      {{6, "0 0 90"},
       "input.dat, record 6: batterAngle 90 degrees leaves the pile no depth below the ground (it must lie between "
       "-90 and 90)"},
      {{6, "0 0 -135"},
       "input.dat, record 6: batterAngle -135 degrees leaves the pile no depth below the ground (it must lie between "
       "-90 and 90)"},
      // 90 degrees in single-precision radians is just past a right angle.
      {{6, "0 0 89.9999999"},
       "input.dat, record 6: batterAngle 89.9999999 degrees leaves the pile no depth below the ground (it must lie "
       "between -90 and 90)"},
      // A taper of a right angle or more, or one that closes the pile above
      // its tip: 2 ft at the head less 2 x 60 ft x tan(1 degree) at the tip.
      {{7, "0 1 5 90 1 0 0"}, "input.dat, record 7: taperAngle 90 degrees is not below 90"},
      {{7, "0 1 5 1 1 0 0"},
       "input.dat, record 7: taperAngle 1 degrees closes the pile above its tip (its 2.000 ft diameter at the head "
       "would narrow to -0.094 ft over its length of 60 ft)"},
      // Soil rows go down the column, name one of the three soils and hold no
      // negative strength, angle, weight or blow count.
      {{12, "-5 1 0 125 34 0"},
       "input.dat, record 10a (soil row 2): depth -5 lies above the depth 0 of soil row 1 (soil rows go down the "
       "column; two rows at the same depth mark a layer boundary)"},
      {{10, "0 4 0 120 32 0"}, "input.dat, record 10a (soil row 1): soilType 4 is not 1 (sand), 2 (clay) or 3 (silt)"},
      {{12, "80 1.5 0 125 34 0"},
       "input.dat, record 10a (soil row 2): soilType 1.5 is not 1 (sand), 2 (clay) or 3 (silt)"},
      {{10, "0 1 0 -120 32 0"}, "input.dat, record 10a (soil row 1): unitWeight -120 is below 0"},
      {{10, "0 1 0 120 -32 0"}, "input.dat, record 10a (soil row 1): frictionAngle -32 is below 0"},
      {{11, "0 0 -100 10 0 0 0 0 0 1 1 0 0 0"}, "input.dat, record 10b (soil row 1): shearStrength -100 is below 0"},
      {{13, "0 0 0 -20 0 0 0 0 0 1 1 0 0 0"}, "input.dat, record 10b (soil row 2): blowCount -20 is below 0"},
      // Section areas along the pile give its axial stiffness.
      {{17, "2 2\n0 30\n55 0"},
       "input.dat, record 14a (area point 2): areaValue 0 is not greater than 0 (areaOption 2 takes the section "
       "area along the pile from these points; the axial stiffness would not be positive)"},
      {{17, "1 3\n0 -30"},
       "input.dat, record 14a (area point 1): areaValue -30 is not greater than 0 (areaOption 3 takes the section "
       "area along the pile from these points; the axial stiffness would not be positive)"},
  };
  for (const Case& c : cases) {
    TestEngine e;
    EXPECT_EQ(RefusalOf(e.s(), MinimalEnglishFile({c.line}), ReadInputText), c.message);
  }
  // A non-circular section takes no inside diameter: any value read is fine.
  TestEngine e;
  ReadInputText(e.s(), MinimalEnglishFile({{5, "40 100 0 30 2.9E7 60 5"}}));
  EXPECT_EQ(e.s().input.insideDiameter, 0);
  ReadInputText(e.s(), MinimalEnglishFile({{5, "40 100 0 -30 2.9E7 60 5"}}));
  EXPECT_EQ(e.s().input.insideDiameter, 0);
  // Area points are not used, and not checked, unless the area varies along
  // the pile; a taper that leaves the tip 1.4 in across, a batter just short
  // of a right angle and a taper on a pile not tapered are all accepted.
  // Two rows at the same depth mark a boundary, and a clay's fifth value is
  // its yield stress ratio, not a blow count.
  for (const auto& line : std::initializer_list<std::pair<int, std::string>>{
           {17, "1 1\n0 0"}, {7, "0 1 5 0.9 1 0 0"}, {6, "0 0 89.99"}, {7, "0 1 1 -3 1 0 0"},
           {12, "0 1 0 125 34 0"}}) {
    EXPECT_EQ(RefusalOf(e.s(), MinimalEnglishFile({line}), ReadInputText), "(read without error)") << line.second;
  }
  EXPECT_EQ(RefusalOf(e.s(), MinimalEnglishFile({{10, "0 2 0 120 0 0"}, {11, "0 0 1000 500 -1 0 0 0 0 1 1 0 0 0"}}),
                      ReadInputText),
            "(read without error)");
}

TEST(InputDataFile, ShortOrMalformedFilesNameTheRecord) {
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"", "input.dat, record 1: the file ends before this line"},
      {MinimalEnglishFile({{11, "0 0 0 10 0 0 0 0 0 1 1 0 0"}, {12, ""}, {13, ""}, {14, ""}, {15, ""},
                           {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}}),
       "input.dat, record 10b (soil row 1): the file ends before tzParamC was read"},
      {MinimalEnglishFile({{21, ""}}), "input.dat, record 18: the file ends before curveScaleSwitch was read"},
      {MinimalEnglishFile({{13, "0 0 1.5X 20 0 0 0 0 0 1 1 0 0 0"}}),
       "input.dat, record 10b (soil row 2): '1.5X' is not a valid number for shearStrength"},
      {MinimalEnglishFile({{4, "1.0 1 2 0"}}), "input.dat, record 4: '1.0' is not a valid integer for unitSystem"},
      {MinimalEnglishFile({{8, "1 0 0 1 0 0 0 0 yes"}}),
       "input.dat, record 8: 'yes' is not a valid integer for methodSelected(9)"},
  };
  for (const Case& c : cases) {
    TestEngine e;
    const std::string message = RefusalOf(e.s(), c.file, ReadInputText);
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
  }
}

TEST(InputDataFile, WindowsLineEndsAndCtrlZReadTheSame) {
  std::string windows;
  for (const std::string& line : MinimalEnglishLines()) windows += line + "\r\n";
  windows.resize(windows.size() - 2);  // no final line end
  windows += "\x1a";
  TestEngine lf, crlf;
  ReadInputText(lf.s(), MinimalEnglishFile());
  ReadInputText(crlf.s(), windows);
  EXPECT_EQ(crlf.s().input.title, "TEST PILE");
  EXPECT_EQ(crlf.s().input.soil(2).blowCount, lf.s().input.soil(2).blowCount);
  EXPECT_EQ(crlf.s().input.curveScaleSwitch, 0);
}

TEST(CptProfileFile, ReadsThePointsOfTheProfile) {
  TestEngine e;
  ReadCptText(e.s(), "7 3\n0 1000\n2.5, 2000\n5 2500.5\n");
  const CptProfile& cpt = e.s().cpt;
  ASSERT_EQ(cpt.points.size(), 3u);
  EXPECT_EQ(cpt.points[1].depth, 2.5);
  EXPECT_EQ(cpt.points[1].coneResistance, 2000);
  EXPECT_EQ(cpt.points[2].coneResistance, 2500.5);

  // The count starts at 0 for every read: a file without values, an empty
  // text or a count of 0 or less gives an empty profile.
  for (const char* empty : {"", " \r\n\t\r\n", "\x1a", "0 0\n", "1 -4\n"}) {
    ReadCptText(e.s(), "1 1\n0 5\n");
    ReadCptText(e.s(), empty);
    EXPECT_TRUE(e.s().cpt.points.empty()) << "[" << empty << "]";
  }
}

TEST(CptProfileFile, RefusesAProfileItCannotUse) {
  struct Case {
    std::string file;
    std::string message;
  };
  std::string full = "0 1000";
  for (int k = 1; k <= 1000; ++k) full += "\n" + std::to_string(k) + " 100";
  const Case cases[] = {
      {"0 1001\n", "profile.cpt, record 1: cptPointCount 1001 is above the capacity of 1000 CPT points"},
      {"0 3\n0 100\n1 200\n", "profile.cpt, record 4 (point 3): the file ends before cptDepth was read"},
      {"0 3\n0 100\n1 200\n1 300\n", "profile.cpt, record 4 (point 3): cptDepth 1 does not exceed the depth 1 of point 2"},
      {"0 2\n2 100\n1.5 200\n", "profile.cpt, record 3 (point 2): cptDepth 1.5 does not exceed the depth 2 of point 1"},
      {"0 2\n0 100\n1 2OO\n", "profile.cpt, record 3 (point 2): '2OO' is not a valid number for cptConeResistance"},
      {"5\n", "profile.cpt, record 1: the file ends before cptPointCount was read"},
  };
  for (const Case& c : cases) {
    TestEngine e;
    EXPECT_EQ(RefusalOf(e.s(), c.file, ReadCptText), c.message);
  }
  TestEngine e;
  ReadCptText(e.s(), full);
  ASSERT_EQ(e.s().cpt.points.size(), 1000u);
  EXPECT_EQ(e.s().cpt.points.back().depth, 1000);
}

TEST(UnitLabels, FollowTheUnitSystem) {
  TestEngine e;
  EngineState& s = e.s();
  s.input.unitSystem = 1;
  SetUnitLabels(s);
  SetModulusLabel(s);
  EXPECT_EQ(s.units.length, "FT.");
  EXPECT_EQ(s.units.smallLength, "IN.");
  EXPECT_EQ(s.units.force, "KIP");
  EXPECT_EQ(s.units.stress, "KSF");
  EXPECT_EQ(s.units.unitWeight, "LB/FT^3");
  EXPECT_EQ(s.units.area, "IN2");
  EXPECT_EQ(s.units.modulus, "PSI");
  s.input.unitSystem = 2;
  SetUnitLabels(s);
  SetModulusLabel(s);
  EXPECT_EQ(s.units.length, "M. ");
  EXPECT_EQ(s.units.smallLength, "MM.");
  EXPECT_EQ(s.units.force, "KN.");
  EXPECT_EQ(s.units.stress, "KPA");
  EXPECT_EQ(s.units.unitWeight, "KN/M^3 ");
  EXPECT_EQ(s.units.area, "M2 ");
  EXPECT_EQ(s.units.modulus, "KPA");
}

}  // namespace
}  // namespace tavro::test
