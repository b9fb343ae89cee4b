/*
 * Parses a "K/N" shard argument and deals the named cases out to N shards. AssignShards hashes
 * each name with HashOf, sorts by (hash, name) and deals in turn, so a name's shard depends only
 * on the set of names and the count.
 */
#include "batch/Shards.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "batch/Hash.h"

namespace tavro::batch {
namespace {

// Only a whole string of decimal digits worth at least 1 passes: "", "0", "-2", "3x" and values
// past int's range give nullopt.
std::optional<int> PositiveInteger(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto index = PositiveInteger(text.substr(0, slash));
  const auto count = PositiveInteger(text.substr(slash + 1));
  // "2/5" gives {2, 5}; "6/5", "5" and "2/0" give nullopt, and so does "1/2/3", because "2/3" is
  // not a whole integer.
  if (!index || !count || *index > *count) return std::nullopt;
  return Shard{*index, *count};
}

std::vector<int> AssignShards(const std::vector<std::string>& names, int count) {
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::vector<uint64_t> hashes(names.size());
  for (size_t i = 0; i < names.size(); ++i) hashes[i] = HashOf(names[i]);
  // Names are unique, so the order by (hash, name) is total and independent
  // of the manifest's order.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return hashes[a] != hashes[b] ? hashes[a] < hashes[b] : names[a] < names[b];
  });
  std::vector<int> shard(names.size(), 1);
  // The k-th name in sorted order goes to shard k mod count plus 1. With 7 names and count 3, the
  // shards are 1,2,3,1,2,3,1, which gives sizes 3, 2, 2. `count` must be at least 1.
  for (size_t k = 0; k < order.size(); ++k) shard[order[k]] = static_cast<int>(k % static_cast<size_t>(count)) + 1;
  return shard;
}

}  // namespace tavro::batch
