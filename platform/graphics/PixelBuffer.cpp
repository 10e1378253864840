/*
 * Checks the layout of pixel rows and copies them between a caller's memory and Qt images.
 */
#include "graphics/PixelBuffer.h"

#include <QtEndian>

bool IsSoundLayout(std::size_t width, std::size_t height, std::size_t pixelSize, std::size_t bytesPerRow,
                   std::size_t byteCount) {
    constexpr std::size_t kMaxSide = std::numeric_limits<SInt16>::max();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    // Dividing byteCount avoids the product of height and bytesPerRow, which could overflow.
    return width * pixelSize <= bytesPerRow && bytesPerRow <= byteCount / height;
}

QImage PixelBuffer::ReadARGB() const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QRgb is 0xAARRGGBB, so its big-endian bytes are A, R, G, B. A null image has height 0 and
    // skips the loop.
    for (int y = 0; y < image.height(); ++y) qFromBigEndian<QRgb>(Row(y), image.width(), image.scanLine(y));
    return image;
}

void PixelBuffer::WriteARGB(const QImage& image) const {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize common = size.boundedTo(source.size());
    for (int y = 0; y < common.height(); ++y) qToBigEndian<QRgb>(source.scanLine(y), common.width(), Row(y));
}
