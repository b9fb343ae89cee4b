// Fixed-capacity, 1-based, bounds-checked arrays.
//
// Every table of the engine has a fixed capacity (80 soil rows, 500 segments,
// ...). These containers hold exactly that many entries, number them from 1
// as the engineering formulas do, and refuse any index outside 1..capacity
// with an InternalError instead of touching memory they do not own.
#pragma once

#include <array>
#include <string>

#include "engine/Errors.h"

namespace tavro {

[[noreturn]] void ThrowIndexOutOfRange(const char* what, int index, int capacity);

template <typename T, int N>
class FixedArray {
 public:
  static constexpr int capacity = N;

  T& operator()(int i) {
    Check(i);
    return data_[static_cast<size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    Check(i);
    return data_[static_cast<size_t>(i - 1)];
  }
  void Fill(const T& value) { data_.fill(value); }

 private:
  static void Check(int i) {
    if (i < 1 || i > N) ThrowIndexOutOfRange("array", i, N);
  }
  std::array<T, static_cast<size_t>(N)> data_{};
};

// Two-dimensional table stored column by column, like a Fortran array:
// entry (r, c) is linear element (c - 1) * R + r. Flat(k) addresses the same
// storage as one sequence 1..R*C; a two-row level table (top and bottom of
// every segment) is thereby also the sequence of levels top 1, bottom 1,
// top 2, bottom 2, ...
template <typename T, int R, int C>
class FixedArray2 {
 public:
  static constexpr int rows = R;
  static constexpr int columns = C;

  T& operator()(int r, int c) { return data_[Index(r, c)]; }
  const T& operator()(int r, int c) const { return data_[Index(r, c)]; }
  T& Flat(int k) {
    CheckFlat(k);
    return data_[static_cast<size_t>(k - 1)];
  }
  const T& Flat(int k) const {
    CheckFlat(k);
    return data_[static_cast<size_t>(k - 1)];
  }
  void Fill(const T& value) { data_.fill(value); }

 private:
  static size_t Index(int r, int c) {
    if (r < 1 || r > R) ThrowIndexOutOfRange("row", r, R);
    if (c < 1 || c > C) ThrowIndexOutOfRange("column", c, C);
    return static_cast<size_t>((c - 1) * R + (r - 1));
  }
  static void CheckFlat(int k) {
    if (k < 1 || k > R * C) ThrowIndexOutOfRange("level", k, R * C);
  }
  std::array<T, static_cast<size_t>(R) * static_cast<size_t>(C)> data_{};
};

// Three-dimensional table, column by column (first index fastest).
template <typename T, int A, int B, int C>
class FixedArray3 {
 public:
  T& operator()(int a, int b, int c) { return data_[Index(a, b, c)]; }
  const T& operator()(int a, int b, int c) const { return data_[Index(a, b, c)]; }
  void Fill(const T& value) { data_.fill(value); }

 private:
  static size_t Index(int a, int b, int c) {
    if (a < 1 || a > A) ThrowIndexOutOfRange("first index", a, A);
    if (b < 1 || b > B) ThrowIndexOutOfRange("second index", b, B);
    if (c < 1 || c > C) ThrowIndexOutOfRange("third index", c, C);
    return static_cast<size_t>(((c - 1) * B + (b - 1)) * A + (a - 1));
  }
  std::array<T, static_cast<size_t>(A) * B * C> data_{};
};

// Top/bottom values of every segment: (1, j) top, (2, j) bottom, Flat(k) the
// level sequence 1..2N.
template <int N>
using LevelArray = FixedArray2<double, 2, N>;

}  // namespace tavro
