/*
 * Turns doubles and 32-bit integers into the shortest text that reads back exactly, using
 * std::to_chars.
 */
#include "input/InputRefusal.h"

#include <charconv>

namespace tavro {

std::string ValueText(double value) {
  // Any shortest double form fits in 32 characters.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ValueText(int32_t value) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace tavro
