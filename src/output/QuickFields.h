// The common fixed fields, F(w, 0..4) and E(w, 1..8), built in line at each
// field of the report and plot writers, where the width and the places are
// constants the compiler folds in. The last 16 characters of the field are
// composed as one 128-bit word of characters (the first character in the
// lowest byte) and stored over the field, which is blank already: a few
// multiplications and no loop per digit.
//
// Each returns false for a value it does not serve (a whole part of 10^8
// or more, an exponent beyond 999, a subnormal value, a value that is not a
// finite number, ...); the general form in FieldFormat.cpp then writes the field, with the
// same characters by the same definition.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tavro::fields {

using Wide = unsigned __int128;

inline constexpr std::array<uint64_t, 20> kPow10 = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t p = 1;
  for (uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// 5^0 to 5^27 (5^27 < 2^63).
inline constexpr int kMaxScale = 27;
inline constexpr std::array<uint64_t, kMaxScale + 1> kPow5 = [] {
  std::array<uint64_t, kMaxScale + 1> powers{};
  uint64_t p = 1;
  for (uint64_t& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

// "00" to "99": two digits at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The number of decimal digits of v (1 for zero): bit_width x log10 2,
// floored, is the count or one less.
[[gnu::always_inline]] inline int DigitCount(uint64_t v) {
  const int estimate = static_cast<int>((std::bit_width(v) * 1233) >> 12);
  const int count = estimate + (v >= kPow10[static_cast<size_t>(estimate)] ? 1 : 0);
  return count > 0 ? count : 1;
}

using Text = unsigned __int128;  // 16 characters, the first in the lowest byte

inline constexpr uint64_t kBlanks8 = 0x2020202020202020ULL;
inline constexpr Text kBlanks16 = (static_cast<Text>(kBlanks8) << 64) | kBlanks8;

[[gnu::always_inline]] inline Text CharAt(char c, int at) {
  return static_cast<Text>(static_cast<unsigned char>(c)) << (8 * at);
}

// The word's first `count` bytes, count in 0..8.
[[gnu::always_inline]] inline uint64_t LowBytes(int count) {
  return count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
}

// The decimal digits of x < 10^n, zero-filled to n = 2, 4 or 8 of them
// (the fewest that hold `digits`), as a word whose last `digits` bytes are
// the last digits of x.
[[gnu::always_inline]] inline uint64_t DigitWord(uint32_t x, int digits) {
  uint16_t pairs[4] = {};
  if (digits <= 2) {
    std::memcpy(&pairs[3], &kDigitPairs[2 * x], 2);
  } else if (digits <= 4) {
    std::memcpy(&pairs[2], &kDigitPairs[2 * (x / 100)], 2);
    std::memcpy(&pairs[3], &kDigitPairs[2 * (x % 100)], 2);
  } else {
    const uint32_t high = x / 10000, low = x % 10000;
    std::memcpy(&pairs[0], &kDigitPairs[2 * (high / 100)], 2);
    std::memcpy(&pairs[1], &kDigitPairs[2 * (high % 100)], 2);
    std::memcpy(&pairs[2], &kDigitPairs[2 * (low / 100)], 2);
    std::memcpy(&pairs[3], &kDigitPairs[2 * (low % 100)], 2);
  }
  uint64_t word;
  std::memcpy(&word, pairs, 8);
  return word;  // the digits end at byte 7
}

// Stores the last `width` characters of `text` over the field at `out`; the
// field's characters before its last 16 are blank already.
[[gnu::always_inline]] inline void StoreFieldEnd(char* out, Text text, int width) {
  if (width >= 16) {
    std::memcpy(out + width - 16, &text, 16);
  } else if (width >= 8) {
    const uint64_t first = static_cast<uint64_t>(text >> (8 * (16 - width)));
    const uint64_t last = static_cast<uint64_t>(text >> 64);
    std::memcpy(out, &first, 8);
    std::memcpy(out + width - 8, &last, 8);
  } else if (width >= 4) {
    const uint64_t last = static_cast<uint64_t>(text >> 64);
    const uint32_t first4 = static_cast<uint32_t>(last >> (8 * (8 - width)));
    const uint32_t last4 = static_cast<uint32_t>(last >> 32);
    std::memcpy(out, &first4, 4);
    std::memcpy(out + width - 4, &last4, 4);
  } else {
    const uint64_t last = static_cast<uint64_t>(text >> 64) >> (8 * (8 - width));
    for (int i = 0; i < width; ++i) out[i] = static_cast<char>(last >> (8 * i));
  }
}

// The exponent of E(w, d), four characters: E+dd up to 99, +ddd up to 999;
// false beyond, where the field is asterisks.
[[gnu::always_inline]] inline bool ExponentSuffix(int exponent, char (&chars)[4]) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const char sign = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    chars[0] = 'E';
    chars[1] = sign;
    std::memcpy(&chars[2], &kDigitPairs[2 * static_cast<size_t>(magnitude)], 2);
    return true;
  }
  if (magnitude <= 999) {
    chars[0] = sign;
    chars[1] = static_cast<char>('0' + magnitude / 100);
    std::memcpy(&chars[2], &kDigitPairs[2 * static_cast<size_t>(magnitude % 100)], 2);
    return true;
  }
  return false;
}

// floor(q / 10^d) for q < 10^15 and d in 0..4: the high half of q times
// floor(2^64 / 10^d) + 1. The multiplier exceeds 2^64 / 10^d by less than
// one, so the product exceeds q / 10^d by less than q / 2^64 < 1 / 10^d,
// which never reaches the next integer.
inline constexpr uint64_t kInversePow10[5] = {0, 0x199999999999999AULL, 0x028F5C28F5C28F5DULL,
                                              0x004189374BC6A7F0ULL, 0x00068DB8BAC710CCULL};

[[gnu::always_inline]] inline uint64_t DividePow10(uint64_t q, int d) {
  return d == 0 ? q : static_cast<uint64_t>((static_cast<Wide>(q) * kInversePow10[d]) >> 64);
}

// Writes F(w, d) over `width` blank columns at `out`: d places, rounded to
// nearest on the exact binary value, ties away from zero; w asterisks when
// it does not fit; the zero before the point dropped when only that makes
// it fit. Serves d <= 4 and values below 10^8.
[[gnu::always_inline]] inline bool QuickFixed(char* out, double value, int width, int decimals) {
  if (decimals < 0 || decimals > 4 || width < 1) return false;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  // value = m x 2^(biased - 1075); value x 10^d = m x 5^d x 2^t.
  const int t = biased - 1075 + decimals;
  uint64_t q = 0;  // zero, a subnormal or a value below 2^-11 x 10^-d: q = 0
  if (biased != 0 && t > -64) {
    if (t >= 0) return false;  // 2^52 x 10^-d or more, or not finite
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const uint64_t product = m * kPow5[static_cast<size_t>(decimals)];  // < 2^63
    q = (product >> -t) + ((product >> (-t - 1)) & 1);                  // rounded half up
  }
  if (q >= kPow10[15]) return false;
  const uint64_t whole = DividePow10(q, decimals);
  if (whole >= kPow10[8]) return false;
  const uint32_t fraction = static_cast<uint32_t>(q - whole * kPow10[static_cast<size_t>(decimals)]);

  const int wholeDigits = DigitCount(whole);
  const bool negative = (bits >> 63) != 0 && q != 0;
  int length = (negative ? 1 : 0) + wholeDigits + 1 + decimals;
  const bool dropZero = length > width && whole == 0;
  if (dropZero) --length;
  if (length > width) {
    std::memset(out, '*', static_cast<size_t>(width));
    return true;
  }
  // Byte 15 - d holds the point, the fraction follows, the whole part and
  // the sign come before it.
  const int point = 15 - decimals;
  Text text = CharAt('.', point);
  if (decimals > 0) {
    const uint64_t fractionWord = DigitWord(fraction, decimals) & ~LowBytes(8 - decimals);
    text |= static_cast<Text>(fractionWord) << (8 * (point + 1 - (8 - decimals)));
  }
  uint64_t wholeWord = kBlanks8;
  if (!dropZero) {
    const uint64_t lead = LowBytes(8 - wholeDigits);  // leading zeros become blanks
    wholeWord = (DigitWord(static_cast<uint32_t>(whole), wholeDigits) & ~lead) | (kBlanks8 & lead);
  }
  text |= static_cast<Text>(wholeWord) << (8 * (point - 8));
  text |= kBlanks16 & ((static_cast<Text>(1) << (8 * (point - 8))) - 1);
  if (negative) {
    const int sign = point - 1 - (dropZero ? 0 : wholeDigits);
    text = (text & ~CharAt('\xff', sign)) | CharAt('-', sign);
  }
  StoreFieldEnd(out, text, width);
  return true;
}

// Writes E(w, d) over `width` blank columns at `out`: 0.<d digits>E+xx, the
// digits rounded to nearest on the exact binary value, ties away from zero
// (+xxx for a three-digit exponent); the zero before the point dropped when
// only that makes it fit; w asterisks when it does not fit. Serves d <= 8.
[[gnu::always_inline]] inline bool QuickExponent(char* out, double value, int width, int digits) {
  if (digits < 1 || digits > 8 || width < 1) return false;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0x7ff) return false;  // not a finite number
  uint64_t q = 0;                     // zero: 0.000E+00
  int exponent = 0;
  const bool negative = (bits >> 63) != 0 && biased != 0;
  if ((bits << 1) != 0) {
    if (biased == 0) return false;  // subnormal
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = biased - 1075;  // value = m x 2^e, in [2^(e + 52), 2^(e + 53))
    // The decimal exponent k with 10^(k-1) <= value < 10^k is this estimate
    // or one more (78913 / 2^18 is log10 2 to seven digits).
    int k = (((e + 52) * 78913) >> 18) + 1;
    const int scale = digits - k;
    bool half;
    if (scale >= 0) {
      const int t = e + scale;
      if (t >= 0 || scale > kMaxScale) return false;
      if (scale <= 4) {
        const uint64_t product = m * kPow5[static_cast<size_t>(scale)];  // < 2^63
        q = product >> -t;
        half = ((product >> (-t - 1)) & 1) != 0;
      } else {
        if (-t >= 116) return false;
        const Wide product = static_cast<Wide>(m) * kPow5[static_cast<size_t>(scale)];
        const Wide floor = product >> -t;
        if ((floor >> 64) != 0) return false;
        q = static_cast<uint64_t>(floor);
        half = ((product >> (-t - 1)) & 1) != 0;
      }
    } else {
      // value >= 10^d: its whole part is exact in 64 bits up to 2^63.
      if (e > 10) return false;
      const uint64_t whole = e >= 0 ? m << e : m >> -e;
      const int drop = -scale;  // digits of the whole part after the d kept
      const uint64_t upToNext = drop == 1 ? whole : whole / kPow10[static_cast<size_t>(drop - 1)];
      q = upToNext / 10;
      half = upToNext % 10 >= 5;
    }
    if (q >= kPow10[static_cast<size_t>(digits)]) {
      // The estimate was one short: one digit more was taken; the last
      // one decides the rounding.
      half = q % 10 >= 5;
      q /= 10;
      ++k;
    }
    if (q < kPow10[static_cast<size_t>(digits - 1)]) return false;
    if (half) ++q;
    if (q == kPow10[static_cast<size_t>(digits)]) {
      q = kPow10[static_cast<size_t>(digits - 1)];
      ++k;
    }
    exponent = k;
  }
  char suffixChars[4];
  if (!ExponentSuffix(exponent, suffixChars)) return false;
  uint32_t suffix;
  std::memcpy(&suffix, suffixChars, 4);

  int length = (negative ? 1 : 0) + 2 + digits + 4;
  const bool dropZero = length > width;
  if (dropZero) --length;
  if (length > width) {
    std::memset(out, '*', static_cast<size_t>(width));
    return true;
  }
  // Bytes 12 to 15 hold the exponent, the d digits come before them, then
  // the point, the zero and the sign.
  const uint64_t mantissaWord = DigitWord(static_cast<uint32_t>(q), digits) & ~LowBytes(8 - digits);
  Text text = static_cast<Text>(suffix) << 96;
  text |= static_cast<Text>(mantissaWord) << (8 * (12 - 8));
  const int point = 11 - digits;
  text |= CharAt('.', point);
  const int zero = point - 1;  // 2 or more
  const int signAt = dropZero ? zero : zero - 1;
  if (!dropZero) text |= CharAt('0', zero);
  text |= CharAt(negative ? '-' : ' ', signAt);
  text |= kBlanks16 & ((static_cast<Text>(1) << (8 * signAt)) - 1);
  StoreFieldEnd(out, text, width);
  return true;
}

}  // namespace tavro::fields
