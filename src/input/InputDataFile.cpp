// The input data file: three title lines and the free-form records 4 to 18,
// read into the input model.
//
// Every record is read into the values-as-read copy (EngineState::
// inputAsRead), where an empty value keeps what the previous call read; the
// model is taken from it record by record and each record is checked as soon
// as it is read (input/InputChecks.h), so the first problem of a file is the
// one reported. The engine's working values are derived from the model
// afterwards (input/WorkingInputFromModel.cpp), so nothing that a run
// converts or completes in place is ever converted again by the next call.
//
// A field that the file does not reach (a switched-off block, rows beyond a
// count) keeps the previous call's value in the values as read, and is not
// part of the model. Every count is checked against its table's capacity
// before it is stored, so nothing is ever written past a capacity.
#include <memory>
#include <string>

#include "engine/EngineState.h"
#include "input/InputChecks.h"
#include "input/InputModel.h"
#include "input/InputRefusal.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// Characters of a title line that the analysis keeps.
constexpr size_t kTitleLength = 72;

class InputDataReader {
 public:
  InputDataReader(WorkingInput& asRead, AnalysisInput& model, const TextLines& lines)
      : raw_(asRead), model_(model), file_(lines.FileName()), r_(lines), check_(model, file_) {}

  void Read() {
    raw_.tensionReductionFactor = 1.0;  // an empty factor means no reduction
    raw_.title = r_.ReadTextLine("record 1").substr(0, kTitleLength);
    raw_.designer = r_.ReadTextLine("record 2").substr(0, kTitleLength);
    raw_.jobNumber = r_.ReadTextLine("record 3").substr(0, kTitleLength);
    model_.title = raw_.title;
    model_.designer = raw_.designer;
    model_.jobNumber = raw_.jobNumber;
    ReadOptions();
    ReadPile();
    ReadMethods();
    for (int i = 1; i <= raw_.layerCount; ++i) ReadSoilRow(i);
    ReadListingDepths();
    ReadLoadingAndOptions();
    ReadAreaPoints();
    ReadCriticalDepth();
    ReadCurveTable();
    ReadSettlementList();
    ReadCurveScale();
  }

 private:
  // Record 4: unit system, output interval, soil row count, closed end.
  void ReadOptions() {
    int32_t layerCount = raw_.layerCount;
    r_.BeginRecord("record 4");
    r_.Integer(raw_.unitSystem, "unitSystem");
    r_.Integer(raw_.outputInterval, "outputInterval");
    r_.Integer(layerCount, "layerCount");
    r_.Integer(raw_.closedEnd, "closedEnd");
    r_.EndRecord();
    model_.unitSystem = raw_.unitSystem;
    model_.outputInterval = raw_.outputInterval;
    model_.closedEnd = raw_.closedEnd;
    check_.Options(layerCount);
    raw_.layerCount = layerCount;
    model_.soil.resize(static_cast<size_t>(layerCount));
  }

  // Records 5 and 6: the section, the lengths and the enhanced end section.
  void ReadPile() {
    r_.BeginRecord("record 5");
    r_.Real(raw_.perimeter, "perimeter");
    r_.Real(raw_.tipArea, "tipArea");
    r_.Real(raw_.outsideDiameter, "outsideDiameter");
    r_.Real(raw_.insideDiameter, "insideDiameter");
    r_.Real(raw_.elasticModulus, "elasticModulus");
    r_.Real(raw_.totalLength, "totalLength");
    r_.Real(raw_.stickupLength, "stickupLength");
    r_.EndRecord();
    model_.perimeter = raw_.perimeter;
    model_.tipArea = raw_.tipArea;
    model_.outsideDiameter = raw_.outsideDiameter;
    model_.insideDiameter = raw_.insideDiameter;
    model_.elasticModulus = raw_.elasticModulus;
    model_.totalLength = raw_.totalLength;
    model_.stickupLength = raw_.stickupLength;
    check_.Section();

    r_.BeginRecord("record 6");
    r_.Real(raw_.enhancedLength, "enhancedLength");
    r_.Real(raw_.enhancedInsideDiameter, "enhancedInsideDiameter");
    r_.Real(raw_.batterAngle, "batterAngle");
    r_.EndRecord();
    model_.enhancedLength = raw_.enhancedLength;
    model_.enhancedInsideDiameter = raw_.enhancedInsideDiameter;
    model_.batterAngle = raw_.batterAngle;
    check_.EnhancedEnd();
  }

  // Records 7 to 9: pile type and options, method selection, analysis depth.
  void ReadMethods() {
    r_.BeginRecord("record 7");
    r_.Real(raw_.zeroFrictionLength, "zeroFrictionLength");
    r_.Real(raw_.lengthIncrement, "lengthIncrement");
    r_.Integer(raw_.pileType, "pileType");
    r_.Real(raw_.taperAngle, "taperAngle");
    r_.Integer(raw_.loadTransferMethod, "loadTransferMethod");
    r_.Integer(raw_.cptMethodsEnabled, "cptMethodsEnabled");
    r_.Integer(raw_.reducedFrictionForLoadTransfer, "reducedFrictionForLoadTransfer");
    r_.EndRecord();
    model_.zeroFrictionLength = raw_.zeroFrictionLength;
    model_.lengthIncrement = raw_.lengthIncrement;
    model_.pileType = raw_.pileType;
    model_.taperAngle = raw_.taperAngle;
    model_.loadTransferMethod = raw_.loadTransferMethod;
    model_.cptMethodsEnabled = raw_.cptMethodsEnabled;
    model_.reducedFrictionForLoadTransfer = raw_.reducedFrictionForLoadTransfer;
    check_.PileOptions();

    r_.BeginRecord("record 8");
    for (int k = 1; k <= kMethodCount; ++k) {
      r_.Integer(raw_.methodSelected(k), "methodSelected(" + ValueText(static_cast<int32_t>(k)) + ")");
      model_.methodSelected[static_cast<size_t>(k - 1)] = raw_.methodSelected(k);
    }
    r_.EndRecord();

    r_.BeginRecord("record 9");
    r_.Real(raw_.analysisDepth, "analysisDepth");
    r_.Real(raw_.crossSectionArea, "crossSectionArea");
    r_.EndRecord();
    model_.analysisDepth = raw_.analysisDepth;
    model_.crossSectionArea = raw_.crossSectionArea;
  }

  // Records 10a and 10b of soil row i.
  void ReadSoilRow(int i) {
    SoilLayer& read = raw_.soil(i);
    r_.BeginRecord([](int row) { return "record 10a (soil row " + ValueText(static_cast<int32_t>(row)) + ")"; }, i);
    r_.Real(read.depth, "depth");
    r_.Real(read.soilType, "soilType");
    r_.Real(read.earthPressureCoeff, "earthPressureCoeff");
    r_.Real(read.unitWeight, "unitWeight");
    r_.Real(read.frictionAngle, "frictionAngle");
    r_.Real(read.bearingFactor, "bearingFactor");
    r_.EndRecord();

    // The fourth and fifth values are held as read in remoldedStrength and
    // blowCount; a sand row gives its blow count in the fourth place and has
    // no remolded strength.
    const bool sand = read.soilType == 1.0;
    r_.BeginRecord([](int row) { return "record 10b (soil row " + ValueText(static_cast<int32_t>(row)) + ")"; }, i);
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

    SoilRow& row = model_.soil[static_cast<size_t>(i - 1)];
    row.depth = read.depth;
    row.soilType = read.soilType;
    row.earthPressureCoeff = read.earthPressureCoeff;
    row.unitWeight = read.unitWeight;
    row.frictionAngle = read.frictionAngle;
    row.bearingFactor = read.bearingFactor;
    row.maxUnitFriction = read.maxUnitFriction;
    row.maxUnitBearing = read.maxUnitBearing;
    row.shearStrength = read.shearStrength;
    row.remoldedStrength = sand ? 0.0 : read.remoldedStrength;
    row.blowCount = sand ? read.remoldedStrength : read.blowCount;
    row.plasticIndex = read.plasticIndex;
    row.coneResistance = read.coneResistance;
    row.userUnitFriction = read.userUnitFriction;
    row.userUnitBearing = read.userUnitBearing;
    row.lrfdFrictionFactor = read.lrfdFrictionFactor;
    row.lrfdBearingFactor = read.lrfdBearingFactor;
    row.tzParamA = read.tzParamA;
    row.tzParamB = read.tzParamB;
    row.tzParamC = read.tzParamC;
    check_.SoilRow(i);
  }

  // Record 11 with 11a and 11b: depths at which the t-z curves are listed.
  void ReadListingDepths() {
    r_.BeginRecord("record 11");
    r_.Integer(raw_.tzListSwitch, "tzListSwitch");
    r_.EndRecord();
    model_.tzListSwitch = raw_.tzListSwitch;
    model_.tzDepths.clear();
    if (raw_.tzListSwitch != 1) return;
    const std::string record = "record 11a";
    int32_t count = raw_.tzDepthCount;
    r_.BeginRecord(record);
    r_.Integer(count, "tzDepthCount");
    r_.EndRecord();
    check_.Capacity(record, "tzDepthCount", count, kMaxTzDepths, "listing depths");
    raw_.tzDepthCount = count;
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord([](int n) { return "record 11b (listing depth " + ValueText(static_cast<int32_t>(n)) + ")"; }, k);
      r_.Real(raw_.tzDepths(k), "tzDepths");
      r_.EndRecord();
      model_.tzDepths.push_back(raw_.tzDepths(k));
    }
  }

  // Records 12 and 13.
  void ReadLoadingAndOptions() {
    r_.BeginRecord("record 12");
    r_.Integer(raw_.loadingType, "loadingType");
    r_.Real(raw_.tensionReductionFactor, "tensionReductionFactor");
    r_.EndRecord();
    model_.loadingType = raw_.loadingType;
    model_.tensionReductionFactor = raw_.tensionReductionFactor;
    r_.BeginRecord("record 13");
    r_.Integer(raw_.drainedClay, "drainedClay");
    r_.Integer(raw_.plugCondition, "plugCondition");
    r_.Integer(raw_.longPileOption, "longPileOption");
    r_.EndRecord();
    model_.drainedClay = raw_.drainedClay;
    model_.plugCondition = raw_.plugCondition;
    model_.longPileOption = raw_.longPileOption;
  }

  // Record 14 with its area points 14a.
  void ReadAreaPoints() {
    const std::string record = "record 14";
    int32_t count = raw_.areaPointCount;
    r_.BeginRecord(record);
    r_.Integer(count, "areaPointCount");
    r_.Integer(raw_.areaOption, "areaOption");
    r_.EndRecord();
    check_.Capacity(record, "areaPointCount", count, kMaxAreaPoints, "area points");
    raw_.areaPointCount = count;
    model_.areaOption = raw_.areaOption;
    model_.areaPoints.clear();
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord([](int n) { return "record 14a (area point " + ValueText(static_cast<int32_t>(n)) + ")"; }, k);
      r_.Real(raw_.areaDistance(k), "areaDistance");
      r_.Real(raw_.areaValue(k), "areaValue");
      r_.EndRecord();
      model_.areaPoints.push_back({raw_.areaDistance(k), raw_.areaValue(k)});
      check_.AreaPoint(k);
    }
  }

  // Record 15.
  void ReadCriticalDepth() {
    r_.BeginRecord("record 15");
    r_.Integer(raw_.criticalDepthMethod, "criticalDepthMethod");
    r_.Real(raw_.criticalDepth, "criticalDepth");
    r_.EndRecord();
    model_.criticalDepthMethod = raw_.criticalDepthMethod;
    model_.criticalDepth = raw_.criticalDepth;
  }

  // Record 16 with 16a and 16b: factors on the t-z curves by depth. A row
  // count of 1 or less reads no rows.
  void ReadCurveTable() {
    r_.BeginRecord("record 16");
    r_.Integer(raw_.curveTableSwitch, "curveTableSwitch");
    r_.EndRecord();
    model_.curveTableSwitch = raw_.curveTableSwitch;
    model_.curveTable.clear();
    if (raw_.curveTableSwitch != 1) return;
    const std::string record = "record 16a";
    int32_t count = raw_.curveTableRowCount;
    r_.BeginRecord(record);
    r_.Integer(count, "curveTable row count");
    r_.EndRecord();
    check_.Capacity(record, "curveTable row count", count, kMaxCurveTableRows, "curve-table rows");
    raw_.curveTableRowCount = count;
    if (count < 2) return;
    for (int k = 1; k <= count; ++k) {
      CurveTableRow& row = raw_.curveTable(k);
      r_.BeginRecord([](int n) { return "record 16b (curve table row " + ValueText(static_cast<int32_t>(n)) + ")"; }, k);
      r_.Real(row.depth, "depth");
      r_.Real(row.transferFactor, "factor on t");
      r_.Real(row.movementFactor, "factor on z");
      r_.EndRecord();
      model_.curveTable.push_back(row);
    }
  }

  // Record 17 with 17a and 17b: the tip movements of the load-settlement curve.
  void ReadSettlementList() {
    r_.BeginRecord("record 17");
    r_.Integer(raw_.settlementListSwitch, "settlementListSwitch");
    r_.EndRecord();
    model_.settlementListSwitch = raw_.settlementListSwitch;
    model_.settlementList.clear();
    if (raw_.settlementListSwitch != 1) return;
    const std::string record = "record 17a";
    int32_t count = raw_.settlementCount;
    r_.BeginRecord(record);
    r_.Integer(count, "settlementList count");
    r_.EndRecord();
    check_.Capacity(record, "settlementList count", count, kMaxSettlementMovements, "tip movements");
    raw_.settlementCount = count;
    for (int k = 1; k <= count; ++k) {
      r_.BeginRecord([](int n) { return "record 17b (movement " + ValueText(static_cast<int32_t>(n)) + ")"; }, k);
      r_.Real(raw_.settlementList(k), "settlementList");
      r_.EndRecord();
      model_.settlementList.push_back(raw_.settlementList(k));
    }
  }

  // Record 18 with 18a: factors on the tip load-movement curve.
  void ReadCurveScale() {
    r_.BeginRecord("record 18");
    r_.Integer(raw_.curveScaleSwitch, "curveScaleSwitch");
    r_.EndRecord();
    model_.curveScaleSwitch = raw_.curveScaleSwitch;
    model_.curveScaleFactors = {0, 0};
    if (raw_.curveScaleSwitch != 1) return;
    r_.BeginRecord("record 18a");
    r_.Real(raw_.curveScaleFactors(1), "factor on the tip load");
    r_.Real(raw_.curveScaleFactors(2), "factor on the tip movement");
    r_.EndRecord();
    model_.curveScaleFactors = {raw_.curveScaleFactors(1), raw_.curveScaleFactors(2)};
  }

  WorkingInput& raw_;      // the values as read; an empty value keeps the last call's
  AnalysisInput& model_;  // the input model of this file
  const std::string& file_;
  FreeFormReader r_;
  InputChecks check_;
};

}  // namespace

AnalysisInput ReadInputDataFile(WorkingInput& asRead, const TextLines& lines) {
  AnalysisInput model;
  InputDataReader(asRead, model, lines).Read();
  return model;
}

void ReadInputDataFile(EngineState& s, const TextLines& lines) {
  s.model = ReadInputDataFile(s.inputAsRead, lines);
  s.input = WorkingInputOf(s.model);
}

AnalysisInput ReadInputData(std::string_view text, const std::string& fileName) {
  const auto asRead = std::make_unique<WorkingInput>();
  return ReadInputDataFile(*asRead, TextLines(text, fileName));
}

}  // namespace tavro
