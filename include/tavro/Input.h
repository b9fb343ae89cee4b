// The input of one analysis: the pile, the options, the soil rows and the
// optional tables, with the values as the user gives them in the units of
// the chosen unit system, and the CPT profile.
//
// This is the engine's input model. The input data file (one record per
// block below, as the desktop host writes it), the named-field case file and
// every program that builds an analysis in memory fill the same record; the
// engine derives everything else from it (embedded length, converted units,
// defaults) and never changes it.
//
// Units, English / SI: lengths and depths ft / m; diameters and perimeter
// in / mm; areas, the tip area among them, in2 / m2; modulus psi / kPa;
// unit weights pcf / kN/m3; strengths, limits and user unit values psf / kPa;
// cone resistance psf / kPa; t-z movements in / mm; angles in degrees.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavro {

constexpr int32_t kEnglish = 1;
constexpr int32_t kSi = 2;

// Design methods as the input numbers them (the selection flags, the method
// chosen for load transfer and the method numbers of the results).
enum class Method : int32_t {
  kFhwa = 1,
  kUsace = 2,
  kRevisedLambda = 3,
  kApi = 4,
  kUser = 5,  // unit values given by the user ("GENERAL METHOD")
  kNgi = 6,
  kIcpMtd = 7,
  kFugro = 8,
  kUwa = 9,
};
constexpr int kMethodCount = 9;

// The most entries each list of an analysis may hold.
constexpr int kMaxSoilRows = 80;
constexpr int kMaxTzDepths = 100;
constexpr int kMaxAreaPoints = 100;
constexpr int kMaxCurveTableRows = 100;
constexpr int kMaxSettlementMovements = 20;
constexpr int kMaxCptPoints = 1000;

// One row of the soil table: the soil at one depth. Between two rows every
// value varies linearly, so a layer is described by a row at its top and a
// row at its bottom.
struct SoilRow {
  double depth = 0;
  double soilType = 0;  // 1 sand, 2 clay, 3 silt
  double earthPressureCoeff = 0;  // K; 0 lets the engine take 0.8
  double unitWeight = 0;          // effective
  double frictionAngle = 0;       // 0 lets the engine estimate it from the blow count
  double bearingFactor = 0;       // Nq; 0 lets the engine take the API factor
  double maxUnitFriction = 0;     // 0 means no limit
  double maxUnitBearing = 0;      // 0 means no limit
  double shearStrength = 0;       // undrained; 0 lets the engine estimate qc / 15
  double remoldedStrength = 0;    // clay and silt
  double blowCount = 0;           // SPT N of a sand; yield stress ratio of a clay or silt
  double plasticIndex = 0;        // percent
  double coneResistance = 0;
  double userUnitFriction = 0;
  double userUnitBearing = 0;
  double lrfdFrictionFactor = 0;
  double lrfdBearingFactor = 0;
  // tzParamA: tip movement at full end bearing; its integer part (in the
  // working unit: in, or m in SI, where 1000 mm is 1) also overrides the FHWA
  // adhesion case of a clay row when it is 1 or more.
  double tzParamA = 0;
  double tzParamB = 0;  // movement at peak unit side resistance
  double tzParamC = 0;  // residual / peak unit side resistance of a clay
};

struct AreaPoint {
  double distance = 0;  // from the pile head
  double area = 0;
};

struct CurveTableRow {
  double depth = 0;           // below the ground
  double transferFactor = 0;  // factor on t
  double movementFactor = 0;  // factor on z
};

// The check of a design against the capacities the analysis computes: the
// loads the pile must carry, the factor on its capacity and the method that
// governs. The analysis itself never reads it: Analyze answers it from the
// capacities it has computed (docs/methods.md, section 10).
struct DesignCheck {
  std::optional<double> compressionLoad;   // kip | kN
  std::optional<double> tensionLoad;       // kip | kN
  // One of the two: a factor of safety divides the ultimate capacity (the
  // capacity must reach load x factor); a resistance factor multiplies it
  // (factor x capacity must reach the load, a factored load).
  std::optional<double> factorOfSafety;
  std::optional<double> resistanceFactor;
  int32_t governingMethod = 0;  // a Method number; 0: the lowest of the selected methods
};

struct AnalysisInput {
  // Records 1 to 3: three lines of text (the first 72 characters are kept).
  std::string title;
  std::string designer;
  std::string jobNumber;

  // Record 4 (the soil row count is soil.size()).
  int32_t unitSystem = kEnglish;
  int32_t outputInterval = 1;  // every k-th node in the report's tables
  int32_t closedEnd = 0;       // 1 closed-ended pile

  // Record 5: a perimeter above 0 makes the section non-circular (its
  // equivalent diameter is perimeter / pi).
  double perimeter = 0;
  double tipArea = 0;
  double outsideDiameter = 0;
  double insideDiameter = 0;
  double elasticModulus = 0;
  double totalLength = 0;  // head to tip, stickup included
  double stickupLength = 0;

  // Record 6: an enhanced end section (a thicker wall near the tip).
  double enhancedLength = 0;
  double enhancedInsideDiameter = 0;
  double batterAngle = 0;  // degrees

  // Record 7.
  double zeroFrictionLength = 0;
  double lengthIncrement = 0;
  int32_t pileType = 1;  // 1 steel pipe, 2 timber, 3 precast concrete, 4 Raymond step-taper,
                         // 5 Raymond uniform taper, 6 H-pile, 7 tapered portion of a monotube
  double taperAngle = 0;  // degrees
  int32_t loadTransferMethod = 4;
  int32_t cptMethodsEnabled = 0;
  int32_t reducedFrictionForLoadTransfer = 0;

  // Record 8: 1 selects method k + 1's table (index k = Method number - 1).
  std::array<int32_t, kMethodCount> methodSelected{};

  // Record 9.
  double analysisDepth = 0;
  double crossSectionArea = 0;  // 0 lets the engine compute it

  // Records 10a and 10b, one pair per soil row (at most 80 rows).
  std::vector<SoilRow> soil;

  // Record 11: depths at which the t-z curves are listed (switch 1).
  int32_t tzListSwitch = 0;
  std::vector<double> tzDepths;

  // Record 12.
  int32_t loadingType = 0;  // 0 compression, 1 tension
  double tensionReductionFactor = 1.0;

  // Record 13.
  int32_t drainedClay = 0;
  int32_t plugCondition = 0;  // 0 computed, 1 plugged, 2 unplugged
  int32_t longPileOption = 0;

  // Record 14: the section area along the pile (areaOption 2 or more).
  int32_t areaOption = 0;
  std::vector<AreaPoint> areaPoints;

  // Record 15.
  int32_t criticalDepthMethod = 0;  // 0 by diameters, 1 by stress, 2 given
  double criticalDepth = 0;

  // Record 16: factors on the t-z curves by depth (switch 1; a table of
  // fewer than two rows is no table).
  int32_t curveTableSwitch = 0;
  std::vector<CurveTableRow> curveTable;

  // Record 17: the tip movements of the load-settlement curve (switch 1);
  // otherwise 13 built-in movements.
  int32_t settlementListSwitch = 0;
  std::vector<double> settlementList;

  // Record 18: factors on the tip load and the tip movement (switch 1).
  int32_t curveScaleSwitch = 0;
  std::array<double, 2> curveScaleFactors{};

  // Beyond the input data file, which has no place for them; the analysis
  // reads none of them.
  // The standard steel section the perimeter, tip area and cross-section
  // area above were taken from ("HP14X73"; empty for none), and which of its
  // areas is the tip area: 1 the box (depth x flange width), 2 the steel.
  std::string section;
  int32_t sectionTipArea = 0;
  // The depth of the water table (length unit) at which the soil rows were
  // split, the unit weights below it made effective (total less the unit
  // weight of water): `soil` holds what the analysis uses, and this only
  // records where the water table lies. None when not given.
  std::optional<double> waterTable;
  // The design check to answer; none for none.
  std::optional<DesignCheck> design;
};

struct CptPoint {
  double depth = 0;
  double coneResistance = 0;
};

// A cone penetration test profile, depths strictly increasing (at most 1000
// points). An empty profile is no profile.
struct CptProfile {
  std::vector<CptPoint> points;
};

}  // namespace tavro
