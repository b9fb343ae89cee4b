// CPT import: a contractor's GEF-CPT-Report or AGS4 file to the engine's
// CPT profile file (depth and cone resistance pairs, at most 1000).
//
// The engine reads an English profile's depth in ft and its cone
// resistance in psf (it divides by 1000 to work in ksf), an SI profile's in
// m and kPa. The rules are stated in docs/cpt-import.md.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "cptimport/CptRecord.h"
#include "cptimport/ProfileReduction.h"

namespace tavro {

// Which test of the file: empty fields choose nothing, which is enough for
// a file holding one test (a GEF file always does).
struct CptSelection {
  std::string location;  // AGS LOCA_ID; GEF #TESTID
  std::string test;      // AGS SCPG_TESN
};

struct ImportedCpt {
  std::string fileName;  // the delivery file as given
  std::string format;    // "GEF-CPT-Report", "AGS4"
  std::string location;
  std::string test;
  size_t testsInFile = 0;
  int unitSystem = 0;                // kEnglishUnits or kSiUnits
  std::vector<ProfilePoint> points;  // depth ft or m; cone resistance psf or kPa
  size_t readingCount = 0;           // valid readings of the test
  std::vector<std::string> notes;    // what the import did, one line each
};

// Reads the file, chooses the test, converts the units, applies the
// depth-order rule and the reduction to 1000 points. Throws CptImportError
// (file, line, problem) for a file it cannot take.
ImportedCpt ImportCptFile(const std::filesystem::path& path, const CptSelection& selection, int unitSystem);

// The unit labels of the profile's columns: "m" and "kPa", or "ft" and "psf".
const char* ProfileDepthUnit(int unitSystem);
const char* ProfileConeUnit(int unitSystem);

// One line saying what the import did, for the profile's header and the
// console: "site.ags, location BH1, test 2: 5123 readings averaged to 1000 points".
std::string ImportSummary(const ImportedCpt& imported);

// The engine's CPT profile file: record 1 "0 COUNT" with the summary after
// it (the engine reads the two integers and ignores the rest of the line),
// then one line of depth and cone resistance per point.
std::string CptProfileText(const ImportedCpt& imported);

// Where `tavro cpt import` writes without -o: beside the delivery file,
// with the extension .cpt; for a file of several tests the location and
// test are added to the name (site_BH1_2.cpt).
std::filesystem::path DefaultProfilePath(const std::filesystem::path& deliveryPath, const ImportedCpt& imported);

// Writes the profile file whole or not at all (a temporary file renamed
// over it). Throws CptImportError naming `path` when it cannot.
void WriteCptProfile(const ImportedCpt& imported, const std::filesystem::path& path);

struct CptTestSummary {
  std::string location;
  std::string test;
  size_t readingCount = 0;
  double topDepth = 0, bottomDepth = 0;  // m
  double minQc = 0, maxQc = 0;           // kPa
};

struct CptListing {
  std::string fileName;
  std::string format;
  std::vector<CptTestSummary> tests;
};

// The tests the file holds, with their valid readings (before the depth
// and reduction rules).
CptListing ListCptFile(const std::filesystem::path& path);

// The listing as a table for the console (depths in m, cone resistance in MPa).
std::string CptListingText(const CptListing& listing);

}  // namespace tavro
