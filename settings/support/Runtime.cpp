#include "support/Runtime.h"

#include <atomic>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

void BeginCriticalRegion(UInt32* lockWord) {
    while (std::atomic_ref(*lockWord).exchange(1, std::memory_order_acquire) != 0) std::this_thread::yield();
}

void EndCriticalRegion(UInt32* lockWord) { std::atomic_ref(*lockWord).store(0, std::memory_order_release); }

}  // namespace

void (*const __begin_critical_region)(UInt32*) = BeginCriticalRegion;
void (*const __end_critical_region)(UInt32*) = EndCriticalRegion;

void* QVGlobalAlloc(size_t bytes) noexcept { return std::malloc(bytes); }

void QVGlobalFree(void* block) noexcept { std::free(block); }

// FNV-1a. The registries compare hashes alone, so it must spread short, similar keys well.
UInt32 StringHash(const char* text) {
    UInt32 hash = 2166136261U;
    for (const unsigned char byte : std::string_view(text)) hash = (hash ^ byte) * 16777619U;
    return hash;
}
