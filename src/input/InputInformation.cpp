// The INPUT INFORMATION section of the report: the analysis options, the
// pile, the soil table with the values the engine assumes or estimates
// marked, and the auxiliary tables.
#include <array>
#include <string>
#include <string_view>

#include "engine/Numeric.h"
#include "input/InputModel.h"
#include "output/FieldFormat.h"
#include "static/Charts.h"

namespace tavro {
namespace {

// Earth pressure coefficient shown for a row that leaves K to the engine.
constexpr double kAssumedK = sp(0.8f);
// A bearing factor left to the engine is shown as the API factor at the
// pile-soil friction angle, taken as the soil's friction angle less 5 degrees.
constexpr double kInterfaceAngleReduction = 5;
// Width of the identification texts as stored.
constexpr size_t kTextFieldWidth = 255;

// Indexed by method number less one, so the order fixes the numbering used below: 1 is FHWA and 2
// is USACE (both read by VariantOf), 4 is API (it gates the tension factor and taper lines), and 7
// is followed by the clay drainage line.
constexpr std::array<std::string_view, kMethodCount> kMethodLines{
    "- FHWA (Federal Highway Administration)",
    "- USACE (U.S. Army Corps of Engineers)",
    "- Revised Lambda",
    "- API RP 2A (American Petroleum Institute)",
    "- Load-transfer Units specified by User",
    "- NGI (Norwegian Geotechnical Institute)",
    "- ICP/MTD (Imperial College of London)",
    "- FUGRO (Offshore Driven Piles in Sand)",
    "- UWA (University of Western Australia)",
};

// A stored text: blank padded to its field width.
std::string TextField(const std::string& text) {
  // Always returns exactly 255 characters: a longer text is cut and a shorter one is padded with
  // blanks, so "JOB" becomes those 3 letters followed by 252 blanks.
  std::string field = text.substr(0, kTextFieldWidth);
  field.resize(kTextFieldWidth, ' ');
  return field;
}

// The columns of the soil table, chosen by which of FHWA and USACE are
// selected and how many methods are.
enum class SoilVariant { P, FU, U, F, FU2, U1, F1 };

// The flags decide which factor columns a soil row shows: the row's own bearing factor, and the
// FHWA and USACE factors that are computed from the friction angle.
struct SoilColumns {
  bool bearingFactor;  // the bearing capacity factor of the rows
  bool fhwaNq;
  bool usaceNq;
};

// The variants whose names end in 2 or 1 are used when FHWA and/or USACE are the only methods
// selected; they drop the row's own bearing factor column and keep only the computed columns.
SoilColumns ColumnsOf(SoilVariant v) {
  switch (v) {
    case SoilVariant::P: return {true, false, false};
    case SoilVariant::FU: return {true, true, true};
    case SoilVariant::U: return {true, false, true};
    case SoilVariant::F: return {true, true, false};
    case SoilVariant::FU2: return {false, true, true};
    case SoilVariant::U1: return {false, false, true};
    case SoilVariant::F1: return {false, true, false};
  }
  // Reached only for a value outside the enumeration; it falls back to the P layout.
  return {true, false, false};
}

// A method counts as selected when its flag is 1.
SoilVariant VariantOf(const WorkingInput& in) {
  // Counts every selected method, so that the variant can tell whether any method other than FHWA
  // and USACE is selected. For example, methods 1, 2 and 4 give 3 and so FU, while methods 1 and 2
  // alone give FU2.
  int selected = 0;
  for (int k = 1; k <= kMethodCount; ++k) selected += in.methodSelected(k) == 1 ? 1 : 0;
  const bool fhwa = in.methodSelected(1) == 1;
  const bool usace = in.methodSelected(2) == 1;
  if (!fhwa && !usace) return SoilVariant::P;
  if (fhwa && usace) return selected > 2 ? SoilVariant::FU : SoilVariant::FU2;
  // With USACE alone, methods 2 and 5 give a count of 2, which is more than 1, so U; method 2 by
  // itself gives U1. The FHWA case on the next line works the same way.
  if (usace) return selected > 1 ? SoilVariant::U : SoilVariant::U1;
  return selected > 1 ? SoilVariant::F : SoilVariant::F1;
}

class InputEcho {
 public:
  // Only references are held, so the EngineState must outlive the object; WriteInputInformation
  // builds a temporary and writes through it at once.
  explicit InputEcho(EngineState& s) : s_(s), in_(s.input), u_(s.units), out_(s.report) {}

  // The sections are written in report order. The CPT table follows only when cptMethodsEnabled is
  // positive, so a zero or negative value leaves it out.
  void Write() {
    WriteOpening();
    SetModulusLabel(s_);
    WriteMethods();
    WriteLoading();
    WritePileType();
    WriteAxialStiffness();
    WritePileProperties();
    WriteSoilTable();
    WriteLimitsTable();
    WriteLrfdTable();
    if (in_.cptMethodsEnabled > 0) WriteCptTable();
  }

 private:
  void Blank(int count = 1) { out_.Blank(count); }
  // A text line indented by 10 blanks.
  void Text(std::string_view text) { out_.Write(Line().X(10).A(text)); }
  // "label  value unit", the value in F10.2.
  void Value(std::string_view label, double value, std::string_view unit) {
    out_.Write(Line().X(10).A(label).F(value, 10, 2).X(1).A(unit));
  }

  // The banner lines of 21 asterisks match the 21 characters of "* INPUT INFORMATION *".
  void WriteOpening() {
    Blank(3);
    out_.Write("1");
    Text(std::string(21, '*'));
    Text("* INPUT INFORMATION *");
    Text(std::string(21, '*'));
    Blank(3);
    // The title gets a width of 70, while the designer and job number get 60 each after their
    // 13-character labels.
    out_.Write(Line().X(10).A(TextField(in_.title), 70));
    Blank();
    out_.Write(Line().X(10).A("DESIGNER   : ").A(TextField(in_.designer), 60));
    Blank();
    out_.Write(Line().X(10).A("JOB NUMBER : ").A(TextField(in_.jobNumber), 60));
  }

  void MethodLine(int k) {
    // A number outside 1..kMethodCount prints nothing. An out-of-range loadTransferMethod
    // therefore leaves no method line, but the friction line below it is still written.
    if (k >= 1 && k <= kMethodCount) Text(kMethodLines[static_cast<size_t>(k - 1)]);
  }

  void WriteMethods() {
    Blank(2);
    Text("METHOD FOR UNIT LOAD TRANSFERS : ");
    Blank();
    MethodLine(in_.loadTransferMethod);
    // Only a value of 1 selects the reduced wording; every other value prints the unfactored line.
    Text(in_.reducedFrictionForLoadTransfer == 1
             ? "  Reduced Unit Side Friction and Unit Side Resistance are used."
             : "  Unfactored Unit Side Friction and Unit Side Resistance are used.");

    Blank(3);
    Text("COMPUTATION METHOD(S) FOR PILE CAPACITY : ");
    Blank();
    // Walks the methods in numbering order. The USACE options are printed right under the USACE
    // line, and the clay drainage choice right under method 7.
    for (int k = 1; k <= kMethodCount; ++k) {
      if (in_.methodSelected(k) != 1) continue;
      MethodLine(k);
      if (k == 2) WriteUsaceOptions();
      if (k == 7) {
        Text(in_.drainedClay == 1 ? "  # Use Drained Condition for Clay" : "  # Use Undrained Condition for Clay");
      }
    }
  }

  void WriteUsaceOptions() {
    // Only the values 0, 1 and 2 print a critical-depth block. Any other value prints none, but
    // the long pile option is still checked afterwards.
    switch (in_.criticalDepthMethod) {
      case 0:
        Text("  # Critical Depth Method for Sand:");
        Text("    10 to 20 Pile Diameter based on the Density");
        break;
      case 1:
        Text("  # Critical Depth Method for Sand:");
        Text("    At Effective Stress Reaching 3,500 psf (185 kPa)");
        break;
      case 2:
        Text("  # Critical Depth Method for Sand:");
        Value("    At User-Specified Critical Depth =", in_.criticalDepth, u_.length);
        break;
      default:
        break;
    }
    if (in_.longPileOption == 1) Text("  Use Long Pile Option");
  }

  void WriteLoading() {
    Blank(2);
    Text("TYPE OF LOADING : ");
    // A loadingType of 1 means tension and any other value means compression. The tension
    // reduction factor is shown only when method 4 is selected.
    if (in_.loadingType == 1) {
      Text("- TENSION  ");
      if (in_.methodSelected(4) == 1) {
        out_.Write(Line().X(10).A("  REDUCTION FACTOR FOR TENSION LOADING =").F(in_.tensionReductionFactor, 10, 2));
      }
    } else {
      Text("- COMPRESSION  ");
    }
  }

  // A closedEnd value other than 0 or 1 prints no end-condition line.
  void WriteEndCondition() {
    if (in_.closedEnd == 0) Text("- Open-Ended Pile");
    if (in_.closedEnd == 1) Text("- Close-Ended Pile");
  }

  void WritePileType() {
    Blank(2);
    Text("PILE TYPE : ");
    Blank();
    // Precast piles (type 3) are split by perimeter: a nonzero perimeter means a square or
    // rectangular section, and only the circular kind shows its end condition. An unknown type
    // prints nothing under the heading.
    switch (in_.pileType) {
      case 1:
        Text("Steel pipe pile or non-tapered portion of monotube pile");
        WriteEndCondition();
        break;
      case 2: Text("Timber pile"); break;
      case 3:
        if (in_.perimeter != 0) {
          Text("Precast concrete pile (Square/Rectangular/Orthogonal)");
        } else {
          Text("Precast concrete pile (Circular/Tubular)");
          WriteEndCondition();
        }
        break;
      case 4: Text("Raymond step-taper pile"); break;
      case 5: Text("Raymond Uniform taper pile"); break;
      case 6: Text("H-Pile/Steel Pile"); break;
      case 7: Text("Tapered portion of Monotube pile"); break;
      default: break;
    }
    const int t = in_.pileType;
    // All three conditions must hold: method 4 is selected, the pile is one of types 2, 4, 5 or 7,
    // and the angle is positive.
    if (in_.methodSelected(4) == 1 && (t == 2 || t == 4 || t == 5 || t == 7) && in_.taperAngle > 0) {
      out_.Write(Line().X(10).A("Angle of taper for a tapered pile  (degrees) =").F(in_.taperAngle, 10, 2));
    }
  }

  // Picks the properties block: an H-pile, or a precast pile with a positive perimeter, shows its
  // perimeter and tip area instead of its diameters.
  bool NonCircular() const { return in_.pileType == 6 || (in_.pileType == 3 && in_.perimeter > 0); }

  void WriteAxialStiffness() {
    Blank(2);
    Text("DATA FOR AXIAL STIFFNESS : ");
    Blank();
    out_.Write(Line().X(10).A("- MODULUS OF ELASTICITY     =").E(in_.elasticModulus, 10, 3).X(1).A(u_.modulus));
    // An areaOption above 1 lists areaPointCount distance and area pairs and then returns, so the
    // single cross-section area line is not written.
    if (in_.areaOption > 1) {
      Text("- CROSS SECTION AREA ALONG PILE LENGTH");
      out_.Write(Line().X(10).A(" DIST.,").A(u_.length).X(10).A(" AREA,").A(u_.area));
      for (int i = 1; i <= in_.areaPointCount; ++i) {
        out_.Write(Line().X(10).F(in_.areaDistance(i), 10, 2).X(10).F(in_.areaValue(i), 10, 2));
      }
      return;
    }
    Value("- CROSS SECTION AREA        =", in_.sectionArea, u_.area);
  }

  void WriteLengthLines() {
    Value("- TOTAL PILE LENGTH, TL     =", in_.totalLength, u_.length);
    Value("- BATTER ANGLE              =", in_.batterAngle, "DEG");
    Value("- PILE STICKUP LENGTH, PSL  =", in_.stickupLength, u_.length);
    Value("- ZERO FRICTION LENGTH, ZFL =", in_.zeroFrictionLength, u_.length);
  }

  void WriteIncrement() {
    Text("- INCREMENT OF PILE LENGTH");
    Value("  USED IN COMPUTATION       =", in_.lengthIncrement, u_.length);
  }

  void WritePileProperties() {
    Blank(2);
    // The non-circular block shows the perimeter and the tip area. The circular block shows the
    // outside diameter, and the inside diameter only for pile types 1 and 3.
    if (NonCircular()) {
      Text("NONCIRCULAR PILE PROPERTIES : ");
      Blank();
      WriteLengthLines();
      Value("- PERIMETER OF PILE         =", in_.perimeter, u_.smallLength);
      Value("- TIP AREA OF PILE          =", in_.tipAreaAsRead, u_.area);
      WriteIncrement();
    } else {
      Text("CIRCULAR PILE PROPERTIES : ");
      Blank();
      Value("- OUTSIDE DIAMETER, OD      =", in_.outsideDiameterAsRead, u_.smallLength);
      if (in_.pileType == 1 || in_.pileType == 3) {
        Value("- INTERNAL DIAMETER, ID     =", in_.insideDiameter, u_.smallLength);
      }
      WriteLengthLines();
      WriteIncrement();
    }

    // The enhanced end section and plug condition apply only to steel pipe piles and to open-ended
    // precast piles.
    if (in_.pileType == 1 || (in_.pileType == 3 && in_.closedEnd == 0)) {
      // An exact comparison: a pile without an enhanced end section (its
      // enhancedLength the total length less 1e-7) shows these lines.
      if (in_.enhancedLength != in_.embeddedLength) {
        Text("- LENGTH OF ENHANCED ");
        Value("  END SECTION               =", in_.enhancedLength, u_.length);
        Text("- INTERNAL DIAMETER OF ");
        Value("  ENHANCED END SECTION      =", in_.enhancedInsideDiameter, u_.smallLength);
      }
      static constexpr std::array<std::string_view, 3> kPlugLines{
          "Internal Pile Plug Calculated by Program", "Plugged for open-ended pile",
          "Unplugged for open-ended pile"};
      // plugCondition indexes kPlugLines directly, so a value outside 0..2 skips the whole plug
      // section, heading included.
      if (in_.plugCondition >= 0 && in_.plugCondition <= 2) {
        Blank(2);
        Text("PLUGGED/UNPLUGGED CONDITIONS : ");
        Text(kPlugLines[static_cast<size_t>(in_.plugCondition)]);
      }
    }
  }

  // P keeps the row's bearing capacity factor column. FU, U and F append computed Nq columns after
  // that column, while FU2, U1 and F1 put the Nq headings where the bearing factor column would
  // be.
  void WriteSoilHeading(SoilVariant v) {
    static constexpr std::string_view kP1 = "                  LATERAL    EFFECTIVE    FRICTION   BEARING";
    static constexpr std::string_view kP2 = "          SOIL    EARTH      UNIT         ANGLE      CAPACITY";
    static constexpr std::string_view kP3 = " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR";
    static constexpr std::string_view kN1 = "                  LATERAL    EFFECTIVE    FRICTION      Nq";
    static constexpr std::string_view kN2 = "          SOIL    EARTH      UNIT         ANGLE       FACTOR";
    const std::string p1(kP1), p2(kP2), p3(kP3);
    std::array<std::string, 3> heading;
    switch (v) {
      case SoilVariant::P: heading = {p1, p2, p3}; break;
      case SoilVariant::FU:
        heading = {p1 + " " + "       Nq          Nq", p2 + "     FACTOR      FACTOR",
                   p3 + "  " + "      FHWA        ARMY C."};
        break;
      case SoilVariant::U:
        heading = {p1 + " " + "       Nq", p2 + "     FACTOR", p3 + "  " + "     ARMY C."};
        break;
      case SoilVariant::F:
        heading = {p1 + " " + "       Nq", p2 + "     FACTOR", p3 + "  " + "      FHWA"};
        break;
      case SoilVariant::FU2:
        heading = {"                  LATERAL    EFFECTIVE    FRICTION      Nq          Nq",
                   "          SOIL    EARTH      UNIT         ANGLE       FACTOR      FACTOR",
                   " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA       ARMY C."};
        break;
      case SoilVariant::U1:
        heading = {std::string(kN1), std::string(kN2),
                   " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES     ARMY C."};
        break;
      case SoilVariant::F1:
        heading = {std::string(kN1), std::string(kN2),
                   " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA"};
        break;
    }
    Blank(3);
    Text("SOIL INFORMATIONS :");
    Blank();
    // A line of 63 blank columns comes before the heading, as it does before the CPT table.
    out_.Write(Line().X(10 + 53));
    Blank();
    for (const std::string& line : heading) Text(line);
    // Places the length unit under DEPTH and the unit weight unit under its column.
    out_.Write(Line().X(12).A(u_.length).X(24).A(u_.unitWeight));
  }

  void WriteSoilTable() {
    const SoilVariant variant = VariantOf(in_);
    const SoilColumns columns = ColumnsOf(variant);
    WriteSoilHeading(variant);

    bool anyAssumedK = false;
    bool anyEstimatedNq = false;
    // Is not reset per row, so a row whose soilType is not 1, 2 or 3 shows the previous row's
    // type; such a first row shows four blanks.
    std::string_view type = "    ";  // a first row of unknown soil type
    for (int i = 1; i <= in_.layerCount; ++i) {
      const SoilLayer& row = in_.soil(i);
      if (row.soilType == 1) type = "SAND";
      if (row.soilType == 2) type = "CLAY";
      if (row.soilType == 3) type = "SILT";
      // A zero in the input leaves the value to the engine. K = 0 is shown as 0.80 with "*", and
      // Nq = 0 at a 30-degree friction angle is shown as the API factor at 25 degrees with "**".
      const bool assumedK = row.earthPressureCoeff == 0;
      const bool estimatedNq = row.bearingFactor == 0;
      anyAssumedK = anyAssumedK || assumedK;
      anyEstimatedNq = anyEstimatedNq || estimatedNq;

      Line line;
      line.X(10).F(in_.givenDepth(i), 7, 2).X(3).A(type, 4);
      // The marked path adds a two-character marker after K and gives unit weight a width of 11;
      // the plain path gives it a width of 13. Both give 10 + 2 + 11 = 10 + 13 = 23 columns, so
      // the rows stay aligned. Without a bearing factor column, only an assumed K takes this path.
      if (assumedK || (columns.bearingFactor && estimatedNq)) {
        line.F(assumedK ? kAssumedK : row.earthPressureCoeff, 10, 2).A(assumedK ? "* " : "  ");
        line.F(row.unitWeight, 11, 2).F(row.frictionAngle, 13, 2);
        if (columns.bearingFactor) {
          const double shown =
              estimatedNq ? ApiBearingFactor(row.frictionAngle - kInterfaceAngleReduction) : row.bearingFactor;
          line.F(shown, 10, 2).A(estimatedNq ? "**" : "  ");
        }
      } else {
        line.F(row.earthPressureCoeff, 10, 2).F(row.unitWeight, 13, 2).F(row.frictionAngle, 13, 2);
        if (columns.bearingFactor) line.F(row.bearingFactor, 10, 2);
        // These two blanks stand in for the missing "**" after the row's factor, so the computed
        // columns that follow line up with the marked rows.
        if (columns.bearingFactor && (columns.fhwaNq || columns.usaceNq)) line.X(2);
      }
      // The FHWA and USACE factors are always computed from the friction angle and are always
      // marked "**".
      if (columns.fhwaNq) line.F(FhwaBearingFactor(row.frictionAngle), 10, 2).A("**");
      if (columns.usaceNq) line.F(UsaceBearingFactor(row.frictionAngle), 10, 2).A("**");
      out_.Write(line);
    }

    const bool nqColumn = columns.fhwaNq || columns.usaceNq;
    // The "**" note is printed whenever any computed Nq column is shown, even when no row left its
    // own factor at zero.
    if (anyAssumedK || anyEstimatedNq || nqColumn) Blank();
    if (anyAssumedK) Text("*  VALUE ASSUMED BY THE PROGRAM ");
    if (anyEstimatedNq || nqColumn) Text("** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE");
  }

  // The user unit values are psf in an English file; the table shows ksf.
  double StressShown(double value) const { return in_.unitSystem == kEnglishUnits ? value / 1000 : value; }

  // A "*" after a limit marks a row whose flag says the limit was defaulted. Any such row adds the
  // three-line note under the table.
  void WriteLimitsTable() {
    Blank(3);
    Text("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ");
    Text("UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END");
    Text("FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING");
    const std::string& st = u_.stress;
    // The same stress label is placed under each of the six stress columns; the wide gap of 15
    // skips over BLOW COUNT.
    out_.Write(Line().X(12).A(st).X(7).A(st).X(8).A(st).X(7).A(st).X(15).A(st).X(7).A(st));
    bool anyDefaulted = false;
    for (int i = 1; i <= in_.layerCount; ++i) {
      const SoilLayer& row = in_.soil(i);
      anyDefaulted = anyDefaulted || row.frictionLimitDefaulted || row.bearingLimitDefaulted;
      // User skin friction, user end bearing and, in the CPT table, cone resistance go through
      // StressShown, so in an English file 2500 psf is shown as 2.50.
      out_.Write(Line()
                     .X(9)
                     .E(row.maxUnitFriction, 9, 2)
                     .A(row.frictionLimitDefaulted ? "*" : " ")
                     .E(row.maxUnitBearing, 9, 2)
                     .A(row.bearingLimitDefaulted ? "*" : " ")
                     .F(row.shearStrength, 11, 2)
                     .F(row.remoldedStrength, 10, 2)
                     .F(row.blowCount, 7, 2)
                     .F(StressShown(row.userUnitFriction), 11, 2)
                     .F(StressShown(row.userUnitBearing), 10, 2));
    }
    if (anyDefaulted) {
      Blank();
      Text("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ");
      Text("  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ");
      Text("  PLAN TO LIMIT THE COMPUTED DATA.");
    }
  }

  // One row per layer, giving the depth and the two LRFD factors with three decimals.
  void WriteLrfdTable() {
    Blank(3);
    Text("         LRFD FACTOR  LRFD FACTOR    ");
    Text("          ON UNIT      ON UNIT       ");
    Text(" DEPTH    FRICTION     BEARING   ");
    out_.Write(Line().X(12).A(u_.length));
    for (int i = 1; i <= in_.layerCount; ++i) {
      const SoilLayer& row = in_.soil(i);
      out_.Write(Line().X(10).F(in_.givenDepth(i), 7, 2).X(1).F(row.lrfdFrictionFactor, 8, 3).X(4).F(
          row.lrfdBearingFactor, 8, 3));
    }
  }

  void WriteCptTable() {
    Blank(2);
    out_.Write(Line().X(10 + 53));
    Blank();
    Text("        PLASTIC    YIELD      Qc                             ");
    Text("         INDEX    STRESS     FROM                            ");
    Text(" DEPTH     PI      RATIO     CPT                             ");
    out_.Write(Line().X(12).A(u_.length).X(6).A("%").X(17).A(u_.stress));
    // One row per layer. Cone resistance is written in exponent form, 10 wide with 3 digits, after
    // the same English scaling as the user stresses.
    for (int i = 1; i <= in_.layerCount; ++i) {
      const SoilLayer& row = in_.soil(i);
      out_.Write(Line()
                     .X(10)
                     .F(in_.givenDepth(i), 7, 2)
                     .X(1)
                     .F(row.plasticIndex, 6, 2)
                     .X(3)
                     .F(row.blowCount, 6, 2)
                     .X(3)
                     .E(StressShown(row.coneResistance), 10, 3));
    }
  }

  // All four members are references bound at construction: in_, u_ and out_ point into the same
  // EngineState as s_.
  EngineState& s_;
  const WorkingInput& in_;
  const UnitLabels& u_;
  OutputFile& out_;
};

}  // namespace

// Writes the whole section to the report held in the engine state, using the input and unit labels
// held there.
void WriteInputInformation(EngineState& s) { InputEcho(s).Write(); }

}  // namespace tavro
