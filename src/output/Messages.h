// Every message the engine writes, in one table.
//
// The code names a message by its identifier and hands over the variable
// parts (file name, record, field, value read, limit, ...) already written
// as text; the table holds the words, where the message goes, the status the
// run returns and the cause that the documentation gives. A message's words
// are a template: "{n:name}" is replaced by the n-th value, and "name" is
// how the documentation shows that part ("<name>"). A message of several
// lines holds them separated by '\n'. Leading blanks of report and console
// lines are layout: the writer puts them in with the field formatter.
//
// A message of status 3, 4 or 5 is raised (ThrowMessage) and written by the
// run sequence as one line after the prefix of its status (FatalInputLine,
// OutputErrorLine, InternalErrorLine).
//
// docs/messages.md is generated from the table by MessagesDocument().
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

enum class MessageId {
  // Console notes and questions of a run that goes on.
  kComputationProceeding,
  kAskInputFileName,
  kAskReportFileName,
  kAskPlotFileName,
  // Console notes on the input and at the end of a run (also in the results).
  kFhwaCaseFromTipMovement,
  kUnitLooksWrong,
  kSoilRowPerLayer,
  kSoilRowsHeldBelow,
  kRunSummaryFile,
  kRunSummaryCapacityHeading,
  kRunSummaryCapacity,
  // The design check's answer on the console (also in the results).
  kDesignHeading,
  kDesignSecondAnalysis,
  kDesignMethodReached,
  kDesignMethodNotReached,
  kDesignDip,
  kDesignGoverning,
  kDesignGoverningNotReached,
  kDesignNotAnswered,
  // Design checks that cannot be answered: the case reader refuses them; a
  // program that calls the library gets them as the design result's problem.
  kDesignWithoutLoad,
  kDesignFactorMissing,
  kDesignFactorsBoth,
  kDesignValueOutOfRange,
  kDesignFactorTwice,
  kDesignGoverningNotComputed,
  kDesignNoMethodSelected,
  // Checks of the soil column.
  kSoilRowsEndAboveTip,
  kSoilColumnTooShallow,
  kSegmentCountAboveLimit,
  // Report lines of the computation that never stop it.
  kMissingPlasticIndex,
  kShortTipDistance,
  kLoadTransferNotConverged,
  kCurveDepthOutsideSoil,
  // Line prefixes of a run that stops on a raised message.
  kFatalInputLine,
  kOutputErrorLine,
  kInternalErrorLine,
  // Fatal input errors: names.dat and the files it names.
  kControlFileMissing,
  kControlFileEndsEarly,
  kControlFileNoIdentificationNumber,
  kControlFileNoFileNames,
  kInputFileNotNamed,
  kInputFileNotFound,
  kInputFileIsDirectory,
  kInputFileCannotOpen,
  kInputFileTooLarge,
  kInputFileCannotRead,
  kInputFileNotText,
  // Fatal input errors: free-form values.
  kFileEndsBeforeLine,
  kFileEndsBeforeValue,
  kInvalidRepeatCount,
  kInvalidInteger,
  kInvalidNumber,
  kUnusableNumber,
  kCountAboveCapacity,
  // Fatal input errors: values of the input data file.
  kUnitSystemUnknown,
  kOutputIntervalBelowOne,
  kLayerCountBelowOne,
  kPerimeterNegative,
  kTipAreaNegative,
  kNoEmbeddedLength,
  kStickupNegative,
  kOutsideDiameterNotPositive,
  kInsideDiameterNotBelowOutside,
  kInsideDiameterNegative,
  kElasticModulusNotPositive,
  kBatterLeavesNoDepth,
  kEnhancedInsideDiameterNegative,
  kEnhancedInsideDiameterNotBelowOutside,
  kLengthIncrementNotPositive,
  kTaperAngleNotBelowRightAngle,
  kTaperClosesPile,
  kAreaValueNotPositive,
  kSoilDepthDecreasing,
  kSoilTypeUnknown,
  kSoilValueNegative,
  // Fatal input errors: the CPT profile file.
  kCptDepthNotIncreasing,
  // Fatal input errors found when the analysis starts.
  kLoadTransferMethodUnknown,
  kLoadTransferMethodNotComputed,
  kLoadTransferMethodNoUserValues,
  kSegmentLengthNotPositive,
  kBatterLeavesNoPenetration,
  kSoilColumnHoldsNoSegment,
  kNodeCountAboveLimit,
  kAxialStiffnessNotPositive,
  // Report or plot file cannot be written.
  kOutputFileNotNamed,
  kOutputFileCannotOpen,
  kOutputFileCannotWrite,
  // Faults of the engine itself.
  kIndexOutOfRange,
  kValueNotFinite,
  kSegmentCountUnchecked,
  kSegmentTableWithoutSoil,
  kTipMethodUnknown,
  kResultsTableMethodUnknown,
  kMessageValueCount,
};

// Where a message is written.
enum class MessageRoute { kConsole, kReport, kConsoleAndReport };

struct MessageEntry {
  MessageId id;
  const char* name;     // the identifier as the documentation shows it
  MessageRoute route;
  int32_t status;       // status the run returns; 0 when the run goes on
  const char* words;    // template, "{n:name}" placeholders, '\n' between lines
  const char* cause;    // one sentence for the documentation
};

// The whole table, in the order of MessageId.
std::span<const MessageEntry> MessageTable();
const MessageEntry& MessageEntryOf(MessageId id);

// The variable parts of a message, in the order of their numbers.
using MessageValues = std::vector<std::string>;

// The names of a message's placeholders, indexed by number - 1.
std::vector<std::string> MessagePlaceholders(MessageId id);

// The words of message `id` with its placeholders replaced by `values`.
// Throws InternalError when the count of values is not the count of
// placeholders.
std::string ComposeMessage(MessageId id, const MessageValues& values = {});
// The same, split into its lines.
std::vector<std::string> ComposeMessageLines(MessageId id, const MessageValues& values = {});

// A fixed-width number field as a message value: without its leading blanks.
std::string TrimmedField(const std::string& field);

// Throws the failure of the message's status with the composed words:
// FatalInputError (3), OutputError (4), InternalError (5).
[[noreturn]] void ThrowMessage(MessageId id, const MessageValues& values = {});
// Throws the fatal input error of message `id` (a message of status 3),
// naming the input model's field it lies in ("outsideDiameter",
// "soil.shearStrength", ...) and the soil row or list entry (1-based, 0 for
// none).
[[noreturn]] void ThrowInputError(MessageId id, const MessageValues& values, const std::string& field, int row = 0);

// docs/messages.md: every message with its words, where it is written, its
// cause and the status returned.
std::string MessagesDocument();

}  // namespace tavro
