#include "input/InputNotes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/SoilType.h"
#include "engine/UnitSystem.h"
#include "input/InputRefusal.h"

namespace tavro {
namespace {

// The range a field's value takes in practice, in the unit it is given in;
// a value outside it is most likely given in another unit.
struct Range {
  double low;
  double high;
  const char* unit;
  const char* expects;
};

struct FieldRanges {
  Range outsideDiameter;
  Range perimeter;
  Range elasticModulus;
  Range unitWeight;
  Range shearStrength;
  Range coneResistance;
  Range peakMovement;  // tzParamB
};

constexpr FieldRanges kEnglishRanges = {
    {2, 400, "in", "diameters are given in inches"},
    {6, 1200, "in", "the perimeter is given in inches"},
    {1e5, 1e8, "psi", "the modulus is given in psi (steel 29000000)"},
    {20, 160, "pcf", "unit weights are given in pcf"},
    {10, 1e5, "psf", "English strengths are given in psf (1 ksf is 1000 psf)"},
    {1000, 4e6, "psf", "cone resistance is given in psf (10 MPa is about 209000 psf)"},
    {0, 10, "in", "t-z movements are given in inches"},
};

constexpr FieldRanges kSiRanges = {
    {50, 10000, "mm", "SI diameters are given in millimetres"},
    {150, 30000, "mm", "the SI perimeter is given in millimetres"},
    {1e6, 1e9, "kPa", "the SI modulus is given in kPa (steel 200000000)"},
    {3, 30, "kN/m3", "SI unit weights are given in kN/m3"},
    {1, 2000, "kPa", "SI strengths are given in kPa"},
    {100, 2e5, "kPa", "SI cone resistance is given in kPa (10 MPa is 10000 kPa)"},
    {0.1, 500, "mm", "SI t-z movements are given in millimetres"},
};

// A bound of a range as a person writes it: 100000, 0.1.
std::string BoundText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

class NoteList {
 public:
  explicit NoteList(int32_t unitSystem)
      : ranges_(unitSystem == kSiUnits ? kSiRanges : kEnglishRanges) {}

  const FieldRanges& ranges() const { return ranges_; }

  // A value given (not 0) outside its field's range.
  void CheckRange(const std::string& field, double value, const Range& range, int soilRow = 0,
                  std::optional<double> depth = std::nullopt) {
    if (value == 0 || (value >= range.low && value <= range.high)) return;
    const bool below = value < range.low;
    InputNote note{MessageId::kUnitLooksWrong,
                   {field, ValueText(value), range.unit,
                    std::string(below ? "is below " : "is above ") + BoundText(below ? range.low : range.high),
                    range.expects},
                   Severity::kWarning, soilRow, depth};
    notes_.push_back(std::move(note));
  }

  void Add(InputNote note) { notes_.push_back(std::move(note)); }
  std::vector<InputNote> Take() { return std::move(notes_); }

 private:
  const FieldRanges& ranges_;
  std::vector<InputNote> notes_;
};

const char* SoilName(double soilType) {
  if (soilType == 1) return "sand";
  if (soilType == 2) return "clay";
  return "silt";
}

// The FHWA clay rule reads the whole part of a clay or silt row's tip
// movement at full end bearing, as held (inches, or metres in SI), as its
// adhesion case when it is 1 or more.
void NoteAdhesionCase(NoteList& notes, const AnalysisInput& in, int i) {
  const SoilRow& row = in.soil[static_cast<size_t>(i - 1)];
  if (IsSand(row.soilType)) return;
  const bool si = in.unitSystem == kSiUnits;
  const double held = si ? row.tzParamA / 1000 : row.tzParamA;
  const double whole = std::floor(held);
  if (!(whole >= 1)) return;
  std::string adhesionCase = ValueText(whole);
  if (whole > 3) adhesionCase += ", beyond the three charts, which reads the stiff-clay curves";
  notes.Add({MessageId::kFhwaCaseFromTipMovement,
             {ValueText(static_cast<int32_t>(i)), ValueText(row.tzParamA), si ? "mm" : "in", adhesionCase,
              SoilName(row.soilType), ValueText(held), si ? "m" : "in"},
             Severity::kNote, i, row.depth});
}

}  // namespace

std::vector<InputNote> InputNotesOf(const AnalysisInput& in, const CptProfile& cpt) {
  NoteList notes(in.unitSystem);
  const FieldRanges& r = notes.ranges();
  if (in.perimeter > 1e-10) {
    notes.CheckRange("perimeter", in.perimeter, r.perimeter);
  } else {
    notes.CheckRange("outsideDiameter", in.outsideDiameter, r.outsideDiameter);
  }
  notes.CheckRange("elasticModulus", in.elasticModulus, r.elasticModulus);

  const int rows = static_cast<int>(in.soil.size());
  for (int i = 1; i <= rows; ++i) {
    const SoilRow& row = in.soil[static_cast<size_t>(i - 1)];
    const std::string prefix = "soil row " + ValueText(static_cast<int32_t>(i)) + " ";
    notes.CheckRange(prefix + "unitWeight", row.unitWeight, r.unitWeight, i, row.depth);
    if (!IsSand(row.soilType)) notes.CheckRange(prefix + "shearStrength", row.shearStrength, r.shearStrength, i, row.depth);
    notes.CheckRange(prefix + "coneResistance", row.coneResistance, r.coneResistance, i, row.depth);
    notes.CheckRange(prefix + "tzParamB", row.tzParamB, r.peakMovement, i, row.depth);
    NoteAdhesionCase(notes, in, i);
    // One row per layer: the next row starts another soil at another depth,
    // so the soil between them is a blend of the two.
    if (i < rows) {
      const SoilRow& next = in.soil[static_cast<size_t>(i)];
      if (next.soilType != row.soilType && next.depth != row.depth) {
        notes.Add({MessageId::kSoilRowPerLayer,
                   {ValueText(static_cast<int32_t>(i)), SoilName(row.soilType), ValueText(row.depth),
                    in.unitSystem == kSiUnits ? "m" : "ft", ValueText(static_cast<int32_t>(i + 1)),
                    SoilName(next.soilType), ValueText(next.depth)},
                   Severity::kWarning, i + 1, next.depth});
      }
    }
  }

  // A whole profile far below the cone resistance of any soil is given in
  // another unit (MPa, ksf).
  double largest = 0;
  for (const CptPoint& point : cpt.points) largest = std::max(largest, point.coneResistance);
  if (!cpt.points.empty() && largest < r.coneResistance.low) {
    notes.CheckRange("the largest cone resistance of the CPT profile", largest, r.coneResistance);
  }
  return notes.Take();
}

}  // namespace tavro
