// What the bundle's class registries stand on: memory, a string hash and a light lock.
#pragma once

#include <cstddef>

#include "foundation/Types.h"

// Null when there is no memory.
void* QVGlobalAlloc(size_t bytes) noexcept;
void QVGlobalFree(void* block) noexcept;

UInt32 StringHash(const char* text);

// The lock word is 0 while it is free. The lock is not recursive.
extern void (*const __begin_critical_region)(UInt32* lockWord);
extern void (*const __end_critical_region)(UInt32* lockWord);
