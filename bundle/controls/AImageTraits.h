// The description of a buffer of raw pixels.
#pragma once

#include <memory>

#include "controls/AExtraTraitsProvider.h"

// Plain numbers together with an optional provider that knows the image's source. The numbers are
// kept as given and not checked against each other; IsValid tests only that they are there.
class AImageTraits {
public:
    AImageTraits() = default;
    AImageTraits(UInt32 width, UInt32 height, UInt32 bytesPerRow, UInt32 bitsPerPixel, UInt32 bitsPerComponent,
                 std::unique_ptr<AExtraTraitsProvider> provider);
    AImageTraits(const AImageTraits& other);
    AImageTraits& operator=(AImageTraits other) noexcept;

    void Swap(AImageTraits& other) noexcept;
    // Also destroys the provider, so a pointer from GetProvider must not be used afterwards.
    void Reset() { *this = AImageTraits(); }
    // No number is 0, and there is a provider.
    bool IsValid() const;

    UInt32 GetWidth() const { return fWidth; }
    UInt32 GetHeight() const { return fHeight; }
    UInt32 GetBytesPerRow() const { return fBytesPerRow; }
    UInt32 GetBitsPerPixel() const { return fBitsPerPixel; }
    UInt32 GetBitsPerComponent() const { return fBitsPerComponent; }

    // The setters change one number each. A new width leaves the bytes per row as they were, so
    // the caller has to keep the two in step.
    void SetWidth(UInt32 width) { fWidth = width; }
    void SetHeight(UInt32 height) { fHeight = height; }
    void SetBytesPerRow(UInt32 bytesPerRow) { fBytesPerRow = bytesPerRow; }
    void SetBitsPerPixel(UInt32 bitsPerPixel) { fBitsPerPixel = bitsPerPixel; }
    void SetBitsPerComponent(UInt32 bitsPerComponent) { fBitsPerComponent = bitsPerComponent; }

    // May be null.
    AExtraTraitsProvider* GetProvider() const { return fProvider.get(); }
    // Worked out at each call from the current size.
    ImageResolution GetResolution() const;

private:
    UInt32 fWidth = 0;
    UInt32 fHeight = 0;
    UInt32 fBytesPerRow = 0;
    UInt32 fBitsPerPixel = 0;
    UInt32 fBitsPerComponent = 0;
    std::unique_ptr<AExtraTraitsProvider> fProvider;
};
