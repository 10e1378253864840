/*
 * Builds, copies and reads an image through the bitmap it owns, and lets one without a bitmap be
 * copied too.
 */
#include "controls/AImage.h"

#include "controls/ImageChecks.h"

AImage::AImage(const ABuffer& pixels, const AImageTraits& traits)
    : fBitmap(std::make_unique<ACGBitmapImage>(pixels, traits)) {}

AImage::AImage(const AImage& other)
    : fBitmap(other.fBitmap ? std::make_unique<ACGBitmapImage>(*other.fBitmap) : nullptr) {}

// The argument is already a copy, so a copy that throws leaves this image as it was.
AImage& AImage::operator=(AImage other) noexcept {
    Swap(other);
    return *this;
}

ABuffer AImage::GetPixels(AImageTraits& outTraits) const {
    if (fBitmap) return fBitmap->GetPixels(outTraits);
    outTraits.Reset();
    return {};
}

const ACGBitmapImage& AImage::Bitmap() const {
    if (!fBitmap) ThrowNullImage();
    return *fBitmap;
}
