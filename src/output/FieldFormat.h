// Fixed-column field output, the notation of the report and plot file:
//   F(w, d)  fixed point, d decimals, right-aligned in w columns
//   E(w, d)  0.ddddE+xx exponent form (0.ddd+xxx for a three-digit exponent)
//   I(w), I(w, m)  integer, at least m digits zero-filled
//   A(w), A  text in w columns (first w characters, shorter right-aligned)
//   X(n)     n blanks
// Values are rounded to nearest on their exact binary value, ties away from
// zero. A value that does not fit its field prints as w asterisks. A negative
// value that rounds to zero prints without a minus sign (it is a zero). A
// value that is not a finite number is refused with an InternalError: no
// NaN or infinity ever reaches a report or plot file.
//
// Every number in the report and the plot file goes through this file; the
// common F and E fields take the quick forms of QuickFields.h, built in line
// where each field is written, and the general forms of FieldFormat.cpp
// answer every other value with the same characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "output/QuickFields.h"

namespace tavro {

namespace fields {
// The general form of F(w, d) and E(w, d), over `width` columns that are
// already blank: every value and every width.
void FixedOnBlanks(char* out, double value, int width, int decimals);
void ExponentOnBlanks(char* out, double value, int width, int digits);

// F(w, d) and E(w, d) over `width` (at least 1) blank columns: the quick
// form where it serves, the general form otherwise.
[[gnu::always_inline]] inline void FixedField(char* out, double value, int width, int decimals) {
  if (!QuickFixed(out, value, width, decimals)) FixedOnBlanks(out, value, width, decimals);
}
[[gnu::always_inline]] inline void ExponentField(char* out, double value, int width, int digits) {
  if (!QuickExponent(out, value, width, digits)) ExponentOnBlanks(out, value, width, digits);
}
}  // namespace fields

std::string FormatF(double value, int width, int decimals);
std::string FormatE(double value, int width, int digits);
std::string FormatI(int64_t value, int width, int minDigits = 0);
std::string FormatA(std::string_view text, int width);

// The same fields written in place: exactly max(width, 0) characters at
// `out`, with no allocation.
void PutF(char* out, double value, int width, int decimals);
void PutE(char* out, double value, int width, int digits);
void PutI(char* out, int64_t value, int width, int minDigits = 0);

// One output line built field by field. A line of up to kInline characters
// (every line of the report and plot file) is assembled in the object
// itself; a longer one moves to the heap. The room ahead of the line is
// kept blank, so that a field writes only its characters.
class Line {
 public:
  Line() { inline_.fill(' '); }
  explicit Line(std::string_view text) : Line() { A(text); }
  Line(const Line& other) : Line() { A(other.view()); }
  Line& operator=(const Line& other);

  Line& X(int count) {  // count blanks
    if (count > 0) Extend(static_cast<size_t>(count));
    return *this;
  }
  Line& A(std::string_view text);             // text at its own length
  Line& A(std::string_view text, int width);  // Aw
  [[gnu::always_inline]] Line& F(double value, int width, int decimals) {
    if (width > 0) fields::FixedField(Extend(static_cast<size_t>(width)), value, width, decimals);
    return *this;
  }
  [[gnu::always_inline]] Line& E(double value, int width, int digits) {
    if (width > 0) fields::ExponentField(Extend(static_cast<size_t>(width)), value, width, digits);
    return *this;
  }
  Line& I(int64_t value, int width, int minDigits = 0);

  std::string_view view() const { return spilled_ ? std::string_view(long_) : std::string_view(inline_.data(), size_); }
  std::string str() const { return std::string(view()); }

 private:
  static constexpr size_t kInline = 240;
  // Room for `count` more characters at the end of the line, blank.
  char* Extend(size_t count) {
    if (spilled_ || size_ + count > kInline) return ExtendLong(count);
    char* at = inline_.data() + size_;
    size_ += count;
    return at;
  }
  // The same once the line no longer fits inline_.
  char* ExtendLong(size_t count);

  size_t size_ = 0;
  bool spilled_ = false;
  std::array<char, kInline> inline_;
  std::string long_;  // the whole line once it outgrew inline_
};

// A free-form line of integers: each value in a 12-column field, so that
// every value is preceded by blanks.
Line FreeFormIntegers(std::initializer_list<int64_t> values);

}  // namespace tavro
