// The scalar types and general status codes that all platform services speak.
#pragma once

#include <cstdint>

using UInt8 = std::uint8_t;
using SInt8 = std::int8_t;
using UInt16 = std::uint16_t;
using SInt16 = std::int16_t;
using UInt32 = std::uint32_t;
using SInt32 = std::int32_t;
using UInt64 = std::uint64_t;
using SInt64 = std::int64_t;
using Boolean = unsigned char;
using UniChar = char16_t;

using OSErr = SInt16;
using OSStatus = SInt32;
// A four-character code such as 'sysv'; the first character is the most significant byte.
using OSType = UInt32;

// A length byte followed by that many characters.
using Str255 = unsigned char[256];

inline constexpr OSErr noErr = 0;
inline constexpr OSErr ioErr = -36;
inline constexpr OSErr fnfErr = -43;
inline constexpr OSErr paramErr = -50;
inline constexpr OSErr memFullErr = -108;
