// Rows of pixels in a caller's memory, and their way to and from Qt. For this layer's own sources only.
#pragma once

#include <QImage>
#include <cstddef>
#include <limits>

#include "foundation/Types.h"

inline constexpr std::size_t kBitsPerByte = 8;
inline constexpr std::size_t kARGBPixelSize = 4;

// Whether the pixels fit their rows, the rows fit `byteCount`, and both sides are within what Qt can paint.
bool IsSoundLayout(std::size_t width, std::size_t height, std::size_t pixelSize, std::size_t bytesPerRow,
                   std::size_t byteCount = std::numeric_limits<std::ptrdiff_t>::max());

struct PixelBuffer {
    UInt8* Row(int y) const { return bytes + static_cast<std::size_t>(y) * bytesPerRow; }

    // Both are for premultiplied pixels that lie in memory as A, R, G, B, an order for which Qt has no format.
    // Null when memory runs out.
    QImage ReadARGB() const;
    // As much of `image` as fits, at the top left.
    void WriteARGB(const QImage& image) const;

    UInt8* bytes;
    QSize size;
    std::size_t bytesPerRow;
};
