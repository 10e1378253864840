// URLs, and the files that they name.
#pragma once

#include <filesystem>

#include "foundation/CFBase.h"

enum CFURLPathStyle : int { kCFURLPOSIXPathStyle = 0 };

// Null for a null, empty or malformed string. `base` must be null.
CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef string, CFURLRef base);
// Null for a null or empty path.
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle style, Boolean isDirectory);
CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url, CFStringRef component,
                                               Boolean isDirectory);

CFStringRef CFURLGetString(CFURLRef url);
// Percent escapes are decoded, and the path has no trailing slash. Null when the URL names no local file.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);

// The same two conversions for standard paths. A relative path is made absolute; no local file is an empty path.
CFRef<CFURLRef> CFURLFromPath(const std::filesystem::path& path);
std::filesystem::path CFURLGetPath(CFURLRef url);

// Reads the whole file. Properties are not offered: both of their arguments must be null.
Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url, CFDataRef* outData,
                                                 CFDictionaryRef* outProperties, CFArrayRef desiredProperties,
                                                 SInt32* outError);

// A file or folder that existed when the reference was made.
struct FSRef {
    std::filesystem::path path;
};

Boolean CFURLGetFSRef(CFURLRef url, FSRef* outRef);
