// The CPT profile file: a record of two integers (the first is not used, the
// second is the point count), then one record of depth and cone resistance
// per point, depths strictly increasing.
#include <string>

#include "input/InputModel.h"
#include "input/InputRefusal.h"
#include "output/Messages.h"

namespace tavro {
namespace {

bool HoldsNoValue(const TextLines& lines) {
  for (int k = 0; k < lines.Count(); ++k) {
    if (lines[k].find_first_not_of(" \t\r\f\v") != std::string::npos) return false;
  }
  return true;
}

}  // namespace

void ReadCptProfile(EngineState& s, const TextLines& lines) {
  CptProfileRecords& cpt = s.cptAsRead;
  cpt.pointCount = 0;
  s.cpt.points.clear();
  if (HoldsNoValue(lines)) return;  // no profile given

  const std::string& file = lines.FileName();
  FreeFormReader r(lines);
  int32_t firstValue = 0;
  int32_t count = 0;
  r.BeginRecord("record 1");
  r.Integer(firstValue, "the first value");
  r.Integer(count, "cptPointCount");
  r.EndRecord();
  if (count > kMaxCptPoints) {
    ThrowMessage(MessageId::kCountAboveCapacity, {file, "record 1", "cptPointCount", ValueText(count),
                                                  ValueText(static_cast<int32_t>(kMaxCptPoints)), "CPT points"});
  }
  for (int k = 1; k <= count; ++k) {
    const std::string record =
        "record " + ValueText(static_cast<int32_t>(k + 1)) + " (point " + ValueText(static_cast<int32_t>(k)) + ")";
    r.BeginRecord(record);
    r.Real(cpt.depth(k), "cptDepth");
    r.Real(cpt.coneResistance(k), "cptConeResistance");
    r.EndRecord();
    // The interpolation between points divides by the depth step.
    if (k > 1 && !(cpt.depth(k) > cpt.depth(k - 1))) {
      ThrowMessage(MessageId::kCptDepthNotIncreasing, {file, record, ValueText(cpt.depth(k)),
                                                       ValueText(cpt.depth(k - 1)),
                                                       ValueText(static_cast<int32_t>(k - 1))});
    }
  }
  cpt.pointCount = count > 0 ? count : 0;
  for (int k = 1; k <= cpt.pointCount; ++k) s.cpt.points.push_back({cpt.depth(k), cpt.coneResistance(k)});
}

}  // namespace tavro
