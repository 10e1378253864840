#include "StartUp.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QThreadPool>
#include <cstdlib>

#include "foundation/Owned.h"

void PrepareHeap() {
    constexpr int kNeeded = 3 << 20;
    mallopt(M_MMAP_THRESHOLD, 2 * kNeeded);
    mallopt(M_TRIM_THRESHOLD, 2 * kNeeded);
    const Owned<void*, std::free> heap(std::aligned_alloc(getpagesize(), kNeeded));
    madvise(heap.get(), kNeeded, MADV_POPULATE_WRITE);
}

void PaintOnOneThread() { QThreadPool::globalInstance()->setMaxThreadCount(1); }
