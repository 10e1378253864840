/*
 * Draws into pixel memory that belongs to the caller. An operation reads the whole block into a
 * temporary image, paints on that and writes it all back; clearing takes the same path, with a
 * painter mode that leaves pixels transparent. The base class is given a flip by the bitmap's
 * height, since a context's y grows upward while the rows run downward.
 */
#include "graphics/CGContextObject.h"
#include "graphics/PixelBuffer.h"

namespace {

class BitmapContext final : public CGContextObject {
public:
    explicit BitmapContext(const PixelBuffer& pixels)
        : CGContextObject(FlipVertically(pixels.size.height())), fPixels(pixels) {}

private:
    // The bytes are the caller's to read and write between any two operations, so no copy of them is kept.
    void PaintDevice(const PaintFunction& paint) override {
        QImage image = fPixels.ReadARGB();
        if (image.isNull()) throw std::bad_alloc();
        {
            // The inner scope ends the painter before the image is written back, as its drawing
            // must be finished by then.
            QPainter painter(&image);
            paint(painter);
        }
        fPixels.WriteARGB(image);
    }

    void ClearDevice(const QPolygonF& area) override {
        PaintDevice([&](QPainter& painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(area);
        });
    }

    PixelBuffer fPixels;
};

}  // namespace

CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height, std::size_t bitsPerComponent,
                                   std::size_t bytesPerRow, CGColorSpaceRef space, CGImageAlphaInfo alphaInfo) {
    // A null space counts 0 components, so it is refused here as well.
    const bool isARGB = bitsPerComponent == kBitsPerByte && alphaInfo == kCGImageAlphaPremultipliedFirst &&
                        CGColorSpaceGetNumberOfComponents(space) == kRGBComponentCount;
    if (!data || !isARGB || !IsSoundLayout(width, height, kARGBPixelSize, bytesPerRow)) return nullptr;
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    return new BitmapContext({static_cast<UInt8*>(data), size, bytesPerRow});
}
