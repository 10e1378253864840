// An image with the transform that it is drawn with, and its conversion to and from 32-bit premultiplied ARGB pixels.
#pragma once

#include "controls/AImageTraits.h"
#include "graphics/CGContext.h"
#include "graphics/ColorSync.h"
#include "support/ABuffer.h"

class ACGBitmapImage {
public:
    // Null while the profile cannot be opened.
    static OwnedProfile GetGenericRGBProfile();
    // Borrowed, and the same for the whole process. Null while the profile cannot be opened.
    static CGColorSpaceRef GetGenericRGBColorSpace();
    static bool IsRGBColorSpace(CGColorSpaceRef space);
    // The space of the traits' source image if that is RGB and not `genericOnly`; else generic RGB.
    static CFRef<CGColorSpaceRef> CopyColorSpaceForTraits(const AImageTraits& traits, bool genericOnly);

    // Both raise AQVBadParameterException for a null image. A null context gives the identity transform.
    ACGBitmapImage(CGImageRef image, CGContextRef context);
    ACGBitmapImage(CGImageRef image, const CGAffineTransform& transform);
    // Shares the bytes. Raises AQVBadParameterException unless the traits are valid, RGB, and fit the buffer.
    ACGBitmapImage(const ABuffer& pixels, const AImageTraits& traits);

    // Copied rather than moved, so that there is always an image.
    ACGBitmapImage(const ACGBitmapImage&) = default;
    ACGBitmapImage& operator=(const ACGBitmapImage&) = default;
    void Swap(ACGBitmapImage& other) noexcept;

    // By the identity of the image, not by its pixels.
    bool operator<(const ACGBitmapImage& other) const { return std::less()(GetCGImage(), other.GetCGImage()); }

    CGImageRef GetCGImage() const { return fImage.Get(); }
    size_t GetWidth() const { return CGImageGetWidth(GetCGImage()); }
    size_t GetHeight() const { return CGImageGetHeight(GetCGImage()); }
    size_t GetBytesPerRow() const { return CGImageGetBytesPerRow(GetCGImage()); }
    size_t GetBitsPerPixel() const { return CGImageGetBitsPerPixel(GetCGImage()); }
    size_t GetBitsPerComponent() const { return CGImageGetBitsPerComponent(GetCGImage()); }
    bool HasAlpha() const;
    bool IsOpaque() const;
    // The space of GetPixels, whatever the image's own.
    CGColorSpaceRef GetColorSpace() const { return GetGenericRGBColorSpace(); }

    std::unique_ptr<AExtraTraitsProvider> CreateExtraTraitsProvider() const;
    // The same bytes, taken as generic RGB. Null when they cannot be.
    CFRef<CGImageRef> CopyInGenericRGB() const;
    // An empty buffer and reset traits when the image is not RGB or is too large.
    ABuffer GetPixels(AImageTraits& outTraits) const;

private:
    CFRef<CGImageRef> fImage;
    CGAffineTransform fTransform = CGAffineTransformIdentity;
};
