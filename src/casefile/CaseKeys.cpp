/*
 * Holds the catalogue of case-file keys and the lookups and wording built on it. Each key records
 * its table, name, type, meaning, units, default, allowed range, and where it lands in the data
 * file and the model; many also carry a member pointer into AnalysisInput or SoilRow, and choice
 * keys point at one of the name-and-code tables defined here. The catalogue is a function-local
 * static vector built on the first call of Keys(), so the spans and pointers from CaseKeys,
 * FindKey and KeysOf stay valid for the rest of the run. A soil_row table has only its own depth
 * key and borrows every layer key but top and bottom, a rule that FindKey and KeysOf both apply.
 * NearestName uses an edit distance to turn an unknown name into a suggestion, and Range::Text and
 * SoilUseText put the rules into words.
 */
#include "casefile/CaseKeys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace tavro::casefile {
namespace {

// Range builders for the key table; the two flags mark the low and the high bound as open. AtLeast
// admits its bound and Above excludes it, so AtLeast(0) takes 0 while Above(0), used by
// analysis_depth and elastic_modulus, refuses it; neither has a high bound.
Range AtLeast(double low) { return Range{low, std::nullopt, false, false}; }
Range Above(double low) { return Range{low, std::nullopt, true, false}; }
// FromBelow admits low but excludes high: taper_angle with FromBelow(0, 90) takes 0 and 89.9 but
// not 90. Within admits both ends (fhwa_adhesion_case, 1 to 3), and OpenBoth admits neither, so
// batter_angle with OpenBoth(-90, 90) refuses both -90 and 90.
Range FromBelow(double low, double high) { return Range{low, high, false, true}; }
Range Within(double low, double high) { return Range{low, high, false, false}; }
Range OpenBoth(double low, double high) { return Range{low, high, true, true}; }

// Shortest text that reads back as the same double, as std::to_chars gives with no format
// argument: 90 becomes "90" and 0.5 becomes "0.5", with no trailing zeros. The string is cut at
// the pointer to_chars returns, so only the characters it wrote are kept.
std::string NumberText(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Choice tables: each entry pairs the name a case file writes with the integer code stored in the
// model, plus a description. ChoiceNameOf returns the first entry with a code, so a code repeated
// within one table would hide the later name.
constexpr std::array kUnitSystems = {
    ChoiceName{"english", kEnglish, "ft, in, psf, pcf, psi"},
    ChoiceName{"si", kSi, "m, mm, kPa, kN/m3"},
};
// Pile type codes run from 1 to 7 and have no 0 entry, so ChoiceNameOf(kPileTypes, 0) gives an
// empty name.
constexpr std::array kPileTypes = {
    ChoiceName{"steel_pipe", 1, "steel pipe pile, or the non-tapered portion of a monotube pile"},
    ChoiceName{"timber", 2, "timber pile"},
    ChoiceName{"precast_concrete", 3, "precast concrete pile (square or rectangular when a perimeter is given)"},
    ChoiceName{"raymond_step_taper", 4, "Raymond step-taper pile"},
    ChoiceName{"raymond_uniform_taper", 5, "Raymond uniform taper pile"},
    ChoiceName{"h_pile", 6, "H-pile or other steel section"},
    ChoiceName{"monotube_taper", 7, "tapered portion of a monotube pile"},
};
// The pile.end key stores into closedEnd, so "closed" stores 1 and the default "open" stores 0.
constexpr std::array kPileEnds = {
    ChoiceName{"open", 0, "open-ended"},
    ChoiceName{"closed", 1, "closed-ended"},
};
// Code 0, "computed", is the default named by the pile.plug key.
constexpr std::array kPlugConditions = {
    ChoiceName{"computed", 0, "the engine decides whether the soil plug is carried"},
    ChoiceName{"plugged", 1, "plugged"},
    ChoiceName{"unplugged", 2, "unplugged"},
};
// Code 1 makes pile.cross_section_area the area used, and code 2 reads settlement.section_areas
// along the pile; the default is code 0.
constexpr std::array kSectionAreas = {
    ChoiceName{"computed", 0, "computed from the diameters (the tip area for an H-pile or square pile)"},
    ChoiceName{"given", 1, "pile.cross_section_area"},
    ChoiceName{"along_pile", 2, "settlement.section_areas, varying along the pile"},
};
// The analysis.loading key defaults to "compression", code 0.
constexpr std::array kLoadings = {
    ChoiceName{"compression", 0, "compression"},
    ChoiceName{"tension", 1, "tension"},
};
// Code 2, "given", is the case in which methods.critical_depth supplies the depth.
constexpr std::array kCriticalDepths = {
    ChoiceName{"diameters", 0, "10 to 20 pile diameters, by the density of the sand"},
    ChoiceName{"stress", 1, "where the effective stress reaches 3,500 psf (185 kPa)"},
    ChoiceName{"given", 2, "methods.critical_depth"},
};
// Codes 1 to 9, shared by methods.capacity, which takes a list of names, and
// methods.load_transfer, which takes one; MethodNames hands out this same array.
constexpr std::array kMethods = {
    ChoiceName{"fhwa", 1, "FHWA (Federal Highway Administration)"},
    ChoiceName{"usace", 2, "USACE (U.S. Army Corps of Engineers)"},
    ChoiceName{"revised_lambda", 3, "Revised Lambda"},
    ChoiceName{"api_rp2a", 4, "API RP 2A (American Petroleum Institute)"},
    ChoiceName{"user", 5, "unit side friction and end bearing given by the user"},
    ChoiceName{"ngi", 6, "NGI (Norwegian Geotechnical Institute), CPT-based"},
    ChoiceName{"icp_mtd", 7, "ICP/MTD (Imperial College), CPT-based"},
    ChoiceName{"fugro", 8, "FUGRO (offshore driven piles in sand), CPT-based"},
    ChoiceName{"uwa", 9, "UWA (University of Western Australia), CPT-based"},
};
// Unlike most choice keys, pile.section_tip_area has no member pointer: its choice only decides
// which area of the section fills tip_area.
constexpr std::array kSectionTipAreas = {
    ChoiceName{"box", 1, "the box, depth x flange width: the soil between the flanges plugs"},
    ChoiceName{"steel", 2, "the steel area: the soil between the flanges does not plug"},
};
// The method codes of kMethods again, plus "lowest" at code 0 as the default of design.governing.
constexpr std::array kGoverningMethods = {
    ChoiceName{"lowest", 0, "the selected method that needs the deepest penetration"},
    ChoiceName{"fhwa", 1, "FHWA"},
    ChoiceName{"usace", 2, "USACE"},
    ChoiceName{"revised_lambda", 3, "Revised Lambda"},
    ChoiceName{"api_rp2a", 4, "API RP 2A"},
    ChoiceName{"user", 5, "the user's unit values"},
    ChoiceName{"ngi", 6, "NGI"},
    ChoiceName{"icp_mtd", 7, "ICP/MTD"},
    ChoiceName{"fugro", 8, "FUGRO"},
    ChoiceName{"uwa", 9, "UWA"},
};
// The layer.soil key is kSoilChoice and also takes a bare number, which is kept as given; a code
// outside 1 to 3 is then not in this table, and ChoiceNameOf gives an empty name for it.
constexpr std::array kSoilTypes = {
    ChoiceName{"sand", 1, "sand"},
    ChoiceName{"clay", 2, "clay"},
    ChoiceName{"silt", 3, "silt"},
};
// The names are the digits "1" to "3", equal to their codes; fhwa_adhesion_case is a value key
// bounded by Within(1, 3), and this table supplies the description of each case.
constexpr std::array kAdhesionCases = {
    ChoiceName{"1", 1, "sand or sandy gravel above the clay"},
    ChoiceName{"2", 2, "soft clay above a stiff clay"},
    ChoiceName{"3", 3, "stiff clay with no different stratum above"},
};

using enum KeyType;
using In = AnalysisInput;

// The keys, built at their first use: a run that reads no case file never
// builds them.
const std::vector<CaseKey>& Keys() {
  // clang-format off
  static const std::vector<CaseKey> keys = {
  // [analysis]
  {.table = "analysis", .name = "title", .type = kText, .meaning = "title of the analysis (at most 72 characters)",
   .required = true, .record = "1", .modelField = "title", .text = &In::title},
  {.table = "analysis", .name = "designer", .type = kText, .meaning = "designer (at most 72 characters)",
   .defaultText = "\"\"", .record = "2", .modelField = "designer", .text = &In::designer},
  {.table = "analysis", .name = "job", .type = kText, .meaning = "job number (at most 72 characters)",
   .defaultText = "\"\"", .record = "3", .modelField = "jobNumber", .text = &In::jobNumber},
  {.table = "analysis", .name = "units", .type = kChoice, .meaning = "unit system of every value of the case",
   .required = true, .record = "4.1", .modelField = "unitSystem", .choices = kUnitSystems,
   .integer = &In::unitSystem},
  {.table = "analysis", .name = "analysis_depth", .type = kReal,
   .meaning = "depth of the deepest soil profile: the soil column is analysed from 0 to this depth; it must reach "
              "the pile tip plus two diameters",
   .unitEnglish = "ft", .unitSi = "m", .required = true, .range = Above(0), .record = "9.1",
   .modelField = "analysisDepth", .real = &In::analysisDepth},
  {.table = "analysis", .name = "loading", .type = kChoice, .meaning = "type of loading",
   .defaultText = "\"compression\"", .record = "12.1", .modelField = "loadingType", .choices = kLoadings,
   .integer = &In::loadingType},
  {.table = "analysis", .name = "tension_reduction_factor", .type = kReal,
   .meaning = "reduction factor on API RP 2A side resistance in tension", .defaultText = "1",
   .range = AtLeast(0), .record = "12.2", .modelField = "tensionReductionFactor",
   .real = &In::tensionReductionFactor, .defaultValue = 1},
  {.table = "analysis", .name = "water_table", .type = kReal,
   .meaning = "depth of the water table below the ground: the layers' unit weights are then total weights; a layer "
              "that spans it is split there, and below it the engine takes the effective weight, total less that of "
              "water (62.4 pcf, 9.81 kN/m3)",
   .unitEnglish = "ft", .unitSi = "m", .defaultText = "none: the unit weights are effective as given",
   .range = AtLeast(0), .record = "none: the data file holds the split rows, effective below", .modelField = "waterTable"},

  // [pile]
  {.table = "pile", .name = "type", .type = kChoice, .meaning = "pile type", .required = true, .record = "7.3",
   .modelField = "pileType", .choices = kPileTypes, .integer = &In::pileType},
  {.table = "pile", .name = "end", .type = kChoice, .meaning = "open- or closed-ended pile (steel pipe, circular precast)",
   .defaultText = "\"open\"", .record = "4.4", .modelField = "closedEnd", .choices = kPileEnds,
   .integer = &In::closedEnd},
  {.table = "pile", .name = "outside_diameter", .type = kReal,
   .meaning = "outside diameter of a circular section (a non-circular one is given by its perimeter)",
   .unitEnglish = "in", .unitSi = "mm", .defaultText = "must be given when perimeter is 0",
   .range = AtLeast(0), .record = "5.3", .modelField = "outsideDiameter",
   .real = &In::outsideDiameter},
  {.table = "pile", .name = "inside_diameter", .type = kReal, .meaning = "inside diameter; 0 for a solid section",
   .unitEnglish = "in", .unitSi = "mm", .defaultText = "0", .range = AtLeast(0), .record = "5.4",
   .modelField = "insideDiameter", .real = &In::insideDiameter},
  {.table = "pile", .name = "perimeter", .type = kReal,
   .meaning = "perimeter of a non-circular section (the pile then acts as a circle of this perimeter); 0 for a "
              "circular section",
   .unitEnglish = "in", .unitSi = "mm", .defaultText = "0", .range = AtLeast(0), .record = "5.1",
   .modelField = "perimeter", .real = &In::perimeter},
  {.table = "pile", .name = "tip_area", .type = kReal,
   .meaning = "tip area of a non-circular section or H-pile; 0 lets the engine take it from the diameters",
   .unitEnglish = "in2", .unitSi = "m2", .defaultText = "0", .range = AtLeast(0), .record = "5.2",
   .modelField = "tipArea", .real = &In::tipArea},
  {.table = "pile", .name = "section", .type = kText,
   .meaning = "a standard H-pile section, an HP shape of the AISC database by its US or SI name (\"HP14X73\", "
              "\"HP360X108\"; docs/case-file.md lists them): fills perimeter (the box's), tip_area (see "
              "section_tip_area) and cross_section_area (the steel area, section_area \"given\"); a value given "
              "beside it is taken instead of the table's",
   .defaultText = "none", .record = "none: the data file holds the values it fills", .modelField = "section"},
  {.table = "pile", .name = "section_tip_area", .type = kChoice,
   .meaning = "which area of the section is the tip area, for the end bearing and the FHWA displaced volume",
   .defaultText = "must be given with section, unless tip_area is", .record = "none: the data file holds tip_area",
   .modelField = "sectionTipArea", .choices = kSectionTipAreas},
  {.table = "pile", .name = "elastic_modulus", .type = kReal, .meaning = "modulus of elasticity of the pile",
   .unitEnglish = "psi", .unitSi = "kPa", .required = true, .range = Above(0), .record = "5.5",
   .modelField = "elasticModulus", .real = &In::elasticModulus},
  {.table = "pile", .name = "total_length", .type = kReal, .meaning = "total length, head to tip, stickup included",
   .unitEnglish = "ft", .unitSi = "m", .required = true, .range = Above(0), .record = "5.6",
   .modelField = "totalLength", .real = &In::totalLength},
  {.table = "pile", .name = "stickup_length", .type = kReal, .meaning = "length above the ground surface",
   .unitEnglish = "ft", .unitSi = "m", .defaultText = "0", .range = AtLeast(0), .record = "5.7",
   .modelField = "stickupLength", .real = &In::stickupLength},
  {.table = "pile", .name = "zero_friction_length", .type = kReal,
   .meaning = "length below the head over which side resistance is ignored", .unitEnglish = "ft", .unitSi = "m",
   .defaultText = "0", .range = AtLeast(0), .record = "7.1", .modelField = "zeroFrictionLength",
   .real = &In::zeroFrictionLength},
  {.table = "pile", .name = "length_increment", .type = kReal,
   .meaning = "length of the pile segments of the computation", .unitEnglish = "ft", .unitSi = "m",
   .required = true, .range = Above(0), .record = "7.2", .modelField = "lengthIncrement",
   .real = &In::lengthIncrement},
  {.table = "pile", .name = "batter_angle", .type = kReal, .meaning = "batter angle from the vertical",
   .unitEnglish = "degree", .unitSi = "degree", .defaultText = "0", .range = OpenBoth(-90, 90), .record = "6.3",
   .modelField = "batterAngle", .real = &In::batterAngle},
  {.table = "pile", .name = "taper_angle", .type = kReal, .meaning = "angle of taper of a tapered pile",
   .unitEnglish = "degree", .unitSi = "degree", .defaultText = "0", .range = FromBelow(0, 90), .record = "7.4",
   .modelField = "taperAngle", .real = &In::taperAngle},
  {.table = "pile", .name = "enhanced_end_length", .type = kReal,
   .meaning = "length of a thicker-walled end section at the tip; 0 for none", .unitEnglish = "ft",
   .unitSi = "m", .defaultText = "0", .range = AtLeast(0), .record = "6.1", .modelField = "enhancedLength",
   .real = &In::enhancedLength},
  {.table = "pile", .name = "enhanced_end_inside_diameter", .type = kReal,
   .meaning = "inside diameter of the enhanced end section", .unitEnglish = "in", .unitSi = "mm",
   .defaultText = "0", .range = AtLeast(0), .record = "6.2", .modelField = "enhancedInsideDiameter",
   .real = &In::enhancedInsideDiameter},
  {.table = "pile", .name = "plug", .type = kChoice, .meaning = "soil plug of an open-ended pile",
   .defaultText = "\"computed\"", .record = "13.2", .modelField = "plugCondition", .choices = kPlugConditions,
   .integer = &In::plugCondition},
  {.table = "pile", .name = "section_area", .type = kChoice,
   .meaning = "where the cross-section (material) area for the axial stiffness and the self weight comes from",
   .defaultText = "\"computed\"", .record = "14.2", .modelField = "areaOption", .choices = kSectionAreas,
   .integer = &In::areaOption},
  {.table = "pile", .name = "cross_section_area", .type = kReal,
   .meaning = "cross-section (material) area, used when section_area is \"given\"", .unitEnglish = "in2",
   .unitSi = "m2", .defaultText = "0", .range = AtLeast(0), .record = "9.2", .modelField = "crossSectionArea",
   .real = &In::crossSectionArea},

  // [methods]
  {.table = "methods", .name = "capacity", .type = kNames,
   .meaning = "capacity methods whose tables the report shows (a list of names; may be empty)", .required = true,
   .record = "8.1 to 8.9", .modelField = "methodSelected", .choices = kMethods},
  {.table = "methods", .name = "load_transfer", .type = kChoice,
   .meaning = "method whose unit resistances feed the load-transfer (settlement) analysis", .required = true,
   .record = "7.5", .modelField = "loadTransferMethod", .choices = kMethods, .integer = &In::loadTransferMethod},
  {.table = "methods", .name = "cpt_methods", .type = kFlag,
   .meaning = "run the four CPT-based methods (NGI, ICP/MTD, FUGRO, UWA) and report the CPT input table",
   .defaultText = "false", .record = "7.6", .modelField = "cptMethodsEnabled", .integer = &In::cptMethodsEnabled},
  {.table = "methods", .name = "reduced_friction_for_load_transfer", .type = kFlag,
   .meaning = "hand the LRFD-factored unit side resistance to the load-transfer analysis", .defaultText = "false",
   .record = "7.7", .modelField = "reducedFrictionForLoadTransfer",
   .integer = &In::reducedFrictionForLoadTransfer},
  {.table = "methods", .name = "drained_clay", .type = kFlag, .meaning = "ICP/MTD: clay drained (else undrained)",
   .defaultText = "false", .record = "13.1", .modelField = "drainedClay", .integer = &In::drainedClay},
  {.table = "methods", .name = "long_pile", .type = kFlag, .meaning = "USACE: long pile option",
   .defaultText = "false", .record = "13.3", .modelField = "longPileOption", .integer = &In::longPileOption},
  {.table = "methods", .name = "critical_depth_method", .type = kChoice, .meaning = "USACE: critical depth in sand",
   .defaultText = "\"diameters\"", .record = "15.1", .modelField = "criticalDepthMethod",
   .choices = kCriticalDepths, .integer = &In::criticalDepthMethod},
  {.table = "methods", .name = "critical_depth", .type = kReal,
   .meaning = "USACE: critical depth, when critical_depth_method is \"given\"", .unitEnglish = "ft",
   .unitSi = "m", .defaultText = "0", .range = AtLeast(0), .record = "15.2", .modelField = "criticalDepth",
   .real = &In::criticalDepth},
  {.table = "methods", .name = "lrfd_friction_factor", .type = kReal,
   .meaning = "LRFD factor on unit side friction of every layer that does not give its own",
   .defaultText = "none: give it here or in every layer", .range = AtLeast(0), .record = "10b.10 of every row",
   .modelField = "soil.lrfdFrictionFactor"},
  {.table = "methods", .name = "lrfd_bearing_factor", .type = kReal,
   .meaning = "LRFD factor on unit end bearing of every layer that does not give its own",
   .defaultText = "none: give it here or in every layer", .range = AtLeast(0), .record = "10b.11 of every row",
   .modelField = "soil.lrfdBearingFactor"},

  // [[layer]]: a layer gives its values at its top and, where they vary, at
  // its bottom ([top, bottom]); it is written as two soil rows.
  {.table = "layer", .name = "top", .type = kReal, .meaning = "depth of the top of the layer below the ground",
   .unitEnglish = "ft", .unitSi = "m", .required = true, .range = AtLeast(0), .record = "10a.1 of the top row",
   .modelField = "soil.depth"},
  {.table = "layer", .name = "bottom", .type = kReal,
   .meaning = "depth of the bottom of the layer: the next layer starts here", .unitEnglish = "ft", .unitSi = "m",
   .required = true, .range = AtLeast(0), .record = "10a.1 of the bottom row", .modelField = "soil.depth"},
  {.table = "layer", .name = "soil", .type = kSoilChoice,
   .meaning = "soil type; a number is the data file's soil code, kept as given (a code other than 1, 2 or 3 names "
              "no soil: the report repeats the soil name of the row above)",
   .required = true,
   .record = "10a.2", .modelField = "soil.soilType", .choices = kSoilTypes},
  {.table = "layer", .name = "unit_weight", .type = kSoilValue,
   .meaning = "effective (submerged below water) unit weight; the total unit weight where analysis.water_table is given",
   .unitEnglish = "pcf", .unitSi = "kN/m3", .range = Above(0), .record = "10a.4",
   .modelField = "soil.unitWeight", .soil = &SoilRow::unitWeight, .requiredFor = kAnySoil},
  {.table = "layer", .name = "friction_angle", .type = kSoilValue,
   .meaning = "friction angle; 0 lets the engine estimate it from spt_blow_count", .unitEnglish = "degree",
   .unitSi = "degree", .defaultText = "0 (clay, silt)", .range = FromBelow(0, 90), .record = "10a.5",
   .modelField = "soil.frictionAngle", .soil = &SoilRow::frictionAngle, .requiredFor = kSand},
  {.table = "layer", .name = "spt_blow_count", .type = kSoilValue, .meaning = "SPT blow count N",
   .unitEnglish = "blows/ft", .unitSi = "blows/0.3 m", .range = AtLeast(0), .record = "10b.4 (sand)",
   .modelField = "soil.blowCount", .soil = &SoilRow::blowCount, .soilUse = kSand, .requiredFor = kSand},
  {.table = "layer", .name = "earth_pressure_coefficient", .type = kSoilValue,
   .meaning = "lateral earth pressure coefficient K; 0 lets the engine take 0.8", .defaultText = "0",
   .range = AtLeast(0), .record = "10a.3", .modelField = "soil.earthPressureCoeff",
   .soil = &SoilRow::earthPressureCoeff},
  {.table = "layer", .name = "bearing_factor", .type = kSoilValue,
   .meaning = "bearing capacity factor Nq; 0 lets the engine take the API factor from the friction angle",
   .defaultText = "0", .range = AtLeast(0), .record = "10a.6", .modelField = "soil.bearingFactor",
   .soil = &SoilRow::bearingFactor},
  {.table = "layer", .name = "undrained_shear_strength", .type = kSoilValue,
   .meaning = "undrained shear strength; 0 lets the engine take cone_resistance / 15", .unitEnglish = "psf",
   .unitSi = "kPa", .defaultText = "0 (sand)", .range = AtLeast(0), .record = "10b.3",
   .modelField = "soil.shearStrength", .soil = &SoilRow::shearStrength, .requiredFor = kClay | kSilt},
  {.table = "layer", .name = "remolded_shear_strength", .type = kSoilValue, .meaning = "remolded undrained shear strength",
   .unitEnglish = "psf", .unitSi = "kPa", .defaultText = "0", .range = AtLeast(0), .record = "10b.4 (clay, silt)",
   .modelField = "soil.remoldedStrength", .soil = &SoilRow::remoldedStrength, .soilUse = kClay | kSilt | kOtherSoil},
  {.table = "layer", .name = "yield_stress_ratio", .type = kSoilValue,
   .meaning = "yield stress ratio (overconsolidation ratio)", .defaultText = "0", .range = AtLeast(0),
   .record = "10b.5 (clay, silt)", .modelField = "soil.blowCount", .soil = &SoilRow::blowCount,
   .soilUse = kClay | kSilt | kOtherSoil},
  {.table = "layer", .name = "plasticity_index", .type = kSoilValue,
   .meaning = "plasticity index PI; a negative value means not known (ICP/MTD, FUGRO and UWA then take an interface "
              "friction angle of 34 degrees, and the report says so)",
   .unitEnglish = "%", .unitSi = "%", .defaultText = "0", .record = "10b.6",
   .modelField = "soil.plasticIndex", .soil = &SoilRow::plasticIndex},
  {.table = "layer", .name = "max_unit_friction", .type = kSoilValue,
   .meaning = "limit on unit side friction; 0 for no limit", .unitEnglish = "psf", .unitSi = "kPa",
   .defaultText = "0", .range = AtLeast(0), .record = "10b.1", .modelField = "soil.maxUnitFriction",
   .soil = &SoilRow::maxUnitFriction},
  {.table = "layer", .name = "max_unit_bearing", .type = kSoilValue,
   .meaning = "limit on unit end bearing; 0 for no limit", .unitEnglish = "psf", .unitSi = "kPa",
   .defaultText = "0", .range = AtLeast(0), .record = "10b.2", .modelField = "soil.maxUnitBearing",
   .soil = &SoilRow::maxUnitBearing},
  {.table = "layer", .name = "cone_resistance", .type = kSoilValue,
   .meaning = "cone resistance qc of the layer (the CPT-based methods read the [cpt] profile where one is given)",
   .unitEnglish = "psf", .unitSi = "kPa", .defaultText = "0", .range = AtLeast(0), .record = "10b.7",
   .modelField = "soil.coneResistance", .soil = &SoilRow::coneResistance},
  {.table = "layer", .name = "user_unit_friction", .type = kSoilValue,
   .meaning = "unit side friction of the \"user\" method", .unitEnglish = "psf", .unitSi = "kPa",
   .defaultText = "0", .range = AtLeast(0), .record = "10b.8", .modelField = "soil.userUnitFriction",
   .soil = &SoilRow::userUnitFriction},
  {.table = "layer", .name = "user_unit_bearing", .type = kSoilValue,
   .meaning = "unit end bearing of the \"user\" method", .unitEnglish = "psf", .unitSi = "kPa",
   .defaultText = "0", .range = AtLeast(0), .record = "10b.9", .modelField = "soil.userUnitBearing",
   .soil = &SoilRow::userUnitBearing},
  {.table = "layer", .name = "lrfd_friction_factor", .type = kSoilValue, .meaning = "LRFD factor on unit side friction",
   .defaultText = "methods.lrfd_friction_factor", .range = AtLeast(0), .record = "10b.10",
   .modelField = "soil.lrfdFrictionFactor", .soil = &SoilRow::lrfdFrictionFactor},
  {.table = "layer", .name = "lrfd_bearing_factor", .type = kSoilValue, .meaning = "LRFD factor on unit end bearing",
   .defaultText = "methods.lrfd_bearing_factor", .range = AtLeast(0), .record = "10b.11",
   .modelField = "soil.lrfdBearingFactor", .soil = &SoilRow::lrfdBearingFactor},
  {.table = "layer", .name = "tip_movement_full_bearing", .type = kSoilValue,
   .meaning = "t-z: tip movement at which the full end bearing is reached; 0 takes the method's default. In a clay or "
              "silt layer a value of 1 in (1000 mm) or more also sets the FHWA adhesion case: see fhwa_adhesion_case",
   .unitEnglish = "in", .unitSi = "mm", .defaultText = "0", .range = AtLeast(0), .record = "10b.12",
   .modelField = "soil.tzParamA", .soil = &SoilRow::tzParamA},
  {.table = "layer", .name = "fhwa_adhesion_case", .type = kSoilValue,
   .meaning = "FHWA adhesion case of a clay or silt (1 sand or sandy gravel above, 2 soft clay above stiff clay, 3 "
              "stiff clay alone); written as the integer part of tip_movement_full_bearing (1000 x case mm in SI)",
   .defaultText = "found from the layer above", .range = Within(1, 3), .record = "10b.12 (integer part)",
   .modelField = "soil.tzParamA", .choices = kAdhesionCases, .soilUse = kClay | kSilt | kOtherSoil},
  {.table = "layer", .name = "side_movement_peak", .type = kSoilValue,
   .meaning = "t-z: pile movement at the peak unit side resistance; 0 takes the method's default",
   .unitEnglish = "in", .unitSi = "mm", .defaultText = "0", .range = AtLeast(0), .record = "10b.13",
   .modelField = "soil.tzParamB", .soil = &SoilRow::tzParamB},
  {.table = "layer", .name = "residual_side_ratio", .type = kSoilValue,
   .meaning = "t-z: residual / peak unit side resistance of a clay; 0 takes the method's default",
   .defaultText = "0", .range = AtLeast(0), .record = "10b.14", .modelField = "soil.tzParamC",
   .soil = &SoilRow::tzParamC},

  // [[soil_row]]: the soil rows themselves, for a profile that does not come
  // as layers; every layer key but top and bottom, one value each.
  {.table = "soil_row", .name = "depth", .type = kReal, .meaning = "depth of the row below the ground",
   .unitEnglish = "ft", .unitSi = "m", .required = true, .range = AtLeast(0), .record = "10a.1",
   .modelField = "soil.depth"},

  // [load_transfer]
  {.table = "load_transfer", .name = "listing_depths", .type = kRealList,
   .meaning = "depths below the ground at which the t-z curves are listed (at most 100)", .unitEnglish = "ft",
   .unitSi = "m", .defaultText = "none listed", .range = AtLeast(0), .record = "11, 11a, 11b",
   .modelField = "tzDepths"},
  {.table = "load_transfer", .name = "curve_factors", .type = kTableList,
   .meaning = "factors on the t-z curves by depth: { depth = ..., t = factor on t, z = factor on z } (2 to 100 rows, "
              "depths increasing)",
   .unitEnglish = "ft", .unitSi = "m", .defaultText = "no factors", .record = "16, 16a, 16b",
   .modelField = "curveTable"},
  {.table = "load_transfer", .name = "tip_load_factor", .type = kReal,
   .meaning = "factor on the load of every point of the tip load-movement curve (give it with tip_movement_factor)",
   .defaultText = "no factors", .range = AtLeast(0), .record = "18, 18a.1", .modelField = "curveScaleFactors"},
  {.table = "load_transfer", .name = "tip_movement_factor", .type = kReal,
   .meaning = "factor on the movement of every point of the tip load-movement curve", .defaultText = "no factors",
   .range = AtLeast(0), .record = "18, 18a.2", .modelField = "curveScaleFactors"},

  // [settlement]
  {.table = "settlement", .name = "tip_movements", .type = kRealList,
   .meaning = "pile-tip movements at which the load-settlement curve is computed (at most 20); note the SI unit, m",
   .unitEnglish = "in", .unitSi = "m", .defaultText = "13 built-in movements", .range = AtLeast(0),
   .record = "17, 17a, 17b", .modelField = "settlementList"},
  {.table = "settlement", .name = "section_areas", .type = kTableList,
   .meaning = "cross-section area along the pile: { distance = from the head (ft, m), area = (in2, m2) } (at most "
              "100); used when pile.section_area is \"along_pile\"",
   .unitEnglish = "ft, in2", .unitSi = "m, m2", .defaultText = "none", .record = "14.1, 14a",
   .modelField = "areaPoints"},

  // [cpt]
  {.table = "cpt", .name = "file", .type = kText,
   .meaning = "CPT profile file, relative to the case file: the engine's profile format, or a GEF-CPT-Report (.gef) "
              "or AGS4 (.ags) file, imported as `tavro cpt import` does",
   .defaultText = "no profile", .record = "CPT profile file", .modelField = "cpt"},
  {.table = "cpt", .name = "location", .type = kText,
   .meaning = "the test's location in a GEF (#TESTID) or AGS4 (LOCA_ID) file of several tests",
   .defaultText = "the file's one test", .record = "CPT profile file", .modelField = "cpt"},
  {.table = "cpt", .name = "test", .type = kText, .meaning = "the test (AGS4 SCPG_TESN) at that location",
   .defaultText = "the location's one test", .record = "CPT profile file", .modelField = "cpt"},
  {.table = "cpt", .name = "depth", .type = kRealList,
   .meaning = "depths of an inline CPT profile, strictly increasing (at most 1000)", .unitEnglish = "ft",
   .unitSi = "m", .defaultText = "no profile", .range = AtLeast(0), .record = "CPT profile file, value 1",
   .modelField = "cpt"},
  {.table = "cpt", .name = "cone_resistance", .type = kRealList,
   .meaning = "cone resistance at each depth of the inline profile", .unitEnglish = "psf", .unitSi = "kPa",
   .defaultText = "no profile", .range = AtLeast(0), .record = "CPT profile file, value 2", .modelField = "cpt"},

  // [output]
  {.table = "output", .name = "interval", .type = kInteger,
   .meaning = "the report's tables show every k-th node of the pile", .defaultText = "1", .range = AtLeast(1),
   .record = "4.2", .modelField = "outputInterval", .integer = &In::outputInterval, .defaultValue = 1},

  // [design]: read by the library from the capacities; the analysis and the
  // data file know nothing of it.
  {.table = "design", .name = "compression_load", .type = kReal,
   .meaning = "design load in compression (with resistance_factor, the factored load)", .unitEnglish = "kip",
   .unitSi = "kN", .defaultText = "none; give a compression or a tension load, or both", .range = Above(0),
   .record = "none: the data file has no design check", .modelField = "design.compressionLoad"},
  {.table = "design", .name = "tension_load", .type = kReal,
   .meaning = "design load in tension (with resistance_factor, the factored load); a compression case answers it "
              "from a second analysis in tension",
   .unitEnglish = "kip", .unitSi = "kN", .defaultText = "none", .range = Above(0),
   .record = "none: the data file has no design check", .modelField = "design.tensionLoad"},
  {.table = "design", .name = "factor_of_safety", .type = kReal,
   .meaning = "ASD: the ultimate capacity must reach the load times this factor", .defaultText =
   "none; give it or resistance_factor", .range = AtLeast(1), .record = "none: the data file has no design check",
   .modelField = "design.factorOfSafety"},
  {.table = "design", .name = "resistance_factor", .type = kReal,
   .meaning = "LRFD: this factor times the ultimate capacity must reach the load; where the layers carry LRFD factors "
              "other than 1 it must be 1, and the check reads the capacity those factors give",
   .defaultText = "none; give it or factor_of_safety", .range = Range{0.0, 1.0, true, false},
   .record = "none: the data file has no design check", .modelField = "design.resistanceFactor"},
  {.table = "design", .name = "governing", .type = kChoice,
   .meaning = "the method whose required penetration governs", .defaultText = "\"lowest\"",
   .record = "none: the data file has no design check", .modelField = "design.governingMethod",
   .choices = kGoverningMethods},
  };
  // clang-format on
  return keys;
}

// Table names in the order CaseTables returns them, one for each table used in the catalogue;
// soil_row is listed although most of its keys are borrowed from layer.
constexpr std::array<std::string_view, 10> kTables = {"analysis",      "pile",       "methods", "layer",  "soil_row",
                                                      "load_transfer", "settlement", "cpt",     "output", "design"};

// Levenshtein distance: the fewest single-character insertions, deletions and substitutions that
// turn a into b. It keeps one row of length b.size() + 1 instead of the full matrix. For example,
// "units" against "unts" is 1, and "sil" against "soil" is 1.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  // Row for the empty prefix of a: reaching the first j characters of b takes j insertions.
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diagonal keeps the previous row's value at j - 1 before that value is overwritten; row[0]
    // becomes i, the cost of deleting the first i characters of a.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // above saves the old row[j] so it can become the next column's diagonal. The three terms
      // are deletion (row above + 1), insertion (row[j - 1] + 1 in this row), and substitution,
      // which costs nothing when the characters match.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  // row[b.size()] is the distance from all of a to all of b. For a = "ab" and b = "b" the row goes
  // [0, 1], then [1, 1], then [2, 1], giving 1. An empty a returns b.size() unchanged from the
  // first row.
  return row[b.size()];
}

}  // namespace

// Each bound is tested in negated form, so a NaN fails any bound that is present, while a range
// with no bound at all takes every value, NaN included. An open bound needs strict inequality:
// Above(0).Holds(0) is false, and AtLeast(0).Holds(0) is true.
bool Range::Holds(double value) const {
  if (low && (lowOpen ? !(value > *low) : !(value >= *low))) return false;
  if (high && (highOpen ? !(value < *high) : !(value <= *high))) return false;
  return true;
}

// The range in words. For example, Within(1, 3) gives "from 1 to 3", OpenBoth(-90, 90) gives "from
// -90 (excluded) to below 90", FromBelow(0, 90) gives "from 0 to below 90", and the
// resistance_factor range {0, 1, open low} gives "from 0 (excluded) to 1".
std::string Range::Text() const {
  if (low && high) {
    return "from " + NumberText(*low) + (lowOpen ? " (excluded)" : "") + " to " + (highOpen ? "below " : "") +
           NumberText(*high);
  }
  // A low bound alone: Above(0) reads "above 0" and AtLeast(1) reads "1 or more".
  if (low) return lowOpen ? "above " + NumberText(*low) : NumberText(*low) + " or more";
  // None of the builders above makes a high bound alone, but one is worded the same way: "below
  // 90" when open, "90 or less" when closed.
  if (high) return highOpen ? "below " + NumberText(*high) : NumberText(*high) + " or less";
  // With no bound, the text is empty.
  return "";
}

// The dotted key path, such as "analysis.title"; the array tables layer and soil_row add brackets,
// as in "layer[].top" or "soil_row[].depth". A layer key found through soil_row keeps its own
// table, so its path still reads "layer[]."
std::string CaseKey::Path() const {
  const bool list = table == "layer" || table == "soil_row";
  return std::string(table) + (list ? "[]." : ".") + std::string(name);
}

// A view of the static catalogue in listed order; the first call builds it, and the view stays
// valid for the whole run.
std::span<const CaseKey> CaseKeys() { return Keys(); }

// Returns the key with that table and name, or nullptr. The scan is linear and the first match
// wins; the same name in two tables, such as lrfd_friction_factor in methods and in layer, is told
// apart by the table.
const CaseKey* FindKey(std::string_view table, std::string_view name) {
  // A soil row takes every value of a layer.
  for (const CaseKey& key : Keys()) {
    if (key.table == table && key.name == name) return &key;
  }
  // soil_row fallback: a name soil_row lacks is looked up in layer, except top and bottom, which a
  // soil row replaces with depth. For example, ("soil_row", "unit_weight") returns the layer key,
  // while ("soil_row", "top") returns nullptr. The recursion stops after one level because the
  // table is then "layer".
  if (table == "soil_row" && name != "top" && name != "bottom") return FindKey("layer", name);
  return nullptr;
}

// Keys of one table in catalogue order; an unknown table gives an empty vector.
std::vector<const CaseKey*> KeysOf(std::string_view table) {
  std::vector<const CaseKey*> keys;
  for (const CaseKey& key : Keys()) {
    if (key.table == table) keys.push_back(&key);
  }
  // soil_row lists its own depth key first, then every layer key but top and bottom. This is the
  // same set FindKey's fallback reaches, so listing and lookup agree.
  if (table == "soil_row") {
    for (const CaseKey& key : Keys()) {
      if (key.table == "layer" && key.name != "top" && key.name != "bottom") keys.push_back(&key);
    }
  }
  return keys;
}

// The ten table names, as a span over the static array.
std::span<const std::string_view> CaseTables() { return kTables; }

// Name of a choice code, taken from the first entry with that code; the result is an empty view
// when no entry has the code, such as soil code 4 in kSoilTypes or code 0 in kPileTypes.
std::string_view ChoiceNameOf(std::span<const ChoiceName> choices, int32_t code) {
  for (const ChoiceName& choice : choices) {
    if (choice.code == code) return choice.name;
  }
  return {};
}

// Suggests the known name nearest to an unknown one, or returns an empty string when none is close
// enough. In the first pass the smallest edit distance wins; on a tie the earlier candidate stays,
// because only a strictly smaller distance replaces it.
std::string NearestName(std::string_view name, std::span<const std::string_view> known) {
  std::string_view best;
  size_t bestDistance = 0;
  for (const std::string_view candidate : known) {
    const size_t distance = EditDistance(name, candidate);
    // best.empty() lets the first candidate in, whatever its distance, so bestDistance is compared
    // against a real value from then on.
    if (best.empty() || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  // A misspelling changes a few letters, not most of the word.
  const size_t allowed = std::max<size_t>(2, std::min(name.size(), best.size()) / 3);
  // The allowance is a third of the shorter name, but never under 2. For example, "analysis_dept"
  // against "analysis_depth" is 1 edit, within 13 / 3 = 4, so it is suggested; "sil" against
  // "soil" is 1, within the floor of 2.
  if (!best.empty() && bestDistance <= allowed) return std::string(best);
  // A key written short: "remolded" for remolded_shear_strength.
  if (name.size() >= 4) {
    for (const std::string_view candidate : known) {
      if (candidate.starts_with(name)) return std::string(candidate);
    }
  }
  // An empty known list, or no candidate near or starting with the name, gives the empty string.
  return {};
}

// Spans over the static kMethods and kSoilTypes arrays, valid for the whole run.
std::span<const ChoiceName> MethodNames() { return kMethods; }
std::span<const ChoiceName> SoilTypeNames() { return kSoilTypes; }

// Lists the soils in a use mask in the fixed order sand, clay, silt, other, joined by commas and a
// final "and". For example, kClay | kSilt | kOtherSoil gives "clay, silt and other soil codes",
// kClay | kSilt gives "clay and silt", and 0 gives an empty string; bits beyond these four add
// nothing.
std::string SoilUseText(unsigned use) {
  std::vector<std::string> names;
  if (use & kSand) names.push_back("sand");
  if (use & kClay) names.push_back("clay");
  if (use & kSilt) names.push_back("silt");
  if (use & kOtherSoil) names.push_back("other soil codes");
  std::string text;
  for (size_t k = 0; k < names.size(); ++k) {
    // Separator before each name after the first: " and " before the last, and ", " before the
    // others.
    if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
    text += names[k];
  }
  return text;
}

}  // namespace tavro::casefile
