/*
 * Checks how a styled text is broken into lines, measured and drawn, mostly by rendering it and
 * looking at where the ink falls. The fixture lays out one text in a font of fixed width, so
 * expected positions are character counts times 12. It takes the line height from the total height
 * of three lines, and the tests compare later heights and rectangles with it. Tests change the
 * shared layout or its style and then measure or draw again.
 */
#include "controls/AATSUITextLayout.h"
#include "platform/graphics/Canvas.h"
#include "support/Exceptions.h"
#include "support/TestSupport.h"

namespace {

// Three lines of "one two", "three" and "four", of characters 12 units wide.
class TextLayout : public testing::Test {
protected:
    TextLayout() {
        constexpr std::string_view kName = "DejaVu Sans Mono";
        ATSUFontID font = 0;
        ATSUFindFontFromName(kName.data(), kName.size(), kFontFullName, -1, -1, -1, &font);
        fStyle.SetFont(font);
        fStyle.SetSize(20);
        fLayout.SetText("one two three four");
        fLayout.SetRunStyle(fStyle, kATSUFromTextBeginning, kATSUToTextEnd);
        // A line of 100 units holds eight characters of 12. "one two" fits with its space, while
        // "three four" would need 120, so the text makes the three lines by which the next line
        // divides.
        fLayout.SetLineWidth(100);
        fLineHeight = fLayout.GetHeight() / 3;
    }

    static QImage Drawn(AATSUITextLayout& layout) {
        Canvas canvas(240, 100);
        // A Rect lists top, left, bottom and right, so the text starts 10 units from the left
        // edge; the expected ink positions include this.
        const Rect bounds{0, 10, 100, 240};
        layout.Draw(canvas.Context(), &bounds);
        return canvas.Image().copy();
    }

    AATSUIStyle fStyle;
    AATSUITextLayout fLayout;
    int fLineHeight;
};

TEST_F(TextLayout, DrawsItsLinesDownwardFromTheTop) {
    ASSERT_NEAR(fLineHeight, 24, 1);
    const QImage image = Drawn(fLayout);
    for (int line = 0; const int characters : {7, 5, 4}) {
        const QRect ink = InkBounds(image.copy(0, line++ * fLineHeight, image.width(), fLineHeight));
        EXPECT_NEAR(ink.left(), 11, 2);
        EXPECT_NEAR(ink.right(), 9 + characters * 12, 2);
    }
    EXPECT_LT(InkBounds(image).bottom(), fLayout.GetHeight());
}

TEST_F(TextLayout, MeasuresAnewForAnotherWidthOrTextButNotForAStyle) {
    // 160 units hold thirteen characters, exactly "one two three", which leaves "four" for a
    // second line.
    fLayout.SetLineWidth(160);
    EXPECT_EQ(fLayout.GetHeight(), 2 * fLineHeight);

    fLayout.SetText("on");
    EXPECT_EQ(fLayout.GetHeight(), fLineHeight);
    EXPECT_NEAR(InkBounds(Drawn(fLayout)).right(), 33, 2);

    AATSUIStyle large(fStyle);
    large.SetSize(40);
    // Twice the size does not change the height by itself. Setting the line width, even to the
    // same 160, measures anew, and the larger letter then makes the line about twice as high.
    fLayout.SetRunStyle(large, 0, 1);
    EXPECT_EQ(fLayout.GetHeight(), fLineHeight);
    fLayout.SetLineWidth(160);
    EXPECT_NEAR(fLayout.GetHeight(), 2 * fLineHeight, 2);
}

TEST_F(TextLayout, ACopyKeepsItsTextWhenTheOtherChanges) {
    const QImage before = Drawn(fLayout);
    AATSUITextLayout copy(fLayout);
    fLayout.SetText("x");
    EXPECT_EQ(Drawn(copy), before);
}

TEST_F(TextLayout, ARangeHasARectangleOnEachOfItsLines) {
    struct Piece {
        int line, column, characters;
    };
    struct Case {
        UniCharArrayOffset start;
        UniCharCount length;
        std::vector<Piece> pieces;
    };
    // The lines start at characters 0, 8 and 14, and a space belongs to the line that it ends.
    // Twelve characters from 4 are therefore "two ", "three " and "fo". An offset of 19 lies
    // beyond the 18 characters and gives no rectangle.
    for (const Case& c :
         {Case{1, 2, {{0, 1, 2}}}, Case{8, 6, {{1, 0, 6}}}, Case{4, 12, {{0, 4, 4}, {1, 0, 6}, {2, 0, 2}}},
          Case{15, kATSUToTextEnd, {{2, 1, 3}}}, Case{19, 1, {}}}) {
        std::vector<CGRect> rects;
        fLayout.GetTextRects(c.start, c.length, 100, 50, rects);
        ASSERT_EQ(rects.size(), c.pieces.size()) << c.start;
        for (size_t i = 0; const auto [line, column, characters] : c.pieces) {
            const CGRect rect = rects[i++];
            EXPECT_NEAR(rect.origin.x, 100 + column * 12, 1);
            EXPECT_NEAR(rect.size.width, characters * 12, 1);
            EXPECT_EQ(rect.origin.y, 50 + line * fLineHeight);
            EXPECT_EQ(rect.size.height, fLineHeight);
        }
    }
}

TEST_F(TextLayout, EachAttributeShows) {
    // Each picture is compared with the plain one and with those of the earlier attributes, so two
    // attributes that draw alike fail too.
    std::vector<QImage> seen{Drawn(fLayout)};
    // The plus turns each lambda into a plain function pointer; without it the four would have
    // different types and could not share a list.
    for (const auto change : {+[](AATSUIStyle& style) { return style.SetBold(true); },
                              +[](AATSUIStyle& style) { return style.SetItalic(true); },
                              +[](AATSUIStyle& style) { return style.SetUnderline(true); },
                              +[](AATSUIStyle& style) { return style.SetColor(0, 0, 1, 1); }}) {
        AATSUIStyle style(fStyle);
        EXPECT_EQ(change(style), noErr);
        fLayout.SetRunStyle(style, 0, 3);
        const QImage image = Drawn(fLayout);
        EXPECT_THAT(seen, testing::Not(testing::Contains(image))) << seen.size();
        seen.push_back(image);
    }
}

TEST_F(TextLayout, AThemeFontReplacesFontSizeAndFace) {
    AATSUIStyle expected;
    SInt16 size = 0;
    GetThemeFont(kThemeSmallEmphasizedSystemFont, smSystemScript, nullptr, &size, nullptr);
    expected.SetSize(size);
    expected.SetBold(true);

    fStyle.SetUnderline(true);
    EXPECT_EQ(fStyle.SetThemeFont(99, smSystemScript), paramErr);
    EXPECT_EQ(fStyle.SetThemeFont(kThemeSmallEmphasizedSystemFont, smSystemScript), noErr);
    // The layout was not given the style again, so this also shows that its runs follow later
    // changes to a style. The underline has to be gone, as the expected style has none.
    const QImage themed = Drawn(fLayout);
    fLayout.SetRunStyle(expected, 0, kATSUToTextEnd);
    EXPECT_EQ(themed, Drawn(fLayout));
}

TEST_F(TextLayout, AMissingLayoutOrStyleIsRefused) {
    // Moving from the style and, further down, from the layout leaves both empty, which is the
    // state that the calls must refuse.
    const AATSUIStyle style(std::move(fStyle));
    EXPECT_THAT([&] { fLayout.SetRunStyle(fStyle, 0, 1); },
                Raises<AQVBadParameterException>("Passed style is invalid!"));

    const AATSUITextLayout layout(std::move(fLayout));
    const auto notCreated = Raises<AQVNotReadyException>("Layout is not created!");
    EXPECT_THAT([&] { fLayout.SetText("x"); }, notCreated);
    EXPECT_THAT([&] { fLayout.SetRunStyle(style, 0, 1); }, notCreated);
    EXPECT_THAT([&] { fLayout.SetTransientFontMatching(true); }, notCreated);
}

}  // namespace
