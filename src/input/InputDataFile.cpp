// The input data file: three title lines and the free-form records 4 to 18,
// with the adjustments that follow each record.
//
// Every record is read into the values-as-read copy (EngineState::
// inputAsRead), where an empty value keeps what the previous call read; the
// working values (EngineState::input) are then derived from it, record by
// record, with the conversions and completions in their order. So nothing
// that a run converts or completes in place (the tip area in ft2, strengths
// in ksf, t-z movements in m, defaulted limits, the batter angle in radians,
// the embedded length, ...) is ever converted again by the next call.
//
// A field that the file does not reach (a switched-off block, rows beyond a
// count) keeps the previous call's value, with one exception: the working
// count of a switched-off block (t-z listing depths, curve table, settlement
// list) is set to 0, so that no later stage works on a list this file did not
// give. Every count is checked against its table's capacity before it is
// stored, so nothing is ever written past a capacity.
//
// Refused as describing no pile the later stages can compute: an embedded
// length, outside diameter, length increment or modulus not above 0; a
// negative stickup, perimeter, tip area or inside diameter, an inside diameter (of the
// pile or of its enhanced end section) not below the outside diameter; a
// batter or taper of a right angle or more, a taper that closes the pile
// above its tip; an area point of 0 or less when the area varies along the
// pile. (Real values beyond the magnitudes the engine computes with are
// refused by the free-form reader.)
#include <cmath>
#include <string>

#include "input/InputModel.h"
#include "input/InputRefusal.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "tavro/Numeric.h"

namespace tavro {
namespace {

// Characters of a title line that the analysis keeps.
constexpr size_t kTitleLength = 72;
// Pi (3.1416 in single precision) by which the perimeter of a non-circular
// section is divided for its equivalent diameter.
constexpr double kPerimeterPi = 3.1415998935699463;  // sp(3.1416f)
// Effective unit weights below these are taken as submerged soil.
constexpr double kLowUnitWeightEnglish = 75;  // pcf
constexpr double kLowUnitWeightSi = 12;       // kN/m3
constexpr double kNoLowUnitWeight = 99999.0;
// Batter and taper angles are below a right angle (degrees).
constexpr double kRightAngle = 90;
// Degrees to radians as the batter angle is converted (pi in single precision).
constexpr double kPi = 3.1415927410125732;  // sp(3.14159265f)
// Degrees to radians as the taper of a pile is converted.
constexpr double kTaperRadiansPerDegree = sp(0.01745f);

// A number of a message as a field shows it, without its leading blanks.
std::string Trimmed(const std::string& field) {
  const size_t first = field.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : field.substr(first);
}

class InputDataReader {
 public:
  InputDataReader(EngineState& s, const TextLines& lines)
      : raw_(s.inputAsRead), in_(s.input), file_(lines.FileName()), r_(lines) {}

  void Read() {
    raw_.tensionReductionFactor = 1.0;  // an empty factor means no reduction
    in_.tensionReductionFactor = 1.0;
    in_.lowUnitWeightDepth = kNoLowUnitWeight;
    raw_.title = r_.ReadTextLine("record 1").substr(0, kTitleLength);
    raw_.designer = r_.ReadTextLine("record 2").substr(0, kTitleLength);
    raw_.jobNumber = r_.ReadTextLine("record 3").substr(0, kTitleLength);
    in_.title = raw_.title;
    in_.designer = raw_.designer;
    in_.jobNumber = raw_.jobNumber;
    ReadOptions();
    ReadPile();
    ReadMethods();
    for (int i = 1; i <= in_.layerCount; ++i) ReadSoilRow(i);
    ReadListingDepths();
    ReadLoadingAndOptions();
    ReadAreaPoints();
    ReadCriticalDepth();
    ReadCurveTable();
    ReadSettlementList();
    ReadCurveScale();
  }

 private:
  // Throws message `id` with the file name and `parts`.
  [[noreturn]] void Refuse(MessageId id, std::initializer_list<std::string> parts) const {
    MessageValues values = {file_};
    values.insert(values.end(), parts);
    ThrowMessage(id, values);
  }

  // A count read into `count` (which holds the field's previous value, kept
  // by an empty value) is refused above `capacity`.
  void CheckCapacity(const std::string& record, const char* field, int32_t count, int capacity,
                     const char* rows) const {
    if (count > capacity) {
      Refuse(MessageId::kCountAboveCapacity,
             {record, field, ValueText(count), ValueText(static_cast<int32_t>(capacity)), rows});
    }
  }

  // Record 4: unit system, output interval, soil row count, closed end.
  void ReadOptions() {
    const std::string record = "record 4";
    int32_t layerCount = raw_.layerCount;
    r_.BeginRecord(record);
    r_.Integer(raw_.unitSystem, "unitSystem");
    r_.Integer(raw_.outputInterval, "outputInterval");
    r_.Integer(layerCount, "layerCount");
    r_.Integer(raw_.closedEnd, "closedEnd");
    r_.EndRecord();
    if (raw_.unitSystem != kEnglishUnits && raw_.unitSystem != kSiUnits) {
      Refuse(MessageId::kUnitSystemUnknown, {ValueText(raw_.unitSystem)});
    }
    if (raw_.outputInterval < 1) {
      Refuse(MessageId::kOutputIntervalBelowOne, {ValueText(raw_.outputInterval)});
    }
    CheckCapacity(record, "layerCount", layerCount, kMaxSoilRows, "soil rows");
    if (layerCount < 1) Refuse(MessageId::kLayerCountBelowOne, {ValueText(layerCount)});
    raw_.layerCount = layerCount;
    in_.unitSystem = raw_.unitSystem;
    in_.outputInterval = raw_.outputInterval;
    in_.layerCount = raw_.layerCount;
    in_.closedEnd = raw_.closedEnd;
  }

  // Records 5 and 6: the section, the lengths and the enhanced end section.
  void ReadPile() {
    const std::string record5 = "record 5";
    r_.BeginRecord(record5);
    r_.Real(raw_.perimeter, "perimeter");
    r_.Real(raw_.tipArea, "tipArea");
    r_.Real(raw_.outsideDiameter, "outsideDiameter");
    r_.Real(raw_.insideDiameter, "insideDiameter");
    r_.Real(raw_.elasticModulus, "elasticModulus");
    r_.Real(raw_.totalLength, "totalLength");
    r_.Real(raw_.stickupLength, "stickupLength");
    r_.EndRecord();
    // A perimeter or tip area of 0 is not given (the section is then taken as
    // circular, its tip area from its diameters); below 0 it is no section.
    if (raw_.perimeter < 0) Refuse(MessageId::kPerimeterNegative, {ValueText(raw_.perimeter)});
    if (raw_.tipArea < 0) Refuse(MessageId::kTipAreaNegative, {ValueText(raw_.tipArea)});
    in_.perimeter = raw_.perimeter;
    in_.tipArea = raw_.tipArea;
    in_.tipAreaAsRead = raw_.tipArea;
    in_.outsideDiameter = raw_.outsideDiameter;
    in_.outsideDiameterAsRead = raw_.outsideDiameter;
    in_.insideDiameter = raw_.insideDiameter;
    in_.elasticModulus = raw_.elasticModulus;
    in_.totalLength = raw_.totalLength;
    in_.stickupLength = raw_.stickupLength;
    if (in_.unitSystem == kEnglishUnits) in_.tipArea /= 144;  // in2 to ft2
    if (in_.perimeter > 1e-10) {
      // Non-circular section: the diameter of the circle of equal perimeter.
      in_.outsideDiameter = in_.perimeter / kPerimeterPi;
      in_.insideDiameter = 0;
    }
    const double embeddedLength = in_.totalLength - in_.stickupLength;
    if (embeddedLength <= 0) {
      Refuse(MessageId::kNoEmbeddedLength,
             {ValueText(in_.totalLength), ValueText(in_.stickupLength), ValueText(embeddedLength)});
    }
    // A negative stickup would embed the pile deeper than its own length.
    if (in_.stickupLength < 0) {
      Refuse(MessageId::kStickupNegative, {ValueText(in_.stickupLength)});
    }
    if (in_.outsideDiameter <= 0) {
      Refuse(MessageId::kOutsideDiameterNotPositive, {ValueText(in_.outsideDiameter)});
    }
    if (in_.insideDiameter >= in_.outsideDiameter) {
      Refuse(MessageId::kInsideDiameterNotBelowOutside,
             {ValueText(in_.insideDiameter), ValueText(in_.outsideDiameter)});
    }
    // A negative inside diameter would give the ring more steel than the
    // full circle, and a negative ring area and axial stiffness.
    if (in_.insideDiameter < 0) {
      Refuse(MessageId::kInsideDiameterNegative, {ValueText(in_.insideDiameter)});
    }
    if (in_.elasticModulus <= 0) {
      Refuse(MessageId::kElasticModulusNotPositive, {ValueText(in_.elasticModulus)});
    }

    r_.BeginRecord("record 6");
    r_.Real(raw_.enhancedLength, "enhancedLength");
    r_.Real(raw_.enhancedInsideDiameter, "enhancedInsideDiameter");
    r_.Real(raw_.batterAngle, "batterAngle");
    r_.EndRecord();
    in_.enhancedLength = raw_.enhancedLength;
    in_.enhancedInsideDiameter = raw_.enhancedInsideDiameter;
    in_.batterAngle = raw_.batterAngle;  // degrees until the input echo
    // The vertical depth of the pile is its length times cos(batter): at 90
    // degrees or more the pile does not go down into the soil.
    if (!(std::fabs(in_.batterAngle) < kRightAngle) || !(std::cos(in_.batterAngle * kPi / 180) > 0)) {
      Refuse(MessageId::kBatterLeavesNoDepth, {ValueText(in_.batterAngle)});
    }
    if (in_.enhancedLength < 1e-5) {
      // No enhanced end section: the whole pile carries its own inside diameter.
      in_.enhancedInsideDiameter = in_.insideDiameter;
      in_.enhancedLength = in_.totalLength - 1e-7;
    } else if (in_.enhancedInsideDiameter < 0) {
      Refuse(MessageId::kEnhancedInsideDiameterNegative, {ValueText(in_.enhancedInsideDiameter)});
    } else if (in_.enhancedInsideDiameter >= in_.outsideDiameter) {
      // The tip's wall area would be 0 or negative.
      Refuse(MessageId::kEnhancedInsideDiameterNotBelowOutside,
             {ValueText(in_.enhancedInsideDiameter), ValueText(in_.outsideDiameter)});
    }
  }

  // A taper narrows the pile by 2 tan(taperAngle) per unit of length from
  // its head; the tip resistance of a tapered pile is computed on the
  // diameter left at the tip. A taper of 90 degrees or more, or one that
  // closes the pile above its tip, describes no pile.
  void CheckTaper() const {
    if (!(in_.taperAngle > 0)) return;  // not tapered
    if (in_.taperAngle >= kRightAngle) {
      Refuse(MessageId::kTaperAngleNotBelowRightAngle, {ValueText(in_.taperAngle)});
    }
    const double smallPerLength = SmallLengthsPerLength(in_.unitSystem);
    const double headDiameter = in_.outsideDiameter / smallPerLength;
    const double tipDiameter = headDiameter - 2 * in_.totalLength * std::tan(in_.taperAngle * kTaperRadiansPerDegree);
    if (tipDiameter <= 0) {
      Refuse(MessageId::kTaperClosesPile,
             {ValueText(in_.taperAngle), Trimmed(FormatF(headDiameter, 20, 3)),
              in_.unitSystem == kEnglishUnits ? "ft" : "m", Trimmed(FormatF(tipDiameter, 20, 3)),
              ValueText(in_.totalLength)});
    }
  }

  // Records 7 to 9: pile type and options, method selection, analysis depth.
  void ReadMethods() {
    const std::string record7 = "record 7";
    r_.BeginRecord(record7);
    r_.Real(raw_.zeroFrictionLength, "zeroFrictionLength");
    r_.Real(raw_.lengthIncrement, "lengthIncrement");
    r_.Integer(raw_.pileType, "pileType");
    r_.Real(raw_.taperAngle, "taperAngle");
    r_.Integer(raw_.loadTransferMethod, "loadTransferMethod");
    r_.Integer(raw_.cptMethodsEnabled, "cptMethodsEnabled");
    r_.Integer(raw_.reducedFrictionForLoadTransfer, "reducedFrictionForLoadTransfer");
    r_.EndRecord();
    in_.zeroFrictionLength = raw_.zeroFrictionLength;
    in_.lengthIncrement = raw_.lengthIncrement;
    in_.pileType = raw_.pileType;
    in_.taperAngle = raw_.taperAngle;
    in_.loadTransferMethod = raw_.loadTransferMethod;
    in_.cptMethodsEnabled = raw_.cptMethodsEnabled;
    in_.reducedFrictionForLoadTransfer = raw_.reducedFrictionForLoadTransfer;
    if (in_.lengthIncrement <= 0) {
      Refuse(MessageId::kLengthIncrementNotPositive, {ValueText(in_.lengthIncrement)});
    }
    CheckTaper();

    r_.BeginRecord("record 8");
    for (int k = 1; k <= kMethodCount; ++k) {
      r_.Integer(raw_.methodSelected(k), "methodSelected(" + ValueText(static_cast<int32_t>(k)) + ")");
    }
    r_.EndRecord();
    in_.methodSelected = raw_.methodSelected;

    r_.BeginRecord("record 9");
    r_.Real(raw_.analysisDepth, "analysisDepth");
    r_.Real(raw_.crossSectionArea, "crossSectionArea");
    r_.EndRecord();
    in_.analysisDepth = raw_.analysisDepth;
    in_.crossSectionArea = raw_.crossSectionArea;  // the input echo computes it when areaOption is 0
  }

  // Records 10a and 10b of soil row i, then the row's adjustments.
  void ReadSoilRow(int i) {
    SoilLayer& read = raw_.soil(i);
    const std::string rowName = " (soil row " + ValueText(static_cast<int32_t>(i)) + ")";
    r_.BeginRecord("record 10a" + rowName);
    r_.Real(read.depth, "depth");
    r_.Real(read.soilType, "soilType");
    r_.Real(read.earthPressureCoeff, "earthPressureCoeff");
    r_.Real(read.unitWeight, "unitWeight");
    r_.Real(read.frictionAngle, "frictionAngle");
    r_.Real(read.bearingFactor, "bearingFactor");
    r_.EndRecord();

    // The fourth and fifth values are held as read in remoldedStrength and
    // blowCount; a sand row's are sorted out below.
    const bool sand = read.soilType == 1.0;
    r_.BeginRecord("record 10b" + rowName);
    r_.Real(read.maxUnitFriction, "maxUnitFriction");
    r_.Real(read.maxUnitBearing, "maxUnitBearing");
    r_.Real(read.shearStrength, "shearStrength");
    r_.Real(read.remoldedStrength, sand ? "blowCount (fourth value of a sand row)" : "remoldedStrength");
    r_.Real(read.blowCount, sand ? "the fifth value" : "blowCount");
    r_.Real(read.plasticIndex, "plasticIndex");
    r_.Real(read.coneResistance, "coneResistance");
    r_.Real(read.userUnitFriction, "userUnitFriction");
    r_.Real(read.userUnitBearing, "userUnitBearing");
    r_.Real(read.lrfdFrictionFactor, "lrfdFrictionFactor");
    r_.Real(read.lrfdBearingFactor, "lrfdBearingFactor");
    r_.Real(read.tzParamA, "tzParamA");
    r_.Real(read.tzParamB, "tzParamB");
    r_.Real(read.tzParamC, "tzParamC");
    r_.EndRecord();

    SoilLayer& row = in_.soil(i);
    row = read;
    row.frictionLimitDefaulted = false;
    row.bearingLimitDefaulted = false;
    if (sand) {
      // A sand row gives its blow count in the fourth place; it has no
      // remolded strength.
      row.blowCount = read.remoldedStrength;
      row.remoldedStrength = 0;
    }
    if (in_.unitSystem == kEnglishUnits) {
      if (in_.lowUnitWeightDepth >= kNoLowUnitWeight && row.unitWeight < kLowUnitWeightEnglish) {
        in_.lowUnitWeightDepth = row.depth;
      }
      // psf to ksf
      row.maxUnitFriction /= 1000;
      row.maxUnitBearing /= 1000;
      row.shearStrength /= 1000;
      row.remoldedStrength /= 1000;
    } else if (in_.unitSystem == kSiUnits) {
      if (in_.lowUnitWeightDepth >= kNoLowUnitWeight && row.unitWeight < kLowUnitWeightSi) {
        in_.lowUnitWeightDepth = row.depth;
      }
      // mm to m
      row.tzParamA /= 1000;
      row.tzParamB /= 1000;
    }
    // A limit left 0 means no limit.
    if (row.maxUnitFriction < 1e-10) {
      row.frictionLimitDefaulted = true;
      row.maxUnitFriction = kNoLimit;
    }
    if (row.maxUnitBearing < 1e-10) {
      row.bearingLimitDefaulted = true;
      row.maxUnitBearing = kNoLimit;
    }
  }

  // Record 11 with 11a and 11b: depths at which the t-z curves are listed.
  void ReadListingDepths() {
    r_.BeginRecord("record 11");
    r_.Integer(raw_.tzListSwitch, "tzListSwitch");
    r_.EndRecord();
    in_.tzListSwitch = raw_.tzListSwitch;
    if (in_.tzListSwitch != 1) {
      in_.tzDepthCount = 0;
      return;
    }
    const std::string record = "record 11a";
    int32_t count = raw_.tzDepthCount;
    r_.BeginRecord(record);
    r_.Integer(count, "tzDepthCount");
    r_.EndRecord();
    CheckCapacity(record, "tzDepthCount", count, kMaxTzDepths, "listing depths");
    raw_.tzDepthCount = count;
    in_.tzDepthCount = count;
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord("record 11b (listing depth " + ValueText(static_cast<int32_t>(k)) + ")");
      r_.Real(raw_.tzDepths(k), "tzDepths");
      r_.EndRecord();
      in_.tzDepths(k) = raw_.tzDepths(k);
    }
  }

  // Records 12 and 13.
  void ReadLoadingAndOptions() {
    r_.BeginRecord("record 12");
    r_.Integer(raw_.loadingType, "loadingType");
    r_.Real(raw_.tensionReductionFactor, "tensionReductionFactor");
    r_.EndRecord();
    in_.loadingType = raw_.loadingType;
    in_.tensionReductionFactor = raw_.tensionReductionFactor;
    r_.BeginRecord("record 13");
    r_.Integer(raw_.drainedClay, "drainedClay");
    r_.Integer(raw_.plugCondition, "plugCondition");
    r_.Integer(raw_.longPileOption, "longPileOption");
    r_.EndRecord();
    in_.drainedClay = raw_.drainedClay;
    in_.plugCondition = raw_.plugCondition;
    in_.longPileOption = raw_.longPileOption;
  }

  // Record 14 with its area points 14a.
  void ReadAreaPoints() {
    const std::string record = "record 14";
    int32_t count = raw_.areaPointCount;
    r_.BeginRecord(record);
    r_.Integer(count, "areaPointCount");
    r_.Integer(raw_.areaOption, "areaOption");
    r_.EndRecord();
    CheckCapacity(record, "areaPointCount", count, kMaxAreaPoints, "area points");
    raw_.areaPointCount = count;
    in_.areaPointCount = count;
    in_.areaOption = raw_.areaOption;
    for (int k = 1; k <= count; ++k) {
      const std::string point = "record 14a (area point " + ValueText(static_cast<int32_t>(k)) + ")";
      r_.BeginRecord(point);
      r_.Real(raw_.areaDistance(k), "areaDistance");
      r_.Real(raw_.areaValue(k), "areaValue");
      r_.EndRecord();
      in_.areaDistance(k) = raw_.areaDistance(k);
      in_.areaValue(k) = raw_.areaValue(k);
      // With the area varying along the pile, these areas give the axial
      // stiffness EA of the load-settlement analysis.
      if (in_.areaOption >= 2 && !(in_.areaValue(k) > 0)) {
        Refuse(MessageId::kAreaValueNotPositive, {point, ValueText(in_.areaValue(k)), ValueText(in_.areaOption)});
      }
    }
  }

  // Record 15.
  void ReadCriticalDepth() {
    r_.BeginRecord("record 15");
    r_.Integer(raw_.criticalDepthMethod, "criticalDepthMethod");
    r_.Real(raw_.criticalDepth, "criticalDepth");
    r_.EndRecord();
    in_.criticalDepthMethod = raw_.criticalDepthMethod;
    in_.criticalDepth = raw_.criticalDepth;  // method 1 finds its own
  }

  // Record 16 with 16a and 16b: factors on the t-z curves by depth. A row
  // count of 1 or less reads no rows.
  void ReadCurveTable() {
    r_.BeginRecord("record 16");
    r_.Integer(raw_.curveTableSwitch, "curveTableSwitch");
    r_.EndRecord();
    in_.curveTableSwitch = raw_.curveTableSwitch;
    if (in_.curveTableSwitch != 1) {
      in_.curveTableRowCount = 0;
      return;
    }
    const std::string record = "record 16a";
    int32_t count = raw_.curveTableRowCount;
    r_.BeginRecord(record);
    r_.Integer(count, "curveTable row count");
    r_.EndRecord();
    CheckCapacity(record, "curveTable row count", count, kMaxCurveTableRows, "curve-table rows");
    raw_.curveTableRowCount = count;
    in_.curveTableRowCount = count;
    if (count < 2) return;
    for (int k = 1; k <= count; ++k) {
      CurveTableRow& row = raw_.curveTable(k);
      r_.BeginRecord("record 16b (curve table row " + ValueText(static_cast<int32_t>(k)) + ")");
      r_.Real(row.depth, "depth");
      r_.Real(row.transferFactor, "factor on t");
      r_.Real(row.movementFactor, "factor on z");
      r_.EndRecord();
      in_.curveTable(k) = row;
    }
  }

  // Record 17 with 17a and 17b: the tip movements of the load-settlement curve.
  void ReadSettlementList() {
    r_.BeginRecord("record 17");
    r_.Integer(raw_.settlementListSwitch, "settlementListSwitch");
    r_.EndRecord();
    in_.settlementListSwitch = raw_.settlementListSwitch;
    if (in_.settlementListSwitch != 1) {
      in_.settlementCount = 0;
      return;
    }
    const std::string record = "record 17a";
    int32_t count = raw_.settlementCount;
    r_.BeginRecord(record);
    r_.Integer(count, "settlementList count");
    r_.EndRecord();
    CheckCapacity(record, "settlementList count", count, kMaxSettlementMovements, "tip movements");
    raw_.settlementCount = count;
    in_.settlementCount = count;
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord("record 17b (movement " + ValueText(static_cast<int32_t>(k)) + ")");
      r_.Real(raw_.settlementList(k), "settlementList");
      r_.EndRecord();
      in_.settlementList(k) = raw_.settlementList(k);
    }
  }

  // Record 18 with 18a: factors on the tip load-movement curve.
  void ReadCurveScale() {
    r_.BeginRecord("record 18");
    r_.Integer(raw_.curveScaleSwitch, "curveScaleSwitch");
    r_.EndRecord();
    in_.curveScaleSwitch = raw_.curveScaleSwitch;
    if (in_.curveScaleSwitch != 1) return;
    r_.BeginRecord("record 18a");
    r_.Real(raw_.curveScaleFactors(1), "factor on the tip load");
    r_.Real(raw_.curveScaleFactors(2), "factor on the tip movement");
    r_.EndRecord();
    in_.curveScaleFactors = raw_.curveScaleFactors;
  }

  WorkingInput& raw_;  // the values as read; an empty value keeps the last call's
  WorkingInput& in_;   // the working values derived from them
  const std::string& file_;
  FreeFormReader r_;
};

}  // namespace

void ReadInputDataFile(EngineState& s, const TextLines& lines) { InputDataReader(s, lines).Read(); }

}  // namespace tavro
