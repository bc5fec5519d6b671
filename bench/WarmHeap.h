#pragma once
// Both sides of a benchmark timed on the same warm heap: without this glibc hands the memory of a
// big result back to the kernel when it is freed, and the next call pays a page fault for every
// page again (which made the direct path look slower than it is).
#include <malloc.h>

#include <cstdio>

namespace tervalis::bench {

// Call first thing in main(). Returns the line the benchmark prints about it.
inline const char* keepHeapWarm()
{
    // Never trim the top of a heap, and serve big blocks from the heap instead of fresh mmaps
    // (32 MiB is the largest threshold glibc accepts on 64-bit; bigger blocks are still mapped).
    const bool trim = mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;
    const bool mmap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1;
    return trim && mmap ? "heap: kept warm for the whole process (glibc M_TRIM_THRESHOLD 1 GiB, "
                          "M_MMAP_THRESHOLD 32 MiB): both sides run on the same warm heap"
                        : "heap: WARNING: mallopt refused; freed memory goes back to the kernel and "
                          "the direct side pays page faults the other does not";
}

} // namespace tervalis::bench
