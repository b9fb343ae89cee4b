/*
 * Holds every message of the engine in one table indexed by MessageId, each entry giving its name,
 * where it is written, the run status it carries, its words with numbered "{n:name}" placeholders,
 * and its cause. ComposeMessage looks an entry up, checks that the caller passes one value per
 * placeholder number and puts the values in place. ComposeMessageLines splits the result at
 * newlines, and ThrowMessage and ThrowInputError turn it into the exception that matches the
 * entry's status. The same placeholder scanner feeds MessagePlaceholders and the Markdown table
 * that MessagesDocument builds from the whole table. Compile-time checks keep the table in
 * MessageId order, so a lookup is a plain index.
 */
#include "output/Messages.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/Errors.h"

namespace tavro {
namespace {

using enum MessageId;
using enum MessageRoute;

// Each entry gives, in order, its MessageId, the name carried by thrown errors and shown in the
// document, its route, its status, its words and its cause. The words are templates: "{n:name}" is
// replaced by the n-th value a caller passes. One number may appear twice, as {4:length unit} does
// in SoilRowPerLayer and {3:force unit} in DesignHeading, and both places then take the same
// value. A newline in the words starts a new line for ComposeMessageLines. The static_asserts
// below fix the order of the entries, so a new message goes in at the place of its identifier.
constexpr MessageEntry kMessages[] = {
    // Console notes and questions of a run that goes on.
    {kComputationProceeding, "ComputationProceeding", kConsole, kStatusNormal,
     "COMPUTATION IS PROCEEDING........",
     "The input has been read and the soil profile reaches deep enough: the analysis starts."},
    {kAskInputFileName, "AskInputFileName", kConsole, kStatusNormal,
     "ENTER A FILE NAME FOR YOUR INPUT FILE.",
     "names.dat ends before its eighth line, so the input data file is asked for on the console."},
    {kAskReportFileName, "AskReportFileName", kConsole, kStatusNormal,
     "ENTER A FILE NAME FOR YOUR OUTPUT FILE.",
     "names.dat ends before its eighth line, so the report file is asked for on the console."},
    {kAskPlotFileName, "AskPlotFileName", kConsole, kStatusNormal,
     "ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.",
     "names.dat ends before its eighth line, so the plot file is asked for on the console."},

    // Console notes on the input and at the end of a run (also in the results).
    {kFhwaCaseFromTipMovement, "FhwaCaseFromTipMovement", kConsole, kStatusNormal,
     "NOTE - soil row {1:row}: tzParamA {2:value as given} {3:unit} is also read as FHWA adhesion case "
     "{4:case} for this {5:soil} (the whole part of {6:value as held} {7:unit as held})",
     "The tip movement at full end bearing (tzParamA) doubles as the FHWA adhesion-case override of a clay or "
     "silt row: its whole part, in inches (English) or metres (SI, where 1000 mm is 1), selects the case when "
     "it is 1 or more."},
    {kUnitLooksWrong, "UnitLooksWrong", kConsole, kStatusNormal,
     "WARNING - {1:field} {2:value} {3:unit} {4:comparison}: {5:what the field expects}",
     "A value lies far outside the range the field takes in its unit, as when a diameter is given in metres "
     "where millimetres are expected or a strength in ksf where psf is expected; the run goes on with it."},
    {kSoilRowPerLayer, "SoilRowPerLayer", kConsole, kStatusNormal,
     "WARNING - soil rows {1:upper row} ({2:upper soil} at {3:upper depth} {4:length unit}) and {5:lower row} "
     "({6:lower soil} at {7:lower depth} {4:length unit}) differ in soil type at different depths: between them "
     "the properties of one soil are interpolated into the other. Each layer needs a top row and a bottom row; "
     "a boundary is two rows at the same depth.",
     "Two consecutive soil rows of different soil types lie at different depths, as when one row is given per "
     "layer."},
    {kSoilRowsHeldBelow, "SoilRowsHeldBelow", kConsole, kStatusNormal,
     "THE ANALYSIS CONTINUES WITH THE DEEPEST SOIL ROW'S VALUES HELD DOWN TO THE ANALYSIS DEPTH OF {1:depth} "
     "{2:length unit}",
     "The soil rows stop above the pile tip plus two diameters but the analysis depth reaches below it: the "
     "deepest row's values are held down to the analysis depth."},
    {kRunSummaryFile, "RunSummaryFile", kConsole, kStatusNormal,
     "{1:what}: {2:path}",
     "A completed run names each file it has written."},
    {kRunSummaryCapacityHeading, "RunSummaryCapacityHeading", kConsole, kStatusNormal,
     "ULTIMATE CAPACITY AT THE PILE TIP ({1:embedded length} {2:length unit} below the ground):",
     "A completed run ends with the ultimate capacity at the pile tip by each computed method."},
    {kRunSummaryCapacity, "RunSummaryCapacity", kConsole, kStatusNormal,
     "{1:method} {2:capacity} {3:force unit}",
     "One line of the capacity summary: a computed method and its ultimate capacity at the pile tip."},

    // The design check's answer on the console (also in the results).
    {kDesignHeading, "DesignHeading", kConsole, kStatusNormal,
     "DESIGN CHECK, {1:loading}: {2:load} {3:force unit} {4:factor} = {5:required capacity} {3:force unit} of "
     "{6:ultimate or LRFD-factored} capacity required",
     "The input holds a design check: for each loading direction with a load, the capacity the pile needs."},
    {kDesignSecondAnalysis, "DesignSecondAnalysis", kConsole, kStatusNormal,
     "(from a second analysis of the same input in {1:loading}, whose report and plot file are not written)",
     "The design load acts in the other direction than the analysis: its capacities come from a second analysis."},
    {kDesignMethodReached, "DesignMethodReached", kConsole, kStatusNormal,
     "{1:method} {2:required penetration} {3:length unit} (utilisation at the tip {4:utilisation})",
     "A method's required penetration: from there down to the pile tip its capacity stays at or above the "
     "required capacity."},
    {kDesignMethodNotReached, "DesignMethodNotReached", kConsole, kStatusNormal,
     "{1:method} not reached: {2:shortfall} {3:force unit} short at the tip ({4:penetration} {5:length unit})",
     "A method's capacity at the pile tip falls short of the required capacity."},
    {kDesignDip, "DesignDip", kConsole, kStatusNormal,
     "NOTE - {1:method}: the capacity reaches {2:required capacity} {3:force unit} at {4:penetration} "
     "{5:length unit} but falls below it again further down; the required penetration lies below that dip",
     "A method's capacity falls below the required capacity again after first reaching it, as where the tip "
     "enters a weaker layer."},
    {kDesignGoverning, "DesignGoverning", kConsole, kStatusNormal,
     "GOVERNING {1:method}, {2:required penetration} {3:length unit}",
     "The penetration the design check asks for: the named method's, or the deepest of the selected methods'."},
    {kDesignGoverningNotReached, "DesignGoverningNotReached", kConsole, kStatusNormal,
     "GOVERNING {1:method}: not reached within the pile",
     "The governing method's capacity falls short of the required capacity at the pile tip."},
    {kDesignNotAnswered, "DesignNotAnswered", kConsole, kStatusNormal,
     "WARNING - the design check is not answered: {1:reason}",
     "The design check cannot be answered from this run; the analysis itself stands."},

    // Design checks that cannot be answered.
    {kDesignWithoutLoad, "DesignWithoutLoad", kConsole, kStatusFatalInput,
     "{1:file}, design: gives no load; give a compression load, a tension load or both",
     "The design check names no load. The case reader refuses it; a program calling the library gets the "
     "design check's problem instead, and the analysis runs."},
    {kDesignFactorMissing, "DesignFactorMissing", kConsole, kStatusFatalInput,
     "{1:file}, design: gives no factor; give a factor of safety (ASD) or a resistance factor (LRFD)",
     "The design check names neither factor (refused as DesignWithoutLoad is)."},
    {kDesignFactorsBoth, "DesignFactorsBoth", kConsole, kStatusFatalInput,
     "{1:file}, design: gives both a factor of safety and a resistance factor; give one",
     "The design check names both factors (refused as DesignWithoutLoad is)."},
    {kDesignValueOutOfRange, "DesignValueOutOfRange", kConsole, kStatusFatalInput,
     "{1:file}, design: {2:field} {3:value} is not {4:range}",
     "A load, factor of safety or resistance factor outside what it may be (refused as DesignWithoutLoad is)."},
    {kDesignFactorTwice, "DesignFactorTwice", kConsole, kStatusFatalInput,
     "{1:file}, design: resistance factor {2:value} would factor the capacity twice: soil row {3:row} carries "
     "LRFD factors (friction {4:friction factor}, bearing {5:bearing factor}), which the capacity already holds; "
     "give a resistance factor of 1 to check that factored capacity, or LRFD factors of 1 in every soil row",
     "A resistance factor other than 1 where the soil rows carry LRFD factors other than 1 (refused as "
     "DesignWithoutLoad is)."},
    {kDesignGoverningNotComputed, "DesignGoverningNotComputed", kConsole, kStatusFatalInput,
     "{1:file}, design: the governing method, {2:method}, is not computed: {3:why}",
     "The design check names a governing method that the analysis does not compute (refused as "
     "DesignWithoutLoad is)."},
    {kDesignNoMethodSelected, "DesignNoMethodSelected", kConsole, kStatusFatalInput,
     "{1:file}, design: the lowest of the selected methods governs, but no method is selected; select methods or "
     "name the governing one",
     "The design check takes the lowest of the selected methods, and none is selected (refused as "
     "DesignWithoutLoad is)."},

    // Checks of the soil column.
    {kSoilRowsEndAboveTip, "SoilRowsEndAboveTip", kConsole, kStatusNormal,
     "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\n"
     "WAS PROVIDED AT THE DEPTH {1:required depth} {2:length unit}\n"
     "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \n"
     " PILE LENGTH PLUS TWO PILE DIAMETERS",
     "The deepest soil row lies above the pile tip plus two outside diameters; the run goes on with the last "
     "row extended downward."},
    {kSoilColumnTooShallow, "SoilColumnTooShallow", kReport, kStatusStoppedByCheck,
     "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE {1:analysis depth} {2:length unit}\n"
     "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER {3:required depth} {2:length unit}",
     "The analysis depth (record 9) lies above the pile tip plus two outside diameters, the depth the end "
     "bearing averages reach."},
    {kSegmentCountAboveLimit, "SegmentCountAboveLimit", kConsoleAndReport, kStatusStoppedByCheck,
     "YOUR NUMBERS OF SEGMENT {1:segment count} IS LARGER THAN\n"
     "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \n"
     "SEGMENT OR CONSULT KELVOR, INC. FOR CHANGING THE DEFAULT VALUE",
     "The analysis depth divided by the length increment gives more than 500 segments."},

    // Report lines of the computation that never stop it.
    {kMissingPlasticIndex, "MissingPlasticIndex", kReport, kStatusNormal,
     "ERROR - NO DATA FOUND FOR PLASTIC INDEX.",
     "A clay segment has a negative plasticity index, so ICP/MTD, FUGRO or UWA takes an interface friction "
     "angle of 34 degrees there."},
    {kShortTipDistance, "ShortTipDistance", kReport, kStatusNormal,
     "WARNING - h/R SHOULD BE GREATER THAN 8.",
     "A clay segment above the tip lies closer to it than eight equivalent radii, where the clay rule of "
     "ICP/MTD, FUGRO or UWA holds h/R at 8."},
    {kLoadTransferNotConverged, "LoadTransferNotConverged", kReport, kStatusNormal,
     "WARNING - LOAD-TRANSFER SOLUTION DID NOT CONVERGE AT TIP MOVEMENT {1:tip movement} ELEMENT {2:element}",
     "The movement of one pile element did not settle within 1000 iterations; the last iterate is used."},
    {kCurveDepthOutsideSoil, "CurveDepthOutsideSoil", kReport, kStatusNormal,
     "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE",
     "A t-z listing depth (record 11b) is negative or below the deepest soil row; its curve is skipped."},

    // Line prefixes of a run that stops on a raised message.
    {kFatalInputLine, "FatalInputLine", kConsoleAndReport, kStatusFatalInput,
     "FATAL INPUT ERROR - {1:message of status 3}",
     "An input file or a value in it cannot be used; the report, when open, ends with this line and the plot "
     "file is left empty."},
    {kOutputErrorLine, "OutputErrorLine", kConsole, kStatusOutputFailure,
     "OUTPUT FILE ERROR - {1:message of status 4}",
     "The report or the plot file cannot be opened or written."},
    {kInternalErrorLine, "InternalErrorLine", kConsoleAndReport, kStatusInternalError,
     "INTERNAL ERROR - {1:message of status 5}",
     "A fault of the engine itself; the report, when open, ends with this line and the plot file is left "
     "empty."},

    // Fatal input errors: names.dat and the files it names.
    {kControlFileMissing, "ControlFileMissing", kConsoleAndReport, kStatusFatalInput,
     "names.dat: not found in {1:working directory}",
     "The working directory holds no names.dat."},
    {kControlFileEndsEarly, "ControlFileEndsEarly", kConsoleAndReport, kStatusFatalInput,
     "names.dat, line {1:line}: the file ends before the {2:line's content}",
     "names.dat ends before its fourth line (version text, two identification lines, identification number)."},
    {kControlFileNoIdentificationNumber, "ControlFileNoIdentificationNumber", kConsoleAndReport,
     kStatusFatalInput, "names.dat, line 4: no identification number",
     "The fourth line of names.dat is blank."},
    {kControlFileNoFileNames, "ControlFileNoFileNames", kConsoleAndReport, kStatusFatalInput,
     "names.dat: the file names end before line 8 and no file name was given on the console",
     "names.dat ends before its eighth line and the console gives no answer to the questions for the file "
     "names."},
    {kInputFileNotNamed, "InputFileNotNamed", kConsoleAndReport, kStatusFatalInput,
     "names.dat: no {1:file role} is named",
     "No input data file is named: its line of names.dat, or the answer on the console, is blank."},
    {kInputFileNotFound, "InputFileNotFound", kConsoleAndReport, kStatusFatalInput,
     "{1:file}: {2:file role} not found",
     "The input data file named in names.dat does not exist."},
    {kInputFileIsDirectory, "InputFileIsDirectory", kConsoleAndReport, kStatusFatalInput,
     "{1:file}: is a directory, not a file",
     "names.dat, or an input file it names, is a directory."},
    {kInputFileCannotOpen, "InputFileCannotOpen", kConsoleAndReport, kStatusFatalInput,
     "{1:file}: cannot be opened: {2:reason given by the system}",
     "An input file exists but the system refuses to open it (for example for lack of permission)."},
    {kInputFileTooLarge, "InputFileTooLarge", kConsoleAndReport, kStatusFatalInput,
     "{1:file}: larger than {2:size limit} MB, not an input file of this engine",
     "An input file is far larger than any input data or CPT profile file can be."},
    {kInputFileCannotRead, "InputFileCannotRead", kConsoleAndReport, kStatusFatalInput,
     "{1:file}: cannot be read: {2:reason given by the system}",
     "The system reports an error while an input file is read."},
    {kInputFileNotText, "InputFileNotText", kConsoleAndReport, kStatusFatalInput,
     "{1:file}: not a text file (it holds control bytes such as NUL)",
     "An input file holds bytes that no text file holds, so it is not the file the engine expects."},

    // Fatal input errors: free-form values.
    {kFileEndsBeforeLine, "FileEndsBeforeLine", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: the file ends before this line",
     "The input data file ends before one of its three title lines."},
    {kFileEndsBeforeValue, "FileEndsBeforeValue", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: the file ends before {3:field} was read",
     "A file ends before a record has all the values it needs."},
    {kInvalidRepeatCount, "InvalidRepeatCount", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: '{3:text read}' is not a valid repeat count for {4:field}",
     "A value of the form r*v has an r that is not a whole number of 1 or more."},
    {kInvalidInteger, "InvalidInteger", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: '{3:text read}' is not a valid integer for {4:field}",
     "A whole-number field holds text that is not a whole number (a decimal point included)."},
    {kInvalidNumber, "InvalidNumber", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: '{3:text read}' is not a valid number for {4:field}",
     "A real field holds text that is not a number."},
    {kUnusableNumber, "UnusableNumber", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: '{3:text read}' is not a usable number for {4:field}: the engine takes 0 or "
     "magnitudes from 1E-15 to 1E+15",
     "A real value is so small or so large that the analysis would leave the range of its arithmetic."},
    {kCountAboveCapacity, "CountAboveCapacity", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: {3:count field} {4:count} is above the capacity of {5:capacity} {6:table rows}",
     "A count of soil rows, listing depths, area points, curve-table rows, tip movements or CPT points is "
     "larger than its table holds."},

    // Fatal input errors: values of the input data file.
    {kUnitSystemUnknown, "UnitSystemUnknown", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 4: unitSystem {2:value} is neither 1 (English) nor 2 (SI)",
     "The unit system is neither English nor SI."},
    {kOutputIntervalBelowOne, "OutputIntervalBelowOne", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 4: outputInterval {2:value} is below 1",
     "The result tables print every outputInterval-th node, which needs an interval of 1 or more."},
    {kLayerCountBelowOne, "LayerCountBelowOne", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 4: layerCount {2:value} is below 1",
     "The soil profile has no row."},
    {kPerimeterNegative, "PerimeterNegative", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: perimeter {2:value} is below 0",
     "A negative perimeter describes no section (0 means a circular section)."},
    {kTipAreaNegative, "TipAreaNegative", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: tipArea {2:value} is below 0",
     "A negative tip area describes no section (0 means the area follows from the diameters)."},
    {kNoEmbeddedLength, "NoEmbeddedLength", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: totalLength {2:total length} less stickupLength {3:stickup length} leaves no embedded "
     "length ({4:embedded length})",
     "The stickup is as long as the pile or longer, so no part of the pile is in the soil."},
    {kStickupNegative, "StickupNegative", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: stickupLength {2:value} is below 0",
     "A negative stickup would embed the pile deeper than its own length."},
    {kOutsideDiameterNotPositive, "OutsideDiameterNotPositive", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: outsideDiameter {2:value} is not greater than 0",
     "The pile (or the circle of its perimeter) has no diameter."},
    {kInsideDiameterNotBelowOutside, "InsideDiameterNotBelowOutside", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: insideDiameter {2:value} is not below outsideDiameter {3:outside diameter}",
     "A pipe whose inside diameter reaches its outside diameter has no wall."},
    {kInsideDiameterNegative, "InsideDiameterNegative", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: insideDiameter {2:value} is below 0",
     "A negative inside diameter would give the ring more steel than the full circle."},
    {kElasticModulusNotPositive, "ElasticModulusNotPositive", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 5: elasticModulus {2:value} is not greater than 0",
     "Revised Lambda and the axial stiffness of the settlement analysis divide by the modulus."},
    {kBatterLeavesNoDepth, "BatterLeavesNoDepth", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 6: batterAngle {2:value} degrees leaves the pile no depth below the ground (it must lie "
     "between -90 and 90)",
     "A pile battered 90 degrees or more either way does not go down into the soil."},
    {kEnhancedInsideDiameterNegative, "EnhancedInsideDiameterNegative", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 6: enhancedInsideDiameter {2:value} is below 0",
     "The enhanced end section has a negative inside diameter."},
    {kEnhancedInsideDiameterNotBelowOutside, "EnhancedInsideDiameterNotBelowOutside", kConsoleAndReport,
     kStatusFatalInput,
     "{1:file}, record 6: enhancedInsideDiameter {2:value} is not below outsideDiameter {3:outside diameter}",
     "The enhanced end section would have a tip wall area of 0 or less."},
    {kLengthIncrementNotPositive, "LengthIncrementNotPositive", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 7: lengthIncrement {2:value} is not greater than 0",
     "The pile cannot be divided into segments of no length."},
    {kTaperAngleNotBelowRightAngle, "TaperAngleNotBelowRightAngle", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 7: taperAngle {2:value} degrees is not below 90",
     "A taper of a right angle or more describes no pile."},
    {kTaperClosesPile, "TaperClosesPile", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 7: taperAngle {2:value} degrees closes the pile above its tip (its {3:head diameter} "
     "{4:length unit} diameter at the head would narrow to {5:tip diameter} {4:length unit} over its length of "
     "{6:total length} {4:length unit})",
     "The taper narrows the pile to no diameter before its tip."},
    {kAreaValueNotPositive, "AreaValueNotPositive", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: areaValue {3:value} is not greater than 0 (areaOption {4:area option} takes the "
     "section area along the pile from these points; the axial stiffness would not be positive)",
     "With the section area varying along the pile (areaOption 2 or more), an area point of 0 or less gives "
     "no axial stiffness."},
    {kSoilDepthDecreasing, "SoilDepthDecreasing", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: depth {3:value} lies above the depth {4:depth above} of soil row {5:row above} "
     "(soil rows go down the column; two rows at the same depth mark a layer boundary)",
     "The soil rows must not go up the column: the properties are interpolated between consecutive rows."},
    {kSoilTypeUnknown, "SoilTypeUnknown", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: soilType {3:value} is not 1 (sand), 2 (clay) or 3 (silt)",
     "The soil type code of a row is none of the three the methods know."},
    {kSoilValueNegative, "SoilValueNegative", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: {3:field} {4:value} is below 0",
     "A soil row gives a negative undrained shear strength, friction angle, unit weight or blow count."},

    // Fatal input errors: the CPT profile file.
    {kCptDepthNotIncreasing, "CptDepthNotIncreasing", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, {2:record}: cptDepth {3:value} does not exceed the depth {4:previous depth} of point "
     "{5:previous point}",
     "The depths of a CPT profile must strictly increase: the cone resistance is interpolated between them."},

    // Fatal input errors found when the analysis starts.
    {kLoadTransferMethodUnknown, "LoadTransferMethodUnknown", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 7 (loadTransferMethod): {2:method} is not a method number (1 to 9)",
     "The method chosen for load transfer is not one of the nine methods."},
    {kLoadTransferMethodNotComputed, "LoadTransferMethodNotComputed", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 7 (loadTransferMethod): {2:method} names a CPT-based method, which runs only when "
     "cptMethodsEnabled is 1",
     "The method chosen for load transfer is a CPT-based method, but the CPT-based methods are switched off."},
    {kLoadTransferMethodNoUserValues, "LoadTransferMethodNoUserValues", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 7 (loadTransferMethod): 5 names the user-specified method, but no soil row gives a unit "
     "side friction or end bearing",
     "The method chosen for load transfer is the user-specified method, which runs only on user unit values."},
    {kSegmentLengthNotPositive, "SegmentLengthNotPositive", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 7 (lengthIncrement): the length increment must be above 0",
     "The segments of the soil column would have no height."},
    {kBatterLeavesNoPenetration, "BatterLeavesNoPenetration", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 6 (batterAngle): a batter of 90 degrees or more either way leaves the pile no "
     "penetration below the ground",
     "The segments of a pile battered 90 degrees or more would have no height or a negative one."},
    {kSoilColumnHoldsNoSegment, "SoilColumnHoldsNoSegment", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, record 9 (analysisDepth): the soil column is shallower than one length increment and holds no "
     "segment",
     "The analysis depth is less than one vertical length increment."},
    {kNodeCountAboveLimit, "NodeCountAboveLimit", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, records 5 and 7 (embedded length, lengthIncrement): the pile needs {2:node count} nodes along "
     "its axis at this length increment, more than {3:node limit}",
     "The pile length divided by the length increment gives more than 500 nodes, as a pile far longer than its "
     "analysed soil column does (a strongly battered pile)."},
    {kAxialStiffnessNotPositive, "AxialStiffnessNotPositive", kConsoleAndReport, kStatusFatalInput,
     "{1:file}, pile section (records 5, 9 and 14): the axial stiffness EA is {2:axial stiffness} at "
     "{3:distance from the head} {4:length unit} along the pile; the load-settlement analysis needs a positive "
     "cross-section area",
     "The section area given or extrapolated from the area points is 0 or less somewhere along the pile."},

    // Report or plot file cannot be written.
    {kOutputFileNotNamed, "OutputFileNotNamed", kConsole, kStatusOutputFailure,
     "names.dat: no {1:file role} is named",
     "No report or plot file is named: its line of names.dat, or the answer on the console, is blank."},
    {kOutputFileCannotOpen, "OutputFileCannotOpen", kConsole, kStatusOutputFailure,
     "cannot open {1:file} for writing: {2:reason given by the system}",
     "The report or plot file cannot be created (missing directory, no permission)."},
    {kOutputFileCannotWrite, "OutputFileCannotWrite", kConsole, kStatusOutputFailure,
     "cannot write {1:file}: {2:reason given by the system}",
     "Writing the report or plot file failed (disk full, device error)."},

    // Faults of the engine itself.
    {kIndexOutOfRange, "IndexOutOfRange", kConsoleAndReport, kStatusInternalError,
     "{1:index kind} index {2:index} outside 1..{3:capacity}",
     "The engine addressed a table outside its bounds."},
    {kValueNotFinite, "ValueNotFinite", kConsoleAndReport, kStatusInternalError,
     "a computed value is not a finite number ({1:NaN or infinity}) and cannot be written",
     "A computation gave NaN or infinity, which is never written in place of a number."},
    {kSegmentCountUnchecked, "SegmentCountUnchecked", kConsoleAndReport, kStatusInternalError,
     "segment table built for an unchecked segment count",
     "The segment table was to be built for a segment count outside 1 to 500."},
    {kSegmentTableWithoutSoil, "SegmentTableWithoutSoil", kConsoleAndReport, kStatusInternalError,
     "segment table built without soil rows",
     "The segment table was to be built without any soil row."},
    {kTipMethodUnknown, "TipMethodUnknown", kConsoleAndReport, kStatusInternalError,
     "tip resistance asked for an unknown method",
     "The tip resistance was asked for a method number outside 1 to 9."},
    {kResultsTableMethodUnknown, "ResultsTableMethodUnknown", kConsoleAndReport, kStatusInternalError,
     "results table asked for an unknown method",
     "A results table was asked for a method number outside 1 to 9."},
    {kMessageValueCount, "MessageValueCount", kConsoleAndReport, kStatusInternalError,
     "message {1:identifier} takes {2:placeholder count} values, {3:value count} given",
     "The engine composed a message with the wrong number of variable parts."},
};

// True when the entry at each index k carries the identifier whose value is k; this is what lets
// MessageEntryOf fetch an entry by indexing instead of searching.
constexpr bool InIdentifierOrder() {
  for (size_t k = 0; k < std::size(kMessages); ++k) {
    // One misplaced or missing entry shifts every later index, so the first mismatch already fails
    // the whole check.
    if (static_cast<size_t>(kMessages[k].id) != k) return false;
  }
  return true;
}
// Evaluated at compile time: a table out of order stops the build instead of giving a message the
// wrong words at run time.
static_assert(InIdentifierOrder(), "the message table must list the messages in the order of MessageId");
// Together with the order check, this makes the entries exactly the identifiers with values 0 up
// to kMessageValueCount, each listed once, with kMessageValueCount as the last entry.
static_assert(std::size(kMessages) == static_cast<size_t>(kMessageValueCount) + 1,
              "every MessageId needs its entry in the message table");

// One "{n:name}" placeholder found in a template at `start`.
struct Placeholder {
  // Index of the opening '{' in the template; the literal text before a placeholder is copied up
  // to here.
  size_t start = 0;
  // Scanning and copying resume here, so the text after a placeholder starts at end.
  size_t end = 0;  // one past '}'
  // The decimal digits before ':', always at least 1 for a found placeholder; 0 means none was
  // found.
  size_t number = 0;
  // The text between ':' and '}', a view into the template, so it stays valid only as long as the
  // words it was found in.
  std::string_view name;
};

// The placeholder that begins at or after `from`; number 0 when there is none.
Placeholder NextPlaceholder(std::string_view words, size_t from) {
  // Tries each '{' in turn. A brace that does not start a valid placeholder is skipped, and the
  // search goes on from the next character, so a lone '{' in the words stays literal text.
  for (size_t open = words.find('{', from); open != std::string_view::npos; open = words.find('{', open + 1)) {
    // k starts on the first character after the brace, where the digits must begin.
    size_t k = open + 1;
    // Digits accumulate in decimal: "{12:x}" gives 1 and then 12, leaving k on the ':'.
    size_t number = 0;
    while (k < words.size() && words[k] >= '0' && words[k] <= '9') number = number * 10 + (words[k++] - '0');
    // Rejected: no digit ("{x:y}"), the number 0 ("{0:x}"), a template that ends right after the
    // digits, or digits not followed by ':' ("{1}").
    if (k == open + 1 || number == 0 || k >= words.size() || words[k] != ':') continue;
    // The name runs to the first '}' after the ':', so a name cannot hold '}' but may hold blanks,
    // as "{5:what the field expects}" does.
    const size_t close = words.find('}', k);
    // With no '}' after this point, no later '{' can close either, so the search stops and reports
    // no placeholder.
    if (close == std::string_view::npos) break;
    // Example: in "row {1:row}." the brace at index 4 gives start 4, number 1, name "row" and end
    // 11, one past the '}' at 10.
    return {open, close + 1, number, words.substr(k + 1, close - k - 1)};
  }
  // A default Placeholder has number 0, the value every caller's loop stops on.
  return {};
}

// Splits at every '\n' and keeps the pieces without it. There is always at least one line: an
// empty text gives one empty line, and a text ending in '\n' gives a last empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Each pass takes one line; the loop ends only after the piece that has no newline behind it.
  while (true) {
    const size_t stop = text.find('\n', start);
    // With no newline left, npos takes the rest of the text; otherwise the length stop - start
    // leaves the newline out.
    lines.push_back(text.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
    if (stop == std::string::npos) break;
    // Steps past the newline, so "a\nb" yields "a" and then "b", and "a\n\nb" yields "a", "" and
    // "b".
    start = stop + 1;
  }
  return lines;
}

// The route as the document's "written to" column shows it.
const char* RouteText(MessageRoute route) {
  switch (route) {
    case kConsole: return "console";
    case kReport: return "report";
    case kConsoleAndReport: return "console and report";
  }
  // Reached only for a value outside the three named routes, which then shows as an empty cell.
  return "";
}

// The words as the documentation shows them: each line a code span with its
// placeholders as <name>, the lines joined by <br>.
std::string DocumentWords(std::string_view words) {
  // Placeholders are rewritten first, and the result is then wrapped in code spans.
  std::string shown;
  size_t at = 0;
  // Same walk as ComposeMessage, but each placeholder becomes its name in angle brackets, so
  // "{2:value}" shows as "<value>". A number used twice shows its name twice.
  for (Placeholder p = NextPlaceholder(words, 0); p.number != 0; p = NextPlaceholder(words, p.end)) {
    // Literal text between the end of the previous placeholder and the start of this one.
    shown.append(words.substr(at, p.start - at));
    shown.append("<").append(p.name).append(">");
    at = p.end;
  }
  // The text after the last placeholder, or all the words when there is none.
  shown.append(words.substr(at));
  // The cell opens a code span. A table row of the document cannot hold a real line break, so each
  // newline closes the span, adds <br> and opens a new one: "A\nB" becomes "`A`<br>`B`".
  std::string cell = "`";
  for (char c : shown) {
    if (c == '\n') {
      cell.append("`<br>`");
    } else if (c == '|') {
      // A bare '|' would end the table cell early, so it is written escaped.
      cell.append("\\|");
    } else {
      cell.push_back(c);
    }
  }
  // Closes the span opened for the last line.
  cell.push_back('`');
  return cell;
}

}  // namespace

// The whole table in MessageId order, as a view over the static array.
std::span<const MessageEntry> MessageTable() { return kMessages; }

// A plain index, valid because of the order checks above. The id must be one of the listed
// enumerators; nothing here checks the bound.
const MessageEntry& MessageEntryOf(MessageId id) { return kMessages[static_cast<size_t>(id)]; }

// One name per placeholder number, stored at index number - 1. The size is therefore the highest
// number in the words, not the count of placeholders: SoilRowPerLayer uses 4 twice among the
// numbers 1 to 7 and yields 7 names.
std::vector<std::string> MessagePlaceholders(MessageId id) {
  const std::string_view words = MessageEntryOf(id).words;
  std::vector<std::string> names;
  for (Placeholder p = NextPlaceholder(words, 0); p.number != 0; p = NextPlaceholder(words, p.end)) {
    // Grows the list to reach this number. A number skipped in the words leaves an empty name at
    // its place, and that place still counts toward the size.
    if (names.size() < p.number) names.resize(p.number);
    // A repeated number keeps the name of its last occurrence.
    names[p.number - 1] = std::string(p.name);
  }
  return names;
}

// Removes leading blanks only; trailing blanks stay. A right-aligned field such as "   12" becomes
// "12", and a field of blanks alone, or an empty one, gives an empty string.
std::string TrimmedField(const std::string& field) {
  const size_t first = field.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : field.substr(first);
}

// Checks the value count before composing, so a caller that passes too few or too many values gets
// the MessageValueCount error rather than text with missing or ignored parts.
std::string ComposeMessage(MessageId id, const MessageValues& values) {
  const MessageEntry& entry = MessageEntryOf(id);
  // The expected count is the highest placeholder number. DesignHeading uses {3:force unit} twice
  // and goes up to {6:...}, so its caller passes six values.
  const size_t expected = MessagePlaceholders(id).size();
  if (values.size() != expected) {
    // Composing this error cannot fail the same way: its words hold exactly the three numbers
    // passed here, so the throw does not recurse.
    ThrowMessage(kMessageValueCount,
                 {entry.name, std::to_string(expected), std::to_string(values.size())});
  }
  const std::string_view words = entry.words;
  std::string text;
  size_t at = 0;
  // Copies the literal run before each placeholder, then the value for its number. Values are
  // inserted exactly as given, with no trimming or escaping.
  for (Placeholder p = NextPlaceholder(words, 0); p.number != 0; p = NextPlaceholder(words, p.end)) {
    text.append(words.substr(at, p.start - at));
    // In range because of the count check above: every placeholder number lies between 1 and
    // values.size().
    text.append(values[p.number - 1]);
    at = p.end;
  }
  // The text after the last placeholder, or the whole words for a message with none, such as
  // ComputationProceeding.
  text.append(words.substr(at));
  return text;
}

// The message as separate lines, for words that hold newlines: SoilRowsEndAboveTip gives four
// lines, and a message without a newline gives one.
std::vector<std::string> ComposeMessageLines(MessageId id, const MessageValues& values) {
  return SplitLines(ComposeMessage(id, values));
}

// Composes first, so a value-count mismatch throws MessageValueCount before this message's own
// exception. The entry's status picks the exception type, and each exception carries the composed
// text and the entry's name.
void ThrowMessage(MessageId id, const MessageValues& values) {
  const std::string text = ComposeMessage(id, values);
  switch (MessageEntryOf(id).status) {
    case kStatusFatalInput: throw InputError(text, MessageEntryOf(id).name);
    case kStatusOutputFailure: throw OutputError(text, MessageEntryOf(id).name);
    // Every other status, the internal-error status as well as those of messages that leave the
    // run going, throws InternalError.
    default: throw InternalError(text, MessageEntryOf(id).name);
  }
}

// The InputError form that also carries the input field and the row the problem belongs to.
void ThrowInputError(MessageId id, const MessageValues& values, const std::string& field, int row) {
  const MessageEntry& entry = MessageEntryOf(id);
  // A message of any other status is thrown by ThrowMessage according to its own status.
  // ThrowMessage throws on every path, so the next line runs only for fatal-input messages.
  if (entry.status != kStatusFatalInput) ThrowMessage(id, values);
  throw InputError(ComposeMessage(id, values), entry.name, field, row);
}

// Builds the Markdown page of all messages: a fixed heading and explanation, then the table header
// and one row per entry.
std::string MessagesDocument() {
  std::string doc;
  doc.append(
      "# Messages of the engine\n"
      "\n"
      "<!-- Generated from the message table in src/output/Messages.cpp by MessagesDocument();\n"
      "     tests/output/MessagesTest.cpp fails when this file differs from it, and rewrites it\n"
      "     when run with TAVRO_UPDATE_GOLDEN=1. Edit the table, not this file. -->\n"
      "\n"
      "Every message the engine writes to the console, the report or both, with the status the run returns\n"
      "(see the table of exit statuses in the README). Words in `<angle brackets>` are the variable parts.\n"
      "\n"
      "A message of status 3, 4 or 5 stops the run and is written as one line after the prefix of its\n"
      "status: `FATAL INPUT ERROR - ` (console, and the report when it is open; the plot file is left empty),\n"
      "`OUTPUT FILE ERROR - ` (console only), `INTERNAL ERROR - ` (console, and the report when it is open).\n"
      "Each of these lines starts with one blank. The lines of the other messages start after the blanks of\n"
      "their place in the report or on the console. A message of status 0 leaves the run going.\n"
      "\n"
      "| message | words | written to | status | cause |\n"
      "|---|---|---|---|---|\n");
  // Rows follow MessageId order because the table itself is in that order, so the page lists the
  // messages in the same order as the enum.
  for (const MessageEntry& entry : kMessages) {
    // Columns: the name, the words as code spans, the route text, the status as its number and the
    // cause as written in the table.
    doc.append("| ")
        .append(entry.name)
        .append(" | ")
        .append(DocumentWords(entry.words))
        .append(" | ")
        .append(RouteText(entry.route))
        .append(" | ")
        .append(std::to_string(entry.status))
        .append(" | ")
        .append(entry.cause)
        .append(" |\n");
  }
  // The page ends with the last table row and its newline.
  return doc;
}

}  // namespace tavro
