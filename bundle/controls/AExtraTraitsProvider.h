// What a pixel buffer remembers of its source: the image, the transform that it was drawn with, and a resolution.
#pragma once

#include "graphics/CGGeometry.h"
#include "graphics/CGImage.h"

class AImageTraits;

// In pixels per inch.
struct ImageResolution {
    double horizontal = 72.0;
    double vertical = 72.0;

    bool operator==(const ImageResolution&) const = default;
};

class AExtraTraitsProvider {
public:
    // Raises AQVBadParameterException for a null image.
    AExtraTraitsProvider(CGImageRef image, const CGAffineTransform& transform);
    AExtraTraitsProvider(const AExtraTraitsProvider&) = default;
    AExtraTraitsProvider& operator=(const AExtraTraitsProvider&) = default;
    virtual ~AExtraTraitsProvider() = default;

    CGImageRef GetCGImage() const { return fImage.Get(); }
    const CGAffineTransform& GetTransform() const { return fTransform; }

    // `resolution` is null or the bytes of an ImageResolution, which need not be aligned. It is taken only before
    // system version 10.3. Always true.
    bool SetResolution(const void* resolution);
    // The resolution that an image of the traits' size has when it is drawn with the transform. Always true.
    bool GetResolution(ImageResolution& outResolution, const AImageTraits& traits) const;

private:
    CFRef<CGImageRef> fImage;
    CGAffineTransform fTransform;
    ImageResolution fResolution;
};
