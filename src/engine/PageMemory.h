// Memory for the engine's large tables, asked of the system in one piece.
#pragma once

#include <cstddef>

namespace tavro {

// `bytes` of zero memory, aligned to 2 MiB and mapped at once: on 2 MiB pages
// where the system grants them, every page present before it is first
// written. A table written page by page otherwise takes a page fault at
// every 4 KiB, which on a virtual machine costs microseconds each. Returns
// nullptr when the system refuses the memory; the memory is never returned.
void* MapTableMemory(size_t bytes);

}  // namespace tavro
