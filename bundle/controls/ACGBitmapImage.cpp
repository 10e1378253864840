/*
 * Turns images into buffers of 32-bit premultiplied ARGB pixels and back. GetPixels draws the
 * image into a bitmap with padded rows and describes the result in traits, which also carry the
 * source image and its transform. The constructor from pixels takes those traits to rebuild an
 * image with the source's colour space and rendering intent. The generic RGB profile and colour
 * space behind this are created on first use and then shared by the process.
 */
#include "controls/ACGBitmapImage.h"

#include <algorithm>
#include <bit>

#include "controls/ACGCodeLoader.h"
#include "controls/ImageChecks.h"
#include "plugin/SystemVersion.h"

namespace {

constexpr UInt32 kBitsPerComponent = 8;
constexpr UInt32 kBitsPerPixel = 32;
constexpr UInt8 kPaddingByte = 0xFF;

// Rows are aligned, but never a power of two apart, which would put a column's pixels into the same cache lines.
size_t BytesPerRowFor(size_t width) {
    constexpr size_t kAlignment = 16;
    // A width of 10 needs 40 bytes, rounded up to 48, which stays. A width of 5 needs 20, rounded
    // to 32, a power of two, so it becomes 48. A width of 0 goes through 16 and 32 to 48 too.
    size_t bytes = (width * (kBitsPerPixel / kBitsPerComponent) + kAlignment - 1) / kAlignment * kAlignment;
    while (bytes == 0 || std::has_single_bit(bytes)) bytes += kAlignment;
    return bytes;
}

// Called by the data provider when it no longer needs the bytes. The holder is the heap copy made
// in CreateDataProvider.
void ReleasePixelBufferHolder(void* holder, const void*, size_t) { delete static_cast<ABuffer*>(holder); }

CFRef<CGDataProviderRef> CreateDataProvider(const ABuffer& pixels) {
    // The provider can outlive the caller's buffer, so it gets an ABuffer of its own that keeps
    // the bytes alive.
    auto holder = std::make_unique<ABuffer>(pixels);
    auto provider =
        AdoptCF(CGDataProviderCreateWithData(holder.get(), holder->data(), holder->size(), ReleasePixelBufferHolder));
    // The provider now deletes the holder through its callback. If none was created, the
    // unique_ptr still does.
    if (provider) static_cast<void>(holder.release());
    return provider;
}

CFRef<CGImageRef> CreateImage(const ABuffer& pixels, const AImageTraits& traits) {
    // Tested first, because the lines below use the traits' provider directly. Every failure gives
    // null, which the constructor turns into an exception.
    if (!traits.IsValid()) return {};
    const CGImageRef source = traits.GetProvider()->GetCGImage();
    const CGColorSpaceRef space = CGImageGetColorSpace(source);
    if (!ACGBitmapImage::IsRGBColorSpace(space)) return {};
    // CGImageCreate refuses a provider that has fewer bytes than the traits need.
    return AdoptCF(CGImageCreate(traits.GetWidth(), traits.GetHeight(), traits.GetBitsPerComponent(),
                                 traits.GetBitsPerPixel(), traits.GetBytesPerRow(), space,
                                 kCGImageAlphaPremultipliedFirst, CreateDataProvider(pixels).Get(),
                                 CGImageGetDecode(source), false, CGImageGetRenderingIntent(source)));
}

// Empty when the image cannot be drawn.
ABuffer Render(CGImageRef image, size_t bytesPerRow) {
    const size_t width = CGImageGetWidth(image);
    const size_t height = CGImageGetHeight(image);
    ABuffer pixels(height * bytesPerRow);
    // Only the padding keeps this value, since the pixels themselves are cleared below. With a
    // width of 5 and rows of 48 bytes, the last 28 bytes of each row stay 0xFF.
    std::fill_n(pixels.writable_data(), pixels.size(), kPaddingByte);

    const CGColorSpaceRef space = ACGBitmapImage::GetGenericRGBColorSpace();
    const auto context = AdoptCF(CGBitmapContextCreate(pixels.writable_data(), width, height, kBitsPerComponent,
                                                       bytesPerRow, space, kCGImageAlphaPremultipliedFirst));
    if (!context) return {};
    const CGRect all = CGRectMake(0, 0, static_cast<float>(width), static_cast<float>(height));
    CGContextSetFillColorSpace(context.Get(), space);
    CGContextSetStrokeColorSpace(context.Get(), space);
    // Drawing blends with what is there, so without this the translucent parts would mix with the
    // fill.
    CGContextClearRect(context.Get(), all);
    CGContextDrawImage(context.Get(), all, image);
    return pixels;
}

}  // namespace

// The static reference stays open for the process, and each caller receives one more of its own.
// After a failed opening the next call tries again.
OwnedProfile ACGBitmapImage::GetGenericRGBProfile() {
    static CFRef<CMProfileRef> profile;
    if (!profile) {
        CMProfileLocation location{cmPathBasedProfile, {}};
        std::ranges::copy(kCMGenericRGBProfilePath, location.path);
        CMOpenProfile(profile.Receive(), &location);
    }
    return OwnedProfile(CMCloneProfileRef(profile.Get()) == noErr ? profile.Get() : nullptr);
}

CGColorSpaceRef ACGBitmapImage::GetGenericRGBColorSpace() {
    static CFRef<CGColorSpaceRef> space;
    if (!space) {
        // Keeps the profile open until the colour space has been made from it.
        const OwnedProfile owner = GetGenericRGBProfile();
        const CMProfileRef profile = owner.get();
        // From 10.2 on the call takes the profile reference itself, before that a pointer to it.
        space = AdoptCF(GetSystemVersion() >= kSystem10_2 ? CGColorSpaceCreateWithPlatformColorSpace(profile)
                                                          : CGColorSpaceCreateWithPlatformColorSpace(&profile));
    }
    return space.Get();
}

// Goes by the number of components alone: grey with 1 and CMYK with 4 fail, but any space with 3
// passes. CopyColorSpaceForTraits also passes null and counts on false.
bool ACGBitmapImage::IsRGBColorSpace(CGColorSpaceRef space) {
    return CGColorSpaceGetNumberOfComponents(space) == kRGBComponentCount;
}

CFRef<CGColorSpaceRef> ACGBitmapImage::CopyColorSpaceForTraits(const AImageTraits& traits, bool genericOnly) {
    const AExtraTraitsProvider* provider = traits.GetProvider();
    CGColorSpaceRef space = provider && !genericOnly ? CGImageGetColorSpace(provider->GetCGImage()) : nullptr;
    if (!IsRGBColorSpace(space)) space = GetGenericRGBColorSpace();
    // Device RGB is the last resort when generic RGB is unavailable. The caller owns a reference
    // either way, retained for a borrowed space and adopted for a new one.
    return space ? CFRef<CGColorSpaceRef>::Retain(space) : AdoptCF(CGColorSpaceCreateDeviceRGB());
}

ACGBitmapImage::ACGBitmapImage(CGImageRef image, CGContextRef context)
    : ACGBitmapImage(image, CGContextGetCTM(context)) {}

ACGBitmapImage::ACGBitmapImage(CGImageRef image, const CGAffineTransform& transform)
    : fImage(RetainImageOrThrow(image)), fTransform(transform) {}

ACGBitmapImage::ACGBitmapImage(const ABuffer& pixels, const AImageTraits& traits)
    : fImage(CreateImage(pixels, traits)) {
    if (!fImage) throw AQVBadParameterException("Failed to create image with input image traits");
    // The provider exists here, as CreateImage has already taken the source image from it.
    fTransform = traits.GetProvider()->GetTransform();
}

void ACGBitmapImage::Swap(ACGBitmapImage& other) noexcept {
    std::swap(fImage, other.fImage);
    std::swap(fTransform, other.fTransform);
}

bool ACGBitmapImage::HasAlpha() const {
    const CGImageAlphaInfo alpha = CGImageGetAlphaInfo(GetCGImage());
    // The four kinds with real alpha have neighbouring values, 1 to 4. None is 0, and the kinds
    // that skip the alpha byte come after.
    return alpha >= kCGImageAlphaPremultipliedLast && alpha <= kCGImageAlphaFirst;
}

bool ACGBitmapImage::IsOpaque() const { return ACGCodeLoader::GetInstance().IsImageOpaque(GetCGImage()); }

std::unique_ptr<AExtraTraitsProvider> ACGBitmapImage::CreateExtraTraitsProvider() const {
    return std::make_unique<AExtraTraitsProvider>(GetCGImage(), fTransform);
}

CFRef<CGImageRef> ACGBitmapImage::CopyInGenericRGB() const {
    const CGImageRef image = GetCGImage();
    return AdoptCF(CGImageCreate(GetWidth(), GetHeight(), GetBitsPerComponent(), GetBitsPerPixel(), GetBytesPerRow(),
                                 GetGenericRGBColorSpace(), CGImageGetAlphaInfo(image), CGImageGetDataProvider(image),
                                 CGImageGetDecode(image), CGImageGetShouldInterpolate(image),
                                 CGImageGetRenderingIntent(image)));
}

ABuffer ACGBitmapImage::GetPixels(AImageTraits& outTraits) const {
    // Done first, so that every early return leaves the traits reset.
    outTraits.Reset();
    if (!IsRGBColorSpace(CGImageGetColorSpace(GetCGImage()))) return {};
    // Relabelled with the colour space of the bitmap, the image is drawn without colour
    // conversion. The pixels keep the source's own numbers, and CreateImage later gives them the
    // source's space again.
    const CFRef<CGImageRef> copy = CopyInGenericRGB();
    const size_t bytesPerRow = BytesPerRowFor(GetWidth());
    // Dividing avoids an overflow in the product. At a height of 100000 a row may have 42949
    // bytes, so a width of 20000, with 80000, is refused. Buffer size and row length then fit the
    // 32 bits of the traits.
    if (!copy || bytesPerRow > std::numeric_limits<UInt32>::max() / GetHeight()) return {};

    ABuffer pixels = ValueOr<std::bad_alloc>(ABuffer(), [&] { return Render(copy.Get(), bytesPerRow); });
    if (!pixels.empty()) {
        outTraits = AImageTraits(static_cast<UInt32>(GetWidth()), static_cast<UInt32>(GetHeight()),
                                 static_cast<UInt32>(bytesPerRow), kBitsPerPixel, kBitsPerComponent,
                                 CreateExtraTraitsProvider());
    }
    return pixels;
}
