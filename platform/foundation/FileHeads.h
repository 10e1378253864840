// The first bytes of a file that may be far larger than a whole file may be, such as a colour profile whose signature
// is all that is asked: read as ReadWholeFile reads, without waiting for what is no regular file.
#pragma once

#include <cstddef>
#include <filesystem>

#include "foundation/CFBase.h"

// The first `length` bytes of a regular file of any size, or all of a shorter one. A FIFO, a device or a directory is
// refused without waiting for it. Null on failure, with "file: reason" in `outError` unless that is null.
CFRef<CFDataRef> ReadFileHead(const std::filesystem::path& file, std::size_t length, CFStringRef* outError);
