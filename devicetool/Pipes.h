// The tool's side of its pipes, standard input and output, and the statuses that it sends there.
#pragma once

#include <cstdio>

#include "foundation/Types.h"

inline constexpr SInt32 kStatusServing = 0;
inline constexpr SInt32 kStatusNoPort = -1;
inline constexpr SInt32 kStatusUnknownDevice = -4;

inline bool Write(const void* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, stdout) == count && std::fflush(stdout) == 0;
}

inline bool WriteLong(SInt32 value) { return Write(&value, sizeof value); }

inline bool ReadLong(SInt32& outValue) { return std::fread(&outValue, sizeof outValue, 1, stdin) == 1; }

// Always answers false.
inline bool Refuse(SInt32 status) {
    WriteLong(status);
    return false;
}
