// The one place where an input model is checked: every value the analysis
// cannot use is refused with a fatal input error that names the file, the
// record and the field. The checks run record by record in the order of the
// input data file, so a file's first problem is the one reported, whether it
// is read from a data file or built in memory.
#pragma once

#include <initializer_list>
#include <string>

#include "output/Messages.h"
#include "tavro/Input.h"

namespace tavro {

// The section as the analysis takes it: a perimeter above 0 makes the
// section non-circular, of the diameter of the circle of equal perimeter,
// without an inside diameter.
struct EquivalentSection {
  double outsideDiameter = 0;
  double insideDiameter = 0;
};
EquivalentSection EquivalentSectionOf(const AnalysisInput& input);

class InputChecks {
 public:
  InputChecks(const AnalysisInput& input, const std::string& file) : in_(input), file_(file) {}

  // A count read for `record` refused above its table's capacity.
  void Capacity(const std::string& record, const char* field, int count, int capacity, const char* rows) const;

  // Record 4; `layerCount` is checked against the table's capacity before
  // any row is stored.
  void Options(int32_t layerCount) const;
  void Section() const;      // record 5
  void EnhancedEnd() const;  // record 6
  void PileOptions() const;  // record 7
  void SoilRow(int i) const;  // records 10a and 10b of soil row i (1-based)
  void AreaPoint(int k) const;  // record 14a, point k (1-based)

 private:
  [[noreturn]] void Refuse(MessageId id, const char* field, std::initializer_list<std::string> parts,
                           int row = 0) const;

  const AnalysisInput& in_;
  const std::string& file_;
};

}  // namespace tavro
