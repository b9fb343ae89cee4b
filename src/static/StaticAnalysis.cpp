#include "static/StaticAnalysis.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Errors.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/MethodNames.h"
#include "output/ResultsReport.h"
#include "output/RunLog.h"
#include "settlement/LoadSettlement.h"
#include "side/SideMethods.h"
#include "static/ApiSide.h"
#include "static/SideSums.h"
#include "static/SoilState.h"
#include "static/TipResistance.h"
#include "static/UserMethod.h"

namespace tavro {
namespace {

std::string IntegerText(int value) {
  const std::string field = FormatI(value, 11);
  return field.substr(field.find_first_not_of(' '));
}

// Every call starts from empty result tables, so that a repeated call with
// the same input reports the same values.
void ClearResults(EngineState& s) {
  CapacityTable& cap = s.capacity;
  cap.sideResistance.Fill(0);
  cap.tipResistance.Fill(0);
  cap.unfactoredTip.Fill(0);
  cap.totalCapacity.Fill(0);
  cap.plugLength.Fill(0);
  cap.tipControl.Fill(0);
  cap.nodeUnitSideResistance.Fill(0);
  cap.unfactoredSide.Fill(0);
  cap.nodeUnitEndBearing.Fill(0);
  cap.resultRowCount = 0;

  SideArrays& side = s.side;
  side.unitEndBearing.Fill(0);
  side.segmentUnitSide.Fill(0);
  side.plugUnitFriction.Fill(0);
  side.nodeDepth.Fill(0);
  side.nodeUnitSide.Fill(0);
  side.transferUnitSide.Fill(0);
  side.sideIncrement.Fill(0);
  side.factoredSideCumulative.Fill(0);
  side.nodeSideLimit.Fill(0);
  side.limitIncrement.Fill(0);

  LoadTransferProfiles& transfer = s.transfer;
  transfer.method = 0;
  transfer.unitSide.Fill(0);
  transfer.tip.Fill(0);
}

// Node positions as along-pile lengths, the form in which the side methods
// find them when they start.
void ResetNodeDepth(EngineState& s) {
  s.side.nodeDepth(1) = 0;
  for (int i = 1; i <= s.seg.nodeCount; ++i) s.side.nodeDepth(i + 1) = i * s.input.lengthIncrement;
}

// The method named for load transfer must be one this run computes.
void CheckLoadTransferMethod(const EngineState& s) {
  const WorkingInput& in = s.input;
  const int t = in.loadTransferMethod;
  const std::string& file = s.control.inputFileName;
  if (t < 1 || t > kMethodCount) {
    ThrowMessage(MessageId::kLoadTransferMethodUnknown, {file, IntegerText(t)});
  }
  if (t >= 6 && in.cptMethodsEnabled != 1) {
    ThrowMessage(MessageId::kLoadTransferMethodNotComputed, {file, IntegerText(t)});
  }
  if (t == 5 && !UserMethodApplies(s)) {
    ThrowMessage(MessageId::kLoadTransferMethodNoUserValues, {file});
  }
}

// Hands the profiles of the method chosen for load transfer, every node, to
// the load-settlement analysis. With reduced friction for load transfer the
// unit side resistance at node i is reduced by the LRFD friction factor the
// methods apply to the side increment ending at node i (that of segment i;
// segment N's below the last segment).
void StoreLoadTransferProfiles(EngineState& s) {
  const int method = MethodOfSelectionFlag(s.input.loadTransferMethod);
  const bool reduced = s.input.reducedFrictionForLoadTransfer == 1;
  LoadTransferProfiles& transfer = s.transfer;
  transfer.method = method;
  for (int i = 1; i <= s.seg.nodeCount; ++i) {
    const double unitSide = s.capacity.nodeUnitSideResistance(method, i);
    transfer.unitSide(i) = reduced ? unitSide * FrictionFactorEndingAt(s.seg, i) : unitSide;
    transfer.tip(i) = s.capacity.unfactoredTip(method, i);
  }
}

// Tip, node reset, totals and table of a method whose side resistance has
// just been computed.
void FinishMethod(EngineState& s, int method) {
  ComputeTipResistance(s, method);
  ResetNodeDepth(s);
  FormMethodTotals(s, method);
  RecordMethodTable(s, method);
}

void RunPassOne(EngineState& s) {
  const WorkingInput& in = s.input;
  if (UserMethodApplies(s)) {
    ComputeUserLoadTransfer(s);
    if (in.loadingType == 1) ComputeTipResistance(s, kUserMethod);
    FormMethodTotals(s, kUserMethod);
    RecordMethodTable(s, kUserMethod);
  }
  ComputeFhwaSide(s);
  ComputeTipResistance(s, kFhwa);
  ResetNodeDepth(s);
  ComputeUsaceSide(s);
  ComputeTipResistance(s, kUsace);
  ResetNodeDepth(s);
  ComputeLambdaSide(s);
  ComputeTipResistance(s, kLambda);
}

void RunPassTwo(EngineState& s) {
  const WorkingInput& in = s.input;
  ComputeApiSideResistance(s);
  FinishMethod(s, kApi);
  if (in.cptMethodsEnabled == 1) {
    ComputeNgi(s);
    FinishMethod(s, kNgi);
    ComputeIcpMtd(s);
    FinishMethod(s, kIcpMtd);
    ComputeFugro(s);
    FinishMethod(s, kFugro);
    ComputeUwa(s);
    FinishMethod(s, kUwa);
  }
  StoreLoadTransferProfiles(s);
  RunLoadSettlement(s);
  if (in.tzDepthCount > 0) ListVerificationCurves(s);
}

}  // namespace

bool UserMethodApplies(const EngineState& s) {
  for (int j = 1; j <= s.seg.segmentCount; ++j) {
    if (s.seg.userUnitFriction(j) != 0 || s.seg.userUnitBearing(j) != 0) return true;
  }
  return false;
}

void RecordMethodTable(EngineState& s, int m) {
  const CapacityTable& cap = s.capacity;
  const int flag = SelectionFlagOf(m);
  const double cosine = std::cos(s.input.batterRadians);
  const bool openEnded = s.input.insideDiameter >= 1e-10 && s.input.closedEnd != 1;
  MethodResult table;
  table.method = flag;
  table.key = MethodKey(flag);
  table.name = MethodName(flag);
  table.selected = s.input.methodSelected(flag) == 1;
  table.nodes.reserve(static_cast<size_t>(std::max(s.seg.nodeCount, 0)));
  for (int i = 1; i <= s.seg.nodeCount; ++i) {
    NodeResult node;
    node.penetration = (i - 1) * s.input.lengthIncrement;
    node.depth = node.penetration * cosine;
    node.side = cap.sideResistance(m, i);
    node.tip = cap.tipResistance(m, i);
    node.total = cap.totalCapacity(m, i);
    node.sideUltimate = cap.unfactoredSide(m, i);
    node.tipUltimate = cap.unfactoredTip(m, i);
    node.totalUltimate = node.sideUltimate + node.tipUltimate;
    node.plugLength = cap.plugLength(m, i);
    if (openEnded && m != kUserMethod) {
      const int32_t control = cap.tipControl(m, i);
      node.tipState = control == kTipUnplugged ? TipState::kUnplugged
                      : control == kTipPlugged ? TipState::kPlugged
                                               : TipState::kNone;
    }
    node.unitSide = cap.nodeUnitSideResistance(m, i);
    node.unitEndBearing = cap.nodeUnitEndBearing(m, i);
    table.nodes.push_back(node);
  }
  const bool selected = table.selected;
  s.record.tables.push_back(std::move(table));
  if (selected) {
    s.record.sections.emplace_back(ReportSection::Kind::kMethodTable, static_cast<int>(s.record.tables.size()) - 1);
  }
}

bool MethodIsComputed(const EngineState& s, int flag) {
  if (flag <= 4) return true;
  if (flag == 5) return UserMethodApplies(s);
  return s.input.cptMethodsEnabled == 1;
}

void FormMethodTotals(EngineState& s, int method) {
  CapacityTable& cap = s.capacity;
  for (int i = 1; i <= s.seg.nodeCount; ++i) {
    cap.unfactoredTip(method, i) = cap.tipResistance(method, i);
    cap.tipResistance(method, i) = cap.tipResistance(method, i) * s.seg.lrfdBearingFactor(i);
    cap.totalCapacity(method, i) = cap.sideResistance(method, i) + cap.tipResistance(method, i);
  }
}

void RunStaticAnalysis(EngineState& s) {
  ClearResults(s);

  // Once per call: the size of the soil column and of the pile.
  if (!(s.input.lengthIncrement > 0)) {
    ThrowMessage(MessageId::kSegmentLengthNotPositive, {s.control.inputFileName});
  }
  // The segments are the length increment times the cosine of the batter
  // tall: a pile battered 90 degrees or more would have segments of no
  // height or of negative height, and negative capacities.
  if (!(std::cos(s.input.batterRadians) > 0)) {
    ThrowMessage(MessageId::kBatterLeavesNoPenetration, {s.control.inputFileName});
  }
  const int segments = SegmentCountOf(s.input);
  if (segments > kSegmentLimit) {
    // On the console and in the report.
    for (const std::string& line : SegmentWarningLines(segments)) WriteConsoleLine(s, line);
    RecordMessage(s, MessageId::kSegmentCountAboveLimit,
                  ComposeMessage(MessageId::kSegmentCountAboveLimit, {FormatI(segments, 4)}), Severity::kError);
    s.record.segmentCount = segments;
    s.record.sections.emplace_back(ReportSection::Kind::kSegmentWarning);
    s.status = kStatusStoppedByCheck;
    return;
  }
  if (segments < 1) {
    ThrowMessage(MessageId::kSoilColumnHoldsNoSegment, {s.control.inputFileName});
  }
  const int nodes = NodeCountOf(s.input);
  if (nodes > kMaxNodes) {
    ThrowMessage(MessageId::kNodeCountAboveLimit,
                 {s.control.inputFileName, IntegerText(nodes), IntegerText(kMaxNodes)});
  }

  for (int pass = 1; pass <= 2; ++pass) {
    BuildSegmentTable(s);
    if (pass == 1) CheckLoadTransferMethod(s);
    // Pass 1: the tip control that the FHWA side computation reads; pass 2:
    // the tips of methods 1 to 3 for their totals.
    for (int method = kFhwa; method <= kLambda; ++method) ComputeTipResistance(s, method);

    s.seg.nodeCount = NodeCountOf(s.input);
    s.capacity.resultRowCount = ResultRowCount(s.seg.nodeCount, s.input.outputInterval);
    s.record.nodeCount = s.seg.nodeCount;
    s.record.resultRowCount = s.capacity.resultRowCount;
    ResetNodeDepth(s);

    if (pass == 1) RunPassOne(s);
    for (int method = kFhwa; method <= kLambda; ++method) FormMethodTotals(s, method);
    if (pass == 1) {
      ResetNodeDepth(s);
      for (int method = kFhwa; method <= kLambda; ++method) RecordMethodTable(s, method);
    } else {
      RunPassTwo(s);
    }
  }
}

}  // namespace tavro
