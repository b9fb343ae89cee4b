// The readings of one cone penetration test as a delivery file holds them,
// in the importer's working units (depth in m, cone resistance in kPa), and
// the error every refusal of the importer throws.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tavro {

// A refusal of a CPT delivery file. The message names the file, the line
// when there is one, and the problem.
class CptImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Composes "FILE, line N: problem" (or "FILE: problem" for line 0) and
// throws it.
[[noreturn]] void ThrowCptError(const std::string& file, int line, const std::string& problem);

struct CptReading {
  double depth = 0;  // m below the test's start level (ground or seabed)
  double qc = 0;     // cone resistance, kPa
  int line = 0;      // line of the file that holds the reading
};

struct CptTest {
  std::string location;              // GEF #TESTID; AGS LOCA_ID
  std::string test;                  // AGS SCPG_TESN; "1" for the single test of a GEF file
  std::vector<CptReading> readings;  // the valid readings, in file order
  std::vector<std::string> notes;    // what reading the file dropped or changed, one line each
};

// The tests of one delivery file.
struct CptFile {
  std::string format;  // "GEF-CPT-Report", "AGS4"
  std::vector<CptTest> tests;
};

}  // namespace tavro
