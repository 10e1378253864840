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
    NewGWorldFromPtr(&world, format.worldFormat, &bounds, nullptr, nullptr, 0, bytes, static_cast<long>(bytesPerRow));
    const OwnedGWorld owner(world);
    if (!world || GraphicsImportSetGWorld(importer, world, GetGWorldDevice(world)) != noErr) return false;
    GraphicsImportSetQuality(importer, codecHighQuality);
    return GraphicsImportSetGraphicsMode(importer, format.transferMode, nullptr) == noErr &&
           GraphicsImportDraw(importer) == noErr;
}

const PixelFormat& FormatOf(SInt32 imageKind) { return imageKind == kColorImageKind ? kColorFormat : kGrayFormat; }

OwnedGraphicsImporter OpenGraphicsImporterForFile(const FSRef& ref) {
    FSSpec spec;
    if (FSGetCatalogInfo(&ref, kFSCatInfoNone, &spec) != noErr) return nullptr;
    GraphicsImportComponent importer = nullptr;
    GetGraphicsImporterForFileWithFlags(&spec, &importer, kDontUseValidateToFindGraphicsImporter);
    return OwnedGraphicsImporter(importer);
}

}  // namespace

OwnedGraphicsImporter OpenGraphicsImporterForURL(CFURLRef url) {
    FSRef ref;
    return CFURLGetFSRef(url, &ref) ? OpenGraphicsImporterForFile(ref) : nullptr;
}

std::optional<DecodedPicture> DecodeWithQuickTime(const FSRef& file, SInt32 imageKind) {
    const OwnedGraphicsImporter importer = OpenGraphicsImporterForFile(file);
    Rect bounds{};
    if (!importer || GraphicsImportGetNaturalBounds(importer.get(), &bounds) != noErr) return std::nullopt;
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return std::nullopt;

    const PixelFormat& format = FormatOf(imageKind);
    const size_t width = bounds.right - bounds.left;
    const size_t height = bounds.bottom - bounds.top;
    const size_t bytesPerRow = width * format.bitsPerPixel / kBitsPerComponent;
    if (bytesPerRow > std::numeric_limits<SInt32>::max() / height) return std::nullopt;

    DecodedPicture picture{
        {std::malloc(bytesPerRow * height), FreeBytes}, width, height, bytesPerRow, imageKind == kColorImageKind};
    if (!picture.bytes || !DrawPicture(importer.get(), format, bounds, picture.bytes.get(), bytesPerRow)) {
        return std::nullopt;
    }
    return picture;
}

CFRef<CGImageRef> CreateImageFromPicture(std::optional<DecodedPicture> picture) {
    if (!picture) return {};
    const PixelFormat& format = picture->isColor ? kColorFormat : kGrayFormat;
    const size_t size = picture->bytesPerRow * picture->height;
    const auto provider = AdoptCF(CGDataProviderCreateWithData(nullptr, picture->bytes.get(), size, ReleasePixels));
    if (!provider) return {};
    static_cast<void>(picture->bytes.release());
    return AdoptCF(CGImageCreate(picture->width, picture->height, kBitsPerComponent, format.bitsPerPixel,
                                 picture->bytesPerRow, AdoptCF(format.createColorSpace()).Get(), format.alphaInfo,
                                 provider.Get(), nullptr, true, kCGRenderingIntentDefault));
}

CFRef<CGImageRef> LoadImageWithQuickTime(CFURLRef url, const SInt32* imageKind) {
    FSRef file;
    if (!imageKind || !CFURLGetFSRef(url, &file)) return {};
    return CreateImageFromPicture(DecodeWithQuickTime(file, *imageKind));
}
