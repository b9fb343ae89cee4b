// The engine as a library: one call runs one analysis in memory and returns
// its results; the engine's own files are read and written by the functions
// beside it.
//
//   tavro::AnalysisInput input = tavro::ReadInputData(text, "pile.dat");
//   tavro::Results results = tavro::Analyze(input, {});
//   double q = results.FindMethod(4)->nodes.back().total;  // API RP 2A at the tip
//
// Analyze touches no file and no working directory and keeps nothing from
// one call to the next: several threads may call it at once.
#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "tavro/Export.h"
#include "tavro/Input.h"
#include "tavro/LocalDateTime.h"
#include "tavro/Results.h"

namespace tavro {

// What a run's report heading shows and its messages name.
struct RunOptions {
  std::string versionText = "1.0";  // the version in the report's banner
  std::string inputFile;            // names the input in messages and in the report heading
  std::string cptFile;
  std::string reportFile;           // as the report heading shows them
  std::string plotFile;
  std::optional<LocalDateTime> when;  // time of the analysis; the clock when not given
  std::ostream* console = nullptr;    // console notes as the desktop host shows them; none when null
};

// Runs the analysis of `input` with the CPT profile `cpt` (empty for none),
// and answers its design check (input.design) into the results' design.
// Never throws: a refused input, a stopped check or a fault of the engine
// comes back as the results' status and a message.
TAVRO_API Results Analyze(const AnalysisInput& input, const CptProfile& cpt, const RunOptions& options = {});

// Runs the analysis of the files that `options` names, as the desktop host's
// call does without names.dat: reads the input data file and the CPT profile
// file (none when unnamed), writes the report and the plot file, and returns
// the results. Relative names are taken from the working directory.
TAVRO_API Results RunFiles(const RunOptions& options);

// The fixed-column report and the plot data file of a run, byte for byte as
// the desktop host's call writes them.
TAVRO_API std::string ReportText(const Results& results);
TAVRO_API std::string PlotText(const Results& results);

// An input file or a value in it that the analysis cannot use. what() is the
// whole message: the file, the record or field, and the problem.
class TAVRO_API InputError : public std::runtime_error {
 public:
  InputError(const std::string& message, std::string messageId, std::string field = {}, int row = 0)
      : std::runtime_error(message), messageId_(std::move(messageId)), field_(std::move(field)), row_(row) {}
  // The message's name in the message table.
  const std::string& messageId() const { return messageId_; }
  // The input model's field the problem lies in ("outsideDiameter",
  // "soil.shearStrength", ...); empty when it lies in no one field.
  const std::string& field() const { return field_; }
  // The soil row or list entry (1-based) of the field; 0 for none.
  int row() const { return row_; }

 private:
  std::string messageId_;
  std::string field_;
  int row_;
};

// The input data file of the desktop host: text to input model and back.
// ReadInputData throws InputError for a file that ends early, a malformed
// number, a count above its table's capacity, or a value no analysis can use.
TAVRO_API AnalysisInput ReadInputData(std::string_view text, const std::string& fileName);
TAVRO_API std::string FormatInputData(const AnalysisInput& input);

// The CPT profile file: a count and depth / cone resistance pairs.
TAVRO_API CptProfile ReadCptProfileData(std::string_view text, const std::string& fileName);
TAVRO_API std::string FormatCptProfile(const CptProfile& cpt);

// Refuses an input model the analysis cannot use (the same checks, in the
// same order, as reading an input data file), with InputError.
TAVRO_API void ValidateInput(const AnalysisInput& input, const std::string& fileName);

// Refuses a design check (input.design) that cannot be answered, with
// InputError naming its field ("design.resistanceFactor"): no load, no
// factor or both, a value out of range, a resistance factor on a capacity
// the soil rows' LRFD factors already factor, a governing method the
// analysis does not compute. Analyze does not refuse the analysis for it:
// the design result then says why it is not answered.
TAVRO_API void ValidateDesign(const AnalysisInput& input, const std::string& fileName);

// The engine's version ("2.0.0").
TAVRO_API const char* EngineVersion();

}  // namespace tavro
