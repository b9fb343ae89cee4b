// The command's own process memory.
#pragma once

namespace tavro::app {

// Places the heap the run will grow into on 2 MiB pages, where the system
// grants them. A run's records and buffers (about a megabyte for the largest
// analysis) otherwise take a page fault at every 4 KiB they first touch,
// and on a virtual machine each such fault costs about as much as
// formatting several hundred report fields. Changes only where the memory comes
// from, never what a run computes or writes; a C library or a system that
// does not allow it leaves the heap as it was.
void PrepareHeap();

}  // namespace tavro::app
