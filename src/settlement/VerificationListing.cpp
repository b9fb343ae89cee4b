#include <algorithm>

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

void WriteBanner(EngineState& s) {
  OutputFile& r = s.report;
  r.Blank(2);
  r.Write(Line().X(16).A("*************************************************"));
  r.Write(Line().X(16).A("* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *"));
  r.Write(Line().X(16).A("* (t-z) CURVES FOR VERIFICATION                 *"));
  r.Write(Line().X(16).A("*************************************************"));
  r.Blank(2);
}

}  // namespace

void ListVerificationCurves(EngineState& s) {
  WriteBanner(s);
  SetUnitLabels(s);
  const WorkingUnits u = WorkingUnitsOf(s);
  const double sv = StickupHeight(s);
  const int n = std::max(0, s.input.tzDepthCount);

  int inRange = 0;
  for (int k = 1; k <= n; ++k) {
    const double depth = s.input.tzDepths(k);
    if (!InSoilRange(s, depth)) continue;
    ++inRange;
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
  }

  WriteCurveListHeading(s);
  s.plot.Write(FreeFormIntegers({inRange}));
  for (int k = 1; k <= n; ++k) {
    const double depth = s.input.tzDepths(k);
    if (InSoilRange(s, depth)) {
      WriteListedCurve(s, k, s.curves.curves(k), depth);
      s.loadTransferOut.verificationCurves.push_back(ListedCurveResult(k, s.curves.curves(k), depth));
    } else {
      TzCurveResult outside;
      outside.number = k;
      outside.depth = depth;
      outside.inSoilRange = false;
      s.loadTransferOut.verificationCurves.push_back(outside);
      s.report.Write(Line().X(8).I(k, 5).I(kTzCurvePoints, 11).E(depth, 16, 4));
      const std::string text = ComposeMessage(MessageId::kCurveDepthOutsideSoil);
      s.report.Write(Line().X(15).A(text));
      RecordMessage(s, MessageId::kCurveDepthOutsideSoil, text, Severity::kWarning, s.transfer.method, depth);
    }
  }
}

}  // namespace tavro
