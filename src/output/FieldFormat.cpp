#include "output/FieldFormat.h"

#include "output/Messages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tavro {
namespace {

using fields::DigitCount;
using fields::kDigitPairs;
using fields::kMaxScale;
using fields::kPow10;
using fields::kPow5;
using fields::Wide;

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
// digits. It serves every value; the scaled integers below serve the common
// ones faster and give the same characters.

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

// ---------------------------------------------------------------------------
// Scaled integers: value x 10^scale rounded half away from zero, in exact
// integer arithmetic on the value's binary form m x 2^e.

struct Binary {
  uint64_t m;  // the value is m x 2^e, m < 2^53
  int e;
};

Binary Decompose(double magnitude) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (uint64_t{1} << 52), biased - 1075};
}

// floor(m x 2^e x 10^scale) and whether the part cut off is at least one
// half. False when the result would not fit 64 bits or the scale is out of
// reach: the caller then takes the general form.
[[gnu::noinline]] bool ScaledFloorGeneral(Binary b, int scale, uint64_t& floor, bool& half) {
  if (scale > kMaxScale || scale < -kMaxScale) return false;
  Wide q;
  if (scale >= 0) {
    // m x 5^s x 2^(e + s)
    const Wide product = static_cast<Wide>(b.m) * kPow5[static_cast<size_t>(scale)];  // < 2^116
    const int t = b.e + scale;
    if (t >= 0) {
      if (t > 11) return false;
      q = product << t;
      half = false;
    } else if (-t >= 117) {
      q = 0;
      half = false;
    } else {
      q = product >> -t;
      half = ((product >> (-t - 1)) & 1) != 0;
    }
  } else {
    // m x 2^(e - r) / 5^r with r = -scale
    const int r = -scale;
    const int t = b.e - r;
    const uint64_t five = kPow5[static_cast<size_t>(r)];
    if (t >= 0) {
      if (t > 74) return false;
      if (t <= 11) {
        // m x 2^t < 2^64: a division of 64-bit integers.
        const uint64_t numerator = b.m << t;
        q = numerator / five;
        half = 2 * (numerator % five) >= five;
      } else {
        const Wide numerator = static_cast<Wide>(b.m) << t;
        q = numerator / five;
        half = 2 * (numerator % five) >= five;
      }
    } else if (-t > 64) {
      q = 0;  // m < 2^53 <= half of 5^r x 2^-t
      half = false;
    } else if (std::bit_width(five) - t <= 63) {
      // 5^r x 2^-t < 2^63: a division of 64-bit integers.
      const uint64_t denominator = five << -t;
      q = b.m / denominator;
      half = 2 * (b.m % denominator) >= denominator;
    } else {
      const Wide denominator = static_cast<Wide>(five) << -t;
      q = b.m / denominator;
      half = 2 * (b.m % denominator) >= denominator;
    }
  }
  if (q >> 64 != 0) return false;
  floor = static_cast<uint64_t>(q);
  return true;
}

// The same, with the common fields in line: a positive scale and a binary
// point inside the scaled value, in 64-bit arithmetic while m x 5^s < 2^63.
[[gnu::always_inline]] inline bool ScaledFloor(Binary b, int scale, uint64_t& floor, bool& half) {
  const int t = b.e + scale;
  if (scale >= 0 && t < 0 && t > -64) {
    if (scale <= 4) {
      const uint64_t product = b.m * kPow5[static_cast<size_t>(scale)];
      floor = product >> -t;
      half = ((product >> (-t - 1)) & 1) != 0;
      return true;
    }
    if (scale <= kMaxScale) {
      const Wide product = static_cast<Wide>(b.m) * kPow5[static_cast<size_t>(scale)];
      const Wide q = product >> -t;
      if (q >> 64 == 0) {
        floor = static_cast<uint64_t>(q);
        half = ((product >> (-t - 1)) & 1) != 0;
        return true;
      }
    }
  }
  return ScaledFloorGeneral(b, scale, floor, half);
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

// F(w, d) by scaled integers, over a field already blank; false when the
// general form must answer.
[[gnu::always_inline]] inline bool FastFixed(char* out, double value, int width, int decimals) {
  if (decimals > 19) return false;
  uint64_t q = 0;
  bool half = false;
  if (!ScaledFloor(Decompose(std::fabs(value)), decimals, q, half)) return false;
  if (half) {
    if (q == UINT64_MAX) return false;
    ++q;
  }
  // q is the value in units of the last decimal: its digits, with at least
  // one before the point.
  const int wholeDigits = std::max(DigitCount(q), decimals + 1) - decimals;
  const bool wholeIsZero = q < kPow10[decimals];
  const bool negative = std::signbit(value) && q != 0;
  int length = (negative ? 1 : 0) + wholeDigits + 1 + decimals;
  const bool dropZero = length > width && wholeIsZero;
  if (dropZero) --length;
  if (length > width) {
    PutStars(out, width);
    return true;
  }
  char* p = out + width;
  int fraction = decimals;
  for (; fraction >= 2; fraction -= 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * static_cast<size_t>(q % 100)], 2);
    q /= 100;
  }
  if (fraction == 1) {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  *--p = '.';
  if (!dropZero) p = DigitsBackward(p, q, 1);
  if (negative) *--p = '-';
  return true;
}

// The decimal exponent k with 10^(k-1) <= magnitude < 10^k and the first
// `digits` significant digits rounded, by scaled integers; false when the
// general form must answer.
[[gnu::always_inline]] inline bool FastExponentDigits(double magnitude, int digits, uint64_t& mantissa, int& exponent) {
  if (digits < 1 || digits > 18) return false;
  const Binary b = Decompose(magnitude);
  // magnitude lies in [2^(E-1), 2^E), so log10(magnitude) in
  // [(E-1) log10 2, E log10 2): k is this estimate or one more
  // (78913 / 2^18 is log10 2 to seven digits; the shift floors).
  const int binaryExponent = b.e + static_cast<int>(std::bit_width(b.m));
  int k = (((binaryExponent - 1) * 78913) >> 18) + 1;
  uint64_t q = 0;
  bool half = false;
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!ScaledFloor(b, digits - k, q, half)) return false;
    if (q < kPow10[digits - 1]) {
      --k;
    } else if (q >= kPow10[digits]) {
      ++k;
    } else {
      if (half) ++q;
      if (q == kPow10[digits]) {
        q = kPow10[digits - 1];
        ++k;
      }
      mantissa = q;
      exponent = k;
      return true;
    }
  }
  return false;
}

// The exponent suffix: E+dd up to 99, +ddd up to 999; empty beyond.
[[gnu::always_inline]] inline std::string_view ExponentSuffix(int exponent, char (&buffer)[5]) {
  const int magnitude = std::abs(exponent);
  const char sign = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    buffer[0] = 'E';
    buffer[1] = sign;
    buffer[2] = static_cast<char>('0' + magnitude / 10);
    buffer[3] = static_cast<char>('0' + magnitude % 10);
    return std::string_view(buffer, 4);
  }
  if (magnitude <= 999) {
    buffer[0] = sign;
    buffer[1] = static_cast<char>('0' + magnitude / 100);
    buffer[2] = static_cast<char>('0' + magnitude / 10 % 10);
    buffer[3] = static_cast<char>('0' + magnitude % 10);
    return std::string_view(buffer, 4);
  }
  return std::string_view();
}

}  // namespace

// The general form of the fields, over `width` columns that are already
// blank: every value and every width.

void fields::FixedOnBlanks(char* out, double value, int width, int decimals) {
  if (!std::isfinite(value)) RefuseNonFinite(value);
  if (decimals < 0) return PutStars(out, width);
  if (FastFixed(out, value, width, decimals)) return;
  PutRightAligned(out, ExactFixedText(value, width, decimals), width);
}

namespace {

// 0.<mantissa>E+xx right-aligned: `mantissa` writes its digits ending at the
// pointer it is given and returns their start.
template <class Mantissa>
void PlaceExponentField(char* out, int width, int digits, bool negative, int exponent, Mantissa mantissa) {
  char suffix[5];
  if (ExponentSuffix(exponent, suffix).empty()) return PutStars(out, width);
  int length = (negative ? 1 : 0) + 2 + digits + 4;
  const bool dropZero = length > width;
  if (dropZero) --length;
  if (length > width) return PutStars(out, width);
  char* p = out + width - 4;
  std::memcpy(p, suffix, 4);
  p = mantissa(p);
  *--p = '.';
  if (!dropZero) *--p = '0';
  if (negative) *--p = '-';
}

}  // namespace

void fields::ExponentOnBlanks(char* out, double value, int width, int digits) {
  if (!std::isfinite(value)) RefuseNonFinite(value);
  if (digits < 0) return PutStars(out, width);
  uint64_t mantissa = 0;  // zero: 0.000E+00
  int exponent = 0;
  const bool negative = value != 0.0 && std::signbit(value);
  if (value != 0.0 && !FastExponentDigits(std::fabs(value), digits, mantissa, exponent)) {
    std::string text;
    ExactExponentDigits(std::fabs(value), digits, text, exponent);
    return PlaceExponentField(out, width, digits, negative, exponent, [&text](char* end) {
      std::memcpy(end - text.size(), text.data(), text.size());
      return end - text.size();
    });
  }
  PlaceExponentField(out, width, digits, negative, exponent, [mantissa, digits](char* end) {
    return digits > 0 ? DigitsBackward(end, mantissa, digits) : end;
  });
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
  if (!fields::QuickFixed(out, value, width, decimals)) fields::FixedOnBlanks(out, value, width, decimals);
}

void PutE(char* out, double value, int width, int digits) {
  if (width <= 0) return;
  std::memset(out, ' ', static_cast<size_t>(width));
  if (!fields::QuickExponent(out, value, width, digits)) fields::ExponentOnBlanks(out, value, width, digits);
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
