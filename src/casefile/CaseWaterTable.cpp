// The water table of a case: the soil rows, given with total unit weights,
// split at the water table and made effective below it, so that the model
// (and the report) holds exactly the rows the analysis uses.
#include <string>
#include <vector>

#include "casefile/CaseSoil.h"

namespace tavro::casefile {
namespace {

// The values of a soil row that vary linearly from one row to the next.
constexpr double SoilRow::*kLinearFields[] = {
    &SoilRow::earthPressureCoeff, &SoilRow::unitWeight,       &SoilRow::frictionAngle,    &SoilRow::bearingFactor,
    &SoilRow::maxUnitFriction,    &SoilRow::maxUnitBearing,   &SoilRow::shearStrength,    &SoilRow::remoldedStrength,
    &SoilRow::blowCount,          &SoilRow::plasticIndex,     &SoilRow::coneResistance,   &SoilRow::userUnitFriction,
    &SoilRow::userUnitBearing,    &SoilRow::lrfdFrictionFactor, &SoilRow::lrfdBearingFactor, &SoilRow::tzParamA,
    &SoilRow::tzParamB,           &SoilRow::tzParamC,
};

class WaterTableSplit {
 public:
  WaterTableSplit(CaseReading& reading, const Place& place, double waterTable, const AnalysisInput& in)
      : r_(reading), place_(place), depth_(waterTable), in_(in),
        water_(in.unitSystem == kSi ? kWaterUnitWeightSi : kWaterUnitWeightEnglish) {}

  // The rows split and submerged, and the row of the given ones each came
  // from (1-based); none when a problem stops it.
  bool Split(std::vector<SoilRow>& rows, std::vector<int>& from) {
    const std::vector<SoilRow>& given = in_.soil;
    const size_t n = given.size();
    for (size_t k = 0; k < n; ++k) {
      const SoilRow& row = given[k];
      const int number = static_cast<int>(k + 1);
      const bool firstAtTable = row.depth == depth_ && (k == 0 || given[k - 1].depth < depth_);
      if (row.depth < depth_ || (firstAtTable && k > 0)) {
        Add(rows, from, row, number, false);
        // The water table within the soil below this row, or on this row
        // with no second row at its depth: a pair of rows there.
        const bool next = k + 1 < n;
        if (row.depth == depth_ && next && given[k + 1].depth == depth_) continue;
        if (row.depth == depth_) {
          Add(rows, from, row, number, true);
        } else if (next && given[k + 1].depth > depth_) {
          const SoilRow at = Between(row, given[k + 1], number);
          Add(rows, from, at, number, false);
          Add(rows, from, at, number, true);
        } else if (!next && depth_ < in_.analysisDepth) {
          // Below the last row its values hold down to the analysis depth.
          SoilRow at = row;
          at.depth = depth_;
          Add(rows, from, at, number, false);
          Add(rows, from, at, number, true);
        }
      } else {
        Add(rows, from, row, number, true);
      }
    }
    if (rows.size() > static_cast<size_t>(kMaxSoilRows)) {
      r_.AddAt(place_, "splitting the soil rows at the water table gives " + std::to_string(rows.size()) +
                           " rows; the engine takes at most " + std::to_string(kMaxSoilRows));
    }
    return ok_ && rows.size() <= static_cast<size_t>(kMaxSoilRows);
  }

 private:
  std::string Unit(const char* english, const char* si) const { return in_.unitSystem == kSi ? si : english; }

  // The row at the water table between `above` and `below`.
  SoilRow Between(const SoilRow& above, const SoilRow& below, int number) {
    const double f = (depth_ - above.depth) / (below.depth - above.depth);
    SoilRow at = above;
    at.depth = depth_;
    for (const auto field : kLinearFields) at.*field = TwelveDigits(above.*field + (below.*field - above.*field) * f);
    // A limit of 0 is no limit; the engine does not vary a value from no
    // limit to a limit as a number, so no row between can stand for it.
    for (const auto field : {&SoilRow::maxUnitFriction, &SoilRow::maxUnitBearing}) {
      if (above.*field != below.*field && (above.*field == 0 || below.*field == 0)) {
        const bool friction = field == &SoilRow::maxUnitFriction;
        r_.AddAt(r_.Find(friction ? "soil.maxUnitFriction" : "soil.maxUnitBearing", number),
                 std::string(friction ? "max_unit_friction" : "max_unit_bearing") +
                     " varies between no limit (0) and a limit across the water table, which cannot be split there; "
                     "end the layer at the water table");
        ok_ = false;
      }
    }
    return at;
  }

  void Add(std::vector<SoilRow>& rows, std::vector<int>& from, SoilRow row, int number, bool submerged) {
    if (submerged) {
      const double total = row.unitWeight;
      row.unitWeight = TwelveDigits(total - water_);
      if (!(row.unitWeight > 0)) {
        r_.AddAt(r_.Find("soil.unitWeight", number),
                 NumberText(total) + " " + Unit("pcf", "kN/m3") + " at " + NumberText(row.depth) + " " +
                     Unit("ft", "m") + " lies below the water table but is not above the unit weight of water, " +
                     NumberText(water_) + " " + Unit("pcf", "kN/m3") +
                     ": with analysis.water_table the unit weights are total weights");
        ok_ = false;
      }
    }
    rows.push_back(row);
    from.push_back(number);
  }

  CaseReading& r_;
  Place place_;
  double depth_;
  const AnalysisInput& in_;
  double water_;
  bool ok_ = true;
};

}  // namespace

void SubmergeBelowWaterTable(CaseReading& reading, const Place& place, double waterTable, AnalysisInput& in) {
  std::vector<SoilRow> rows;
  std::vector<int> from;
  if (!WaterTableSplit(reading, place, waterTable, in).Split(rows, from)) return;
  in.soil = std::move(rows);
  in.waterTable = waterTable;
  reading.RenumberSoilRows(from);
}

}  // namespace tavro::casefile
