// A 64-bit content hash (FNV-1a) for telling whether inputs changed and for
// the stable assignment of cases to shards. Not a cryptographic hash: it
// guards against edits and mix-ups, not against an adversary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::batch {

class Hasher {
 public:
  Hasher& Add(std::string_view bytes);
  // Adds the text and its length, so that ("ab", "c") and ("a", "bc") differ.
  Hasher& AddField(std::string_view bytes);
  uint64_t Value() const { return value_; }
  std::string Hex() const;  // 16 lowercase hex digits

 private:
  uint64_t value_ = 14695981039346656037ULL;
};

uint64_t HashOf(std::string_view bytes);

}  // namespace tavro::batch
