/*
 * Builds the results JSON document from a `Results` value. `ResultsJson` sets the top-level keys
 * one by one, and each helper in the anonymous namespace maps one part of the results to an object
 * or an array. Because the type is `ordered_json`, keys come out in the order they are inserted,
 * not sorted, so the order of the lines below is the order a reader sees. Absent optional numbers
 * and indices that are not above zero become null rather than a number. A run that did not
 * complete stops after its status, messages and run identification. `ResultsJsonText` turns the
 * document into indented text.
 */
#include "results/JsonResults.h"

#include <fmt/format.h>

#include "results/ResultsNames.h"

namespace tavro::results {
namespace {

using Json = nlohmann::ordered_json;

// An absent value becomes null, not 0, so a reader can tell "not given" from a real zero.
Json OptionalNumber(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }
// Indices start at 1, so 0 or a negative value means "none" and becomes null: method 0 gives null,
// method 3 gives 3.
Json OptionalIndex(int32_t value) { return value > 0 ? Json(value) : Json(nullptr); }

// Year padded to four digits and the other fields to two, with no time-zone suffix, so the text
// holds the local time exactly as stored.
std::string IsoDateTime(const LocalDateTime& t) {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// One object per message, in the stored order. The severity is written as its name, method and
// soilRow become null unless above zero, and depth becomes null when absent.
Json MessagesJson(const std::vector<RunMessage>& messages) {
  Json list = Json::array();
  for (const RunMessage& m : messages) {
    list.push_back({{"id", m.id},
                    {"severity", SeverityName(m.severity)},
                    {"text", m.text},
                    {"method", OptionalIndex(m.method)},
                    {"depth", OptionalNumber(m.depth)},
                    {"soilRow", OptionalIndex(m.soilRow)}});
  }
  return list;
}

// The run's identification, written for every status because `ResultsJson` adds it before its
// early return.
Json RunJson(const RunInfo& run) {
  return {{"engineVersion", run.engineVersion}, {"versionText", run.versionText}, {"inputFile", run.inputFile},
          {"cptFile", run.cptFile},             {"reportFile", run.reportFile},   {"plotFile", run.plotFile},
          {"date", IsoDateTime(run.when)}};
}

// Unit labels of the computed results, one key per quantity. Each key is copied as the string the
// results hold.
Json UnitsJson(const ResultUnits& u) {
  return {{"length", u.length},         {"diameter", u.diameter}, {"area", u.area},
          {"force", u.force},           {"stress", u.stress},     {"unitWeight", u.unitWeight},
          {"modulus", u.modulus},       {"transfer", u.transfer}, {"movement", u.movement}};
}

// Units of the input fields. These are passed in from `InputUnitsFor(r.unitSystem)`, not read from
// the results' own units.
Json InputUnitsJson(const InputUnits& u) {
  return {{"length", u.length},   {"diameter", u.diameter},     {"area", u.area},
          {"tipArea", u.tipArea}, {"modulus", u.modulus},       {"unitWeight", u.unitWeight},
          {"stress", u.stress},   {"tzMovement", u.tzMovement}, {"angle", u.angle}};
}

// One input soil row echoed as given. Every field is written as a plain value, unlike the used
// rows, where the maxima may be null.
Json SoilRowJson(const SoilRow& r) {
  return {{"depth", r.depth},
          {"soilType", r.soilType},
          {"earthPressureCoeff", r.earthPressureCoeff},
          {"unitWeight", r.unitWeight},
          {"frictionAngle", r.frictionAngle},
          {"bearingFactor", r.bearingFactor},
          {"maxUnitFriction", r.maxUnitFriction},
          {"maxUnitBearing", r.maxUnitBearing},
          {"shearStrength", r.shearStrength},
          {"remoldedStrength", r.remoldedStrength},
          {"blowCount", r.blowCount},
          {"plasticIndex", r.plasticIndex},
          {"coneResistance", r.coneResistance},
          {"userUnitFriction", r.userUnitFriction},
          {"userUnitBearing", r.userUnitBearing},
          {"lrfdFrictionFactor", r.lrfdFrictionFactor},
          {"lrfdBearingFactor", r.lrfdBearingFactor},
          {"tzParamA", r.tzParamA},
          {"tzParamB", r.tzParamB},
          {"tzParamC", r.tzParamC}};
}

// Null when the input has no design check. Inside it, each load or factor that is absent is null,
// and governingMethod is null unless above zero.
Json DesignCheckJson(const std::optional<DesignCheck>& design) {
  if (!design) return nullptr;
  const DesignCheck& d = *design;
  return {{"compressionLoad", OptionalNumber(d.compressionLoad)},
          {"tensionLoad", OptionalNumber(d.tensionLoad)},
          {"factorOfSafety", OptionalNumber(d.factorOfSafety)},
          {"resistanceFactor", OptionalNumber(d.resistanceFactor)},
          {"governingMethod", OptionalIndex(d.governingMethod)}};
}

// Echo of the analysis input. The three nested tables are built as arrays first, so an empty table
// is written as [] rather than left out.
Json InputJson(const AnalysisInput& in) {
  Json soil = Json::array();
  for (const SoilRow& r : in.soil) soil.push_back(SoilRowJson(r));
  Json areaPoints = Json::array();
  for (const AreaPoint& p : in.areaPoints) areaPoints.push_back({{"distance", p.distance}, {"area", p.area}});
  Json curveTable = Json::array();
  for (const CurveTableRow& r : in.curveTable) {
    curveTable.push_back({{"depth", r.depth}, {"transferFactor", r.transferFactor}, {"movementFactor", r.movementFactor}});
  }
  // Key order here is the document's order. sectionTipArea code 1 becomes "box", 2 becomes "steel"
  // and any other code becomes null; waterTable becomes null when absent.
  return {{"title", in.title},
          {"designer", in.designer},
          {"jobNumber", in.jobNumber},
          {"unitSystem", in.unitSystem},
          {"outputInterval", in.outputInterval},
          {"closedEnd", in.closedEnd},
          {"perimeter", in.perimeter},
          {"tipArea", in.tipArea},
          {"outsideDiameter", in.outsideDiameter},
          {"insideDiameter", in.insideDiameter},
          {"elasticModulus", in.elasticModulus},
          {"totalLength", in.totalLength},
          {"stickupLength", in.stickupLength},
          {"enhancedLength", in.enhancedLength},
          {"enhancedInsideDiameter", in.enhancedInsideDiameter},
          {"batterAngle", in.batterAngle},
          {"zeroFrictionLength", in.zeroFrictionLength},
          {"lengthIncrement", in.lengthIncrement},
          {"pileType", in.pileType},
          {"taperAngle", in.taperAngle},
          {"loadTransferMethod", in.loadTransferMethod},
          {"cptMethodsEnabled", in.cptMethodsEnabled},
          {"reducedFrictionForLoadTransfer", in.reducedFrictionForLoadTransfer},
          {"methodSelected", in.methodSelected},
          {"analysisDepth", in.analysisDepth},
          {"crossSectionArea", in.crossSectionArea},
          {"soil", soil},
          {"tzListSwitch", in.tzListSwitch},
          {"tzDepths", in.tzDepths},
          {"loadingType", in.loadingType},
          {"tensionReductionFactor", in.tensionReductionFactor},
          {"drainedClay", in.drainedClay},
          {"plugCondition", in.plugCondition},
          {"longPileOption", in.longPileOption},
          {"areaOption", in.areaOption},
          {"areaPoints", areaPoints},
          {"criticalDepthMethod", in.criticalDepthMethod},
          {"criticalDepth", in.criticalDepth},
          {"curveTableSwitch", in.curveTableSwitch},
          {"curveTable", curveTable},
          {"settlementListSwitch", in.settlementListSwitch},
          {"settlementList", in.settlementList},
          {"curveScaleSwitch", in.curveScaleSwitch},
          {"curveScaleFactors", in.curveScaleFactors},
          {"section", in.section},
          {"sectionTipArea", in.sectionTipArea == 1 ? Json("box") : in.sectionTipArea == 2 ? Json("steel") : Json(nullptr)},
          {"waterTable", OptionalNumber(in.waterTable)},
          {"design", DesignCheckJson(in.design)}};
}

// Written as a bare array of points, not an object. An empty profile gives [].
Json CptJson(const CptProfile& cpt) {
  Json points = Json::array();
  for (const CptPoint& p : cpt.points) points.push_back({{"depth", p.depth}, {"coneResistance", p.coneResistance}});
  return points;
}

// The pile as the analysis used it, copied field by field.
Json PileJson(const PileSummary& p) {
  return {{"embeddedLength", p.embeddedLength},     {"tipDepth", p.tipDepth},
          {"stickupLength", p.stickupLength},       {"outsideDiameter", p.outsideDiameter},
          {"insideDiameter", p.insideDiameter},     {"crossSectionArea", p.crossSectionArea},
          {"batterAngle", p.batterAngle},           {"lengthIncrement", p.lengthIncrement},
          {"openEnded", p.openEnded},               {"nodeCount", p.nodeCount},
          {"segmentCount", p.segmentCount}};
}

// Soil rows the analysis used, in stored order. maxUnitFriction and maxUnitBearing become null
// when absent, where the input rows always carry a number.
Json SoilRowsUsedJson(const std::vector<SoilRowUsed>& rows) {
  Json list = Json::array();
  for (const SoilRowUsed& r : rows) {
    list.push_back({{"depth", r.depth},
                    {"soil", r.soil},
                    {"earthPressureCoeff", r.earthPressureCoeff},
                    {"earthPressureAssumed", r.earthPressureAssumed},
                    {"unitWeight", r.unitWeight},
                    {"frictionAngle", r.frictionAngle},
                    {"shearStrength", r.shearStrength},
                    {"remoldedStrength", r.remoldedStrength},
                    {"blowCount", r.blowCount},
                    {"plasticIndex", r.plasticIndex},
                    {"coneResistance", r.coneResistance},
                    {"maxUnitFriction", OptionalNumber(r.maxUnitFriction)},
                    {"maxUnitBearing", OptionalNumber(r.maxUnitBearing)},
                    {"lrfdFrictionFactor", r.lrfdFrictionFactor},
                    {"lrfdBearingFactor", r.lrfdBearingFactor}});
  }
  return list;
}

// One entry per method, with its nodes in stored order. The same helper also writes the capacities
// of each design direction in `DesignJson`.
Json MethodsJson(const std::vector<MethodResult>& methods) {
  Json list = Json::array();
  for (const MethodResult& m : methods) {
    Json nodes = Json::array();
    for (const NodeResult& n : m.nodes) {
      nodes.push_back({{"penetration", n.penetration},
                       {"depth", n.depth},
                       {"side", n.side},
                       {"tip", n.tip},
                       {"total", n.total},
                       {"sideUltimate", n.sideUltimate},
                       {"tipUltimate", n.tipUltimate},
                       {"totalUltimate", n.totalUltimate},
                       {"plugLength", n.plugLength},
                       {"tipState", TipStateName(n.tipState)},
                       {"unitSide", n.unitSide},
                       {"unitEndBearing", n.unitEndBearing}});
    }
    // The method's number, key, name and selected flag sit beside its node list. tipState is
    // written as its name, not its enum value.
    list.push_back({{"method", m.method}, {"key", m.key}, {"name", m.name}, {"selected", m.selected}, {"nodes", nodes}});
  }
  return list;
}

// Null when the run has no design result. Otherwise one object per loading direction, each with
// its own answers per method and its own capacities.
Json DesignJson(const std::optional<DesignResult>& design) {
  if (!design) return nullptr;
  Json directions = Json::array();
  for (const DesignDirection& d : design->directions) {
    Json methods = Json::array();
    for (const DesignMethodAnswer& a : d.methods) {
      // "reached" is not stored in the answer. It is derived from whether requiredPenetration is
      // present, so the two keys always agree.
      methods.push_back({{"method", a.method},
                         {"key", a.key},
                         {"name", a.name},
                         {"capacityAtTip", a.capacityAtTip},
                         {"utilisation", OptionalNumber(a.utilisation)},
                         {"reached", a.requiredPenetration.has_value()},
                         {"requiredPenetration", OptionalNumber(a.requiredPenetration)},
                         {"shortfall", a.shortfall},
                         {"firstReached", OptionalNumber(a.firstReached)}});
    }
    // The loading direction is written by name. governingMethod becomes null unless above zero,
    // and governingPenetration becomes null when absent.
    directions.push_back({{"loading", LoadingName(d.loadingType)},
                          {"load", d.load},
                          {"requiredCapacity", d.requiredCapacity},
                          {"separateAnalysis", d.separateAnalysis},
                          {"methods", methods},
                          {"governingMethod", OptionalIndex(d.governingMethod)},
                          {"governingPenetration", OptionalNumber(d.governingPenetration)},
                          {"capacities", MethodsJson(d.capacities)}});
  }
  // The boolean factoredCapacity is written as the word "factored" or "ultimate".
  return {{"answered", design->answered},
          {"problem", design->problem},
          {"capacity", design->factoredCapacity ? "factored" : "ultimate"},
          {"directions", directions}};
}

// `valueName` lets one point type serve twice: t-z curves write their value under "transfer", and
// the tip curve writes it under "load".
Json PointsJson(const std::vector<CurvePoint>& points, const char* valueName) {
  Json list = Json::array();
  for (const CurvePoint& p : points) list.push_back({{"movement", p.movement}, {valueName, p.value}});
  return list;
}

// One object per t-z curve, with its points written as movement and transfer.
Json CurvesJson(const std::vector<TzCurveResult>& curves) {
  Json list = Json::array();
  for (const TzCurveResult& c : curves) {
    list.push_back({{"number", c.number},
                    {"depth", c.depth},
                    {"shape", c.shape},
                    {"inSoilRange", c.inSoilRange},
                    {"points", PointsJson(c.points, "transfer")}});
  }
  return list;
}

// Written whatever the value of computed. The flag is in the output so a reader can tell whether
// the load transfer was run; method becomes null unless above zero.
Json LoadTransferJson(const LoadTransferResult& t) {
  Json loadSettlement = Json::array();
  for (const LoadSettlementPoint& p : t.loadSettlement) {
    loadSettlement.push_back({{"headLoad", p.headLoad},
                              {"headMovement", p.headMovement},
                              {"tipLoad", p.tipLoad},
                              {"tipMovement", p.tipMovement}});
  }
  Json distributions = Json::array();
  // Each distribution holds the tip movement it belongs to and its elements along the pile, each
  // with load, movement and convergence.
  for (const LoadDistribution& d : t.distributions) {
    Json elements = Json::array();
    for (const LoadDistributionPoint& e : d.elements) {
      elements.push_back(
          {{"distance", e.distance}, {"load", e.load}, {"movement", e.movement}, {"converged", e.converged}});
    }
    distributions.push_back({{"tipMovement", d.tipMovement}, {"elements", elements}});
  }
  return {{"computed", t.computed},
          {"method", OptionalIndex(t.method)},
          {"reducedFriction", t.reducedFriction},
          {"curves", CurvesJson(t.curves)},
          {"tipCurve", PointsJson(t.tipCurve, "load")},
          {"loadSettlement", loadSettlement},
          {"distributions", distributions},
          {"verificationCurves", CurvesJson(t.verificationCurves)}};
}

}  // namespace

// Keys are added in a fixed sequence: identification and status first, then the full results only
// for a completed run.
Json ResultsJson(const Results& r) {
  Json doc;
  // Results with no schema string get the current `kResultsSchema`, so the key is never empty.
  doc["schema"] = r.schema.empty() ? std::string(kResultsSchema) : r.schema;
  doc["status"] = StatusName(r.status);
  // The numeric value of the status enum is written beside its name.
  doc["statusCode"] = static_cast<int>(r.status);
  doc["messages"] = MessagesJson(r.messages);
  doc["run"] = RunJson(r.run);
  // Any status other than completed ends the document here, with schema, status, statusCode,
  // messages and run only.
  if (r.status != RunStatus::kCompleted) return doc;
  doc["unitSystem"] = UnitSystemName(r.unitSystem);
  doc["units"] = UnitsJson(r.units);
  // Derived from the unit system rather than stored in the results.
  doc["inputUnits"] = InputUnitsJson(InputUnitsFor(r.unitSystem));
  doc["input"] = InputJson(r.input);
  doc["cpt"] = CptJson(r.cpt);
  doc["pile"] = PileJson(r.pile);
  doc["soilRows"] = SoilRowsUsedJson(r.soilRows);
  doc["methods"] = MethodsJson(r.methods);
  doc["loadTransfer"] = LoadTransferJson(r.loadTransfer);
  doc["design"] = DesignJson(r.design);
  return doc;
}

std::string ResultsJsonText(const Results& results) {
  // Invalid UTF-8 in a title typed on an old host becomes U+FFFD instead of
  // an exception: the numbers matter more than a mangled character.
  return ResultsJson(results).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace tavro::results
