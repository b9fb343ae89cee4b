// Everything read from the input data file and the CPT profile file.
//
// Units follow unitSystem (1 English, 2 SI): lengths in ft or m, small
// lengths (diameters, perimeter) in in or mm. After reading, the limits and
// shear strengths of an English soil row are in ksf; cone resistance and the
// user unit values stay as read (psf or kPa) and are converted where used.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Capacities.h"
#include "engine/FixedArray.h"
#include "tavro/Input.h"

namespace tavro {

// One row of the soil profile: the properties at one depth. Between two rows
// the properties vary linearly.
struct SoilLayer {
  double depth = 0;
  double soilType = 0;  // 1 sand, 2 clay, 3 silt (a real, compared as each rule says)
  double earthPressureCoeff = 0;
  double unitWeight = 0;
  double frictionAngle = 0;
  double bearingFactor = 0;
  double maxUnitFriction = 0;
  double maxUnitBearing = 0;
  double shearStrength = 0;
  double remoldedStrength = 0;
  double blowCount = 0;  // SPT N for sand, yield stress ratio for clay and silt
  double plasticIndex = 0;
  double coneResistance = 0;
  double userUnitFriction = 0;
  double userUnitBearing = 0;
  double lrfdFrictionFactor = 0;
  double lrfdBearingFactor = 0;
  double tzParamA = 0;  // tip movement at full end bearing (in; SI held in m)
  double tzParamB = 0;  // movement at peak unit side resistance (in; SI held in m)
  double tzParamC = 0;  // residual / peak unit side resistance
  bool frictionLimitDefaulted = false;
  bool bearingLimitDefaulted = false;
};

struct WorkingInput {
  std::string title;     // first 72 characters of record 1
  std::string designer;  // record 2
  std::string jobNumber;  // record 3

  // Record 4
  int32_t unitSystem = 0;
  int32_t outputInterval = 0;
  int32_t layerCount = 0;
  int32_t closedEnd = 0;

  // Record 5 (after reading: tipArea in ft2 for English; non-circular
  // sections carry the equivalent diameter and an inside diameter of 0)
  double perimeter = 0;
  double tipArea = 0;
  double tipAreaAsRead = 0;
  double outsideDiameter = 0;
  double outsideDiameterAsRead = 0;
  double insideDiameter = 0;
  double elasticModulus = 0;
  double totalLength = 0;  // head to tip, as given
  double stickupLength = 0;
  double embeddedLength = 0;  // totalLength less the stickup: the pile below the ground
  // The diameters in the working length unit of the load-transfer curves:
  // in (English) or m (SI).
  double outsideDiameterWorking = 0;
  double insideDiameterWorking = 0;

  // Record 6
  double enhancedLength = 0;
  double enhancedInsideDiameter = 0;
  double batterAngle = 0;    // degrees, as given
  double batterRadians = 0;  // the same in radians (pi in single precision)

  // Record 7
  double zeroFrictionLength = 0;
  double lengthIncrement = 0;
  int32_t pileType = 0;
  double taperAngle = 0;
  int32_t loadTransferMethod = 0;  // numbered like methodSelected
  int32_t cptMethodsEnabled = 0;
  int32_t reducedFrictionForLoadTransfer = 0;

  // Record 8: 1 FHWA, 2 USACE, 3 Revised Lambda, 4 API RP 2A, 5 user
  // specified, 6 NGI, 7 ICP/MTD, 8 FUGRO, 9 UWA
  FixedArray<int32_t, kMethodCount> methodSelected;

  // Record 9
  double analysisDepth = 0;
  double crossSectionArea = 0;  // in2 or m2, as given
  double sectionArea = 0;       // the area the analysis takes: computed from the section when areaOption is 0

  // Records 10a/10b: the rows with layers thinner than an increment closed
  // up or widened to one (SnapThinLayers), and the depths as given.
  FixedArray<SoilLayer, kMaxSoilRows> soil;
  FixedArray<double, kMaxSoilRows> givenDepth;

  // Record 11
  int32_t tzListSwitch = 0;
  int32_t tzDepthCount = 0;
  FixedArray<double, kMaxTzDepths> tzDepths;

  // Record 12
  int32_t loadingType = 0;  // 1 tension, 0 compression
  double tensionReductionFactor = 1.0;

  // Record 13
  int32_t drainedClay = 0;
  int32_t plugCondition = 0;  // 0 computed, 1 plugged, 2 unplugged
  int32_t longPileOption = 0;

  // Record 14
  int32_t areaPointCount = 0;
  int32_t areaOption = 0;
  FixedArray<double, kMaxAreaPoints> areaDistance;
  FixedArray<double, kMaxAreaPoints> areaValue;

  // Record 15 (method 1 finds the critical depth and stores it here)
  int32_t criticalDepthMethod = 0;
  double criticalDepth = 0;

  // Record 16
  int32_t curveTableSwitch = 0;
  int32_t curveTableRowCount = 0;
  FixedArray<CurveTableRow, kMaxCurveTableRows> curveTable;

  // Record 17
  int32_t settlementListSwitch = 0;
  int32_t settlementCount = 0;
  FixedArray<double, kMaxSettlementMovements> settlementList;

  // Record 18
  int32_t curveScaleSwitch = 0;
  FixedArray<double, 2> curveScaleFactors;

  // Derived while reading: depth of the first soil row whose effective unit
  // weight is low (taken as the water table); 99999.0 when there is none.
  double lowUnitWeightDepth = 99999.0;
};

// The CPT profile file's values as the last call read them: an empty value
// in the next file keeps these.
struct CptProfileRecords {
  int32_t pointCount = 0;
  FixedArray<double, kMaxCptPoints> depth;
  FixedArray<double, kMaxCptPoints> coneResistance;  // as written in the file
};

}  // namespace tavro
