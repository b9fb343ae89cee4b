#include "static/TipResistance.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "output/Messages.h"
#include "static/ApiSide.h"
#include "static/Charts.h"
#include "static/DepthSearch.h"
#include "static/EndBearing.h"

namespace tavro {
namespace {

// Methods whose own side computation provides the friction on the soil plug.
bool HasOwnPlugFriction(int method) {
  return method == kFhwa || method == kUsace || (method >= kNgi && method <= kUwa);
}

// Integral from the ground to depth z of a quantity linear over every
// segment (top value, bottom value). Below the last segment the quantity
// holds the last segment's bottom value. `depths` is the table's own.
class DepthIntegral {
 public:
  DepthIntegral(const SegmentTable& seg, const SegmentDepths& depths, const LevelArray<kMaxSegments>& values)
      : seg_(seg), depths_(depths), values_(values) {
    cumulative_(1) = 0;  // entry j + 1: integral over segments 1..j
    for (int j = 1; j <= seg.segmentCount; ++j) {
      const double height = seg.bottomDepth(j) - seg.topDepth(j);
      cumulative_(j + 1) = cumulative_(j) + 0.5 * (values(1, j) + values(2, j)) * height;
    }
  }

  double To(double z) const {
    const SegmentPosition p = depths_.Locate(z);
    const double top = values_(1, p.segment);
    const double bottom = values_(2, p.segment);
    const double slope = p.height == 0 ? 0.0 : (bottom - top) / p.height;
    double sum = cumulative_(p.segment) + top * p.offset + 0.5 * slope * p.offset * p.offset;
    const double below = z - (p.top + p.height);
    if (p.segment == seg_.segmentCount && below > 0) sum += bottom * below;
    return sum;
  }

 private:
  const SegmentTable& seg_;
  const SegmentDepths& depths_;
  const LevelArray<kMaxSegments>& values_;
  FixedArray<double, kMaxSegments + 1> cumulative_;
};

// The working tables of one method's tip computation: about 100 KB, kept on
// the heap rather than on the stack, whose pages are each faulted in at
// first use.
struct TipWork {
  explicit TipWork(const SegmentTable& seg) : depths(seg) {}
  LevelArray<kMaxSegments> wallForce;
  LevelArray<kMaxSegments> plugFriction;
  LevelArray<kMaxSegments> bearingForce;
  LevelArray<kMaxSegments> limitForce;
  const SegmentDepths depths;
  FixedArray<double, kMaxNodes> wallAtNode;
  FixedArray<double, kMaxNodes> plugIncrement;
  FixedArray<double, kMaxNodes> averagedTip;
};

}  // namespace

double PileSelfWeight(EngineState& s, double z) {
  const WorkingInput& in = s.input;
  const bool english = in.unitSystem == kEnglishUnits;
  const double smallPerLength = SmallLengthsPerLength(in.unitSystem);
  const double areaPerSmall = SmallAreasPerArea(in.unitSystem);
  double pileWeight;  // kcf or kN/m3
  switch (in.pileType) {
    case 2: pileWeight = english ? sp(0.05f) : sp(7.8543506f); break;   // timber
    case 3: pileWeight = english ? sp(0.15f) : sp(23.563051f); break;   // precast concrete
    default: pileWeight = english ? sp(0.49f) : sp(76.972633f); break;  // steel
  }
  const double water = english ? sp(0.0624f) : sp(9.8f);
  const double buoyant = pileWeight - water;
  const double d = in.outsideDiameter;
  const double am = in.sectionArea;
  const double area = am > 1e-6 ? (english ? am / 144 : am) : kQuarterPiSevenDecimals * (d * d - in.insideDiameter * in.insideDiameter) / areaPerSmall;
  // The depth below which the pile is buoyant: a depth above 1 length unit
  // is taken as 0.1.
  const double zw = in.lowUnitWeightDepth < 1.0 ? sp(0.1f) : in.lowUnitWeightDepth;

  const bool open = in.insideDiameter >= 1e-10 && in.closedEnd != 1;
  const int type = in.pileType;
  // A closed section displaces water over its whole outline.
  const bool closedSection =
      !open && am > 1e-5 && ((type == 1 && in.closedEnd == 1) || type == 4 || type == 5 || type == 7);

  double weight;
  if (z <= zw) {
    weight = pileWeight * area * z;
  } else if (closedSection) {
    const double outside = d / smallPerLength;
    weight = pileWeight * area * z - water * kQuarterPiSevenDecimals * outside * outside * (z - zw);
  } else {
    weight = pileWeight * area * zw + buoyant * area * (z - zw);
  }
  return weight + pileWeight * area * in.stickupLength;
}

void ComputeTipResistance(EngineState& s, int m) {
  if (m < 1 || m > kMethodCount) ThrowMessage(MessageId::kTipMethodUnknown);
  ComputeUnitEndBearing(s, m);

  const WorkingInput& in = s.input;
  SegmentTable& seg = s.seg;
  const SideArrays& side = s.side;
  CapacityTable& cap = s.capacity;
  const bool english = in.unitSystem == kEnglishUnits;
  const double smallPerLength = SmallLengthsPerLength(in.unitSystem);
  const double areaPerSmall = SmallAreasPerArea(in.unitSystem);
  const int n = seg.segmentCount;
  const int nodes = seg.nodeCount;
  const double step = seg.depthStep;
  const double d = in.outsideDiameter;
  const double di = in.enhancedInsideDiameter;
  const double le = in.enhancedLength;

  // End-bearing force on the wall annulus at every level. Methods 5 to 9 on
  // an open tip bear the full cone resistance on the wall; the bottom of
  // segment j reads segment j + 1, the last segment its own.
  const auto work = std::make_unique<TipWork>(seg);
  LevelArray<kMaxSegments>& wallForce = work->wallForce;
  const double wallArea = in.tipArea > 1e-4 ? in.tipArea : kQuarterPiSevenDecimals * (d * d - di * di) / areaPerSmall;
  const bool coneOnWall = m >= kNgi && di > 1e-4;
  for (int j = 1; j <= n; ++j) {
    const double top = coneOnWall ? EndBearingConeResistance(s, j) : side.unitEndBearing(1, j);
    const double bottom = coneOnWall ? EndBearingConeResistance(s, std::min(j + 1, n)) : side.unitEndBearing(2, j);
    wallForce(1, j) = top * wallArea;
    wallForce(2, j) = bottom * wallArea;
  }

  // Friction of a soil plug filling the pile from the ground to every level.
  LevelArray<kMaxSegments>& plugFriction = work->plugFriction;
  plugFriction(1, 1) = 0;
  for (int j = 1; j <= n; ++j) {
    const double deltaDegrees = seg.frictionAngle(j) - 5;
    const double tanDelta = std::tan(deltaDegrees / kDegreesPerRadian);
    double fTop, fBottom;
    if (IsSand(seg.soilType(j))) {
      const double k = seg.earthPressureCoeff(j);
      const double fMax = m == kApi ? ApiMaxUnitFriction(seg, j, english) : seg.maxUnitFriction(j);
      fTop = std::min(k * tanDelta * seg.verticalStress(1, j), fMax);
      fBottom = std::min(k * tanDelta * seg.verticalStress(2, j), fMax);
      if (m == kApi) {
        const double apiLimit = ApiFrictionLimit(deltaDegrees) * (english ? 1.0 : kKpaPerKsfApiLimit);
        fTop = std::min(fTop, apiLimit);
        fBottom = std::min(fBottom, apiLimit);
      }
      if (HasOwnPlugFriction(m)) {
        fTop = side.plugUnitFriction(1, j, m);
        fBottom = side.plugUnitFriction(2, j, m);
      }
    } else {
      const double stress = RaiseStressTo(seg, 2, j, kLeastStress);
      double f = ApiClayAlpha(seg.shearStrength(j), stress) * seg.remoldedStrength(j);
      if (HasOwnPlugFriction(m)) f = side.plugUnitFriction(1, j, m);
      fTop = fBottom = f;
    }
    plugFriction(2, j) = plugFriction(1, j) + sp(1.570795f) * di * step * (fTop + fBottom) / smallPerLength;
    if (j < n) plugFriction(1, j + 1) = plugFriction(2, j);
  }
  if (in.plugCondition == 2) plugFriction.Fill(0);

  // At every node: the unit end bearing, for the results (the user's method
  // keeps the unit values its own computation found), the wall bearing and
  // the plug friction within the enhanced end section.
  const SegmentDepths& depths = work->depths;
  FixedArray<double, kMaxNodes>& wallAtNode = work->wallAtNode;
  FixedArray<double, kMaxNodes>& plugIncrement = work->plugIncrement;
  double previousPlug = 0;
  for (int i = 1; i <= nodes; ++i) {
    const double z = (i - 1) * step;
    const SegmentPosition atNode = depths.Locate(z);
    if (m != kUserMethod) cap.nodeUnitEndBearing(m, i) = SegmentDepths::LevelValueAt(side.unitEndBearing, atNode);
    wallAtNode(i) = SegmentDepths::LevelValueAt(wallForce, atNode);
    double plug = SegmentDepths::LevelValueAt(plugFriction, atNode);
    if (z - le > 1e-6) plug -= depths.LevelValueAt(plugFriction, z - le);
    plugIncrement(i) = i == 1 ? plug : plug - previousPlug;
    previousPlug = plug;
  }

  // Plugged end bearing averaged over 1.5 D above and below the tip, capped
  // by the average of the user's limit.
  double tipDiameter = d / smallPerLength;
  if (in.taperAngle > 0) {
    tipDiameter -= 2 * (in.stickupLength + in.embeddedLength) * std::tan(in.taperAngle * kRadiansPerDegree);
  }
  const double fullArea = in.tipArea > 1e-4 ? in.tipArea : kQuarterPiSevenDecimals * tipDiameter * tipDiameter;
  LevelArray<kMaxSegments>& bearingForce = work->bearingForce;
  LevelArray<kMaxSegments>& limitForce = work->limitForce;
  for (int j = 1; j <= n; ++j) {
    for (int r = 1; r <= 2; ++r) {
      bearingForce(r, j) = side.unitEndBearing(r, j) * fullArea;
      if (m == kIcpMtd) bearingForce(r, j) = std::max(bearingForce(r, j), wallForce(r, j));
      limitForce(r, j) = seg.maxUnitBearing(j) * fullArea;
    }
  }
  const auto bearingIntegral = std::make_unique<const DepthIntegral>(seg, depths, bearingForce);
  const auto limitIntegral = std::make_unique<const DepthIntegral>(seg, depths, limitForce);
  const double diameter = d / smallPerLength;
  const double zone = 1.5 * diameter;
  FixedArray<double, kMaxNodes>& averagedTip = work->averagedTip;
  double lowerBearing = 0, lowerLimit = 0;
  for (int i = 1; i <= nodes; ++i) {
    const double z = (i - 1) * step;
    if (diameter <= 0) {
      averagedTip(i) = 0;
      continue;
    }
    if (z - zone >= 1e-4) {
      lowerBearing = bearingIntegral->To(z - zone);
      lowerLimit = limitIntegral->To(z - zone);
    }
    const double averageBearing = (bearingIntegral->To(z + zone) - lowerBearing) / (3 * diameter);
    const double averageLimit = (limitIntegral->To(z + zone) - lowerLimit) / (3 * diameter);
    averagedTip(i) = averageBearing - averageLimit > 1e-6 ? averageLimit : averageBearing;
  }

  // Plugged or unplugged at every node; in tension the self weight takes
  // the tip's place.
  const bool tension = in.loadingType == 1;
  const bool open = in.insideDiameter >= 1e-10 && in.closedEnd != 1;
  const int plugCondition = (in.plugCondition == 1 || in.plugCondition == 2) ? in.plugCondition : 0;
  double mobilized = 0;   // plug friction mobilised down to the previous node
  double plugLength = 0;  // plug length at the previous node
  for (int i = 1; i <= nodes; ++i) {
    const double z = (i - 1) * step;
    const double weight = tension ? PileSelfWeight(s, z) : 0.0;
    double tip;
    int32_t control = kTipPlugged;
    if (open) {
      const double unplugged = i == 1 ? wallAtNode(1) : wallAtNode(i) + mobilized + plugIncrement(i);
      const double plugged = averagedTip(i);
      if (unplugged - plugged <= 1e-6 || plugCondition == 2) {
        tip = unplugged;
        if (i > 1) {
          mobilized += plugIncrement(i);
          plugLength += step;
        }
        if (plugCondition == 1) {
          tip = plugged;
          control = kTipPlugged;
        } else if (plugCondition == 2) {
          control = kTipUnplugged;
        } else {
          control = (di < 1e-4 && le > 1e-4) ? kTipPlugged : kTipUnplugged;
        }
      } else {
        tip = plugged;
        control = kTipPlugged;
        if (i > 1) {
          const double shortfall = (tension ? weight : plugged) - mobilized - wallAtNode(i);
          if (shortfall > 1e-6) {
            mobilized += shortfall;
            // A plug that gains no friction over the step fills the step.
            plugLength += plugIncrement(i) > 0 ? step * shortfall / plugIncrement(i) : step;
          }
        }
      }
    } else {
      tip = averagedTip(i);
    }
    cap.tipResistance(m, i) = tension ? weight : tip;
    cap.tipControl(m, i) = control;
    cap.plugLength(m, i) = open ? plugLength : 0.0;
  }
}

}  // namespace tavro
