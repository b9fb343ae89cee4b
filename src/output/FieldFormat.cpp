#include "output/FieldFormat.h"

#include "output/Messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tavro {
namespace {

// A value that is not a finite number never reaches a report or plot file:
// it would stand in a design table looking like an overflow.
[[noreturn]] void RefuseNonFinite(double value) {
  ThrowMessage(MessageId::kValueNotFinite, {std::isnan(value) ? "NaN" : "infinity"});
}

std::string Stars(int width) { return std::string(static_cast<size_t>(std::max(width, 0)), '*'); }

std::string RightAlign(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// Exact decimal expansion of a non-negative finite value: the digits before
// the point and at least `minFraction` digits after it. A double is a binary
// fraction, so its decimal expansion is finite; printing it with as many
// fraction digits as it has fractional bits reproduces it exactly.
void ExactDecimal(double magnitude, int minFraction, std::string& integerPart,
                  std::string& fraction) {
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

}  // namespace

std::string FormatF(double value, int width, int decimals) {
  if (width <= 0) return std::string();
  if (!std::isfinite(value)) RefuseNonFinite(value);
  if (decimals < 0) return Stars(width);
  std::string integerPart, fraction;
  ExactDecimal(std::fabs(value), decimals + 1, integerPart, fraction);

  // Round to `decimals` places, ties away from zero.
  std::string digits = integerPart + fraction.substr(0, static_cast<size_t>(decimals));
  const bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
  size_t integerDigits = integerPart.size();
  if (roundUp && IncrementDigits(digits)) ++integerDigits;

  std::string whole = digits.substr(0, integerDigits);
  const std::string decimalsText = digits.substr(integerDigits);
  // Strip leading zeros of the integer part but keep one.
  const size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);

  const bool negative = std::signbit(value) && !AllZero(digits);
  std::string text = (negative ? "-" : "") + whole + "." + decimalsText;
  if (static_cast<int>(text.size()) > width && whole == "0") {
    text = (negative ? "-" : "") + std::string(".") + decimalsText;
  }
  if (static_cast<int>(text.size()) > width) return Stars(width);
  return RightAlign(text, width);
}

std::string FormatE(double value, int width, int digits) {
  if (width <= 0) return std::string();
  if (!std::isfinite(value)) RefuseNonFinite(value);
  if (digits < 0) return Stars(width);
  std::string mantissa(static_cast<size_t>(digits), '0');
  int exponent = 0;
  bool negative = false;
  if (value != 0.0) {
    std::string integerPart, fraction;
    ExactDecimal(std::fabs(value), 0, integerPart, fraction);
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
    negative = std::signbit(value);
  }

  const int magnitude = std::abs(exponent);
  char exponentText[8];
  if (magnitude <= 99) {
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
  } else if (magnitude <= 999) {
    std::snprintf(exponentText, sizeof exponentText, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
  } else {
    return Stars(width);
  }
  const std::string sign = negative ? "-" : "";
  std::string text = sign + "0." + mantissa + exponentText;
  if (static_cast<int>(text.size()) > width) text = sign + "." + mantissa + exponentText;
  if (static_cast<int>(text.size()) > width) return Stars(width);
  return RightAlign(text, width);
}

std::string FormatI(int64_t value, int width, int minDigits) {
  if (width <= 0) return std::string();
  const uint64_t magnitude =
      value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  }
  const std::string text = (value < 0 ? "-" : "") + digits;
  if (static_cast<int>(text.size()) > width) return Stars(width);
  return RightAlign(text, width);
}

std::string FormatA(std::string_view text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<size_t>(width)));
  return RightAlign(std::string(text), width);
}

Line& Line::X(int count) {
  if (count > 0) text_.append(static_cast<size_t>(count), ' ');
  return *this;
}

Line& Line::A(std::string_view text) {
  text_.append(text);
  return *this;
}

Line& Line::A(std::string_view text, int width) {
  text_ += FormatA(text, width);
  return *this;
}

Line& Line::F(double value, int width, int decimals) {
  text_ += FormatF(value, width, decimals);
  return *this;
}

Line& Line::E(double value, int width, int digits) {
  text_ += FormatE(value, width, digits);
  return *this;
}

Line& Line::I(int64_t value, int width, int minDigits) {
  text_ += FormatI(value, width, minDigits);
  return *this;
}

Line FreeFormIntegers(std::initializer_list<int64_t> values) {
  Line line;
  for (int64_t value : values) line.I(value, 12);
  return line;
}

}  // namespace tavro
