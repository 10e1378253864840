// A value that owns a bitmap. Two are equal when they hold the very same image.
#pragma once

#include <compare>

#include "controls/ACGBitmapImage.h"

// One without a bitmap can be copied and compared, and has no pixels; asked anything else, it raises
// AQVBadParameterException.
class AImage {
public:
    explicit AImage(std::unique_ptr<ACGBitmapImage> bitmap) : fBitmap(std::move(bitmap)) {}
    AImage(const ABuffer& pixels, const AImageTraits& traits);
    AImage(const AImage& other);
    AImage& operator=(AImage other) noexcept;
    virtual ~AImage() = default;

    void Swap(AImage& other) noexcept { fBitmap.swap(other.fBitmap); }

    CGImageRef GetCGImage() const { return Bitmap().GetCGImage(); }
    size_t GetWidth() const { return Bitmap().GetWidth(); }
    size_t GetHeight() const { return Bitmap().GetHeight(); }
    size_t GetBytesPerRow() const { return Bitmap().GetBytesPerRow(); }
    size_t GetBitsPerPixel() const { return Bitmap().GetBitsPerPixel(); }
    size_t GetBitsPerComponent() const { return Bitmap().GetBitsPerComponent(); }
    bool HasAlpha() const { return Bitmap().HasAlpha(); }
    ABuffer GetPixels(AImageTraits& outTraits) const;

    bool operator==(const AImage& other) const { return Identity() == other.Identity(); }
    std::strong_ordering operator<=>(const AImage& other) const {
        return std::compare_three_way()(Identity(), other.Identity());
    }

private:
    const ACGBitmapImage& Bitmap() const;
    CGImageRef Identity() const { return fBitmap ? fBitmap->GetCGImage() : nullptr; }

    std::unique_ptr<ACGBitmapImage> fBitmap;
};
