/*
 * Tests the free-form record reader: text is wrapped in TextLines, read record by record through
 * FreeFormReader, and the values or the FatalInputError messages are compared with what each rule
 * expects. ReadRecords drives BeginRecord, one Integer or Real call per layout character, then
 * EndRecord, so each table case gives only its text, layouts and expected fields. Separate tests
 * check that TextLines refuses control bytes, that ReadTextLine returns whole lines without their
 * ends, and that a record read after a text line begins on the next line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Errors.h"
#include "input/FreeFormReader.h"

namespace tavro {
namespace {

// Every field starts at this value, so a field that a record leaves
// unchanged is visible in the result.
constexpr double kUntouched = -7;

// Reads `text` as a sequence of records: each layout string lists the fields
// of one record, 'i' an integer, 'r' a real. Returns every field in order.
std::vector<double> ReadRecords(const std::string& text, const std::vector<std::string>& layouts) {
  // The name "test.dat" is the prefix of every message that RefusesWhatIsNotAValueOfItsField
  // expects.
  const TextLines lines(text, "test.dat");
  FreeFormReader reader(lines);
  std::vector<double> values;
  int record = 0;
  for (const std::string& layout : layouts) {
    // Records are named from 1, so "record 2" in a message means the second layout string.
    reader.BeginRecord("record " + std::to_string(++record));
    for (char kind : layout) {
      if (kind == 'i') {
        // The integer starts at the same -7 as a real field, so an unchanged field of either kind
        // shows as kUntouched in the returned vector.
        int32_t field = static_cast<int32_t>(kUntouched);
        reader.Integer(field, "field");
        values.push_back(field);
      } else {
        double field = kUntouched;
        reader.Real(field, "field");
        values.push_back(field);
      }
    }
    // EndRecord runs after each layout; as the cases show, values left on the last line are
    // dropped and the next record starts on a new line.
    reader.EndRecord();
  }
  return values;
}

struct ReadCase {
  const char* rule;
  std::string text;
  std::vector<std::string> layouts;
  std::vector<double> expected;
};

TEST(FreeFormReader, ReadsEveryValueFormAndSeparator) {
  // u marks a field that an empty value, a slash or a bare repeat count leaves unchanged.
  const double u = kUntouched;
  const ReadCase cases[] = {
      {"blanks separate", "1 2  3\n", {"iii"}, {1, 2, 3}},
      {"commas separate, with or without blanks", "1,2 , 3\n", {"iii"}, {1, 2, 3}},
      {"tabs are blanks", "1\t2\t 3\n", {"iii"}, {1, 2, 3}},
      {"a record spans lines", "1 2\n\n3\n4\n", {"iii", "i"}, {1, 2, 3, 4}},
      {"values left on the last line are ignored", "1 2 3 9 9\n4 9\n", {"iii", "i"}, {1, 2, 3, 4}},
      {"the next record starts on a new line", "1\n2 3\n", {"i", "ii"}, {1, 2, 3}},
      {"two commas leave a field unchanged", "1,,3\n", {"iii"}, {1, u, 3}},
      {"a comma between blanks is one separator", "1 , , 3\n", {"iii"}, {1, u, 3}},
      {"a leading comma gives an empty first value", ",2,3\n", {"iii"}, {u, 2, 3}},
      {"a comma at a line end separates", "1,\n2\n", {"ii"}, {1, 2}},
      {"two commas at a line end give one empty value", "1,,\n3\n", {"iii"}, {1, u, 3}},
      {"a slash leaves the rest of the record unchanged", "1 /\n5\n", {"irr", "i"}, {1, u, u, 5}},
      {"a slash right after a value", "1/ 2\n5\n", {"ii", "i"}, {1, u, 5}},
      {"a slash after a comma", "1,/\n5\n", {"ii", "i"}, {1, u, 5}},
      {"r*v repeats a value", "3*2.5 1\n", {"rrri"}, {2.5, 2.5, 2.5, 1}},
      {"a repeat may cross lines", "2*4\n7\n", {"iii"}, {4, 4, 7}},
      {"r* gives r empty values", "2* 9\n", {"iii"}, {u, u, 9}},
      {"a repeat beyond the record is dropped", "3*1\n8\n", {"ii", "i"}, {1, 1, 8}},
      {"a real takes an integer", "60\n", {"r"}, {60}},
      {"fixed point forms", "1.5 -.25 +7. 0.0\n", {"rrrr"}, {1.5, -0.25, 7, 0}},
      {"E exponent", "2.9E7 1e-3 3E+2\n", {"rrr"}, {2.9e7, 1e-3, 300}},
      {"D exponent in either case", "1.5D3 1.5d3 -2D-1\n", {"rrr"}, {1500, 1500, -0.2}},
      {"the ends of the usable magnitudes, and zero", "1E15 -1e-15 0 -0.0\n", {"rrrr"}, {1e15, -1e-15, 0, 0}},
      {"signed integers", "+4 -12 0\n", {"iii"}, {4, -12, 0}},
      {"CR LF line ends", "1 2\r\n3\r\n4\r\n", {"iii", "i"}, {1, 2, 3, 4}},
      {"no final line end", "1 2\n3", {"ii", "i"}, {1, 2, 3}},
      {"a Ctrl-Z ends the file", "1 2\r\n3\r\n\x1a", {"ii", "i"}, {1, 2, 3}},
      {"text after a Ctrl-Z is not read", "1\n\x1a" "junk \x01\n", {"i"}, {1}},
      {"a UTF-8 byte-order mark is not text", "\xEF\xBB\xBF" "5 6\r\n", {"ii"}, {5, 6}},
  };
  // The vectors are compared with exact double equality; -0.0 equals 0, so the sign of a zero is
  // not checked.
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadRecords(c.text, c.layouts), c.expected) << c.rule;
  }
}

struct FailCase {
  const char* rule;
  std::string text;
  std::vector<std::string> layouts;
  std::string message;
};

TEST(FreeFormReader, RefusesWhatIsNotAValueOfItsField) {
  const FailCase cases[] = {
      {"an integer with a decimal point", "1.0\n", {"i"}, "test.dat, record 1: '1.0' is not a valid integer for field"},
      {"an integer in exponent form", "1E3\n", {"i"}, "'1E3' is not a valid integer"},
      {"an integer beyond 32 bits", "2147483648\n", {"i"}, "'2147483648' is not a valid integer"},
      {"a word for a real", "1 abc\n", {"rr"}, "test.dat, record 1: 'abc' is not a valid number for field"},
      {"a real with a stray character", "1.5x\n", {"r"}, "'1.5x' is not a valid number"},
      {"an exponent without digits", "1.5E\n", {"r"}, "'1.5E' is not a valid number"},
      {"two decimal points", "1.2.3\n", {"r"}, "'1.2.3' is not a valid number"},
      {"a lone sign", "-\n", {"r"}, "'-' is not a valid number"},
      {"an infinite value", "1E999\n", {"r"}, "'1E999' is not a valid number"},
      {"not a number", "nan\n", {"r"}, "'nan' is not a valid number"},
      {"a magnitude whose square overflows", "1 1E200\n", {"rr"},
       "test.dat, record 1: '1E200' is not a usable number for field: the engine takes 0 or magnitudes from 1E-15 "
       "to 1E+15"},
      {"a magnitude just above the range", "-1.1E15\n", {"r"}, "'-1.1E15' is not a usable number"},
      {"a magnitude whose reciprocal overflows", "1e-310\n", {"r"}, "'1e-310' is not a usable number"},
      {"a magnitude just below the range", "9E-16\n", {"r"}, "'9E-16' is not a usable number"},
      {"a repeat count of zero", "0*5\n", {"i"}, "'0*5' is not a valid repeat count"},
      {"a signed repeat count", "-2*5\n", {"i"}, "'-2*5' is not a valid repeat count"},
      {"a repeated bad value", "2*x\n", {"ii"}, "'x' is not a valid integer"},
      {"a file that ends inside a record", "1 2\n", {"iii"}, "test.dat, record 1: the file ends before field was read"},
      {"a file that ends before a record", "1\n", {"i", "i"}, "test.dat, record 2: the file ends before field was read"},
      {"a file that ends after a comma", "1,", {"ii"}, "the file ends before field was read"},
      {"an empty file", "", {"i"}, "the file ends before field was read"},
  };
  for (const FailCase& c : cases) {
    // Only FatalInputError is caught, so any other exception escapes and fails the test.
    try {
      ReadRecords(c.text, c.layouts);
      // Reached only when every record was read without a throw.
      ADD_FAILURE() << c.rule << ": read without error";
    } catch (const FatalInputError& error) {
      // The message is matched as a substring, so a case may quote only part of it, such as the
      // value without the file and record prefix.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.rule << ": got \"" << error.what() << "\"";
    }
  }
}

TEST(FreeFormReader, RefusesABinaryFile) {
  // The length 10 is passed explicitly because the literal holds NUL bytes, and without it the
  // string would stop at the first of them.
  const std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
  try {
    // The refusal comes from the TextLines constructor, before any reader is built.
    TextLines lines(binary, "input.dat");
    FAIL() << "a binary file was taken as text";
  } catch (const FatalInputError& error) {
    EXPECT_EQ(std::string(error.what()), "input.dat: not a text file (it holds control bytes such as NUL)");
  }
}

TEST(FreeFormReader, TextLinesTakeWholeLinesWithoutTheirEnds) {
  // The second line keeps its blanks, comma and slash as text, and the Ctrl-Z ends the third line,
  // which has no line end of its own.
  const TextLines lines("TEST PILE\r\n  DESIGN, OFFICE / 2  \r\nJOB 1\x1a", "input.dat");
  FreeFormReader reader(lines);
  EXPECT_EQ(reader.ReadTextLine("record 1"), "TEST PILE");
  EXPECT_EQ(reader.ReadTextLine("record 2"), "  DESIGN, OFFICE / 2  ");
  EXPECT_EQ(reader.ReadTextLine("record 3"), "JOB 1");
  // A fourth call finds no line left and throws.
  EXPECT_THROW(reader.ReadTextLine("record 4"), FatalInputError);
}

TEST(FreeFormReader, ARecordAfterATextLineStartsOnTheNextLine) {
  const TextLines lines("title 1 2\n3 4\n", "input.dat");
  FreeFormReader reader(lines);
  // The numbers on the title line belong to its text and are not taken as values of record 2.
  EXPECT_EQ(reader.ReadTextLine("record 1"), "title 1 2");
  reader.BeginRecord("record 2");
  int32_t a = 0, b = 0;
  reader.Integer(a, "a");
  reader.Integer(b, "b");
  reader.EndRecord();
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  // After the last line is consumed nothing remains, so AtEnd is true.
  EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace tavro
