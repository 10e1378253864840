/*
 * Works out the resolution at which an image was drawn, by measuring how long the transform makes
 * each side of the unit square. The stored resolution serves as the number of drawing units in an
 * inch.
 */
#include "controls/AExtraTraitsProvider.h"

#include <cmath>
#include <cstring>

#include "controls/AImageTraits.h"
#include "controls/ImageChecks.h"
#include "plugin/SystemVersion.h"

AExtraTraitsProvider::AExtraTraitsProvider(CGImageRef image, const CGAffineTransform& transform)
    : fImage(RetainImageOrThrow(image)), fTransform(transform) {}

bool AExtraTraitsProvider::SetResolution(const void* resolution) {
    if (resolution && GetSystemVersion() < kSystem10_3) {
        std::memcpy(&fResolution, resolution, sizeof fResolution);
    }
    return true;
}

bool AExtraTraitsProvider::GetResolution(ImageResolution& outResolution, const AImageTraits& traits) const {
    outResolution = {};
    // An identity transform says nothing of a drawn size, so the default of 72 by 72 stands.
    if (fTransform == CGAffineTransformIdentity) return true;

    // The transform maps the unit square onto the drawn image.
    const CGPoint origin = CGPointApplyAffineTransform({0, 0}, fTransform);
    const auto pixelsPerInch = [&](UInt32 pixels, CGPoint corner, double unitsPerInch) {
        const CGPoint end = CGPointApplyAffineTransform(corner, fTransform);
        // The distance between the mapped corners also holds for a rotated image. At 72 units an
        // inch, 144 pixels drawn 72 units wide give 144.
        const auto inches = static_cast<float>(std::hypot(end.x - origin.x, end.y - origin.y) / unitsPerInch);
        return static_cast<float>(pixels) / inches;
    };
    outResolution = {pixelsPerInch(traits.GetWidth(), {1, 0}, fResolution.horizontal),
                     pixelsPerInch(traits.GetHeight(), {0, 1}, fResolution.vertical)};
    return true;
}
