#include "output/FieldFormat.h"

#include "output/Messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tavro {
namespace {

using fields::DigitCount;
using fields::kDigitPairs;

// A value that is not a finite number never reaches a report or plot file:
// it would stand in a design table looking like an overflow.
[[noreturn]] void RefuseNonFinite(double value) {
  ThrowMessage(MessageId::kValueNotFinite, {std::isnan(value) ? "NaN" : "infinity"});
}

void PutStars(char* out, int width) { std::memset(out, '*', static_cast<size_t>(width)); }

// `text` right-aligned in `width` columns, or asterisks when it is longer.
void PutRightAligned(char* out, std::string_view text, int width) {
  const size_t w = static_cast<size_t>(width);
  if (text.size() > w) return PutStars(out, width);
  std::memset(out, ' ', w - text.size());
  std::memcpy(out + (w - text.size()), text.data(), text.size());
}

// ---------------------------------------------------------------------------
// The general form: the exact decimal expansion of the value, rounded on its
// digits. It serves every value; the quick forms of QuickFields.h serve the
// common fields faster and give the same characters.

// Exact decimal expansion of a non-negative finite value: the digits before
// the point and at least `minFraction` digits after it. A double is a binary
// fraction, so its decimal expansion is finite; printing it with as many
// fraction digits as it has fractional bits reproduces it exactly.
void ExactDecimal(double magnitude, int minFraction, std::string& integerPart, std::string& fraction) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int fractionalBits = std::max(0, 53 - exponent);
  const int precision = std::max(minFraction, fractionalBits);
  // At most 309 integer digits and 1074 + minFraction fraction digits.
  std::string text(static_cast<size_t>(precision) + 330, '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, precision);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  const size_t point = text.find('.');
  if (point == std::string::npos) {
    integerPart = text;
    fraction.clear();
  } else {
    integerPart = text.substr(0, point);
    fraction = text.substr(point + 1);
  }
}

// Adds one unit in the last place of a digit string; returns true when the
// string grew by a leading digit ("999" -> "1000").
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  digits.insert(digits.begin(), '1');
  return true;
}

bool AllZero(const std::string& digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// The text of F(w, d) before alignment, by the exact decimal expansion.
[[gnu::cold]] std::string ExactFixedText(double value, int width, int decimals) {
  std::string integerPart, fraction;
  ExactDecimal(std::fabs(value), decimals + 1, integerPart, fraction);

  // Round to `decimals` places, ties away from zero.
  std::string digits = integerPart;
  digits.append(fraction, 0, static_cast<size_t>(decimals));
  const bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
  size_t integerDigits = integerPart.size();
  if (roundUp && IncrementDigits(digits)) ++integerDigits;

  std::string whole = digits.substr(0, integerDigits);
  const std::string decimalsText = digits.substr(integerDigits);
  // Strip leading zeros of the integer part but keep one.
  const size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? std::string("0") : whole.substr(firstNonZero);

  const bool negative = std::signbit(value) && !AllZero(digits);
  std::string text = negative ? "-" : "";
  const size_t sign = text.size();
  text += whole;
  text += '.';
  text += decimalsText;
  if (static_cast<int>(text.size()) > width && whole == "0") text.erase(sign, 1);
  return text;
}

// The significant digits and decimal exponent of E(w, d) by the exact
// decimal expansion: value = 0.mantissa x 10^exponent.
[[gnu::cold]] void ExactExponentDigits(double magnitude, int digits, std::string& mantissa, int& exponent) {
  std::string integerPart, fraction;
  ExactDecimal(magnitude, 0, integerPart, fraction);
  const std::string all = integerPart + fraction;
  const size_t first = all.find_first_not_of('0');
  exponent = static_cast<int>(integerPart.size()) - static_cast<int>(first);
  std::string significant = all.substr(first, static_cast<size_t>(digits));
  significant.append(static_cast<size_t>(digits) - significant.size(), '0');
  const size_t next = first + static_cast<size_t>(digits);
  const bool roundUp = next < all.size() && all[next] >= '5';
  if (roundUp && IncrementDigits(significant)) {
    significant.pop_back();
    ++exponent;
  }
  mantissa = significant;
}

// Decimal digits of v, zero-filled to `minDigits`, ending at `end`; returns
// the first character written.
[[gnu::always_inline]] inline char* DigitsBackward(char* end, uint64_t v, int minDigits) {
  char* p = end;
  while (v >= 100) {
    const size_t pair = static_cast<size_t>(v % 100);
    v /= 100;
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * pair], 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * static_cast<size_t>(v)], 2);
  } else {
    *--p = static_cast<char>('0' + v);
  }
  while (end - p < minDigits) *--p = '0';
  return p;
}

}  // namespace

// The general form of the fields, over `width` columns that are already
// blank: every value and every width.

void fields::FixedOnBlanks(char* out, double value, int width, int decimals) {
  if (!std::isfinite(value)) RefuseNonFinite(value);
  if (decimals < 0) return PutStars(out, width);
  PutRightAligned(out, ExactFixedText(value, width, decimals), width);
}

namespace {

// 0.<mantissa>E+xx right-aligned.
void PlaceExponentField(char* out, int width, bool negative, int exponent, std::string_view mantissa) {
  char suffix[4];
  if (!fields::ExponentSuffix(exponent, suffix)) return PutStars(out, width);
  int length = (negative ? 1 : 0) + 2 + static_cast<int>(mantissa.size()) + 4;
  const bool dropZero = length > width;
  if (dropZero) --length;
  if (length > width) return PutStars(out, width);
  char* p = out + width - 4;
  std::memcpy(p, suffix, 4);
  p -= mantissa.size();
  if (!mantissa.empty()) std::memcpy(p, mantissa.data(), mantissa.size());
  *--p = '.';
  if (!dropZero) *--p = '0';
  if (negative) *--p = '-';
}

}  // namespace

void fields::ExponentOnBlanks(char* out, double value, int width, int digits) {
  if (!std::isfinite(value)) RefuseNonFinite(value);
  if (digits < 0) return PutStars(out, width);
  std::string mantissa(static_cast<size_t>(digits), '0');  // zero: 0.000E+00
  int exponent = 0;
  const bool negative = value != 0.0 && std::signbit(value);
  if (value != 0.0) ExactExponentDigits(std::fabs(value), digits, mantissa, exponent);
  PlaceExponentField(out, width, negative, exponent, mantissa);
}

namespace {

void IntegerOnBlanks(char* out, int64_t value, int width, int minDigits) {
  const uint64_t magnitude =
      value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
  const int length = (value < 0 ? 1 : 0) + std::max(DigitCount(magnitude), minDigits);
  if (length > width) return PutStars(out, width);
  char* p = DigitsBackward(out + width, magnitude, minDigits);
  if (value < 0) *--p = '-';
}

}  // namespace

void PutF(char* out, double value, int width, int decimals) {
  if (width <= 0) return;
  std::memset(out, ' ', static_cast<size_t>(width));
  fields::FixedField(out, value, width, decimals);
}

void PutE(char* out, double value, int width, int digits) {
  if (width <= 0) return;
  std::memset(out, ' ', static_cast<size_t>(width));
  fields::ExponentField(out, value, width, digits);
}

void PutI(char* out, int64_t value, int width, int minDigits) {
  if (width <= 0) return;
  std::memset(out, ' ', static_cast<size_t>(width));
  IntegerOnBlanks(out, value, width, minDigits);
}

std::string FormatF(double value, int width, int decimals) {
  std::string text(static_cast<size_t>(std::max(width, 0)), ' ');
  PutF(text.data(), value, width, decimals);
  return text;
}

std::string FormatE(double value, int width, int digits) {
  std::string text(static_cast<size_t>(std::max(width, 0)), ' ');
  PutE(text.data(), value, width, digits);
  return text;
}

std::string FormatI(int64_t value, int width, int minDigits) {
  std::string text(static_cast<size_t>(std::max(width, 0)), ' ');
  PutI(text.data(), value, width, minDigits);
  return text;
}

std::string FormatA(std::string_view text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<size_t>(width)));
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + std::string(text);
}

Line& Line::operator=(const Line& other) {
  if (this != &other) {
    size_ = 0;
    spilled_ = false;
    long_.clear();
    inline_.fill(' ');
    A(other.view());
  }
  return *this;
}

char* Line::ExtendLong(size_t count) {
  if (!spilled_) {
    long_.assign(inline_.data(), size_);
    spilled_ = true;
  }
  const size_t at = long_.size();
  long_.resize(at + count, ' ');
  return long_.data() + at;
}

Line& Line::A(std::string_view text) {
  if (!text.empty()) std::memcpy(Extend(text.size()), text.data(), text.size());
  return *this;
}

Line& Line::A(std::string_view text, int width) {
  if (width <= 0) return *this;
  const size_t w = static_cast<size_t>(width);
  char* out = Extend(w);
  if (text.size() >= w) {
    std::memcpy(out, text.data(), w);
  } else {
    std::memcpy(out + (w - text.size()), text.data(), text.size());
  }
  return *this;
}

Line& Line::I(int64_t value, int width, int minDigits) {
  if (width > 0) IntegerOnBlanks(Extend(static_cast<size_t>(width)), value, width, minDigits);
  return *this;
}

Line FreeFormIntegers(std::initializer_list<int64_t> values) {
  Line line;
  for (int64_t value : values) line.I(value, 12);
  return line;
}

}  // namespace tavro
