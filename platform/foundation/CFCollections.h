// Byte buffers, arrays and dictionaries. Collections retain what they hold; a null one reads as an empty one.
#pragma once

#include <vector>

#include "foundation/CFBase.h"

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length);
CFIndex CFDataGetLength(CFDataRef data);
const UInt8* CFDataGetBytePtr(CFDataRef data);

// Arrays hold foundation objects only, so there is one set of callbacks.
struct CFArrayCallBacks {};
inline constexpr CFArrayCallBacks kCFTypeArrayCallBacks;

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity, const CFArrayCallBacks* callBacks);
void CFArrayAppendValue(CFMutableArrayRef array, CFTypeRef value);
CFIndex CFArrayGetCount(CFArrayRef array);
// Null for an index outside the array.
CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

// Keys are strings.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef);
// The copy shares the values.
CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFDictionaryRef dictionary);
CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, CFStringRef key);
CFTypeRef CFDictionaryGetValue(CFDictionaryRef dictionary, CFStringRef key);
void CFDictionarySetValue(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value);
void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, CFStringRef key);
// In the order in which they were first set, which for a property list is the order of the file.
std::vector<CFStringRef> CFDictionaryGetKeys(CFDictionaryRef dictionary);
