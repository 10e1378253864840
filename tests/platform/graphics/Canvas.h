// A white image with a port over it, as a control has during its draw event.
#pragma once

#include <QImage>
#include <ostream>

#include "graphics/QtGraphics.h"

inline void PrintTo(const QColor& color, std::ostream* out) { *out << color.name(QColor::HexArgb).toStdString(); }

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << " at " << rect.x() << ',' << rect.y();
}

// The box around the pixels that are not white.
inline QRect InkBounds(const QImage& image) {
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so an all-white
    // image yields QRect(). Coordinates are device pixels, not logical ones.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Qt::white) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

class Canvas {
public:
    explicit Canvas(const QRect& control, const Rect& parent, int density = 1)
        : fImage(MakeImage(control.size(), density)),
          fPainter(&fImage),
          fPort(fPainter, parent, control.topLeft(), Qt::white),
          fContext(fPort.CreateContext()) {}
    Canvas(int width, int height, int density = 1)
        : Canvas({0, 0, width, height}, ToRect({0, 0, width, height}), density) {}

    GrafPort& Port() { return fPort; }
    // Its y grows upward.
    CGContextRef Context() const { return fContext.Get(); }
    const QImage& Image() const { return fImage; }
    // Takes device pixels: at density 2 the logical point (1, 1) begins at (2, 2).
    QColor At(int x, int y) const { return fImage.pixelColor(x, y); }

private:
    static QImage MakeImage(QSize size, int density) {
        QImage image(size * density, QImage::Format_RGB32);
        // Has to be set before a painter opens on the image, so that the painter works in logical
        // units.
        image.setDevicePixelRatio(density);
        image.fill(Qt::white);
        return image;
    }

    // The order of these members matters: the painter opens on the image, the port draws through
    // the painter and the context comes from the port. Destruction runs in reverse, so the painter
    // closes before its image goes.
    QImage fImage;
    QPainter fPainter;
    GrafPort fPort;
    CFRef<CGContextRef> fContext;
};
