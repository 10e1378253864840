// Images over pixels that a data provider holds. Both are foundation objects, so CFRef holds them.
#pragma once

#include <cstddef>

#include "graphics/CGColorSpace.h"

using CGDataProviderRef = struct CGDataProviderObject*;
using CGImageRef = struct CGImageObject*;

// Where a pixel's alpha byte lies in memory: "first" is A, R, G, B on every processor.
enum CGImageAlphaInfo : UInt32 {
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6,
};

enum CGColorRenderingIntent : UInt32 { kCGRenderingIntentDefault = 0 };

using CGDataProviderReleaseDataCallback = void (*)(void* info, const void* data, std::size_t size);

// The bytes are not copied, and must not change until `release`, which may be null, is called for them.
// Null for null data, and then `release` is not called.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, std::size_t size,
                                               CGDataProviderReleaseDataCallback release);

// Rows run from top to bottom, and components have 8 bits. `decode`, unless null, holds for each colour component the
// two values that 0 and 255 stand for. Null when the numbers do not fit each other or the provider has too few bytes.
CGImageRef CGImageCreate(std::size_t width, std::size_t height, std::size_t bitsPerComponent, std::size_t bitsPerPixel,
                         std::size_t bytesPerRow, CGColorSpaceRef space, CGImageAlphaInfo alphaInfo,
                         CGDataProviderRef provider, const float* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent);

// A null image answers zero or null.
std::size_t CGImageGetWidth(CGImageRef image);
std::size_t CGImageGetHeight(CGImageRef image);
std::size_t CGImageGetBitsPerComponent(CGImageRef image);
std::size_t CGImageGetBitsPerPixel(CGImageRef image);
std::size_t CGImageGetBytesPerRow(CGImageRef image);
CGColorSpaceRef CGImageGetColorSpace(CGImageRef image);
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);
CGDataProviderRef CGImageGetDataProvider(CGImageRef image);
const float* CGImageGetDecode(CGImageRef image);
bool CGImageGetShouldInterpolate(CGImageRef image);
CGColorRenderingIntent CGImageGetRenderingIntent(CGImageRef image);

// Whether no pixel lets the background through. It has C linkage so that it can be looked up by name.
extern "C" bool CGImageIsOpaque(CGImageRef image);
