/*
 * Decodes a picture file with a QuickTime graphics importer into memory that the finished image
 * then keeps. LoadImageWithQuickTime opens the importer, picks a PixelFormat, allocates the pixels
 * and has DrawPicture render into them through an offscreen world. One PixelFormat describes the
 * same memory to both the world and the image, so its fields must agree with each other.
 */
#include "controls/ImageLoading.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr size_t kBitsPerComponent = 8;

struct PixelFormat {
    CGColorSpaceRef (*createColorSpace)();
    OSType worldFormat;
    size_t bitsPerPixel;
    long transferMode;
    CGImageAlphaInfo alphaInfo;
};

constexpr PixelFormat kColorFormat{CGColorSpaceCreateDeviceRGB, k32ARGBPixelFormat, 32, ditherCopy,
                                   kCGImageAlphaPremultipliedFirst};
// A grey world counts from white to black and a grey image the other way, so the picture goes in inverted.
constexpr PixelFormat kGrayFormat{CGColorSpaceCreateDeviceGray, k8IndexedGrayPixelFormat, 8, notSrcCopy,
                                  kCGImageAlphaNone};

void FreeBytes(void* bytes) { std::free(bytes); }

void ReleasePixels(void*, const void* bytes, size_t) { FreeBytes(const_cast<void*>(bytes)); }

bool DrawPicture(GraphicsImportComponent importer, const PixelFormat& format, const Rect& bounds, void* bytes,
                 size_t bytesPerRow) {
    GWorldPtr world = nullptr;
    // The world draws into the caller's memory without owning it, so the pixels outlive the world.
    NewGWorldFromPtr(&world, format.worldFormat, &bounds, nullptr, nullptr, 0, bytes, static_cast<long>(bytesPerRow));
    const OwnedGWorld owner(world);
    if (!world || GraphicsImportSetGWorld(importer, world, GetGWorldDevice(world)) != noErr) return false;
    GraphicsImportSetQuality(importer, codecHighQuality);
    return GraphicsImportSetGraphicsMode(importer, format.transferMode, nullptr) == noErr &&
           GraphicsImportDraw(importer) == noErr;
}

}  // namespace

OwnedGraphicsImporter OpenGraphicsImporterForURL(CFURLRef url) {
    FSRef ref;
    FSSpec spec;
    // An FSRef can be made only for an item that exists on disk, and the importer call takes the
    // FSSpec derived from it.
    if (!CFURLGetFSRef(url, &ref) || FSGetCatalogInfo(&ref, kFSCatInfoNone, &spec) != noErr) return nullptr;
    GraphicsImportComponent importer = nullptr;
    GetGraphicsImporterForFileWithFlags(&spec, &importer, kDontUseValidateToFindGraphicsImporter);
    return OwnedGraphicsImporter(importer);
}

CFRef<CGImageRef> LoadImageWithQuickTime(CFURLRef url, const SInt32* imageKind) {
    const OwnedGraphicsImporter importer = OpenGraphicsImporterForURL(url);
    Rect bounds{};
    if (!importer || !imageKind || GraphicsImportGetNaturalBounds(importer.get(), &bounds) != noErr) return {};
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return {};

    const PixelFormat& format = *imageKind == kColorImageKind ? kColorFormat : kGrayFormat;
    const size_t width = bounds.right - bounds.left;
    const size_t height = bounds.bottom - bounds.top;
    const size_t bytesPerRow = width * format.bitsPerPixel / kBitsPerComponent;
    // Dividing keeps the test itself from overflowing, and the bounds test above rules out a
    // height of 0. A colour picture 30000 wide needs 30000 * 32 / 8 = 120000 bytes a row, so 17895
    // rows pass and 17896 do not.
    if (bytesPerRow > std::numeric_limits<SInt32>::max() / height) return {};

    const size_t size = bytesPerRow * height;
    Owned<void*, FreeBytes> bytes(std::malloc(size));
    if (!bytes || !DrawPicture(importer.get(), format, bounds, bytes.get(), bytesPerRow)) return {};

    const auto provider = AdoptCF(CGDataProviderCreateWithData(nullptr, bytes.get(), size, ReleasePixels));
    if (!provider) return {};
    // From here the provider owns the pixels and frees them through ReleasePixels. Letting go
    // before the null test would leak them when there is no provider, and not letting go would
    // free them twice.
    static_cast<void>(bytes.release());
    return AdoptCF(CGImageCreate(width, height, kBitsPerComponent, format.bitsPerPixel, bytesPerRow,
                                 AdoptCF(format.createColorSpace()).Get(), format.alphaInfo, provider.Get(), nullptr,
                                 true, kCGRenderingIntentDefault));
}
