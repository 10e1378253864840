// Colour spaces. They are foundation objects, so CFRef holds them.
//
// A space says how many components a colour has. Every RGB space is drawn as sRGB, which is what generic RGB is here.
#pragma once

#include <cstddef>

#include "foundation/CFBase.h"

using CGColorSpaceRef = struct CGColorSpaceObject*;
using CMProfileRef = struct CMProfileObject*;

inline constexpr std::size_t kGrayComponentCount = 1;
inline constexpr std::size_t kRGBComponentCount = 3;

extern const CFStringRef kCGColorSpaceGenericRGB;

CGColorSpaceRef CGColorSpaceCreateDeviceGray();
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
// Null for any name but kCGColorSpaceGenericRGB.
CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name);
// Null unless the profile is a grey or an RGB one. Systems before version 10.2 take the second form.
CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(CMProfileRef profile);
CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(const CMProfileRef* profile);

// Without alpha; 0 for null.
std::size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
