#include "ProcessMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace tavro::app {
namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// Heap laid out on large pages: room for the largest analysis and its
// results documents. Only the large pages a run touches are ever backed.
constexpr uintptr_t kLargePageHeap = 8 * kLargePage;

// Allocates and frees `bytes`; the compiler may not drop the pair.
void AllocateAndFree(size_t bytes) {
  void* volatile block = std::malloc(bytes);
  std::free(block);
}

}  // namespace

void PrepareHeap() {
#if defined(__GLIBC__) && defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)
  // Blocks of the run come from the heap rather than from mappings of their
  // own, and freed memory stays in the heap until the process ends.
  if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TRIM_THRESHOLD, 1 << 30) == 0) return;
  // Grow the heap once by the large-page heap and a large page more, so that
  // it holds the whole aligned span whatever the heap's start.
  if (mallopt(M_TOP_PAD, static_cast<int>(kLargePageHeap + kLargePage)) == 0) return;
  AllocateAndFree(256 << 10);
  mallopt(M_TOP_PAD, 0);

  // The free space at the heap's end (its top) now reaches the break.
  const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t topSize = mallinfo2().keepcost;
  if (topSize == 0 || topSize > end) return;
  const uintptr_t top = end - topSize;
  // The large pages lie wholly inside the free top, past its header.
  const uintptr_t start = (top + 64 + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t stop = end & ~(kLargePage - 1);
  if (stop <= start) return;
  // Growing the heap wrote a block header somewhere in the new space, and
  // the small page written there would keep its 2 MiB range on small pages:
  // drop the span's pages (free space, nothing in it is read again).
  void* span = reinterpret_cast<void*>(start);
  if (madvise(span, stop - start, MADV_DONTNEED) != 0) return;
  if (madvise(span, stop - start, MADV_HUGEPAGE) != 0) return;

  // Hold the space below the first large page (its pages are never touched
  // but at its two ends), so that the run's blocks start on large pages. A
  // block of n bytes is a chunk of n + 8 bytes rounded up to 16.
  void* volatile held = std::malloc(start - top - 8);
  (void)held;
#endif
}

}  // namespace tavro::app
