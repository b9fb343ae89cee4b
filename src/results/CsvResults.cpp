/*
 * Turns a run's results into CSV tables held as named text. Each builder fills a `Table`, whose
 * fields go through `CsvField` quoting. Numbers are written by `CsvNumber`, and column names carry
 * a unit suffix. `ResultsCsv` chooses the tables: an incomplete run yields only messages;
 * otherwise six tables, the design table when it was answered, and messages last.
 */
#include "results/CsvResults.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>

#include "results/ResultsNames.h"

namespace tavro::results {
namespace {

// Builds one table row by row.
class Table {
 public:
  // The header is written as the first row.
  explicit Table(std::initializer_list<std::string> header) { Row(header); }
  void Row(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
      // Fields are separated by commas with none at the end, and every row ends with '\n'.
      if (!first) text_ += ',';
      text_ += CsvField(f);
      first = false;
    }
    text_ += '\n';
  }
  // The text is moved out, so `Take` is the last call on a table.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

std::string Num(double v) { return CsvNumber(v); }
std::string Int(int64_t v) { return std::to_string(v); }
std::string Bool(bool v) { return v ? "true" : "false"; }
// For example, "penetration" with a length unit becomes "penetration_" followed by `UnitSuffix` of
// that unit.
std::string Col(const std::string& name, const std::string& unit) { return name + "_" + UnitSuffix(unit); }

std::string CapacityCsv(const Results& r) {
  const ResultUnits& u = r.units;
  Table t({"method", "method_key", "method_name", "node", Col("penetration", u.length), Col("depth", u.length),
           Col("side", u.force), Col("tip", u.force), Col("total", u.force), Col("side_ultimate", u.force),
           Col("tip_ultimate", u.force), Col("total_ultimate", u.force), Col("plug_length", u.length), "tip_state",
           Col("unit_side", u.stress), Col("unit_end_bearing", u.stress)});
  for (const MethodResult& m : r.methods) {
    for (size_t i = 0; i < m.nodes.size(); ++i) {
      const NodeResult& n = m.nodes[i];
      // Nodes are numbered from 1 by their position in the method's list.
      t.Row({Int(m.method), m.key, m.name, Int(static_cast<int64_t>(i) + 1), Num(n.penetration), Num(n.depth),
             Num(n.side), Num(n.tip), Num(n.total), Num(n.sideUltimate), Num(n.tipUltimate), Num(n.totalUltimate),
             Num(n.plugLength), TipStateName(n.tipState), Num(n.unitSide), Num(n.unitEndBearing)});
    }
  }
  return t.Take();
}

std::string LoadSettlementCsv(const Results& r) {
  const ResultUnits& u = r.units;
  Table t({"point", Col("head_load", u.force), Col("head_movement", u.movement), Col("tip_load", u.force),
           Col("tip_movement", u.movement)});
  const auto& points = r.loadTransfer.loadSettlement;
  for (size_t i = 0; i < points.size(); ++i) {
    const LoadSettlementPoint& p = points[i];
    t.Row({Int(static_cast<int64_t>(i) + 1), Num(p.headLoad), Num(p.headMovement), Num(p.tipLoad), Num(p.tipMovement)});
  }
  return t.Take();
}

std::string TipCurveCsv(const Results& r) {
  Table t({"point", Col("tip_movement", r.units.movement), Col("tip_load", r.units.force)});
  const auto& points = r.loadTransfer.tipCurve;
  for (size_t i = 0; i < points.size(); ++i) {
    t.Row({Int(static_cast<int64_t>(i) + 1), Num(points[i].movement), Num(points[i].value)});
  }
  return t.Take();
}

// Both curve sets share one table, and the `set` column tells them apart.
void CurveRows(Table& t, const char* set, const std::vector<TzCurveResult>& curves) {
  for (const TzCurveResult& c : curves) {
    for (size_t i = 0; i < c.points.size(); ++i) {
      t.Row({set, Int(c.number), Num(c.depth), c.shape, Int(static_cast<int64_t>(i) + 1), Num(c.points[i].movement),
             Num(c.points[i].value)});
    }
  }
}

std::string TzCurvesCsv(const Results& r) {
  Table t({"set", "curve", Col("depth", r.units.length), "shape", "point", Col("movement", r.units.movement),
           Col("transfer", r.units.transfer)});
  CurveRows(t, "listing", r.loadTransfer.curves);
  CurveRows(t, "verification", r.loadTransfer.verificationCurves);
  return t.Take();
}

std::string LoadDistributionCsv(const Results& r) {
  const ResultUnits& u = r.units;
  Table t({"point", Col("tip_movement", u.movement), "element", Col("distance", u.length), Col("load", u.force),
           Col("movement", u.movement), "converged"});
  const auto& distributions = r.loadTransfer.distributions;
  for (size_t i = 0; i < distributions.size(); ++i) {
    const LoadDistribution& d = distributions[i];
    for (size_t e = 0; e < d.elements.size(); ++e) {
      const LoadDistributionPoint& p = d.elements[e];
      t.Row({Int(static_cast<int64_t>(i) + 1), Num(d.tipMovement), Int(static_cast<int64_t>(e) + 1), Num(p.distance),
             Num(p.load), Num(p.movement), Bool(p.converged)});
    }
  }
  return t.Take();
}

std::string SoilRowsCsv(const Results& r) {
  const ResultUnits& u = r.units;
  Table t({"row", Col("depth", u.length), "soil", "earth_pressure_coeff", "earth_pressure_assumed",
           Col("unit_weight", u.unitWeight), Col("friction_angle", "deg"), Col("shear_strength", u.stress),
           Col("remolded_strength", u.stress), "blow_count", Col("plastic_index", "pct"),
           Col("cone_resistance", u.stress), Col("max_unit_friction", u.stress), Col("max_unit_bearing", u.stress),
           "lrfd_friction_factor", "lrfd_bearing_factor"});
  // A value that is absent gives an empty field rather than a number.
  auto optional = [](const std::optional<double>& v) { return v ? Num(*v) : std::string(); };
  for (size_t i = 0; i < r.soilRows.size(); ++i) {
    const SoilRowUsed& s = r.soilRows[i];
    t.Row({Int(static_cast<int64_t>(i) + 1), Num(s.depth), s.soil, Num(s.earthPressureCoeff),
           Bool(s.earthPressureAssumed), Num(s.unitWeight), Num(s.frictionAngle), Num(s.shearStrength),
           Num(s.remoldedStrength), Num(s.blowCount), Num(s.plasticIndex), Num(s.coneResistance),
           optional(s.maxUnitFriction), optional(s.maxUnitBearing), Num(s.lrfdFrictionFactor),
           Num(s.lrfdBearingFactor)});
  }
  return t.Take();
}

// One row per method and loading direction of the design check.
std::string DesignCsv(const Results& r) {
  const ResultUnits& u = r.units;
  Table t({"loading", Col("load", u.force), Col("required_capacity", u.force), "capacity", "separate_analysis", "method",
           "method_key", "method_name", Col("capacity_at_tip", u.force), "utilisation", "reached",
           Col("required_penetration", u.length), Col("shortfall", u.force), Col("first_reached", u.length),
           "governing"});
  auto optional = [](const std::optional<double>& v) { return v ? Num(*v) : std::string(); };
  // `r.design` is read without a check, so this builder is called only when a design exists and
  // was answered.
  for (const DesignDirection& d : r.design->directions) {
    for (const DesignMethodAnswer& a : d.methods) {
      t.Row({LoadingName(d.loadingType), Num(d.load), Num(d.requiredCapacity),
             r.design->factoredCapacity ? "factored" : "ultimate", Bool(d.separateAnalysis), Int(a.method), a.key, a.name,
             Num(a.capacityAtTip), optional(a.utilisation), Bool(a.requiredPenetration.has_value()),
             optional(a.requiredPenetration), Num(a.shortfall), optional(a.firstReached),
             Bool(a.method == d.governingMethod)});
    }
  }
  return t.Take();
}

std::string MessagesCsv(const Results& r) {
  // The depth column's unit follows the unit system: "ft" for English, otherwise "m". The run
  // status is repeated on every row.
  Table t({"status", "id", "severity", "method", Col("depth", r.unitSystem == kEnglish ? "ft" : "m"),
           "soil_row", "text"});
  for (const RunMessage& m : r.messages) {
    // A method or soil row of 0 and an absent depth are left as empty fields.
    t.Row({StatusName(r.status), m.id, SeverityName(m.severity), m.method > 0 ? Int(m.method) : "",
           m.depth ? Num(*m.depth) : "", m.soilRow > 0 ? Int(m.soilRow) : "", m.text});
  }
  return t.Take();
}

}  // namespace

std::string CsvField(const std::string& text) {
  // A field is quoted when it holds a comma, a quote, CR or LF, or starts or ends with a blank.
  // For example, x, y becomes "x, y".
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (const char c : text) {
    // An inner quote is doubled, so a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Both 0 and -0 compare equal to zero, so each is written as "0".
  if (value == 0) return "0";  // no "-0" in a spreadsheet
  // fmt's "{}" gives the shortest text that reads back to the same double, so 0.1 becomes "0.1".
  return fmt::format("{}", value);
}

std::vector<CsvTable> ResultsCsv(const Results& results) {
  // A run that did not complete gets only its messages table.
  if (results.status != RunStatus::kCompleted) return {{"messages.csv", MessagesCsv(results)}};
  std::vector<CsvTable> tables = {{"capacity.csv", CapacityCsv(results)},
                                  {"load_settlement.csv", LoadSettlementCsv(results)},
                                  {"tip_curve.csv", TipCurveCsv(results)},
                                  {"tz_curves.csv", TzCurvesCsv(results)},
                                  {"load_distribution.csv", LoadDistributionCsv(results)},
                                  {"soil_rows.csv", SoilRowsCsv(results)}};
  if (results.design && results.design->answered) tables.push_back({"design.csv", DesignCsv(results)});
  tables.push_back({"messages.csv", MessagesCsv(results)});
  return tables;
}

}  // namespace tavro::results
