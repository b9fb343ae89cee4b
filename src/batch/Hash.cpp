/*
 * Folds bytes into a 64-bit value one at a time, with an xor and then a multiply; AddField puts
 * the length and a colon first, and Hex pads the result to 16 digits.
 */
#include "batch/Hash.h"

#include <fmt/format.h>

namespace tavro::batch {

Hasher& Hasher::Add(std::string_view bytes) {
  for (const char c : bytes) {
    value_ ^= static_cast<unsigned char>(c);
    value_ *= 1099511628211ULL;
  }
  return *this;
}

Hasher& Hasher::AddField(std::string_view bytes) {
  Add(std::to_string(bytes.size()));
  Add(":");
  return Add(bytes);
}

std::string Hasher::Hex() const { return fmt::format("{:016x}", value_); }

uint64_t HashOf(std::string_view bytes) { return Hasher().Add(bytes).Value(); }

}  // namespace tavro::batch
