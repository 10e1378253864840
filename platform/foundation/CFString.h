// Immutable UTF-16 strings and sets of characters. A null string reads as an empty one.
#pragma once

#include <string>
#include <string_view>

#include "foundation/CFBase.h"

enum CFStringEncoding : UInt32 { kCFStringEncodingMacRoman = 0, kCFStringEncodingUTF8 = 0x08000100 };
enum CFComparisonResult : int { kCFCompareLessThan = -1, kCFCompareEqualTo = 0, kCFCompareGreaterThan = 1 };

// The one immortal string with this UTF-8 text. It outlives the module that asked for it.
CFStringRef CFStringGetConstant(const char* text);

#define CFSTR(literal)                                                       \
    ([] {                                                                    \
        static const CFStringRef constant = CFStringGetConstant("" literal); \
        return constant;                                                     \
    }())

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding);
CFStringRef CFStringCreateWithPascalString(CFAllocatorRef, const unsigned char* text, CFStringEncoding encoding);
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* characters, CFIndex count);

// printf's conversions, always with '.' as the decimal point, and %@ for a string. Surplus arguments are ignored.
CFStringRef CFStringCreateWithFormat(CFAllocatorRef, CFDictionaryRef options, CFStringRef format, ...);

CFIndex CFStringGetLength(CFStringRef string);

// Valid while the string lives, and followed by a terminating zero.
std::u16string_view CFStringGetView(CFStringRef string);
// A hash of the text, the same for equal strings; worked out once for each string.
size_t CFStringGetHash(CFStringRef string);
std::string CFStringGetUTF8(CFStringRef string);
CFRef<CFStringRef> CFStringFromUTF8(std::string_view text);

// Code-unit order. No options are defined.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFOptionFlags options);

// The number that the text starts with, after any blanks; 0 when there is none. Integers saturate.
SInt32 CFStringGetIntValue(CFStringRef string);
double CFStringGetDoubleValue(CFStringRef string);

using CFCharacterSetRef = const struct CFCharacterSetObject*;

CFCharacterSetRef CFCharacterSetCreateWithCharactersInString(CFAllocatorRef, CFStringRef characters);
Boolean CFCharacterSetIsCharacterMember(CFCharacterSetRef set, UniChar character);
