#include <algorithm>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "input/InputModel.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/RunLog.h"
#include "settlement/LoadSettlement.h"
#include "settlement/TzCurves.h"

namespace tavro {
namespace {

// Thinnest pair of soil rows whose top row gives the friction angle.
constexpr double kThinnestLayer = sp(0.11f);

bool InSoilRange(const EngineState& s, double depth) {
  return depth >= 0 && depth <= s.input.soil(s.input.layerCount).depth;
}

// Friction angle for the USACE sand curve at depth d: the top row of the
// first layer (pair of rows at least kThinnestLayer apart) whose bottom lies
// at or below d; the last row's angle when no layer qualifies.
double ListingFrictionAngle(const EngineState& s, double depth) {
  const auto& soil = s.input.soil;
  for (int i = 1; i + 1 <= s.input.layerCount; ++i) {
    if (soil(i + 1).depth - soil(i).depth >= kThinnestLayer && soil(i + 1).depth >= depth) {
      return soil(i).frictionAngle;
    }
  }
  return soil(s.input.layerCount).frictionAngle;
}

}  // namespace

void ListVerificationCurves(EngineState& s) {
  s.record.sections.emplace_back(ReportSection::Kind::kVerification);
  const WorkingUnits u = WorkingUnitsOf(s);
  const double sv = StickupHeight(s);
  const int n = std::max(0, s.input.tzDepthCount);
  std::vector<TzCurveResult>& listed = s.record.loadTransfer.verificationCurves;

  for (int k = 1; k <= n; ++k) {
    const double depth = s.input.tzDepths(k);
    if (!InSoilRange(s, depth)) {
      TzCurveResult outside;
      outside.number = k;
      outside.depth = depth;
      outside.inSoilRange = false;
      listed.push_back(outside);
      RecordMessage(s, MessageId::kCurveDepthOutsideSoil, ComposeMessage(MessageId::kCurveDepthOutsideSoil),
                    Severity::kWarning, s.transfer.method, depth);
      continue;
    }
    TzCurve& curve = s.curves.curves(k);
    curve.curveNumber = k;
    curve.pointCount = kTzCurvePoints;
    curve.curveDepth = depth * u.length + sv;
    curve.ultimateTransfer = SideResistanceAt(s, depth);
    curve.frictionAngle = ListingFrictionAngle(s, depth);
    // Silt and uncoded depths take the sand shape, as in the solution set.
    curve.soilClass = SoilCodeAt(s, depth) == 2 ? kClayCurve : kSandCurve;
    const double zc = LayerValueAt(s, &SoilLayer::tzParamB, depth);
    const double r = LayerValueAt(s, &SoilLayer::tzParamC, depth);
    BuildSideCurve(s, k, zc, r);
    ApplyCurveModifiers(s, k, depth);
    listed.push_back(ListedCurveResult(k, curve, depth));
  }
}

}  // namespace tavro
