// The command's own process memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavro::app {

// What preparing the heap asks of the C library and the system. The command
// passes the real calls; a test passes calls that refuse, one at a time.
struct HeapCalls {
  int (*setOption)(int option, int value);              // mallopt
  void* (*programBreak)(intptr_t increment);            // sbrk
  size_t (*freeTopSize)();                              // mallinfo2().keepcost
  int (*advise)(void* start, size_t length, int advice);  // madvise
};

// The calls of this system: glibc's and the kernel's.
HeapCalls SystemHeapCalls();

enum class HeapLayout {
  kLargePages,  // the heap's next megabytes lie on 2 MiB pages
  kAsItWas,     // the C library or the system refused a step: the heap is as the C library laid it out
};

// Places the heap an analysis run grows into on 2 MiB pages, where the
// system grants them. A run's records and buffers (about a megabyte for the
// largest analysis) otherwise take a page fault at every 4 KiB they first
// touch, and on a virtual machine each fault costs about as much as
// formatting several hundred report fields. It changes where the memory
// comes from, never what a run computes or writes.
//
// For one analysis run only: it turns off the return of freed memory to the
// system, which a long-lived command (a batch of cases, a server) must keep.
HeapLayout PrepareHeap(const HeapCalls& calls = SystemHeapCalls());

}  // namespace tavro::app
