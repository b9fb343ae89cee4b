// Splitting a batch into shards, one per task of a scheduler (a Slurm job
// array, GNU parallel on several machines).
//
// The assignment depends on the case names alone, not on their order in the
// manifest: the names are ordered by their hash and dealt out in turn, so
// every shard gets the same number of cases (give or take one) and a
// reordered manifest gives every case the same shard.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::batch {

struct Shard {
  int index = 1;  // 1..count
  int count = 1;
};

// "K/N" with 1 <= K <= N; nullopt for anything else.
std::optional<Shard> ParseShard(std::string_view text);

// The shard (1..count) of every name, in the names' order.
std::vector<int> AssignShards(const std::vector<std::string>& names, int count);

}  // namespace tavro::batch
