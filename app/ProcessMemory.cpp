#include "ProcessMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace tavro::app {
namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// Heap laid out on large pages: room for the largest analysis and its
// results documents. Only the large pages a run touches are ever backed.
constexpr uintptr_t kLargePageHeap = 8 * kLargePage;

// Allocates and frees `bytes`, and returns where the block was; the
// compiler may not drop the pair.
uintptr_t AllocateAndFree(size_t bytes) {
  void* volatile block = std::malloc(bytes);
  const uintptr_t at = reinterpret_cast<uintptr_t>(block);
  std::free(block);
  return at;
}

#if defined(__GLIBC__) && defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)
size_t GlibcFreeTopSize() { return mallinfo2().keepcost; }
#endif

}  // namespace

HeapCalls SystemHeapCalls() {
#if defined(__GLIBC__) && defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)
  return {&mallopt, &sbrk, &GlibcFreeTopSize, &madvise};
#else
  // Another C library: its heap stays as it lays it out.
  return {[](int, int) { return 0; }, nullptr, nullptr, nullptr};
#endif
}

// What this relies on, all of it glibc's malloc of the main thread (any
// other C library leaves at the first step):
// - Blocks below M_MMAP_THRESHOLD come from the heap, which grows upward
//   from the program break by sbrk; M_TOP_PAD is added to each growth.
// - The free space at the heap's end is one chunk, the top, which reaches
//   the break; mallinfo2().keepcost is its size. A chunk starts with a word
//   for the chunk before it and a word holding its own size, whose low three
//   bits are flags; its block follows, and a block of n bytes takes a chunk
//   of n + 8 bytes rounded up to 16 (at least 32). A block freed next to
//   the top joins it.
// - Freed memory is only given back to the system past M_TRIM_THRESHOLD.
// A step the C library or the system refuses leaves the heap as it is, and
// so does a layout other than this one: no page is dropped unless the top
// starts where the block that grew the heap started, so that the pages
// dropped are free space.
HeapLayout PrepareHeap(const HeapCalls& calls) {
#if defined(MADV_HUGEPAGE) && defined(MADV_DONTNEED) && defined(M_TOP_PAD)
  // Blocks of the run come from the heap rather than from mappings of their
  // own, and freed memory stays in the heap until the process ends.
  if (calls.setOption(M_MMAP_THRESHOLD, 32 << 20) == 0 || calls.setOption(M_TRIM_THRESHOLD, 1 << 30) == 0) {
    return HeapLayout::kAsItWas;
  }
  // Grow the heap once by the large-page heap and a large page more, so that
  // it holds the whole aligned span whatever the heap's start.
  if (calls.setOption(M_TOP_PAD, static_cast<int>(kLargePageHeap + kLargePage)) == 0) return HeapLayout::kAsItWas;
  const uintptr_t grownFrom = AllocateAndFree(256 << 10);
  calls.setOption(M_TOP_PAD, 0);

  // The freed block joined the top, which now reaches the break.
  const uintptr_t end = reinterpret_cast<uintptr_t>(calls.programBreak(0));
  const uintptr_t topSize = calls.freeTopSize();
  if (topSize == 0 || topSize > end) return HeapLayout::kAsItWas;
  const uintptr_t top = end - topSize;
  if (grownFrom == 0 || top != grownFrom - 16) return HeapLayout::kAsItWas;  // another layout: drop nothing
  // The large pages lie wholly inside the free top, past its header.
  const uintptr_t start = (top + 64 + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t stop = end & ~(kLargePage - 1);
  if (stop <= start) return HeapLayout::kAsItWas;
  // Growing the heap wrote a chunk header somewhere in the new space, and
  // the small page written there would keep its 2 MiB range on small pages:
  // drop the span's pages (free space, nothing in it is read again).
  void* span = reinterpret_cast<void*>(start);
  if (calls.advise(span, stop - start, MADV_DONTNEED) != 0) return HeapLayout::kAsItWas;
  if (calls.advise(span, stop - start, MADV_HUGEPAGE) != 0) return HeapLayout::kAsItWas;

  // Hold the space below the first large page (its pages are never touched
  // but at its two ends), so that the run's blocks start on large pages.
  void* volatile held = std::malloc(start - top - 8);
  (void)held;
  return HeapLayout::kLargePages;
#else
  (void)calls;
  return HeapLayout::kAsItWas;
#endif
}

}  // namespace tavro::app
