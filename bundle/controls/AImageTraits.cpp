/*
 * Implements the traits as a value that owns its provider. Copies get a provider of their own, and
 * assignment swaps with a copy made beforehand, so a failed copy changes nothing.
 */
#include "controls/AImageTraits.h"

AImageTraits::AImageTraits(UInt32 width, UInt32 height, UInt32 bytesPerRow, UInt32 bitsPerPixel,
                           UInt32 bitsPerComponent, std::unique_ptr<AExtraTraitsProvider> provider)
    : fWidth(width),
      fHeight(height),
      fBytesPerRow(bytesPerRow),
      fBitsPerPixel(bitsPerPixel),
      fBitsPerComponent(bitsPerComponent),
      fProvider(std::move(provider)) {}

AImageTraits::AImageTraits(const AImageTraits& other)
    : AImageTraits(other.fWidth, other.fHeight, other.fBytesPerRow, other.fBitsPerPixel, other.fBitsPerComponent,
                   other.fProvider ? std::make_unique<AExtraTraitsProvider>(*other.fProvider) : nullptr) {}

AImageTraits& AImageTraits::operator=(AImageTraits other) noexcept {
    Swap(other);
    return *this;
}

// Assignment and Reset both go through here, so a new field must be added to this list or they
// would leave it behind.
void AImageTraits::Swap(AImageTraits& other) noexcept {
    std::swap(fWidth, other.fWidth);
    std::swap(fHeight, other.fHeight);
    std::swap(fBytesPerRow, other.fBytesPerRow);
    std::swap(fBitsPerPixel, other.fBitsPerPixel);
    std::swap(fBitsPerComponent, other.fBitsPerComponent);
    std::swap(fProvider, other.fProvider);
}

bool AImageTraits::IsValid() const {
    return fWidth != 0 && fHeight != 0 && fBytesPerRow != 0 && fBitsPerPixel != 0 && fBitsPerComponent != 0 &&
           fProvider;
}

ImageResolution AImageTraits::GetResolution() const {
    ImageResolution resolution;
    // The provider takes the width and height from these traits. Without a provider the result is
    // 72 by 72.
    if (fProvider) fProvider->GetResolution(resolution, *this);
    return resolution;
}
