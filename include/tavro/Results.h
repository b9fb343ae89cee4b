// The results of one analysis: the single record that the report, the plot
// file, the JSON document, the CSV tables and the HTML page are written from.
//
// Every value is held at full double precision, in the units that
// `Results::units` names for its quantity (the report rounds them to its
// fixed fields). Depths are below the ground surface, positive downward.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tavro/Export.h"
#include "tavro/Input.h"
#include "tavro/LocalDateTime.h"

namespace tavro {

// Version of this record's layout, written into every JSON document.
// "tavro-results/MAJOR.MINOR": a minor version only adds fields, so a reader
// of tavro-results/1 reads every 1.x document (1.1 added the design check,
// the section and the water table).
inline constexpr const char* kResultsSchema = "tavro-results/1.1";

// Status of a run, as ITAVRO and the command return it.
enum class RunStatus : int32_t {
  kCompleted = 0,
  kStoppedByCheck = 1,  // the soil column is too shallow, or needs more than 500 segments
  kFatalInput = 3,      // an input file or value cannot be used
  kOutputFailure = 4,   // the report or plot file cannot be written
  kInternalError = 5,   // a fault of the engine itself
};

// Unit names of the quantities of the results ("ft", "kip", ... English;
// "m", "kN", ... SI).
struct ResultUnits {
  std::string length;      // depths, penetrations, plug lengths, distances along the pile: ft | m
  std::string diameter;    // in | mm
  std::string area;        // cross-section area: in2 | m2
  std::string force;       // capacities, head and tip loads: kip | kN
  std::string stress;      // unit side resistance, unit end bearing, strengths: ksf | kPa
  std::string unitWeight;  // pcf | kN/m3
  std::string modulus;     // psi | kPa
  std::string transfer;    // unit load transfer t of the t-z curves: psi | kPa
  std::string movement;    // pile movements z, head and tip movements: in | m
};

enum class Severity : int32_t {
  kNote = 0,     // information on the console (the run goes on)
  kWarning = 1,  // a result that deserves a look (the run goes on)
  kError = 2,    // the run stopped
};

// One message of the run: the message table's entry and where it belongs.
struct RunMessage {
  std::string id;  // the message's name in the message table (docs/messages.md)
  Severity severity = Severity::kNote;
  std::string text;                // the words, with the values of this run
  int32_t method = 0;              // the Method number it belongs to; 0 for none
  std::optional<double> depth;     // the depth it belongs to (length unit)
  int32_t soilRow = 0;             // the soil row (1-based) it belongs to; 0 for none
};

// The pile as the analysis uses it.
struct PileSummary {
  double embeddedLength = 0;    // along the pile, below the ground
  double tipDepth = 0;          // vertical depth of the tip
  double stickupLength = 0;
  double outsideDiameter = 0;   // diameter unit; a non-circular section's equivalent diameter
  double insideDiameter = 0;    // diameter unit; 0 for a closed or non-circular section
  double crossSectionArea = 0;  // area unit; the area the input gives or the engine computes
  double batterAngle = 0;       // degrees
  double lengthIncrement = 0;   // length unit, along the pile
  bool openEnded = false;       // the tip can take a soil plug
  int32_t nodeCount = 0;        // penetrations 0, increment, 2 x increment, ...
  int32_t segmentCount = 0;     // segments of the soil column
};

// A soil row as the analysis uses it: strengths in the stress unit, the
// engine's defaults filled in.
struct SoilRowUsed {
  double depth = 0;
  std::string soil;  // "sand", "clay", "silt", or "" for another code
  double earthPressureCoeff = 0;
  bool earthPressureAssumed = false;  // 0 given, 0.8 taken
  double unitWeight = 0;
  double frictionAngle = 0;
  double shearStrength = 0;
  double remoldedStrength = 0;
  double blowCount = 0;  // SPT N of a sand, yield stress ratio of a clay or silt
  double plasticIndex = 0;
  double coneResistance = 0;
  std::optional<double> maxUnitFriction;  // none: no limit
  std::optional<double> maxUnitBearing;   // none: no limit
  double lrfdFrictionFactor = 0;
  double lrfdBearingFactor = 0;
};

enum class TipState : int32_t {
  kNone = 0,       // no tip decision (a closed pile, the user's method)
  kPlugged = 1,    // the tip is the plugged end bearing
  kUnplugged = 2,  // wall bearing plus the friction of the soil plug
};

// One pile node: the pile penetrated to this node, its tip at the node.
struct NodeResult {
  double penetration = 0;     // length of pile below the ground, along the pile
  double depth = 0;           // vertical depth of the tip
  double side = 0;            // side resistance, LRFD friction factors applied
  double tip = 0;             // tip resistance, LRFD bearing factor applied; the pile's weight in tension
  double total = 0;           // side + tip
  double sideUltimate = 0;    // side resistance before the LRFD factors
  double tipUltimate = 0;     // tip resistance before the LRFD factor
  double totalUltimate = 0;   // sideUltimate + tipUltimate
  double plugLength = 0;      // length of the soil plug (open tip)
  TipState tipState = TipState::kNone;
  double unitSide = 0;        // unit side resistance at the node (stress)
  double unitEndBearing = 0;  // unit end bearing at the node (stress), before the averaging over the tip zone
};

struct MethodResult {
  int32_t method = 0;     // Method number
  std::string key;        // "fhwa", "usace", "lambda", "api", "user", "ngi", "icp", "fugro", "uwa"
  std::string name;       // "FHWA", "USACE", "Revised Lambda", "API RP 2A", ...
  bool selected = false;  // its table is in the report
  std::vector<NodeResult> nodes;  // every node, head first
};

struct CurvePoint {
  double movement = 0;  // movement unit
  double value = 0;     // transfer (t-z curve) or force (tip curve)
};

// A t-z curve: unit load transfer against pile movement.
struct TzCurveResult {
  int32_t number = 0;             // as the report numbers it
  double depth = 0;               // below the ground
  std::string shape;              // "sand" or "clay"
  std::vector<CurvePoint> points; // movement, transfer
  bool inSoilRange = true;        // false: a listing depth outside the soil rows (no curve)
};

// One point of the load-settlement curve.
struct LoadSettlementPoint {
  double headLoad = 0;
  double headMovement = 0;
  double tipLoad = 0;
  double tipMovement = 0;
};

// The axial load and movement along the pile at one point of the
// load-settlement curve, element by element from the tip upward.
struct LoadDistributionPoint {
  double distance = 0;  // of the element's mid-point from the pile head, along the pile
  double load = 0;      // the element's average load
  double movement = 0;  // the element's mid-point movement
  bool converged = true;
};
struct LoadDistribution {
  double tipMovement = 0;
  std::vector<LoadDistributionPoint> elements;
};

struct LoadTransferResult {
  bool computed = false;     // false when the run stopped before the load-settlement analysis
  int32_t method = 0;        // Method number whose unit resistances the curves take
  bool reducedFriction = false;  // the LRFD-factored unit side resistance was used
  std::vector<TzCurveResult> curves;  // the listed t-z curves, three per soil layer
  std::vector<CurvePoint> tipCurve;   // tip load against tip movement
  std::vector<LoadSettlementPoint> loadSettlement;
  std::vector<LoadDistribution> distributions;  // one per load-settlement point
  std::vector<TzCurveResult> verificationCurves;  // at the listing depths (record 11)
};

// Where the run came from and when.
struct RunInfo {
  std::string engineVersion;  // the engine's version, e.g. "2.0.0"
  std::string versionText;    // the version text of the report's banner
  std::string inputFile;      // as the run names them (absolute paths from the command line)
  std::string cptFile;
  std::string reportFile;
  std::string plotFile;
  LocalDateTime when;
};

// The design check's answer for one method in one loading direction.
struct DesignMethodAnswer {
  int32_t method = 0;  // Method number
  std::string key;
  std::string name;
  double capacityAtTip = 0;  // the capacity the check compares, at the pile tip
  // Required capacity / capacityAtTip (above 1: the pile as analysed falls
  // short); none when the capacity at the tip is 0 or less.
  std::optional<double> utilisation;
  // The shallowest penetration from which the capacity stays at or above
  // the required capacity down to the pile tip, interpolated linearly
  // between nodes; none when the capacity at the tip falls short.
  std::optional<double> requiredPenetration;
  double shortfall = 0;  // required capacity less the capacity at the tip when not reached; 0 otherwise
  // Where the capacity first reaches the required capacity when it falls
  // below it again further down (a dip), so that the required penetration
  // lies below the dip; none when there is no such dip.
  std::optional<double> firstReached;
};

struct DesignDirection {
  int32_t loadingType = 0;      // 0 compression, 1 tension
  double load = 0;              // force unit, as given
  double requiredCapacity = 0;  // load x factor of safety, or load / resistance factor
  // The capacities come from a second analysis of the same input in this
  // loading direction (the run's own is the other one); its report and plot
  // file are not written, and its capacities are in `capacities`.
  bool separateAnalysis = false;
  std::vector<MethodResult> capacities;
  std::vector<DesignMethodAnswer> methods;  // the selected methods and a named governing one, in Method order
  int32_t governingMethod = 0;              // the method whose answer governs; 0 for none
  std::optional<double> governingPenetration;  // none when the governing method does not reach it
};

// The answer to the input's design check (input.design).
struct DesignResult {
  bool answered = false;  // false: `problem` says why the check was not answered
  std::string problem;
  // The capacity compared: the ultimate capacity, or (a resistance factor
  // of 1 where the soil rows carry LRFD factors) the LRFD-factored one.
  bool factoredCapacity = false;
  std::vector<DesignDirection> directions;  // compression first
};

struct Results {
  std::string schema = kResultsSchema;
  RunStatus status = RunStatus::kCompleted;
  std::vector<RunMessage> messages;  // in the order the run raised them
  RunInfo run;

  int32_t unitSystem = kEnglish;
  ResultUnits units;
  AnalysisInput input;  // as given
  CptProfile cpt;       // as given
  PileSummary pile;
  std::vector<SoilRowUsed> soilRows;

  std::vector<MethodResult> methods;  // every computed method, in Method number order
  LoadTransferResult loadTransfer;
  std::optional<DesignResult> design;  // when the input holds a design check

  // The method's results, or null when the run did not compute it.
  TAVRO_API const MethodResult* FindMethod(int32_t method) const;

 private:
  // The run's fixed-column report and plot file, shared by every copy of
  // these results: what ReportText and PlotText (tavro/Analysis.h) return.
  struct Texts;
  std::shared_ptr<const Texts> texts_;
  friend struct ResultsTexts;
};

}  // namespace tavro
