/*
 * Holds images as references to a provider's raw bytes plus a description of their layout, and
 * turns them into painter-ready pixels on demand. CGImageCreate checks the description once, and
 * the later code indexes the bytes on the strength of that. Drawing asks PixelsFor, which hands
 * out the full conversion or a smoothly reduced copy; both are cached in the image. Conversion and
 * the opacity test share LayoutOf, so they agree on where alpha lies.
 */
#include "graphics/CGImage.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "graphics/CGImageObject.h"
#include "graphics/PixelBuffer.h"

// Refers to the caller's bytes without copying them, so they must stay valid until the release
// callback runs. That happens when the provider is destroyed, and the callback gets back the same
// info, data and size.
struct CGDataProviderObject final : CFObject {
    CGDataProviderObject(void* info, const void* data, std::size_t size, CGDataProviderReleaseDataCallback release)
        : CFObject('cgdp'), fInfo(info), fData(static_cast<const UInt8*>(data)), fSize(size), fRelease(release) {}
    ~CGDataProviderObject() override {
        if (fRelease) fRelease(fInfo, fData, fSize);
    }

    void* fInfo;
    const UInt8* fData;
    std::size_t fSize;
    CGDataProviderReleaseDataCallback fRelease;
};

namespace {

constexpr int kOpaque = 255;

// Where the bytes of one pixel lie.
struct PixelLayout {
    std::size_t colorOffset;
    // Empty when no byte is to be read as alpha; the pixel then counts as opaque.
    std::optional<std::size_t> alphaOffset;
    bool premultiplied;
};

// For RGB with alpha last, colour starts at byte 0 and alpha is byte 3, the component count; for
// grey it is byte 1. With alpha or a skipped byte in front, colour starts at byte 1.
PixelLayout LayoutOf(CGImageAlphaInfo alphaInfo, std::size_t componentCount) {
    switch (alphaInfo) {
        case kCGImageAlphaPremultipliedLast: return {0, componentCount, true};
        case kCGImageAlphaPremultipliedFirst: return {1, 0, true};
        case kCGImageAlphaLast: return {0, componentCount, false};
        case kCGImageAlphaFirst: return {1, 0, false};
        case kCGImageAlphaNoneSkipFirst: return {1, std::nullopt, false};
        // Colour comes first here, and a padding byte after it, if there is one, is stepped over
        // by the pixel size.
        default: return {0, std::nullopt, false};
    }
}

using DecodeTable = std::array<int, kOpaque + 1>;

// Tabulates where each byte value lands between the component's low and high decode limits, scaled
// to 0...255 and clamped. Limits of 1 and 0 invert: byte 55 gives 255 - 55 = 200. Without a decode
// array the table is the identity.
DecodeTable MakeDecodeTable(const std::vector<float>& decode, std::size_t component) {
    const float low = decode.empty() ? 0 : decode[2 * component];
    const float high = decode.empty() ? 1 : decode[2 * component + 1];
    DecodeTable table;
    for (int byte = 0; byte <= kOpaque; ++byte) {
        const float value = low * kOpaque + (high - low) * static_cast<float>(byte);
        table[byte] = value > 0 ? qRound(std::min<float>(value, kOpaque)) : 0;
    }
    return table;
}

QImage Convert(const CGImageObject& image) {
    const std::size_t count = CGColorSpaceGetNumberOfComponents(image.fSpace.Get());
    const PixelLayout layout = LayoutOf(image.fAlphaInfo, count);
    // Grey gives its one component to all three channels.
    const std::size_t step = count == kRGBComponentCount ? 1 : 0;
    const std::array tables{MakeDecodeTable(image.fDecode, 0), MakeDecodeTable(image.fDecode, step),
                            MakeDecodeTable(image.fDecode, 2 * step)};

    // What the importers make of a colour picture needs nothing but its bytes put in order.
    const bool isPlainARGB =
        count == kRGBComponentCount && image.fAlphaInfo == kCGImageAlphaPremultipliedFirst && image.fDecode.empty();

    QImage pixels(image.fSize, QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull()) throw std::bad_alloc();
    for (int y = 0; y < pixels.height(); ++y) {
        const UInt8* source = image.fProvider.Get()->fData + static_cast<std::size_t>(y) * image.fBytesPerRow;
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        if (isPlainARGB) {
            // The source bytes run A, R, G, B, which read as a big-endian number is the QRgb
            // value, whatever the machine's byte order.
            qFromBigEndian<QRgb>(source, pixels.width(), row);
            continue;
        }
        for (int x = 0; x < pixels.width(); ++x, source += image.fPixelSize) {
            const int alpha = layout.alphaOffset ? source[*layout.alphaOffset] : kOpaque;
            const auto channel = [&](std::size_t index) {
                const int value = tables[index][source[layout.colorOffset + index * step]];
                // The target format is premultiplied, so no channel may exceed alpha; decoding
                // could break that, hence the minimum. Other colours are multiplied here with
                // rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
                return layout.premultiplied ? std::min(value, alpha) : (value * alpha + kOpaque / 2) / kOpaque;
            };
            row[x] = qRgba(channel(0), channel(1), channel(2), alpha);
        }
    }
    return pixels;
}

}  // namespace

// The conversion runs at the first request, with a null image as the sign that it is still due.
// Once it is kept, changes to the provider's bytes no longer show.
const QImage& CGImageObject::Pixels() {
    if (fPixels.isNull()) fPixels = Convert(*this);
    return fPixels;
}

const QImage& CGImageObject::PixelsFor(QSizeF deviceSize) {
    // Never larger than the image, as enlarging is left to the painter, and at least one pixel
    // each way so that the scaled copy is not null.
    const QSize size = deviceSize.boundedTo(fSize).toSize().expandedTo({1, 1});
    // Down to half its size the painter's own interpolation misses no pixel.
    if (!fShouldInterpolate || (size * 2).expandedTo(fSize) == size * 2) return Pixels();
    // One reduced copy is kept, for the latest size. Drawing at another size replaces it, so a
    // reference returned earlier then shows the new contents.
    if (fShrunk.size() != size) fShrunk = Pixels().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return fShrunk;
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, std::size_t size,
                                               CGDataProviderReleaseDataCallback release) {
    // For null data no provider exists to call `release`, so `info` remains the caller's to clean
    // up.
    return data ? new CGDataProviderObject(info, data, size, release) : nullptr;
}

CGImageRef CGImageCreate(std::size_t width, std::size_t height, std::size_t bitsPerComponent, std::size_t bitsPerPixel,
                         std::size_t bytesPerRow, CGColorSpaceRef space, CGImageAlphaInfo alphaInfo,
                         CGDataProviderRef provider, const float* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent) {
    if (!space || !provider || alphaInfo > kCGImageAlphaNoneSkipFirst) return nullptr;
    const std::size_t componentCount = CGColorSpaceGetNumberOfComponents(space);
    // An alpha or a skipped byte adds one to the pixel: RGB takes 3 bytes without and 4 with it,
    // and `bitsPerPixel` must be exactly 24 or 32 to match.
    const std::size_t pixelSize = componentCount + (alphaInfo == kCGImageAlphaNone ? 0 : 1);
    if (bitsPerComponent != kBitsPerByte || bitsPerPixel != pixelSize * kBitsPerByte) return nullptr;
    if (!IsSoundLayout(width, height, pixelSize, bytesPerRow, provider->fSize)) return nullptr;

    // The owner frees the half-built image if a later step throws; Detach finally passes its
    // reference to the caller.
    auto owner = AdoptCF(new CGImageObject);
    CGImageObject& image = *owner.Get();
    image.fSize = QSize(static_cast<int>(width), static_cast<int>(height));
    image.fPixelSize = pixelSize;
    image.fBytesPerRow = bytesPerRow;
    image.fSpace = CFRef<CGColorSpaceRef>::Retain(space);
    image.fAlphaInfo = alphaInfo;
    image.fProvider = CFRef<CGDataProviderRef>::Retain(provider);
    // Copied as a low and a high limit for each component, so the caller's array is not needed
    // afterwards.
    if (decode) image.fDecode.assign(decode, decode + 2 * componentCount);
    image.fShouldInterpolate = shouldInterpolate;
    image.fIntent = intent;
    return owner.Detach();
}

std::size_t CGImageGetWidth(CGImageRef image) { return image ? image->fSize.width() : 0; }

std::size_t CGImageGetHeight(CGImageRef image) { return image ? image->fSize.height() : 0; }

std::size_t CGImageGetBitsPerComponent(CGImageRef image) { return image ? kBitsPerByte : 0; }

std::size_t CGImageGetBitsPerPixel(CGImageRef image) { return image ? image->fPixelSize * kBitsPerByte : 0; }

std::size_t CGImageGetBytesPerRow(CGImageRef image) { return image ? image->fBytesPerRow : 0; }

CGColorSpaceRef CGImageGetColorSpace(CGImageRef image) { return image ? image->fSpace.Get() : nullptr; }

CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image) { return image ? image->fAlphaInfo : kCGImageAlphaNone; }

CGDataProviderRef CGImageGetDataProvider(CGImageRef image) { return image ? image->fProvider.Get() : nullptr; }

// The pointer leads into the image's own storage and is good only while the image lives.
const float* CGImageGetDecode(CGImageRef image) {
    return image && !image->fDecode.empty() ? image->fDecode.data() : nullptr;
}

bool CGImageGetShouldInterpolate(CGImageRef image) { return image && image->fShouldInterpolate; }

CGColorRenderingIntent CGImageGetRenderingIntent(CGImageRef image) {
    return image ? image->fIntent : kCGRenderingIntentDefault;
}

// Reads the provider's bytes directly, without converting the image. A layout without alpha is
// settled at once; otherwise the search stops at the first pixel whose alpha is below 255. Bytes
// past the width of a row are not looked at.
bool CGImageIsOpaque(CGImageRef image) {
    if (!image) return false;
    const auto alpha = LayoutOf(image->fAlphaInfo, CGColorSpaceGetNumberOfComponents(image->fSpace.Get())).alphaOffset;
    if (!alpha) return true;
    for (std::size_t y = 0; y < CGImageGetHeight(image); ++y) {
        const UInt8* row = image->fProvider.Get()->fData + y * image->fBytesPerRow;
        for (std::size_t x = 0; x < CGImageGetWidth(image); ++x) {
            if (row[x * image->fPixelSize + *alpha] != kOpaque) return false;
        }
    }
    return true;
}
