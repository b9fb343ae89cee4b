// The case file: an analysis written as named keys in TOML, which a person
// writes and reads in an editor, mapped one-to-one onto the input model.
//
//   [analysis]  title, designer, job, units, analysis depth, loading, water table
//   [pile]      type, standard section, lengths, diameters, modulus, batter, taper, ...
//   [methods]   capacity methods, load-transfer method, CPT methods, LRFD factors
//   [[layer]]   top, bottom, soil and its values (one number, or [top, bottom])
//   [[soil_row]] the soil rows themselves, for a profile that is not in layers
//   [load_transfer], [settlement], [cpt], [output]
//   [design]    design loads, factor and governing method (the library answers them)
//
// Every key is declared in CaseKeys.cpp; docs/case-file.md is generated from
// that declaration.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tavro/Input.h"

namespace tavro::casefile {

// A problem of a case file (or a note on it): where it is, which key, what.
struct Problem {
  std::string file;
  int line = 0;  // 0 when the problem lies in no one place of the file
  int column = 0;
  std::string key;  // "layer[3].undrained_shear_strength"; empty for the file as a whole
  std::string text;
  // "case.toml:12:3: pile.outside_diameter: <text>"
  std::string Line() const;
};

// Every problem of a case file, found in one reading.
class CaseFileError : public std::runtime_error {
 public:
  explicit CaseFileError(std::vector<Problem> problems);
  const std::vector<Problem>& problems() const { return problems_; }

 private:
  std::vector<Problem> problems_;
};

// Where the CPT profile of a case comes from.
struct CptSource {
  std::string file;  // as the case names it (relative to the case file); empty for none or inline
  std::filesystem::path resolved;
  std::vector<double> depth;  // an inline profile
  std::vector<double> coneResistance;
  std::string location;  // the test of a GEF or AGS4 file
  std::string test;
  int line = 0;  // of the [cpt] key that names it
  int column = 0;
  std::string key;
};

struct Case {
  AnalysisInput input;
  // The CPT profile: loaded from the file [cpt] names, or given inline.
  CptProfile cpt;
  CptSource cptSource;
  std::vector<Problem> notes;  // what the reader wants the user to know; nothing stops the run
};

// Reads a case file. `directory` is where a CPT profile file it names is
// looked for. Throws CaseFileError with every problem found. The model is
// also refused, with the engine's own message pointed at its key, when the
// engine would refuse it.
Case ReadCase(std::string_view text, const std::string& fileName, const std::filesystem::path& directory);
// Reads the case file at `path`.
Case ReadCaseFile(const std::filesystem::path& path);

// The case file of an input model, with the unit of every value beside it.
// `cptFile` names a CPT profile file for [cpt] (empty for none). Throws
// CaseFileError when the model holds a code that the case file has no name
// for.
std::string FormatCase(const AnalysisInput& input, const std::string& cptFile = {});
// The same, with the CPT profile `cpt` written into [cpt] as depth and
// cone_resistance lists (no [cpt] for an empty profile): a case edited in
// memory, whose profile came from an import or a table, saved whole.
std::string FormatCase(const AnalysisInput& input, const CptProfile& cpt);

// Loads the CPT profile that [cpt] names, in the units of `unitSystem`.
// This is the one place where a profile file is opened for a case: a file
// in the engine's format is read, a GEF or AGS4 file imported (of its test
// named by location and test). Problems go to `problems`, what an import
// did to `notes`.
CptProfile LoadCptProfile(const CptSource& source, const std::string& caseFile, int32_t unitSystem,
                          std::vector<Problem>& problems, std::vector<Problem>* notes = nullptr);

// The table of keys for docs/case-file.md.
std::string CaseKeysDocument();

}  // namespace tavro::casefile
