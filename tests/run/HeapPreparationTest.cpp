// The command's heap preparation (app/ProcessMemory.cpp): wherever the C
// library or the system refuses a step, the heap stays usable, no live
// memory is touched, and a run writes what it always writes. Each test runs
// in a process of its own (ctest), so each prepares a fresh heap.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ProcessMemory.h"
#include "TestSupport.h"

namespace tavro::app {
namespace {

int RefuseMmapThreshold(int option, int value) { return option == M_MMAP_THRESHOLD ? 0 : mallopt(option, value); }
int RefuseTopPad(int option, int value) { return option == M_TOP_PAD ? 0 : mallopt(option, value); }
size_t NoFreeTop() { return 0; }
size_t MisreportedFreeTop() { return mallinfo2().keepcost + 4096; }
int RefuseDrop(void* start, size_t length, int advice) {
  return advice == MADV_DONTNEED ? -1 : madvise(start, length, advice);
}
int RefuseLargePages(void* start, size_t length, int advice) {
  return advice == MADV_HUGEPAGE ? -1 : madvise(start, length, advice);
}

// A run of an input through the engine, as the golden report has it.
void ExpectGoldenRun() {
  const test::RunResult run = test::RunInputFile(test::SourcePath("tests/golden/settlement/si_usace.dat"));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(test::MatchesGolden(run.report, "tests/golden/settlement/si_usace.out"));
  EXPECT_TRUE(test::MatchesGolden(run.plot, "tests/golden/settlement/si_usace.plt"));
}

TEST(HeapPreparation, EveryRefusedStepLeavesTheHeapUsable) {
  struct Refusal {
    const char* step;
    HeapCalls calls;
  };
  HeapCalls refused[6];
  for (HeapCalls& calls : refused) calls = SystemHeapCalls();
  refused[0].setOption = &RefuseMmapThreshold;
  refused[1].setOption = &RefuseTopPad;
  refused[2].freeTopSize = &NoFreeTop;
  refused[3].freeTopSize = &MisreportedFreeTop;
  refused[4].advise = &RefuseDrop;
  refused[5].advise = &RefuseLargePages;
  const Refusal refusals[] = {
      {"the mapping threshold", refused[0]},     {"the top pad", refused[1]},
      {"no free top reported", refused[2]},      {"a free top of another size", refused[3]},
      {"dropping the span's pages", refused[4]}, {"large pages for the span", refused[5]},
  };
  // Live blocks made before, which no step may touch.
  std::vector<std::vector<unsigned char>> live;
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.step);
    live.emplace_back(100000, static_cast<unsigned char>(live.size() + 1));
    EXPECT_EQ(PrepareHeap(refusal.calls), HeapLayout::kAsItWas);
    for (size_t i = 0; i < live.size(); ++i) {
      EXPECT_EQ(live[i], std::vector<unsigned char>(100000, static_cast<unsigned char>(i + 1))) << "block " << i;
    }
    void* block = std::malloc(4 << 20);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5a, 4 << 20);
    std::free(block);
  }
  ExpectGoldenRun();
}

TEST(HeapPreparation, PreparedHeapStartsTheNextBlockOnALargePage) {
  std::vector<unsigned char> before(100000, 7);
  const HeapLayout layout = PrepareHeap();
  EXPECT_EQ(before, std::vector<unsigned char>(100000, 7));
  if (layout == HeapLayout::kLargePages) {
    // The held block ends at the first large page; the next block's header
    // takes the page's first 16 bytes.
    void* next = std::malloc(1000);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(next) % (uintptr_t{2} << 20), 16u);
    std::free(next);
  }
  ExpectGoldenRun();
}

}  // namespace
}  // namespace tavro::app
