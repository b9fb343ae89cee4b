// The CPT profile file: a record of two integers (the first is not used, the
// second is the point count), then one record of depth and cone resistance
// per point, depths strictly increasing.
#include <memory>
#include <string>

#include "engine/EngineState.h"
#include "input/InputModel.h"
#include "input/InputRefusal.h"
#include "output/Messages.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// True when every line holds only blanks, tabs, CR, FF or VT; a file of zero lines also counts, so
// a missing or blank file gives an empty profile instead of an error.
bool HoldsNoValue(const TextLines& lines) {
  for (int k = 0; k < lines.Count(); ++k) {
    if (lines[k].find_first_not_of(" \t\r\f\v") != std::string::npos) return false;
  }
  return true;
}

// Record 1 holds the counts, so point k is on record k + 1: point 3 is named "record 4 (point 3)".
std::string PointRecord(int k) {
  return "record " + ValueText(static_cast<int32_t>(k + 1)) + " (point " + ValueText(static_cast<int32_t>(k)) + ")";
}

// Only the upper bound is refused; a count of 0 or below passes and reads no points.
void CheckCount(const std::string& file, int32_t count) {
  if (count > kMaxCptPoints) {
    ThrowInputError(MessageId::kCountAboveCapacity,
                    {file, "record 1", "cptPointCount", ValueText(count), ValueText(static_cast<int32_t>(kMaxCptPoints)),
                     "CPT points"},
                    "cpt.points");
  }
}

// The interpolation between points divides by the depth step.
void CheckDepthStep(const std::string& file, int k, double depth, double previous) {
  // The negated test also refuses equal depths and NaN, which a plain depth <= previous would let
  // through.
  if (!(depth > previous)) {
    ThrowInputError(MessageId::kCptDepthNotIncreasing,
                    {file, PointRecord(k), ValueText(depth), ValueText(previous), ValueText(static_cast<int32_t>(k - 1))},
                    "cpt.depth", k);
  }
}

}  // namespace

CptProfile ReadCptProfileFile(CptProfileRecords& cpt, const TextLines& lines) {
  // Reset first so that an empty or refused file leaves no count from an earlier call.
  cpt.pointCount = 0;
  CptProfile profile;
  if (HoldsNoValue(lines)) return profile;  // no profile given

  const std::string& file = lines.FileName();
  FreeFormReader r(lines);
  // Read only to move past it; an empty value leaves it at 0.
  int32_t firstValue = 0;
  int32_t count = 0;
  r.BeginRecord("record 1");
  r.Integer(firstValue, "the first value");
  r.Integer(count, "cptPointCount");
  r.EndRecord();
  CheckCount(file, count);
  // Each empty value keeps what this index held from the previous call on the same records, and a
  // count of 0 or below skips the loop.
  for (int k = 1; k <= count; ++k) {
    r.BeginRecord(&PointRecord, k);
    r.Real(cpt.depth(k), "cptDepth");
    r.Real(cpt.coneResistance(k), "cptConeResistance");
    r.EndRecord();
    // Checked only after both values are read, so the message names the full record; point 1 has
    // nothing above it.
    if (k > 1) CheckDepthStep(file, k, cpt.depth(k), cpt.depth(k - 1));
  }
  // A negative count, which CheckCount lets through, is stored as 0.
  cpt.pointCount = count > 0 ? count : 0;
  for (int k = 1; k <= cpt.pointCount; ++k) profile.points.push_back({cpt.depth(k), cpt.coneResistance(k)});
  return profile;
}

void ReadCptProfile(EngineState& s, const TextLines& lines) { s.cpt = ReadCptProfileFile(s.cptAsRead, lines); }

void ValidateCptProfile(const CptProfile& cpt, const std::string& fileName) {
  const size_t count = cpt.points.size();
  // A size beyond kMaxCptPoints is passed as kMaxCptPoints + 1, so a huge size cannot wrap to a
  // negative int32 and slip past the check.
  CheckCount(fileName, count > static_cast<size_t>(kMaxCptPoints) ? kMaxCptPoints + 1 : static_cast<int32_t>(count));
  for (size_t k = 1; k < count; ++k) {
    // points[k] is point k + 1 in file order, so messages match those of a profile read from a
    // file.
    CheckDepthStep(fileName, static_cast<int>(k) + 1, cpt.points[k].depth, cpt.points[k - 1].depth);
  }
}

CptProfile ReadCptProfileData(std::string_view text, const std::string& fileName) {
  // Records not shared with the engine state, so an empty value here never picks up a value from
  // another read.
  const auto asRead = std::make_unique<CptProfileRecords>();
  return ReadCptProfileFile(*asRead, TextLines(text, fileName));
}

}  // namespace tavro
