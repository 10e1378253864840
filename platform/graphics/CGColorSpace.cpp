/*
 * Makes colour spaces that record nothing but a component count, 1 for grey and 3 for RGB.
 * Creation by name or from a profile ends in the two device functions when it succeeds, so spaces
 * with equal counts behave alike, and each success is a new object. Drawing and image code reads
 * the count back to tell how colours and pixels are laid out.
 */
#include "graphics/CGColorSpace.h"

#include "foundation/CFString.h"
#include "graphics/CMProfileObject.h"

struct CGColorSpaceObject final : CFObject {
    explicit CGColorSpaceObject(std::size_t componentCount) : CFObject('cgcs'), fComponentCount(componentCount) {}

    std::size_t fComponentCount;
};

const CFStringRef kCGColorSpaceGenericRGB = CFSTR("kCGColorSpaceGenericRGB");

CGColorSpaceRef CGColorSpaceCreateDeviceGray() { return new CGColorSpaceObject(kGrayComponentCount); }

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return new CGColorSpaceObject(kRGBComponentCount); }

CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name) {
    return CFEqual(name, kCGColorSpaceGenericRGB) ? CGColorSpaceCreateDeviceRGB() : nullptr;
}

CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(CMProfileRef profile) {
    if (!profile) return nullptr;
    // The colour space that the profile declares decides, so a CMYK one, for example, gives null.
    switch (GetLittleCMS()->getColorSpace(profile->fHandle.get())) {
        case cmsSigGrayData: return CGColorSpaceCreateDeviceGray();
        case cmsSigRgbData: return CGColorSpaceCreateDeviceRGB();
        default: return nullptr;
    }
}

CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(const CMProfileRef* profile) {
    return profile ? CGColorSpaceCreateWithPlatformColorSpace(*profile) : nullptr;
}

std::size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) { return space ? space->fComponentCount : 0; }
