// What an image is made of. For this layer's own sources only.
#pragma once

#include <QImage>
#include <vector>

#include "foundation/CFObject.h"
#include "graphics/CGImage.h"

struct CGImageObject final : CFObject {
    CGImageObject() : CFObject('cgim') {}

    // Converted on first use.
    const QImage& Pixels();
    // The pixels to draw into so many device pixels. A painter samples only neighbours, so that an image that it
    // shrank would be ragged.
    const QImage& PixelsFor(QSizeF deviceSize);

    QSize fSize;
    std::size_t fPixelSize = 0;
    std::size_t fBytesPerRow = 0;
    CFRef<CGColorSpaceRef> fSpace;
    CGImageAlphaInfo fAlphaInfo = kCGImageAlphaNone;
    CFRef<CGDataProviderRef> fProvider;
    std::vector<float> fDecode;
    bool fShouldInterpolate = false;
    CGColorRenderingIntent fIntent = kCGRenderingIntentDefault;

private:
    QImage fPixels;
    QImage fShrunk;
};
