#include "StartUp.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

std::jthread PrepareHeap() {
    constexpr int kNeeded = 3 << 20;
    mallopt(M_MMAP_THRESHOLD, 2 * kNeeded);
    mallopt(M_TRIM_THRESHOLD, 2 * kNeeded);
    // Freed at once, the block stays at the top of the heap, which is never trimmed below the threshold. Populating
    // changes no byte, so it may go on while malloc hands the memory out again.
    void* const block = std::aligned_alloc(getpagesize(), kNeeded);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    return std::jthread([start] { madvise(reinterpret_cast<void*>(start), kNeeded, MADV_POPULATE_WRITE); });
}
