// Shards: the split of a batch's cases among the tasks of a scheduler.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "batch/Shards.h"

namespace tavro::batch {
namespace {

// Shards are written "k/n" with k from 1 to n; zero, k above n, a missing part, a sign, trailing
// text and the empty string all come back empty.
TEST(Shards, ReadsKOfN) {
  EXPECT_EQ(ParseShard("2/8")->index, 2);
  EXPECT_EQ(ParseShard("2/8")->count, 8);
  EXPECT_EQ(ParseShard("1/1")->count, 1);
  for (const char* bad : {"0/3", "4/3", "3", "a/3", "1/0", "-1/3", "1/3x", "", "/"}) {
    EXPECT_FALSE(ParseShard(bad)) << bad;
  }
}

TEST(Shards, AssignmentFollowsTheNamesNotTheirOrderAndIsBalanced) {
  std::vector<std::string> names;
  // 5 diameters × 9 lengths (20 to 60 in steps of 5) give 45 names.
  for (int d : {600, 900, 1200, 1500, 1800}) {
    for (int l = 20; l <= 60; l += 5) names.push_back("d" + std::to_string(d) + "_L" + std::to_string(l));
  }
  const std::vector<int> shards = AssignShards(names, 4);
  std::map<std::string, int> byName;
  for (size_t i = 0; i < names.size(); ++i) byName[names[i]] = shards[i];
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  const std::vector<int> again = AssignShards(reversed, 4);
  // The reversed list gets each name's shard from the first call, so a name's shard depends on the
  // name alone.
  for (size_t i = 0; i < reversed.size(); ++i) EXPECT_EQ(again[i], byName[reversed[i]]) << reversed[i];
  std::map<int, int> sizes;
  for (const int s : shards) ++sizes[s];
  ASSERT_EQ(sizes.size(), 4u);
  // 45 cases over 4 shards: three shards of 11 and one of 12, or a similar split, so no shard is
  // more than one case larger.
  for (const auto& [shard, size] : sizes) EXPECT_TRUE(size == 11 || size == 12) << shard << ": " << size;
  // With one shard every case gets 1, so shard numbers are 1-based here too.
  EXPECT_EQ(AssignShards(names, 1), std::vector<int>(names.size(), 1));
}

}  // namespace
}  // namespace tavro::batch
