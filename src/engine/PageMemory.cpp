#include "engine/PageMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace tavro {

void* MapTableMemory(size_t bytes) {
  constexpr size_t kLargePage = size_t{2} << 20;
  const size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  // Map one large page more than needed and keep the aligned part.
  void* mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kLargePage - 1) & ~(uintptr_t{kLargePage} - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const uintptr_t end = start + length + kLargePage;
  if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
  void* memory = reinterpret_cast<void*>(aligned);
  // Both are requests: a system without large pages or without populating
  // leaves the memory as it is, zero and mapped on first write.
#ifdef MADV_HUGEPAGE
  madvise(memory, length, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  madvise(memory, length, MADV_POPULATE_WRITE);
#endif
  return memory;
}

}  // namespace tavro
