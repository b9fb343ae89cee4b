// The FHWA adhesion case of a clay shares the t-z column of the tip
// movement: the engine reads the case from the integer part of the movement
// in its working unit (in; m in SI, where the case file gives mm).
#include <gtest/gtest.h>

#include <string>

#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

std::string ClayCase(const std::string& units, const std::string& clayKeys) {
  return "[analysis]\ntitle = \"T\"\nunits = \"" + units +
         "\"\nanalysis_depth = 30\n"
         "[pile]\ntype = \"steel_pipe\"\noutside_diameter = 24\nelastic_modulus = 2.9e7\ntotal_length = 20\n"
         "length_increment = 1\n"
         "[methods]\ncapacity = [\"fhwa\"]\nload_transfer = \"fhwa\"\nlrfd_friction_factor = 1\n"
         "lrfd_bearing_factor = 1\n"
         "[[layer]]\ntop = 0\nbottom = 30\nsoil = \"clay\"\nunit_weight = 50\nundrained_shear_strength = 1000\n" +
         clayKeys;
}

TEST(AdhesionCase, TheCaseIsWrittenAsTheIntegerPartOfTheMovement) {
  struct Row {
    std::string units;
    std::string keys;
    double tzParamA;
  };
  for (const Row& row : {Row{"english", "fhwa_adhesion_case = 2\n", 2.0},
                         Row{"si", "fhwa_adhesion_case = 2\n", 2000.0},
                         Row{"english", "fhwa_adhesion_case = 1\ntip_movement_full_bearing = 1.2\n", 1.2},
                         Row{"si", "fhwa_adhesion_case = 3\ntip_movement_full_bearing = 3500\n", 3500.0}}) {
    SCOPED_TRACE(row.units + ": " + row.keys);
    const casefile::Case read = casefile::ReadCase(ClayCase(row.units, row.keys), "case.toml", ".");
    EXPECT_EQ(read.input.soil[0].tzParamA, row.tzParamA);
    EXPECT_EQ(read.input.soil[1].tzParamA, row.tzParamA);
    // And the writer gives the case back.
    const std::string written = casefile::FormatCase(read.input);
    EXPECT_NE(written.find(row.keys.substr(0, row.keys.find('\n'))), std::string::npos) << written;
  }
}

TEST(AdhesionCase, AMovementThatContradictsTheCaseIsRefused) {
  try {
    casefile::ReadCase(ClayCase("si", "fhwa_adhesion_case = 2\ntip_movement_full_bearing = 25\n"), "case.toml", ".");
    FAIL() << "not refused";
  } catch (const casefile::CaseFileError& error) {
    ASSERT_EQ(error.problems().size(), 1u);
    EXPECT_EQ(error.problems().front().Line(),
              "case.toml:23:29: layer[1].tip_movement_full_bearing: 25 mm cannot stand beside fhwa_adhesion_case 2: "
              "the engine reads the adhesion case from this movement's integer part in m; give a movement from 2000 "
              "to below 3000 mm, or leave it out to use 2000 mm");
  }
}

TEST(AdhesionCase, AClayMovementThatActsAsACaseIsNoted) {
  const casefile::Case english =
      casefile::ReadCase(ClayCase("english", "tip_movement_full_bearing = 1.2\n"), "case.toml", ".");
  ASSERT_EQ(english.notes.size(), 1u);
  EXPECT_EQ(english.notes.front().Line(),
            "case.toml:22:29: layer[1].tip_movement_full_bearing: 1.2 in in a clay or silt layer also sets its FHWA adhesion "
            "case: case 1 (its integer part); give fhwa_adhesion_case to state the case");
  // An ordinary SI movement (below 1000 mm) selects no case.
  const casefile::Case si = casefile::ReadCase(ClayCase("si", "tip_movement_full_bearing = 25\n"), "case.toml", ".");
  EXPECT_TRUE(si.notes.empty());
}

}  // namespace
}  // namespace tavro
