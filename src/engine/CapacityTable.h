// Capacity versus penetration of every method, and the side-resistance
// arrays the methods share.
#pragma once

#include <cstdint>

#include "engine/Capacities.h"
#include "engine/FixedArray.h"

namespace tavro {

// The method being computed. The input's selection flags use another order
// (1 FHWA, 2 USACE, 3 Lambda, 4 API, 5 user, 6 NGI, 7 ICP/MTD, 8 FUGRO,
// 9 UWA); SelectionFlagOf / MethodOfSelectionFlag translate.
enum MethodIndex : int {
  kFhwa = 1,
  kUsace = 2,
  kLambda = 3,
  kApi = 4,
  kNgi = 5,
  kIcpMtd = 6,
  kFugro = 7,
  kUwa = 8,
  kUserMethod = 9,
};

constexpr int SelectionFlagOf(int method) {
  constexpr int flags[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 5};
  return (method >= 1 && method <= 9) ? flags[method] : 0;
}
constexpr int MethodOfSelectionFlag(int flag) {
  constexpr int methods[] = {0, 1, 2, 3, 4, 9, 5, 6, 7, 8};
  return (flag >= 1 && flag <= 9) ? methods[flag] : 0;
}

constexpr int32_t kTipPlugged = 1;    // tip is the plugged end bearing
constexpr int32_t kTipUnplugged = 2;  // wall bearing plus plug friction (asterisk in the report)

// Per method m (MethodIndex) and pile node i: node i is the pile penetrated
// (i - 1) length increments, its tip at vertical depth (i - 1) x depthStep.
struct CapacityTable {
  FixedArray2<double, kMethodCount, kMaxNodes> sideResistance;
  FixedArray2<double, kMethodCount, kMaxNodes> tipResistance;  // self weight in tension; LRFD-factored by the totals
  FixedArray2<double, kMethodCount, kMaxNodes> unfactoredTip;  // tipResistance before the LRFD factor
  FixedArray2<double, kMethodCount, kMaxNodes> totalCapacity;
  FixedArray2<double, kMethodCount, kMaxNodes> plugLength;
  FixedArray2<int32_t, kMethodCount, kMaxNodes> tipControl;
  // Unit side resistance of method m at node i, as the results table and the
  // plot file print it and load transfer receives it.
  FixedArray2<double, kMethodCount, kMaxNodes> nodeUnitSideResistance;
  // Side resistance before the LRFD friction factors, and the unit end
  // bearing at the node before its averaging over the tip zone (results).
  FixedArray2<double, kMethodCount, kMaxNodes> unfactoredSide;
  FixedArray2<double, kMethodCount, kMaxNodes> nodeUnitEndBearing;
  int resultRowCount = 0;  // rows of every results table (NINC of the settlement analysis)
};

// Working arrays shared by the side-resistance methods.
struct SideArrays {
  LevelArray<kMaxSegments> unitEndBearing;   // method being computed
  LevelArray<kMaxSegments> segmentUnitSide;  // method being computed
  // (r, j, m): friction on the soil plug at the top (1) / bottom (2) of
  // segment j that method m provides (methods 1, 2 and 5 to 8).
  FixedArray3<double, 2, kMaxSegments, kMethodCount> plugUnitFriction;

  // Along-pile length (i - 1) x increment while a method starts, vertical
  // node depth (i - 1) x depthStep when its side computation returns.
  FixedArray<double, kNodeArraySize> nodeDepth;

  FixedArray<double, kNodeArraySize> nodeUnitSide;
  FixedArray<double, kNodeArraySize> transferUnitSide;
  FixedArray<double, kNodeArraySize> sideIncrement;
  FixedArray<double, kNodeArraySize> factoredSideCumulative;
  FixedArray<double, kNodeArraySize> nodeSideLimit;
  FixedArray<double, kNodeArraySize> limitIncrement;
};

// The profiles of the method chosen for load transfer, for every node.
struct LoadTransferProfiles {
  int method = 0;  // MethodIndex
  // Ultimate unit side resistance, ksf or kPa; the LRFD-factored one when
  // the reduced friction is used for load transfer.
  FixedArray<double, kMaxNodes> unitSide;
  FixedArray<double, kMaxNodes> tip;             // unfactored tip resistance, kip or kN
};

}  // namespace tavro
