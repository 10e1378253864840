/*
 * Draws through the port, context and image calls into small in-memory images and compares the
 * resulting pixels with values worked out by hand. Most tests build a Canvas, whose port becomes
 * the current one, draw in its context and then read pixels or the box around the ink. Contexts
 * count y upward while image rows count downward, so many expected positions are mirrored
 * vertically. The pixel layout test draws into a bare byte buffer instead, and the size test
 * checks just whether an image is created.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "platform/graphics/Canvas.h"
#include "support/TestSupport.h"

namespace {

using Bytes = std::vector<UInt8>;

constexpr float kPi = std::numbers::pi_v<float>;

// The bytes must outlive the image.
CFRef<CGImageRef> MakeImage(const Bytes& bytes, size_t width, size_t height, size_t bitsPerPixel,
                            CGImageAlphaInfo alpha, const float* decode = nullptr) {
    // Grey serves the one-byte pixels; the three- and four-byte layouts get RGB.
    const auto space = AdoptCF(bitsPerPixel <= 16 ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB());
    // The null release callback leaves the bytes with the caller's vector.
    const auto provider = AdoptCF(CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr));
    // Rows are packed without padding: 8 pixels of 8 bits make 8 bytes per row.
    return AdoptCF(CGImageCreate(width, height, 8, bitsPerPixel, width * bitsPerPixel / 8, space.Get(), alpha,
                                 provider.Get(), decode, true, kCGRenderingIntentDefault));
}

TEST(Port, AFlippedContextDrawsInTheParentsSpaceAtAnyDensity) {
    for (const int density : {1, 2}) {
        Canvas canvas({30, 40, 20, 10}, {5, 0, 200, 300}, density);
        Rect bounds;
        GetPortBounds(&canvas.Port(), &bounds);
        CGContextRef context = nullptr;
        ASSERT_EQ(QDBeginCGContext(&canvas.Port(), &context), noErr);
        // With the scale below, this turns y into top + bottom - y, so later calls can use the
        // parent's downward coordinates. The parent's top is 5 rather than 0, so a flip that
        // ignored the top would show.
        CGContextTranslateCTM(context, 0, static_cast<float>(bounds.top + bounds.bottom));
        CGContextScaleCTM(context, 1, -1);
        CGContextFillRect(context, CGRectMake(32, 41, 5, 3));
        EXPECT_EQ(QDEndCGContext(&canvas.Port(), &context), noErr);
        // The control sits at (30, 40), so the fill at (32, 41) lands at (2, 1) in the image;
        // density 2 doubles that to (4, 2) with size 10 by 6.
        EXPECT_EQ(InkBounds(canvas.Image()), QRect(QPoint(2, 1) * density, QSize(5, 3) * density));
    }
}

TEST(Port, ErasesInTheParentsSpace) {
    Canvas canvas({30, 40, 20, 10}, {0, 0, 200, 300});
    // Here y counts up from the parent's bottom at 200: 156 to 159 is 41 to 44 from the top, which
    // is rows 1 to 3 of the control.
    CGContextFillRect(canvas.Context(), CGRectMake(32, 156, 6, 3));
    // The fields run top, left, bottom, right. This covers control columns 0 to 4, so of the ink
    // in columns 2 to 7 the last three remain. EraseRect is given no port and works on the current
    // one.
    const Rect leftPart{40, 30, 50, 35};
    EraseRect(&leftPart);
    EXPECT_EQ(InkBounds(canvas.Image()), QRect(5, 1, 3, 3));
}

TEST(Port, PortsNestAndAContextMayOutliveItsPort) {
    Canvas outer(4, 4);
    CFRef<CGContextRef> context;
    {
        Canvas inner(4, 4);
        EXPECT_EQ(GrafPort::Current(), &inner.Port());
        context = inner.Port().CreateContext();
    }
    EXPECT_EQ(GrafPort::Current(), &outer.Port());
    // The inner image and painter are gone by now. The fill must do no harm, and must not stray
    // into the outer port that is current again.
    CGContextFillRect(context.Get(), CGRectMake(0, 0, 4, 4));
    EXPECT_EQ(InkBounds(outer.Image()), QRect());
}

TEST(Context, RestoresTransformColourAndColourSpace) {
    Canvas canvas(4, 1);
    const CGContextRef context = canvas.Context();
    const auto rgb = AdoptCF(CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB));
    {
        const CGStateSaver saver(context);
        CGContextTranslateCTM(context, 2, 0);
        CGContextScaleCTM(context, 2, 1);
        // The scale applies inside the translation, so the offset stays 2 and the unit square
        // covers columns 2 and 3.
        EXPECT_EQ(CGContextGetCTM(context), (CGAffineTransform{2, 0, 0, 1, 2, 0}));
        CGContextSetFillColorSpace(context, rgb.Get());
        CGContextSetFillColor(context, std::array{1.f, 0.f, 0.f, 1.f}.data());
        CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
    }
    // The saver has already restored its state, so this call has no matching save and must change
    // nothing.
    CGContextRestoreGState(context);
    CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
    // Two components mean grey and alpha, which works only if leaving the scope also brought back
    // the grey colour space; 0.2 of 255 is 51.
    CGContextSetFillColor(context, std::array{0.2f, 1.f}.data());
    CGContextFillRect(context, CGRectMake(1, 0, 1, 1));
    EXPECT_THAT((std::array{canvas.At(0, 0), canvas.At(1, 0), canvas.At(2, 0), canvas.At(3, 0)}),
                testing::ElementsAre(Qt::black, QColor(51, 51, 51), Qt::red, Qt::red));
}

TEST(Context, ACrispFrameAroundAWholeControlShowsOnAllSides) {
    for (const int density : {1, 2}) {
        Canvas canvas(6, 5, density);
        CGContextSetAllowsAntialiasing(canvas.Context(), false);
        CGContextStrokeRect(canvas.Context(), CGRectMake(0, 0, 6, 5));
        // The frame must be one logical unit thick on all sides, though a line centred on the edge
        // would lie half outside the image. At density 2 that leaves 8 by 6 white pixels starting
        // at (2, 2).
        const QRect inside(QPoint(1, 1) * density, QSize(4, 3) * density);
        for (int y = 0; y < 5 * density; ++y) {
            for (int x = 0; x < 6 * density; ++x) {
                ASSERT_EQ(canvas.At(x, y), inside.contains(x, y) ? Qt::white : Qt::black) << x << ',' << y;
            }
        }
    }
}

TEST(Context, ArcsRunTheWayTheyAreAsked) {
    struct Case {
        float end;
        int clockwise;
        bool upperHalf;
        bool lowerHalf;
    };
    // From angle 0 to pi, counterclockwise passes over the top and clockwise under the bottom, as
    // y grows upward. A full turn fills both halves either way, and an end that is not a number
    // must draw nothing.
    for (const auto [end, clockwise, upperHalf, lowerHalf] :
         {Case{2 * kPi, 1, true, true}, Case{2 * kPi, 0, true, true}, Case{kPi, 0, true, false},
          Case{kPi, 1, false, true}, Case{NAN, 1, false, false}}) {
        Canvas canvas(20, 20);
        CGContextAddArc(canvas.Context(), 10, 10, 8, 0, end, clockwise);
        CGContextClosePath(canvas.Context());
        CGContextEOFillPath(canvas.Context());
        // Image row 5 lies above the centre and row 15 below it.
        EXPECT_EQ(canvas.At(10, 5) == Qt::black, upperHalf) << end << ' ' << clockwise;
        EXPECT_EQ(canvas.At(10, 15) == Qt::black, lowerHalf) << end << ' ' << clockwise;
        EXPECT_EQ(canvas.At(2, 2), Qt::white);
    }
}

TEST(Context, FillsEvenOddAndThenForgetsThePath) {
    Canvas canvas(20, 20);
    CGContextAddEllipseInRect(canvas.Context(), CGRectMake(0, 0, 20, 20));
    // The centre lies inside both ellipses, an even count, so it stays a hole.
    CGContextAddEllipseInRect(canvas.Context(), CGRectMake(6, 6, 8, 8));
    CGContextEOFillPath(canvas.Context());
    CGContextSetRGBFillColor(canvas.Context(), 1, 0, 0, 1);
    // The first fill used up the path, so this red one has nothing to paint and the ring stays
    // black.
    CGContextEOFillPath(canvas.Context());
    EXPECT_EQ(canvas.At(10, 2), Qt::black);
    EXPECT_EQ(canvas.At(10, 10), Qt::white);
}

TEST(Image, EveryPixelLayoutDrawsItsColour) {
    const float inverted[] = {1, 0};
    struct Case {
        Bytes pixel;
        CGImageAlphaInfo alpha;
        Bytes argb;
        const float* decode = nullptr;
    };
    // Expected bytes are premultiplied, alpha first. Alpha 51 is a fifth of 255, so the
    // unpremultiplied 50, 100, 150 become 10, 20, 30, while premultiplied input passes through
    // unchanged. The inverted decode range turns 40 into 255 - 40 = 215.
    for (const Case& c : {Case{{10, 20, 30}, kCGImageAlphaNone, {255, 10, 20, 30}},
                          Case{{10, 20, 30, 0}, kCGImageAlphaNoneSkipLast, {255, 10, 20, 30}},
                          Case{{0, 10, 20, 30}, kCGImageAlphaNoneSkipFirst, {255, 10, 20, 30}},
                          Case{{51, 10, 20, 30}, kCGImageAlphaPremultipliedFirst, {51, 10, 20, 30}},
                          Case{{10, 20, 30, 51}, kCGImageAlphaPremultipliedLast, {51, 10, 20, 30}},
                          Case{{51, 50, 100, 150}, kCGImageAlphaFirst, {51, 10, 20, 30}},
                          Case{{50, 100, 150, 51}, kCGImageAlphaLast, {51, 10, 20, 30}},
                          Case{{40}, kCGImageAlphaNone, {255, 40, 40, 40}},
                          Case{{40}, kCGImageAlphaNone, {255, 215, 215, 215}, inverted}}) {
        const auto image = MakeImage(c.pixel, 1, 1, c.pixel.size() * 8, c.alpha, c.decode);
        Bytes drawn(4, 0xFF);
        const auto context = AdoptCF(CGBitmapContextCreate(
            drawn.data(), 1, 1, 8, 4, AdoptCF(CGColorSpaceCreateDeviceRGB()).Get(), kCGImageAlphaPremultipliedFirst));
        // The buffer starts as opaque white; without clearing it, translucent pixels would blend
        // with white and hide their own values.
        CGContextClearRect(context.Get(), CGRectMake(0, 0, 1, 1));
        CGContextDrawImage(context.Get(), CGRectMake(0, 0, 1, 1), image.Get());
        EXPECT_EQ(drawn, c.argb) << c.alpha;
        EXPECT_EQ(CGImageIsOpaque(image.Get()), c.argb[0] == 255) << c.alpha;
    }
}

TEST(Image, NumbersThatDoNotFitTheBytesAreRefused) {
    const Bytes bytes(24);
    const auto rgb = AdoptCF(CGColorSpaceCreateDeviceRGB());
    const auto provider = AdoptCF(CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr));
    // Large enough for size arithmetic to wrap in 64 bits: four rows of this many bytes, or this
    // many pixels of 32 bits, both come to 0 and would seem to fit.
    constexpr size_t kHuge = size_t{1} << 62;
    struct Case {
        size_t width, height, bitsPerPixel, bytesPerRow;
        bool made;
    };
    // The first case uses exactly the 24 bytes. The next ones need a fourth row, then 12 bytes in
    // an 8-byte row. The 24-bit case would fit by size, but alpha plus three colours of 8 bits
    // takes 32.
    for (const auto [width, height, bitsPerPixel, bytesPerRow, made] :
         {Case{2, 3, 32, 8, true}, Case{2, 4, 32, 8, false}, Case{3, 3, 32, 8, false}, Case{2, 3, 24, 8, false},
          Case{0, 3, 32, 8, false}, Case{2, 4, 32, kHuge, false}, Case{kHuge, 1, 32, 8, false}}) {
        const auto image =
            AdoptCF(CGImageCreate(width, height, 8, bitsPerPixel, bytesPerRow, rgb.Get(), kCGImageAlphaFirst,
                                  provider.Get(), nullptr, false, kCGRenderingIntentDefault));
        EXPECT_EQ(static_cast<bool>(image), made) << width << 'x' << height << ' ' << bytesPerRow;
    }
}

TEST(Image, KeepsItsDetailOnADenseScreenAndIsAveragedOnAPlainOne) {
    const Bytes stripes{0, 255, 255, 255, 255, 255, 255, 255};
    const auto image = MakeImage(stripes, 8, 1, 8, kCGImageAlphaNone);
    const CGRect rect = CGRectMake(0, 0, 2, 1);
    {
        // Two units at density 4 give 8 device pixels, one for each image pixel, so the black
        // stripe stays separate from its white neighbour.
        Canvas dense(2, 1, 4);
        HIViewDrawCGImage(dense.Context(), &rect, image.Get());
        EXPECT_NEAR(dense.At(0, 0).red(), 0, 3);
        EXPECT_NEAR(dense.At(1, 0).red(), 255, 3);
    }
    Canvas plain(2, 1);
    HIViewDrawCGImage(plain.Context(), &rect, image.Get());
    // Four image pixels now share one: (0 + 3 * 255) / 4 is about 191. Picking a single pixel
    // instead would give 0 or 255.
    EXPECT_NEAR(plain.At(0, 0).red(), 191, 3);
}

}  // namespace
