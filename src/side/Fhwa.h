// Parts of the FHWA side resistance that are worth checking on their own:
// the published charts (Tomlinson's adhesion factors in clay, Nordlund's
// factors in sand; tables of points read by linear interpolation, the end
// value held outside their range) and the displaced volume of Nordlund's
// method.
#pragma once

namespace tavro {

struct EngineState;

// Adhesion factor of Tomlinson's three cases (1 sand or gravel above the
// clay, 2 soft clay above, 3 stiff clay with no different stratum above)
// against the undrained shear strength in ksf, blended by the clay
// penetration ratio r. A case outside 1..3 reads case 3.
double TomlinsonAlpha(int adhesionCase, double shearStrengthKsf, double r);

// Ratio of the pile-soil friction angle to the soil's friction angle
// against the displaced volume V (ft3 per ft) for pile types 1..7; any other
// type reads the steel-pipe column.
double NordlundDeltaRatio(double volume, int pileType);

// Correction factor C_F on K_delta against the ratio delta / phi and the
// friction angle phi (degrees).
double NordlundCorrection(double deltaRatio, double phi);

// Coefficient of lateral earth pressure K_delta against the friction angle
// phi (degrees), the taper angle omega (degrees) and the displaced volume V
// (ft3 per ft), linear in V between the 0.1, 1 and 10 ft3/ft curves and
// linear in phi between the 25, 30, 35 and 40 degree charts.
double NordlundKDelta(double phi, double omega, double volume);

// Displaced volume per unit length of pile at sand segment j, in ft3/ft
// (SI areas are converted from m2).
double FhwaDisplacedVolume(const EngineState& s, int j);

}  // namespace tavro
