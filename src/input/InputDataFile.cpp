// The input data file: three title lines and the free-form records 4 to 18,
// with the adjustments that follow each record.
//
// A field that the file does not reach (a switched-off block, rows beyond a
// count) keeps the previous call's value, with one exception: the count of
// a switched-off block (t-z listing depths, curve table, settlement list)
// is set to 0, so that no later stage works on a list this file did not
// give. Every count is checked against its table's capacity before it is
// stored, so nothing is ever written past a capacity.
#include <string>

#include "input/InputModel.h"
#include "input/InputRefusal.h"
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

class InputDataReader {
 public:
  InputDataReader(AnalysisInput& input, const TextLines& lines) : in_(input), file_(lines.FileName()), r_(lines) {}

  void Read() {
    in_.tensionReductionFactor = 1.0;
    in_.lowUnitWeightDepth = kNoLowUnitWeight;
    in_.title = r_.ReadTextLine("record 1").substr(0, kTitleLength);
    in_.designer = r_.ReadTextLine("record 2").substr(0, kTitleLength);
    in_.jobNumber = r_.ReadTextLine("record 3").substr(0, kTitleLength);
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
  [[noreturn]] void Refuse(const std::string& record, const std::string& problem) const {
    RefuseInput(file_, record, problem);
  }

  // A count read into `count` (which holds the field's previous value, kept
  // by an empty value) is refused above `capacity`.
  void CheckCapacity(const std::string& record, const char* field, int32_t count, int capacity,
                     const char* rows) const {
    if (count > capacity) {
      Refuse(record, std::string(field) + " " + ValueText(count) + " is above the capacity of " +
                         ValueText(static_cast<int32_t>(capacity)) + " " + rows);
    }
  }

  // Record 4: unit system, output interval, soil row count, closed end.
  void ReadOptions() {
    const std::string record = "record 4";
    int32_t layerCount = in_.layerCount;
    r_.BeginRecord(record);
    r_.Integer(in_.unitSystem, "unitSystem");
    r_.Integer(in_.outputInterval, "outputInterval");
    r_.Integer(layerCount, "layerCount");
    r_.Integer(in_.closedEnd, "closedEnd");
    r_.EndRecord();
    if (in_.unitSystem != kEnglishUnits && in_.unitSystem != kSiUnits) {
      Refuse(record, "unitSystem " + ValueText(in_.unitSystem) + " is neither 1 (English) nor 2 (SI)");
    }
    if (in_.outputInterval < 1) {
      Refuse(record, "outputInterval " + ValueText(in_.outputInterval) + " is below 1");
    }
    CheckCapacity(record, "layerCount", layerCount, kMaxSoilRows, "soil rows");
    if (layerCount < 1) Refuse(record, "layerCount " + ValueText(layerCount) + " is below 1");
    in_.layerCount = layerCount;
  }

  // Records 5 and 6: the section, the lengths and the enhanced end section.
  void ReadPile() {
    const std::string record5 = "record 5";
    r_.BeginRecord(record5);
    r_.Real(in_.perimeter, "perimeter");
    r_.Real(in_.tipArea, "tipArea");
    r_.Real(in_.outsideDiameter, "outsideDiameter");
    r_.Real(in_.insideDiameter, "insideDiameter");
    r_.Real(in_.elasticModulus, "elasticModulus");
    r_.Real(in_.totalLength, "totalLength");
    r_.Real(in_.stickupLength, "stickupLength");
    r_.EndRecord();
    in_.tipAreaAsRead = in_.tipArea;
    in_.outsideDiameterAsRead = in_.outsideDiameter;
    if (in_.unitSystem == kEnglishUnits) in_.tipArea /= 144;  // in2 to ft2
    if (in_.perimeter > 1e-10) {
      // Non-circular section: the diameter of the circle of equal perimeter.
      in_.outsideDiameter = in_.perimeter / kPerimeterPi;
      in_.insideDiameter = 0;
    }
    const double embeddedLength = in_.totalLength - in_.stickupLength;
    if (embeddedLength <= 0) {
      Refuse(record5, "totalLength " + ValueText(in_.totalLength) + " less stickupLength " +
                          ValueText(in_.stickupLength) + " leaves no embedded length (" + ValueText(embeddedLength) +
                          ")");
    }
    if (in_.outsideDiameter <= 0) {
      Refuse(record5, "outsideDiameter " + ValueText(in_.outsideDiameter) + " is not greater than 0");
    }
    if (in_.insideDiameter >= in_.outsideDiameter) {
      Refuse(record5, "insideDiameter " + ValueText(in_.insideDiameter) + " is not below outsideDiameter " +
                          ValueText(in_.outsideDiameter));
    }
    if (in_.elasticModulus <= 0) {
      Refuse(record5, "elasticModulus " + ValueText(in_.elasticModulus) + " is not greater than 0");
    }

    r_.BeginRecord("record 6");
    r_.Real(in_.enhancedLength, "enhancedLength");
    r_.Real(in_.enhancedInsideDiameter, "enhancedInsideDiameter");
    r_.Real(in_.batterAngle, "batterAngle");
    r_.EndRecord();
    if (in_.enhancedLength < 1e-5) {
      // No enhanced end section: the whole pile carries its own inside diameter.
      in_.enhancedInsideDiameter = in_.insideDiameter;
      in_.enhancedLength = in_.totalLength - 1e-7;
    }
  }

  // Records 7 to 9: pile type and options, method selection, analysis depth.
  void ReadMethods() {
    const std::string record7 = "record 7";
    r_.BeginRecord(record7);
    r_.Real(in_.zeroFrictionLength, "zeroFrictionLength");
    r_.Real(in_.lengthIncrement, "lengthIncrement");
    r_.Integer(in_.pileType, "pileType");
    r_.Real(in_.taperAngle, "taperAngle");
    r_.Integer(in_.loadTransferMethod, "loadTransferMethod");
    r_.Integer(in_.cptMethodsEnabled, "cptMethodsEnabled");
    r_.Integer(in_.reducedFrictionForLoadTransfer, "reducedFrictionForLoadTransfer");
    r_.EndRecord();
    if (in_.lengthIncrement <= 0) {
      Refuse(record7, "lengthIncrement " + ValueText(in_.lengthIncrement) + " is not greater than 0");
    }

    r_.BeginRecord("record 8");
    for (int k = 1; k <= kMethodCount; ++k) {
      r_.Integer(in_.methodSelected(k), "methodSelected(" + ValueText(static_cast<int32_t>(k)) + ")");
    }
    r_.EndRecord();

    const std::string record9 = "record 9";
    r_.BeginRecord(record9);
    r_.Real(in_.analysisDepth, "analysisDepth");
    r_.Real(in_.crossSectionArea, "crossSectionArea");
    r_.EndRecord();
    if (in_.analysisDepth <= 0) {
      Refuse(record9, "analysisDepth " + ValueText(in_.analysisDepth) + " is not greater than 0");
    }
  }

  // Records 10a and 10b of soil row i, then the row's adjustments.
  void ReadSoilRow(int i) {
    SoilLayer& row = in_.soil(i);
    const std::string rowName = " (soil row " + ValueText(static_cast<int32_t>(i)) + ")";
    r_.BeginRecord("record 10a" + rowName);
    r_.Real(row.depth, "depth");
    r_.Real(row.soilType, "soilType");
    r_.Real(row.earthPressureCoeff, "earthPressureCoeff");
    r_.Real(row.unitWeight, "unitWeight");
    r_.Real(row.frictionAngle, "frictionAngle");
    r_.Real(row.bearingFactor, "bearingFactor");
    r_.EndRecord();

    const bool sand = row.soilType == 1.0;
    r_.BeginRecord("record 10b" + rowName);
    r_.Real(row.maxUnitFriction, "maxUnitFriction");
    r_.Real(row.maxUnitBearing, "maxUnitBearing");
    r_.Real(row.shearStrength, "shearStrength");
    r_.Real(row.remoldedStrength, sand ? "blowCount (fourth value of a sand row)" : "remoldedStrength");
    r_.Real(row.blowCount, sand ? "the fifth value" : "blowCount");
    r_.Real(row.plasticIndex, "plasticIndex");
    r_.Real(row.coneResistance, "coneResistance");
    r_.Real(row.userUnitFriction, "userUnitFriction");
    r_.Real(row.userUnitBearing, "userUnitBearing");
    r_.Real(row.lrfdFrictionFactor, "lrfdFrictionFactor");
    r_.Real(row.lrfdBearingFactor, "lrfdBearingFactor");
    r_.Real(row.tzParamA, "tzParamA");
    r_.Real(row.tzParamB, "tzParamB");
    r_.Real(row.tzParamC, "tzParamC");
    r_.EndRecord();

    row.frictionLimitDefaulted = false;
    row.bearingLimitDefaulted = false;
    if (sand) {
      // A sand row gives its blow count in the fourth place; it has no
      // remolded strength.
      row.blowCount = row.remoldedStrength;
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
    r_.Integer(in_.tzListSwitch, "tzListSwitch");
    r_.EndRecord();
    if (in_.tzListSwitch != 1) {
      in_.tzDepthCount = 0;
      return;
    }
    const std::string record = "record 11a";
    int32_t count = in_.tzDepthCount;
    r_.BeginRecord(record);
    r_.Integer(count, "tzDepthCount");
    r_.EndRecord();
    CheckCapacity(record, "tzDepthCount", count, kMaxTzDepths, "listing depths");
    in_.tzDepthCount = count;
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord("record 11b (listing depth " + ValueText(static_cast<int32_t>(k)) + ")");
      r_.Real(in_.tzDepths(k), "tzDepths");
      r_.EndRecord();
    }
  }

  // Records 12 and 13.
  void ReadLoadingAndOptions() {
    r_.BeginRecord("record 12");
    r_.Integer(in_.loadingType, "loadingType");
    r_.Real(in_.tensionReductionFactor, "tensionReductionFactor");
    r_.EndRecord();
    r_.BeginRecord("record 13");
    r_.Integer(in_.drainedClay, "drainedClay");
    r_.Integer(in_.plugCondition, "plugCondition");
    r_.Integer(in_.longPileOption, "longPileOption");
    r_.EndRecord();
  }

  // Record 14 with its area points 14a.
  void ReadAreaPoints() {
    const std::string record = "record 14";
    int32_t count = in_.areaPointCount;
    r_.BeginRecord(record);
    r_.Integer(count, "areaPointCount");
    r_.Integer(in_.areaOption, "areaOption");
    r_.EndRecord();
    CheckCapacity(record, "areaPointCount", count, kMaxAreaPoints, "area points");
    in_.areaPointCount = count;
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord("record 14a (area point " + ValueText(static_cast<int32_t>(k)) + ")");
      r_.Real(in_.areaDistance(k), "areaDistance");
      r_.Real(in_.areaValue(k), "areaValue");
      r_.EndRecord();
    }
  }

  // Record 15.
  void ReadCriticalDepth() {
    r_.BeginRecord("record 15");
    r_.Integer(in_.criticalDepthMethod, "criticalDepthMethod");
    r_.Real(in_.criticalDepth, "criticalDepth");
    r_.EndRecord();
  }

  // Record 16 with 16a and 16b: factors on the t-z curves by depth. A row
  // count of 1 or less reads no rows.
  void ReadCurveTable() {
    r_.BeginRecord("record 16");
    r_.Integer(in_.curveTableSwitch, "curveTableSwitch");
    r_.EndRecord();
    if (in_.curveTableSwitch != 1) {
      in_.curveTableRowCount = 0;
      return;
    }
    const std::string record = "record 16a";
    int32_t count = in_.curveTableRowCount;
    r_.BeginRecord(record);
    r_.Integer(count, "curveTable row count");
    r_.EndRecord();
    CheckCapacity(record, "curveTable row count", count, kMaxCurveTableRows, "curve-table rows");
    in_.curveTableRowCount = count;
    if (count < 2) return;
    for (int k = 1; k <= count; ++k) {
      CurveTableRow& row = in_.curveTable(k);
      r_.BeginRecord("record 16b (curve table row " + ValueText(static_cast<int32_t>(k)) + ")");
      r_.Real(row.depth, "depth");
      r_.Real(row.transferFactor, "factor on t");
      r_.Real(row.movementFactor, "factor on z");
      r_.EndRecord();
    }
  }

  // Record 17 with 17a and 17b: the tip movements of the load-settlement curve.
  void ReadSettlementList() {
    r_.BeginRecord("record 17");
    r_.Integer(in_.settlementListSwitch, "settlementListSwitch");
    r_.EndRecord();
    if (in_.settlementListSwitch != 1) {
      in_.settlementCount = 0;
      return;
    }
    const std::string record = "record 17a";
    int32_t count = in_.settlementCount;
    r_.BeginRecord(record);
    r_.Integer(count, "settlementList count");
    r_.EndRecord();
    CheckCapacity(record, "settlementList count", count, kMaxSettlementMovements, "tip movements");
    in_.settlementCount = count;
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord("record 17b (movement " + ValueText(static_cast<int32_t>(k)) + ")");
      r_.Real(in_.settlementList(k), "settlementList");
      r_.EndRecord();
    }
  }

  // Record 18 with 18a: factors on the tip load-movement curve.
  void ReadCurveScale() {
    r_.BeginRecord("record 18");
    r_.Integer(in_.curveScaleSwitch, "curveScaleSwitch");
    r_.EndRecord();
    if (in_.curveScaleSwitch != 1) return;
    r_.BeginRecord("record 18a");
    r_.Real(in_.curveScaleFactors(1), "factor on the tip load");
    r_.Real(in_.curveScaleFactors(2), "factor on the tip movement");
    r_.EndRecord();
  }

  AnalysisInput& in_;
  const std::string& file_;
  FreeFormReader r_;
};

}  // namespace

void ReadInputDataFile(EngineState& s, const TextLines& lines) { InputDataReader(s.input, lines).Read(); }

}  // namespace tavro
