/*
 * Checks how bitmaps wrapped in AImage turn into pixel buffers and back, and how size, resolution
 * and colour space travel with them in AImageTraits. Small CGImages are built from literal bytes;
 * GetPixels then fills a buffer and its traits together, and rebuilding an image takes both. The
 * last test turns to ACGCodeLoader, which tells whether an image is opaque and remembers a failed
 * lookup. The simulated system version is shared state, so the test that changes it also restores
 * it.
 */
#include "controls/ACGCodeLoader.h"
#include "controls/AImage.h"
#include "foundation/CFBundle.h"
#include "foundation/CFURL.h"
#include "foundation/Gestalt.h"
#include "support/Exceptions.h"
#include "support/ScopeGuards.h"
#include "support/TestSupport.h"

namespace {

using Bytes = std::vector<UInt8>;

const auto kRaisesNullImage = Raises<AQVBadParameterException>("Failed to create image with input CGImageRef as NULL");

// One byte a pixel is grey; four are R, G, B and alpha.
CFRef<CGImageRef> MakeImage(size_t width, size_t height, const Bytes& pixels) {
    // The pixel size follows from the byte count, so the bytes must fill the image exactly: 16
    // bytes for 2 by 2 pixels give 4, one byte for a single pixel gives 1.
    const size_t pixelSize = pixels.size() / width / height;
    const auto space = AdoptCF(pixelSize == 1 ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB());
    // The provider reads these bytes in place and may outlive the caller's vector, so it gets a
    // heap copy, which its release callback deletes.
    auto* bytes = new Bytes(pixels);
    const auto provider =
        AdoptCF(CGDataProviderCreateWithData(bytes, bytes->data(), bytes->size(), [](void* info, const void*, size_t) {
            delete static_cast<Bytes*>(info);
        }));
    return AdoptCF(CGImageCreate(width, height, 8, pixelSize * 8, width * pixelSize, space.Get(),
                                 pixelSize == 1 ? kCGImageAlphaNone : kCGImageAlphaPremultipliedLast, provider.Get(),
                                 nullptr, true, kCGRenderingIntentDefault));
}

AImage Wrap(const CFRef<CGImageRef>& image, const CGAffineTransform& transform = CGAffineTransformIdentity) {
    return AImage(std::make_unique<ACGBitmapImage>(image.Get(), transform));
}

Bytes Slice(const ABuffer& buffer, size_t start, size_t count) {
    return {buffer.data() + start, buffer.data() + start + count};
}

TEST(BitmapImage, KeepsItsPixelsThroughBothConversions) {
    AImageTraits traits;
    ABuffer pixels =
        Wrap(MakeImage(2, 2, {255, 0, 0, 255, 0, 0, 0, 0, 1, 2, 3, 255, 10, 20, 30, 128}), {2, 0, 0, 4, 9, 9})
            .GetPixels(traits);
    // Two rows of 48 bytes. This has to stop the test on failure, because Slice does not check its
    // range.
    ASSERT_EQ(pixels.size(), 96u);
    // Alpha is last in the source but first in the buffer: 255, 0, 0, 255 comes back as 255, 255,
    // 0, 0. The ninth byte lies just past the row's two pixels and shows the 0xFF of the padding.
    EXPECT_EQ(Slice(pixels, 0, 9), (Bytes{255, 255, 0, 0, 0, 0, 0, 0, 0xFF}));
    EXPECT_EQ(Slice(pixels, 48, 8), (Bytes{255, 1, 2, 3, 128, 10, 20, 30}));

    const Bytes original = Slice(pixels, 0, 96);
    const AImage rebuilt(pixels, traits);
    // Neither a later write to the buffer nor a reset of the traits may reach the rebuilt image.
    // The reset also proves that the resolution checked below comes from that image.
    pixels.writable_data()[1] = 7;
    traits.Reset();
    EXPECT_EQ(Slice(rebuilt.GetPixels(traits), 0, 96), original);
    EXPECT_TRUE(rebuilt.HasAlpha());
    // The transform spreads 2 by 2 pixels over 2 by 4 points, with 72 points to the inch: 2 * 72 /
    // 2 = 72 across and 2 * 72 / 4 = 36 down.
    EXPECT_EQ(traits.GetResolution(), (ImageResolution{72, 36}));
}

// The expected widths are four bytes a pixel, rounded up to a multiple of 16 and raised by 16
// until they are no power of two. So 13 pixels take 52 bytes, which round to 64 and become 80,
// while 21 take 84 and stay at 96.
TEST(BitmapImage, RowsAreAlignedButNeverAPowerOfTwoApart) {
    for (const auto& [width, bytesPerRow] : {std::pair{1u, 48u}, {4, 48}, {8, 48}, {12, 48}, {13, 80}, {21, 96}}) {
        AImageTraits traits;
        Wrap(MakeImage(width, 1, Bytes(width * 4))).GetPixels(traits);
        EXPECT_EQ(traits.GetBytesPerRow(), bytesPerRow) << width;
    }
}

TEST(BitmapImage, AGreyOrMissingBitmapHasNoPixels) {
    const AImage missing(nullptr);
    for (const AImage& image : {Wrap(MakeImage(1, 1, {9})), missing}) {
        // The traits start out describing one pixel, so the zero width below shows that GetPixels
        // clears them when it has no pixels to give.
        AImageTraits traits(1, 1, 4, 32, 8, nullptr);
        EXPECT_TRUE(image.GetPixels(traits).empty());
        EXPECT_EQ(traits.GetWidth(), 0u);
    }
    EXPECT_THAT([&] { missing.GetWidth(); }, kRaisesNullImage);
    EXPECT_THAT([] { ACGBitmapImage(nullptr, CGContextRef{}); }, kRaisesNullImage);
    EXPECT_THAT([] { AExtraTraitsProvider(nullptr, CGAffineTransformIdentity); }, kRaisesNullImage);
}

// Each case spoils one part of the same description: 2 by 2 pixels in rows of 8 bytes, 16 bytes in
// all. In the last, 2 * 0x80000008 is 0x100000010, which 32 bits would cut down to 16, so the size
// must be computed in a wider type to be refused.
TEST(BitmapImage, TraitsThatDoNotDescribeTheBufferAreRefused) {
    const auto rgb = MakeImage(1, 1, Bytes(4));
    const auto grey = MakeImage(1, 1, Bytes(1));
    struct Case {
        const char* fault;
        size_t size;
        UInt32 width, height, bytesPerRow, bitsPerComponent;
        CGImageRef source;
    };
    for (const Case& c :
         {Case{"no component width", 16, 2, 2, 8, 0, rgb.Get()}, Case{"no provider", 16, 2, 2, 8, 8, nullptr},
          Case{"grey", 16, 2, 2, 8, 8, grey.Get()}, Case{"short buffer", 15, 2, 2, 8, 8, rgb.Get()},
          Case{"no buffer", 0, 2, 2, 8, 8, rgb.Get()}, Case{"size wraps to 16", 16, 2, 2, 0x80000008, 8, rgb.Get()}}) {
        const AImageTraits traits(
            c.width, c.height, c.bytesPerRow, 32, c.bitsPerComponent,
            c.source ? std::make_unique<AExtraTraitsProvider>(c.source, CGAffineTransformIdentity) : nullptr);
        EXPECT_THAT([&] { AImage(ABuffer(c.size), traits); },
                    Raises<AQVBadParameterException>("Failed to create image with input image traits"))
            << c.fault;
    }
}

TEST(BitmapImage, ComparesByIdentityAndChoosesTheSourcesSpaceWhenItMay) {
    const auto source = MakeImage(1, 1, Bytes(4));
    const AImage image = Wrap(source);
    const AImage twin = Wrap(MakeImage(1, 1, Bytes(4)));
    EXPECT_TRUE(AImage(image) == image);
    // The twin has the same size and bytes, yet differs. Exactly one of the two may be less than
    // the other, as a sorted container needs.
    EXPECT_TRUE(image != twin && (image < twin) != (twin < image));

    AImageTraits traits;
    image.GetPixels(traits);
    const CGColorSpaceRef generic = ACGBitmapImage::GetGenericRGBColorSpace();
    ASSERT_TRUE(ACGBitmapImage::IsRGBColorSpace(generic));
    EXPECT_EQ(ACGBitmapImage::CopyColorSpaceForTraits(traits, false).Get(), CGImageGetColorSpace(source.Get()));
    EXPECT_EQ(ACGBitmapImage::CopyColorSpaceForTraits(traits, true).Get(), generic);
    EXPECT_EQ(ACGBitmapImage::CopyColorSpaceForTraits({}, false).Get(), generic);
}

// Ten by twenty pixels on sides 2 points long give 10 * 72 / 2 = 360 and 20 * 72 / 2 = 720. Below
// 0x1030, or with no version, the stored resolution scales this: 360 * 144 / 72 = 720 and 720 *
// 288 / 72 = 2880. An identity transform there gives plain 72.
TEST(BitmapImage, ResolutionFollowsTheTransformAndOnOldSystemsTheStoredOne) {
    const ScopeExit restore([] { SetGestaltSystemVersion(kDefaultSystemVersion); });
    const auto source = MakeImage(1, 1, Bytes(4));
    const ImageResolution stored{144, 288};
    const CGAffineTransform quarterTurn{0, 2, -2, 0, 5, 5};
    struct Case {
        std::optional<SInt32> version;
        CGAffineTransform transform;
        ImageResolution expected;
    };
    for (const Case& c :
         {Case{0x1030, quarterTurn, {360, 720}}, Case{0x102F, quarterTurn, {720, 2880}},
          Case{std::nullopt, quarterTurn, {720, 2880}}, Case{0x1020, CGAffineTransformIdentity, {72, 72}}}) {
        SetGestaltSystemVersion(c.version);
        const AImageTraits traits(10, 20, 48, 32, 8, std::make_unique<AExtraTraitsProvider>(source.Get(), c.transform));
        EXPECT_TRUE(traits.GetProvider()->SetResolution(&stored));
        // Read through a copy, which must carry the provider's resolution along.
        const ImageResolution resolution = AImageTraits(traits).GetResolution();
        EXPECT_NEAR(resolution.horizontal, c.expected.horizontal, 0.01);
        EXPECT_NEAR(resolution.vertical, c.expected.vertical, 0.01);
    }
}

TEST(CodeLoader, AFailedLookupMakesEveryImageOpaqueUntilItIsUnloaded) {
    const auto translucent = MakeImage(1, 1, {0, 0, 0, 128});
    ACGCodeLoader loader;
    {
        const ScratchFolder folder;
        // The folder makes a bundle with the identifier of CoreGraphics but no executable.
        WriteFile(folder / "Contents/Info.plist",
                  "<plist><dict><key>CFBundleIdentifier</key><string>com.apple.CoreGraphics</string></dict></plist>");
        const auto withoutCode = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(folder.Path()).Get()));
        EXPECT_TRUE(loader.IsImageOpaque(translucent.Get()));
        EXPECT_FALSE(loader.GetBundle());
    }
    // The bundle is released by now, yet the answer stays: the failure is remembered until Unload,
    // after which alpha 128 and 255 are told apart.
    EXPECT_TRUE(loader.IsImageOpaque(translucent.Get()));
    loader.Unload();
    EXPECT_FALSE(loader.IsImageOpaque(translucent.Get()));
    EXPECT_TRUE(loader.IsImageOpaque(MakeImage(1, 1, {0, 0, 0, 255}).Get()));
}

}  // namespace
