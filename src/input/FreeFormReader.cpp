/*
 * Splits a text file into lines and reads free-form values from them one field at a time.
 * TextLines drops a leading UTF-8 byte-order mark, cuts the text at the first Ctrl-Z, refuses any
 * other stray control byte and splits at LF, dropping a CR before it. FreeFormReader walks those
 * lines with a line index and a column. BeginRecord resets the per-record state, Integer and Real
 * pull values through NextItem, and EndRecord moves past the record's last line. The two parse
 * functions only return false on bad text; the reader turns that into a thrown message.
 */
#include "input/FreeFormReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "output/Messages.h"

namespace tavro {
namespace {

// The text is cut here before the control-byte scan, so bytes after a Ctrl-Z are never checked.
constexpr char kEndOfFileMark = '\x1a';  // Ctrl-Z
// Byte-order mark that Windows editors put in front of a UTF-8 file.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that never occur in a text file written by a host or an editor.
bool IsForeignControl(unsigned char c) {
  // Ctrl-Z is itself below 0x20, but it is already cut off with everything after it.
  if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return false;
  return c < 0x20 || c == 0x7f;
}

}  // namespace

TextLines::TextLines(std::string_view contents, std::string fileName) : fileName_(std::move(fileName)) {
  if (contents.starts_with(kUtf8ByteOrderMark)) contents.remove_prefix(kUtf8ByteOrderMark.size());
  const size_t end = contents.find(kEndOfFileMark);
  if (end != std::string_view::npos) contents = contents.substr(0, end);
  for (unsigned char c : contents) {
    if (IsForeignControl(c)) {
      ThrowMessage(MessageId::kInputFileNotText, {fileName_});
    }
  }
  size_t start = 0;
  // Stopping when start reaches the end means "a\nb\n" gives two lines, not a third empty one;
  // empty contents give no lines.
  while (start < contents.size()) {
    size_t stop = contents.find('\n', start);
    if (stop == std::string_view::npos) stop = contents.size();
    std::string_view line = contents.substr(start, stop - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = stop + 1;
  }
}

FreeFormReader::FreeFormReader(const TextLines& lines) : lines_(lines) {}

void FreeFormReader::Fail(MessageId id, std::initializer_list<std::string_view> parts) const {
  MessageValues values = {lines_.FileName(), RecordText()};
  for (std::string_view part : parts) values.emplace_back(part);
  ThrowMessage(id, values);
}

std::string FreeFormReader::ReadTextLine(std::string_view record) {
  record_ = std::string(record);
  // With no name function, RecordText falls back to record_.
  recordName_ = nullptr;
  if (AtEnd()) Fail(MessageId::kFileEndsBeforeLine);
  return lines_[line_++];
}

void FreeFormReader::BeginRecord(std::string record) {
  record_ = std::move(record);
  BeginRecord(nullptr, 0);
}

void FreeFormReader::BeginRecord(RecordName name, int k) {
  recordName_ = name;
  recordNumber_ = k;
  inRecord_ = true;
  needSeparator_ = false;
  slashSeen_ = false;
  repeatLeft_ = 0;
  column_ = 0;
}

void FreeFormReader::EndRecord() {
  // line_ is on the line the last value came from, so stepping once drops the rest of it. The
  // inRecord_ test keeps a second EndRecord from skipping a line.
  if (inRecord_ && line_ < lines_.Count()) ++line_;
  column_ = 0;
  inRecord_ = false;
  repeatLeft_ = 0;
}

// Moves to the next character that is not a blank, crossing line ends.
// Returns false at the end of the file.
bool FreeFormReader::SkipBlanksAndLineEnds() {
  while (line_ < lines_.Count()) {
    const std::string_view text = lines_[line_];
    while (column_ < text.size() && IsBlank(text[column_])) ++column_;
    if (column_ < text.size()) return true;
    ++line_;
    column_ = 0;
  }
  return false;
}

FreeFormReader::Item FreeFormReader::NextItem(std::string_view fieldName) {
  // Repeat copies are handed out before the slash and separator logic, so "3*7" fills three fields
  // from one token.
  if (repeatLeft_ > 0) {
    --repeatLeft_;
    return repeatItem_;
  }
  // Once a slash is seen, every remaining field of the record reads as empty.
  if (slashSeen_) return Item{};
  const auto endOfFile = [&] {
    Fail(MessageId::kFileEndsBeforeValue, {fieldName});
  };
  if (!SkipBlanksAndLineEnds()) endOfFile();
  // A comma after a value is only a separator: "1,,2" gives 1, an empty value, then 2, and "1 , 2"
  // gives 1 then 2.
  if (needSeparator_) {
    needSeparator_ = false;
    if (lines_[line_][column_] == ',') {
      ++column_;
      if (!SkipBlanksAndLineEnds()) endOfFile();
    }
  }
  const std::string_view text = lines_[line_];
  const char first = text[column_];
  // Reached only with no pending separator: a comma first in the record, or the second of two
  // commas.
  if (first == ',') {  // empty value
    ++column_;
    return Item{};
  }
  // The slash is not consumed; BeginRecord clears slashSeen_, and EndRecord skips the rest of the
  // line.
  if (first == '/') {
    slashSeen_ = true;
    return Item{};
  }
  size_t stop = column_;
  while (stop < text.size() && !IsBlank(text[stop]) && text[stop] != ',' && text[stop] != '/') ++stop;
  const std::string_view token = text.substr(column_, stop - column_);
  column_ = stop;
  needSeparator_ = true;

  const size_t star = token.find('*');
  if (star != std::string::npos) {
    int32_t count = 0;
    // ParseFreeFormInteger takes a sign, so signed counts are refused here: "-2*5" and "0*5" fail,
    // "2*" gives two empty values.
    if (star == 0 || !ParseFreeFormInteger(token.substr(0, star), count) || count < 1 ||
        token[0] == '+' || token[0] == '-') {
      Fail(MessageId::kInvalidRepeatCount, {token, fieldName});
    }
    Item item;
    item.text = token.substr(star + 1);
    item.isNull = item.text.empty();
    repeatItem_ = item;
    // Copies not used by the end of the record are dropped, since EndRecord and BeginRecord clear
    // repeatLeft_.
    repeatLeft_ = count - 1;
    return item;
  }
  Item item;
  item.isNull = false;
  item.text = token;
  return item;
}

void FreeFormReader::Integer(int32_t& field, std::string_view fieldName) {
  const Item item = NextItem(fieldName);
  if (item.isNull) return;
  if (!ParseFreeFormInteger(item.text, field)) {
    Fail(MessageId::kInvalidInteger, {item.text, fieldName});
  }
}

void FreeFormReader::Real(double& field, std::string_view fieldName) {
  const Item item = NextItem(fieldName);
  if (item.isNull) return;
  double value = 0;
  if (!ParseFreeFormReal(item.text, value)) {
    Fail(MessageId::kInvalidNumber, {item.text, fieldName});
  }
  const double magnitude = std::fabs(value);
  // Zero is exempt from the range: 1e-16 is refused, 1e15 and 0.0 are accepted.
  if (value != 0 && (magnitude < kSmallestMagnitude || magnitude > kLargestMagnitude)) {
    Fail(MessageId::kUnusableNumber, {item.text, fieldName});
  }
  field = value;
}

bool ParseFreeFormInteger(std::string_view text, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A lone sign or empty text is not an integer.
  if (i == text.size()) return false;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    // The bound 2^31 lets "-2147483648" through and stops long digit strings before the int64 can
    // overflow.
    if (magnitude > 2147483648LL) return false;
  }
  const int64_t result = negative ? -magnitude : magnitude;
  // Refuses "2147483648", which passed the loop only because its negative fits.
  if (result > 2147483647LL) return false;
  value = static_cast<int32_t>(result);
  return true;
}

bool ParseFreeFormReal(std::string_view text, double& value) {
  // The form: [sign] digits [. digits] [E|e|D|d [sign] digits], with at
  // least one digit before the exponent.
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  // Digits on either side of the point count, so ".5" and "5." pass, while "." and "+E3" fail.
  if (digits == 0) return false;
  size_t letter = std::string_view::npos;
  if (i < text.size()) {
    if (text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd') return false;
    letter = i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
    // An exponent letter needs digits and nothing after them: "1.5E" and "1.5E3x" fail.
    if (exponentDigits == 0 || i != text.size()) return false;
  }
  // The nearest double, by from_chars, which takes no plus sign in front
  // and no D for the exponent: those are rewritten in a copy.
  std::string rewritten;
  std::string_view form = text;
  if (letter != std::string_view::npos && (text[letter] == 'D' || text[letter] == 'd')) {
    rewritten.assign(text);
    rewritten[letter] = 'E';
    form = rewritten;
  }
  // form cannot be empty here, because at least one digit was found.
  if (form[0] == '+') form.remove_prefix(1);
  double result = 0;
  const auto [parsedTo, error] = std::from_chars(form.data(), form.data() + form.size(), result);
  // from_chars reports result_out_of_range for values beyond a double, for example 1E400.
  if (error != std::errc() || parsedTo != form.data() + form.size()) {
    // Beyond the range of doubles: strtod gives infinity (refused below) or
    // rounds a value below the smallest to zero or a denormal.
    const std::string terminated(form);
    errno = 0;
    char* end = nullptr;
    result = std::strtod(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size()) return false;
  }
  // value is left unchanged on every false return.
  if (!std::isfinite(result)) return false;
  value = result;
  return true;
}

}  // namespace tavro
