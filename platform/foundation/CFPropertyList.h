// XML property lists: trees of dictionaries, arrays, strings, numbers, booleans and data.
#pragma once

#include <filesystem>

#include "foundation/CFBase.h"

using CFPropertyListRef = CFTypeRef;

inline constexpr CFOptionFlags kCFPropertyListImmutable = 0;

// Null for anything malformed or nested absurdly deep; a document's own entities are never expanded.
// On failure `outError`, unless null, receives a new string that says what is wrong and on which line.
CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef, CFDataRef xml, CFOptionFlags options,
                                                  CFStringRef* outError);

// Null when the tree holds something that a property list cannot. Every string and number is read back exactly: a
// text with characters that XML forbids is written as <string encoding="utf-16-hex">, four digits to a code unit.
CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef, CFPropertyListRef list);

// As above, from and to a file. Writing replaces the file atomically, or leaves it as it was.
// Errors read "file:line: reason" or "file: reason".
CFPropertyListRef CFPropertyListCreateFromFile(const std::filesystem::path& file, CFStringRef* outError);
Boolean CFPropertyListWriteToFile(CFPropertyListRef list, const std::filesystem::path& file, CFStringRef* outError);
