// Refused as describing no pile the later stages can compute: an embedded
// length, outside diameter, length increment or modulus not above 0; a
// negative stickup, perimeter, tip area or inside diameter, an inside
// diameter (of the pile or of its enhanced end section) not below the
// outside diameter; a batter or taper of a right angle or more, a taper that
// closes the pile above its tip; an area point of 0 or less when the area
// varies along the pile. (Real values beyond the magnitudes the engine
// computes with are refused by the free-form reader.)
#include "input/InputChecks.h"
#include "engine/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Capacities.h"
#include "engine/SoilType.h"
#include "engine/UnitSystem.h"
#include "input/InputRefusal.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// Batter and taper angles are below a right angle (degrees).
constexpr double kRightAngle = 90;

// A number of a message as a field shows it, without its leading blanks.

}  // namespace

EquivalentSection EquivalentSectionOf(const AnalysisInput& in) {
  if (in.perimeter > 1e-10) return {in.perimeter / kPiFourDecimals, 0.0};
  return {in.outsideDiameter, in.insideDiameter};
}

void InputChecks::Refuse(MessageId id, const char* field, std::initializer_list<std::string> parts, int row) const {
  MessageValues values = {file_};
  values.insert(values.end(), parts);
  ThrowInputError(id, values, field, row);
}

void InputChecks::Capacity(const std::string& record, const char* field, int count, int capacity,
                           const char* rows) const {
  if (count > capacity) {
    Refuse(MessageId::kCountAboveCapacity, field,
           {record, field, ValueText(static_cast<int32_t>(count)), ValueText(static_cast<int32_t>(capacity)), rows});
  }
}

void InputChecks::Options(int32_t layerCount) const {
  using enum MessageId;
  if (in_.unitSystem != kEnglishUnits && in_.unitSystem != kSiUnits) {
    Refuse(kUnitSystemUnknown, "unitSystem", {ValueText(in_.unitSystem)});
  }
  if (in_.outputInterval < 1) {
    Refuse(kOutputIntervalBelowOne, "outputInterval", {ValueText(in_.outputInterval)});
  }
  Capacity("record 4", "layerCount", layerCount, kMaxSoilRows, "soil rows");
  if (layerCount < 1) Refuse(kLayerCountBelowOne, "layerCount", {ValueText(layerCount)});
}

void InputChecks::Section() const {
  using enum MessageId;
  // A perimeter or tip area of 0 is not given (the section is then taken as
  // circular, its tip area from its diameters); below 0 it is no section.
  if (in_.perimeter < 0) Refuse(kPerimeterNegative, "perimeter", {ValueText(in_.perimeter)});
  if (in_.tipArea < 0) Refuse(kTipAreaNegative, "tipArea", {ValueText(in_.tipArea)});
  const double embeddedLength = in_.totalLength - in_.stickupLength;
  if (embeddedLength <= 0) {
    Refuse(kNoEmbeddedLength, "totalLength",
           {ValueText(in_.totalLength), ValueText(in_.stickupLength), ValueText(embeddedLength)});
  }
  // A negative stickup would embed the pile deeper than its own length.
  if (in_.stickupLength < 0) {
    Refuse(kStickupNegative, "stickupLength", {ValueText(in_.stickupLength)});
  }
  const EquivalentSection section = EquivalentSectionOf(in_);
  if (section.outsideDiameter <= 0) {
    Refuse(kOutsideDiameterNotPositive, "outsideDiameter", {ValueText(section.outsideDiameter)});
  }
  if (section.insideDiameter >= section.outsideDiameter) {
    Refuse(kInsideDiameterNotBelowOutside, "insideDiameter",
           {ValueText(section.insideDiameter), ValueText(section.outsideDiameter)});
  }
  // A negative inside diameter would give the ring more steel than the
  // full circle, and a negative ring area and axial stiffness.
  if (section.insideDiameter < 0) {
    Refuse(kInsideDiameterNegative, "insideDiameter", {ValueText(section.insideDiameter)});
  }
  if (in_.elasticModulus <= 0) {
    Refuse(kElasticModulusNotPositive, "elasticModulus", {ValueText(in_.elasticModulus)});
  }
}

void InputChecks::EnhancedEnd() const {
  using enum MessageId;
  // The vertical depth of the pile is its length times cos(batter): at 90
  // degrees or more the pile does not go down into the soil.
  if (!(std::fabs(in_.batterAngle) < kRightAngle) || !(std::cos(in_.batterAngle * kPiSingle / 180) > 0)) {
    Refuse(kBatterLeavesNoDepth, "batterAngle", {ValueText(in_.batterAngle)});
  }
  if (in_.enhancedLength < 1e-5) return;  // no enhanced end section
  const double outside = EquivalentSectionOf(in_).outsideDiameter;
  if (in_.enhancedInsideDiameter < 0) {
    Refuse(kEnhancedInsideDiameterNegative, "enhancedInsideDiameter",
           {ValueText(in_.enhancedInsideDiameter)});
  }
  if (in_.enhancedInsideDiameter >= outside) {
    // The tip's wall area would be 0 or negative.
    Refuse(kEnhancedInsideDiameterNotBelowOutside, "enhancedInsideDiameter",
           {ValueText(in_.enhancedInsideDiameter), ValueText(outside)});
  }
}

// A taper narrows the pile by 2 tan(taperAngle) per unit of length from
// its head; the tip resistance of a tapered pile is computed on the
// diameter left at the tip. A taper of 90 degrees or more, or one that
// closes the pile above its tip, describes no pile.
void InputChecks::PileOptions() const {
  using enum MessageId;
  if (in_.lengthIncrement <= 0) {
    Refuse(kLengthIncrementNotPositive, "lengthIncrement", {ValueText(in_.lengthIncrement)});
  }
  if (!(in_.taperAngle > 0)) return;  // not tapered
  if (in_.taperAngle >= kRightAngle) {
    Refuse(kTaperAngleNotBelowRightAngle, "taperAngle", {ValueText(in_.taperAngle)});
  }
  const double smallPerLength = SmallLengthsPerLength(in_.unitSystem);
  const double headDiameter = EquivalentSectionOf(in_).outsideDiameter / smallPerLength;
  const double tipDiameter =
      headDiameter - 2 * in_.totalLength * std::tan(in_.taperAngle * kRadiansPerDegree);
  if (tipDiameter <= 0) {
    Refuse(kTaperClosesPile, "taperAngle",
           {ValueText(in_.taperAngle), TrimmedField(FormatF(headDiameter, 20, 3)),
            in_.unitSystem == kEnglishUnits ? "ft" : "m", TrimmedField(FormatF(tipDiameter, 20, 3)),
            ValueText(in_.totalLength)});
  }
}

// Soil rows go down the column (equal depths mark a boundary), name one of
// the three soils, and give no negative strength, angle, weight or blow
// count: each would be interpolated into the segments without a word.
void InputChecks::SoilRow(int i) const {
  using enum MessageId;
  const tavro::SoilRow& row = in_.soil[static_cast<size_t>(i - 1)];
  const std::string name = " (soil row " + ValueText(static_cast<int32_t>(i)) + ")";
  const std::string record10a = "record 10a" + name;
  const std::string record10b = "record 10b" + name;
  if (i > 1) {
    const double above = in_.soil[static_cast<size_t>(i - 2)].depth;
    if (row.depth < above) {
      Refuse(kSoilDepthDecreasing, "soil.depth",
             {record10a, ValueText(row.depth), ValueText(above), ValueText(static_cast<int32_t>(i - 1))}, i);
    }
  }
  if (row.soilType != kSandCode && row.soilType != kClayCode && row.soilType != kSiltCode) {
    Refuse(kSoilTypeUnknown, "soil.soilType", {record10a, ValueText(row.soilType)}, i);
  }
  struct Value {
    const char* record;
    const char* field;
    const char* modelField;
    double value;
  };
  const bool sand = IsSand(row.soilType);
  const Value values[] = {
      {"10a", "unitWeight", "soil.unitWeight", row.unitWeight},
      {"10a", "frictionAngle", "soil.frictionAngle", row.frictionAngle},
      {"10b", "shearStrength", "soil.shearStrength", row.shearStrength},
      // A sand row's blow count (its fourth value); a clay's fifth value is
      // its yield stress ratio.
      {"10b", "blowCount", "soil.blowCount", sand ? row.blowCount : 0.0},
  };
  for (const Value& v : values) {
    if (v.value < 0) {
      Refuse(kSoilValueNegative, v.modelField,
             {std::string(v.record) == "10a" ? record10a : record10b, v.field, ValueText(v.value)}, i);
    }
  }
}

void InputChecks::AreaPoint(int k) const {
  // With the area varying along the pile, these areas give the axial
  // stiffness EA of the load-settlement analysis.
  const double area = in_.areaPoints[static_cast<size_t>(k - 1)].area;
  if (in_.areaOption >= 2 && !(area > 0)) {
    Refuse(MessageId::kAreaValueNotPositive, "areaPoints.area",
           {"record 14a (area point " + ValueText(static_cast<int32_t>(k)) + ")", ValueText(area),
            ValueText(in_.areaOption)},
           k);
  }
}

void ValidateInput(const AnalysisInput& input, const std::string& fileName) {
  const InputChecks check(input, fileName);
  const size_t rows = input.soil.size();
  check.Options(static_cast<int32_t>(std::min<size_t>(rows, std::numeric_limits<int32_t>::max())));
  check.Section();
  check.EnhancedEnd();
  check.PileOptions();
  for (int i = 1; i <= static_cast<int>(input.soil.size()); ++i) check.SoilRow(i);
  if (input.tzListSwitch == 1) {
    check.Capacity("record 11a", "tzDepthCount", static_cast<int>(input.tzDepths.size()), kMaxTzDepths,
                   "listing depths");
  }
  check.Capacity("record 14", "areaPointCount", static_cast<int>(input.areaPoints.size()), kMaxAreaPoints,
                 "area points");
  for (int k = 1; k <= static_cast<int>(input.areaPoints.size()); ++k) check.AreaPoint(k);
  if (input.curveTableSwitch == 1) {
    check.Capacity("record 16a", "curveTable row count", static_cast<int>(input.curveTable.size()),
                   kMaxCurveTableRows, "curve-table rows");
  }
  if (input.settlementListSwitch == 1) {
    check.Capacity("record 17a", "settlementList count", static_cast<int>(input.settlementList.size()),
                   kMaxSettlementMovements, "tip movements");
  }
}

}  // namespace tavro
