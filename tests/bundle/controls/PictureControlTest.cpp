/*
 * Feeds small generated pictures to the controls and compares the colours that the window then
 * shows in each quarter, so a flipped or mirrored drawing appears as swapped colours. The fixture
 * writes the pictures into the bundle before it loads the pane, and Shown() redraws the control
 * and grabs its part of the window. The last tests do without the window: one checks what the
 * image holder caches, the other decodes the shipped pictures from the source tree.
 */
#include "controls/AImageQualityControl.h"
#include "controls/ImageLoading.h"
#include "platform/graphics/Canvas.h"
#include "support/PaneFixture.h"

namespace {

using Colors = std::array<QColor, 4>;

const Colors kQuarters{Qt::red, Qt::green, Qt::blue, Qt::black};

// The colours in the middles of the quarters: top left, top right, bottom left, bottom right.
Colors Quarters(const QImage& image) {
    const auto at = [&](int x, int y) { return image.pixelColor(image.width() * x / 4, image.height() * y / 4); };
    return {at(1, 1), at(3, 1), at(1, 3), at(3, 3)};
}

// Scales any picture to the same 256 by 256 canvas. The copy detaches the pixels from the canvas,
// which ends with this function.
QImage Drawn(CGImageRef image) {
    Canvas canvas(256, 256);
    CGContextDrawImage(canvas.Context(), CGRectMake(0, 0, 256, 256), image);
    return canvas.Image().copy();
}

class Pictures : public PaneFixture {
protected:
    Pictures() {
        fBundle.AddResource("Images/Damaged.tiff", "no picture");
        AddPicture("Quarters.tiff", kQuarters);
        LoadPane({{"QWidget", "usrp:1", {50, 30, 300, 200}, {}, {{"QWidget", "epiq:2", {70, 20, 96, 64}}}},
                  {"QWidget", "tpct:3", {10, 250, 40, 40}}});
    }

    // Index i goes to column i % 2 and row i / 2, so 2 is the bottom left. Scaling without
    // smoothing, Qt's default, turns each pixel into a flat 15 by 15 block.
    void AddPicture(const std::string& name, const Colors& quarters) {
        QImage image(2, 2, QImage::Format_RGB32);
        for (int i = 0; i < 4; ++i) image.setPixelColor(i % 2, i / 2, quarters[i]);
        image.scaled(30, 30).save(fBundle.ResourcePath("Images/" + name).c_str());
    }

    AImageQualityControl& Picture() const { return Find<AImageQualityControl>("epiq:2"); }

    // What the window shows where the picture control is.
    QImage Shown() {
        // Flags such as fMirror are plain fields, and setting one draws nothing, so a redraw has
        // to come before the grab.
        Picture().Redraw();
        return fArea.grab({120, 50, 96, 64}).toImage();
    }
};

TEST_F(Pictures, APictureIsDrawnUprightAndMirroredOnRequest) {
    Picture().SetPicture("Quarters.tiff");
    EXPECT_EQ(Quarters(Shown()), kQuarters);
    Picture().fMirror = true;
    EXPECT_EQ(Quarters(Shown()), (Colors{Qt::green, Qt::red, Qt::black, Qt::blue}));
}

TEST_F(Pictures, FrameAndBackgroundFollowTheirFlags) {
    const QColor window = fArea.palette().window().color();
    Picture().SetPicture("Quarters.tiff");
    QImage shown = Shown();
    const QColor background = shown.pixelColor(7, 16);
    EXPECT_GT(background.lightness(), window.lightness());
    EXPECT_EQ(shown.pixelColor(8, 16), Qt::red);
    // Captures shown by reference, so each call looks at the latest grab. Without a frame, the
    // darker of the two edge pixels is as light as the background.
    const auto darkestEdge = [&] {
        return std::min({shown.pixelColor(0, 16).lightness(), shown.pixelColor(2, 16).lightness()});
    };
    EXPECT_LT(darkestEdge(), window.lightness());

    Picture().fDrawFrame = false;
    shown = Shown();
    EXPECT_EQ(darkestEdge(), background.lightness());

    Picture().fFillBackground = false;
    shown = Shown();
    EXPECT_EQ(shown.pixelColor(0, 0), Qt::red);
    EXPECT_EQ(shown.pixelColor(95, 63), Qt::black);
}

TEST_F(Pictures, AMissingOrDamagedPictureLeavesFrameAndBackground) {
    const QImage empty = Shown();
    for (const char* name : {"Missing.tiff", "Damaged.tiff", "quarters.tiff", ""}) {
        // Starts each round from a good picture, which proves that the failed name also removes
        // the old one. The lower-case name shows that case matters.
        Picture().SetPicture("Quarters.tiff");
        EXPECT_NE(Shown(), empty);
        Picture().SetPicture(name);
        EXPECT_EQ(Shown(), empty) << name;
    }
}

TEST_F(Pictures, TheModesChooseTheLastPictureOfTheirPair) {
    const Colors yellow{Qt::yellow, Qt::yellow, Qt::yellow, Qt::yellow};
    AddPicture("Yellow.tiff", yellow);
    Picture().AddImage(1, 8, CFSTR("Yellow.tiff"));
    Picture().AddImage(1, 8, AQVString("Quarters.tiff").GetCFString());
    Picture().AddImage(1, 15, CFSTR("Yellow.tiff"));

    Picture().SetColorMode(1);
    EXPECT_EQ(Quarters(Shown()), kQuarters);
    Picture().SetQualityMode(15);
    EXPECT_EQ(Quarters(Shown()), yellow);
    Picture().SetColorMode(0);
    EXPECT_FALSE(Picture().GetImage());
    // If the pairs were places in a flat table with sixteen qualities per colour, colour 0 with 24
    // would land on colour 1 with 8, which holds a picture. It must find nothing.
    Picture().SetQualityMode(16 + 8);
    EXPECT_FALSE(Picture().GetImage());
}

TEST_F(Pictures, ModesOutOfRangeAreRefused) {
    struct Case {
        UInt32 color, quality;
        const char* message;
    };
    // In {5, 0} both modes are out of range, and the message is about the colour, so that is
    // checked first.
    for (const Case& c :
         {Case{2, 8, "Invalid color mode specified!"}, Case{5, 0, "Invalid color mode specified!"},
          Case{0, 0, "Invalid quality mode specified!"}, Case{0, 16, "Invalid quality mode specified!"}}) {
        EXPECT_THAT([&] { Picture().AddImage(c.color, c.quality, CFSTR("Quarters.tiff")); },
                    Raises<AQVBadParameterException>(c.message));
    }
}

TEST_F(Pictures, TheValueKeepsSixteenSignedBits) {
    auto& logo = Find<AExPictureControl>("tpct:3");
    EXPECT_EQ(logo.GetValue(), 1);
    // The low sixteen bits are 0xFFFE, which is -2 when signed.
    logo.SetValue(0x1FFFE);
    EXPECT_EQ(logo.GetValue(), -2);
}

TEST_F(Pictures, TheHolderReadsAFileOnceForEachKind) {
    AResourceImagesHolder holder(fBundle.Get(), CFSTR("Images"));
    const CGImageRef color = holder.GetImage("Quarters.tiff", kColorImageKind);
    const CGImageRef grey = holder.GetImage("Quarters.tiff", 1);
    EXPECT_EQ(holder.GetImage("Quarters.tiff", kColorImageKind), color);
    // At 30 pixels a row, 120 bytes mean four per pixel for colour, and 30 mean one for grey.
    EXPECT_EQ(CGImageGetBytesPerRow(color), 120u);
    EXPECT_EQ(CGImageGetBytesPerRow(grey), 30u);
    const Colors greys = Quarters(Drawn(grey));
    EXPECT_GT(greys[1].lightness(), greys[0].lightness());
    EXPECT_EQ(greys[3], Qt::black);

    // A damaged file is remembered, and a missing one is not.
    for (const auto& [name, triedAgain] : {std::pair{"Damaged.tiff", false}, {"Missing.tiff", true}}) {
        EXPECT_FALSE(holder.GetImage(name, kColorImageKind));
        AddPicture(name, kQuarters);
        EXPECT_EQ(holder.GetImage(name, kColorImageKind) != nullptr, triedAgain) << name;
    }
    // Forgets the failure too, so the good file that the loop wrote over the damaged one is read
    // now.
    holder.Clear();
    EXPECT_TRUE(holder.GetImage("Damaged.tiff", kColorImageKind));
    EXPECT_FALSE(AResourceImagesHolder(CFSTR("no.such.bundle"), CFSTR("Images")).GetImage("Quarters.tiff", 0));
}

TEST(ShippedPictures, DecodeWithClearCornersAndInColourOrGreyAsNamed) {
    for (const std::string name : {"ColorDraft", "ColorFastNormal", "ColorNormal", "ColorBest", "GrayscaleDraft",
                                   "GrayscaleFastNormal", "GrayscaleNormal", "GrayscaleBest", "DriverLogo"}) {
        const auto url = CFURLFromPath(SourcePath("bundle/resources/Images/" + name + ".tiff"));
        const auto image = LoadImageWithQuickTime(url.Get(), &kColorImageKind);
        ASSERT_TRUE(image) << name;
        const QImage drawn = Drawn(image.Get());
        EXPECT_EQ(drawn.pixelColor(0, 0), Qt::white) << name;
        EXPECT_EQ(drawn.allGray(), name.starts_with("Grayscale")) << name;
        // A picture equal to its own mirror image could not show whether mirroring works.
        EXPECT_NE(drawn, drawn.mirrored(true, false)) << name;
    }
}

}  // namespace
