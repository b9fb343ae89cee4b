#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "TestSupport.h"
#include "engine/Errors.h"
#include "engine/FixedArray.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"

namespace tavro {
namespace {

// docs/messages.md is the table as the documentation shows it.
TEST(Messages, DocumentMatchesTheTable) {
  EXPECT_TRUE(test::MatchesGolden(MessagesDocument(), "docs/messages.md"));
}

// Every message composed with one value per placeholder keeps no placeholder
// and shows every value; its placeholders are numbered 1..n without a gap.
TEST(Messages, EveryMessageComposesWithoutLeftoverPlaceholders) {
  for (const MessageEntry& entry : MessageTable()) {
    SCOPED_TRACE(entry.name);
    const std::vector<std::string> names = MessagePlaceholders(entry.id);
    MessageValues values;
    for (size_t k = 0; k < names.size(); ++k) {
      EXPECT_FALSE(names[k].empty()) << "placeholder " << k + 1 << " is missing";
      values.push_back("[value " + std::to_string(k + 1) + "]");
    }
    const std::string text = ComposeMessage(entry.id, values);
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_EQ(text.find('}'), std::string::npos) << text;
    for (const std::string& value : values) EXPECT_NE(text.find(value), std::string::npos) << value;
  }
}

TEST(Messages, TableEntriesAreCompleteAndConsistent) {
  std::set<std::string> names;
  for (const MessageEntry& entry : MessageTable()) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(names.insert(entry.name).second) << "name used twice";
    EXPECT_NE(std::string(entry.words), "");
    const std::string cause = entry.cause;
    EXPECT_TRUE(!cause.empty() && cause.back() == '.') << "the cause is one sentence: " << cause;
    const std::set<int32_t> statuses = {kStatusNormal, kStatusStoppedByCheck, kStatusFatalInput,
                                        kStatusOutputFailure, kStatusInternalError};
    EXPECT_TRUE(statuses.count(entry.status)) << entry.status;
    // A message raised in a run is written where the line of its status
    // goes; the design check's refusals are raised outside a run, to the
    // case reader, and go to the console.
    const bool design = std::string(entry.name).starts_with("Design");
    if ((entry.status == kStatusFatalInput && !design) || entry.status == kStatusInternalError) {
      EXPECT_EQ(entry.route, MessageRoute::kConsoleAndReport);
    }
    if (entry.status == kStatusOutputFailure) {
      EXPECT_EQ(entry.route, MessageRoute::kConsole);
    }
  }
}

TEST(Messages, RaisedMessagesCarryTheFailureOfTheirStatus) {
  try {
    ThrowMessage(MessageId::kUnitSystemUnknown, {"pile.dat", "3"});
    ADD_FAILURE() << "nothing thrown";
  } catch (const FatalInputError& error) {
    EXPECT_STREQ(error.what(), "pile.dat, record 4: unitSystem 3 is neither 1 (English) nor 2 (SI)");
  }
  try {
    ThrowMessage(MessageId::kOutputFileCannotWrite, {"pile.out", "No space left on device"});
    ADD_FAILURE() << "nothing thrown";
  } catch (const OutputError& error) {
    EXPECT_STREQ(error.what(), "cannot write pile.out: No space left on device");
  }
  try {
    ThrowMessage(MessageId::kIndexOutOfRange, {"row", "0", "80"});
    ADD_FAILURE() << "nothing thrown";
  } catch (const InternalError& error) {
    EXPECT_STREQ(error.what(), "row index 0 outside 1..80");
  }
}

// The faults of the engine that any room can meet name what went wrong.
TEST(Messages, FaultsOfTheEngineAsTheirSitesWriteThem) {
  FixedArray<int, 3> values;
  try {
    (void)values(4);
    ADD_FAILURE() << "nothing thrown";
  } catch (const InternalError& error) {
    EXPECT_STREQ(error.what(), "array index 4 outside 1..3");
  }
  try {
    (void)FormatF(std::numeric_limits<double>::quiet_NaN(), 10, 2);
    ADD_FAILURE() << "nothing thrown";
  } catch (const InternalError& error) {
    EXPECT_STREQ(error.what(), "a computed value is not a finite number (NaN) and cannot be written");
  }
}

// A message composed with too few or too many values is a fault of the
// engine, not a message with a hole in it.
TEST(Messages, WrongCountOfValuesIsAnInternalError) {
  try {
    ComposeMessage(MessageId::kNoEmbeddedLength, {"pile.dat", "60"});
    ADD_FAILURE() << "nothing thrown";
  } catch (const InternalError& error) {
    EXPECT_STREQ(error.what(), "message NoEmbeddedLength takes 4 values, 2 given");
  }
  EXPECT_THROW(ComposeMessage(MessageId::kCurveDepthOutsideSoil, {"extra"}), InternalError);
}

TEST(Messages, LinesOfAMessageOfSeveralLines) {
  const std::vector<std::string> lines =
      ComposeMessageLines(MessageId::kSoilColumnTooShallow, {"  58.00", "FT.", "     59.00"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   58.00 FT.");
  EXPECT_EQ(lines[1], "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      59.00 FT.");
  EXPECT_EQ(ComposeMessageLines(MessageId::kCurveDepthOutsideSoil).size(), 1u);
}

}  // namespace
}  // namespace tavro
