// What the property-list reader and writer must agree on.
#pragma once

#include <QString>

// Both recurse, and a tree that holds itself has no bottom.
inline constexpr int kDeepestNesting = 128;

// Marks a key or string that XML cannot carry, and that is given as its big-endian code units in hexadecimal.
inline constexpr QLatin1StringView kEncodingAttribute("encoding");
inline constexpr QLatin1StringView kHexEncoding("utf-16-hex");
inline constexpr int kHexBase = 16;
inline constexpr int kHexDigitsPerUnit = 4;
