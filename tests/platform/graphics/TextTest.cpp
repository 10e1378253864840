/*
 * Breaks, measures and draws text through the ATSUI calls. A single monospaced font serves all
 * tests, so expected widths follow from counting characters. The helpers build a style, put it on
 * a layout over a literal, and read back line breaks or widths; the tests then lay further styles
 * over parts of the text or draw it on a canvas and look at the ink.
 */
#include "graphics/ATSUnicode.h"
#include "platform/graphics/Canvas.h"
#include "support/TestSupport.h"

namespace {

using Offsets = std::vector<UniCharArrayOffset>;

// Passes one attribute as arrays of length one. The size comes from the type of `value`, so the
// argument must have the very type that the tag calls for: a size in points has to be a Fixed, and
// a Boolean in its place is refused for its size.
template <class Value>
OSStatus Set(const OwnedATSUStyle& style, ATSUAttributeTag tag, Value value) {
    const ByteCount size = sizeof value;
    const void* const bytes = &value;
    return ATSUSetAttributes(style.get(), 1, &tag, &size, &bytes);
}

// Its characters are 6 units wide at 10 points.
OwnedATSUStyle MonospacedStyle(SInt32 points) {
    constexpr std::string_view kName = "DejaVu Sans Mono";
    ATSUFontID font = 0;
    // The three -1 accept the name for any platform, script and language.
    EXPECT_EQ(ATSUFindFontFromName(kName.data(), kName.size(), kFontFullName, -1, -1, -1, &font), noErr);
    ATSUStyle created = nullptr;
    ATSUCreateStyle(&created);
    OwnedATSUStyle style(created);
    Set(style, kATSUFontTag, font);
    Set(style, kATSUSizeTag, Long2Fix(points));
    return style;
}

OwnedATSUTextLayout MakeLayout(std::u16string_view text) {
    ATSUTextLayout layout = nullptr;
    ATSUCreateTextLayout(&layout);
    // Only a pointer and a length are handed over. The callers pass literals, whose characters
    // last as long as the program.
    ATSUSetTextPointerLocation(layout, text.data(), 0, kATSUToTextEnd, static_cast<UniCharCount>(text.size()));
    // The style is a temporary, gone at the end of this statement, so the tests rely on the layout
    // keeping what it needs of it.
    ATSUSetRunStyle(layout, MonospacedStyle(10).get(), kATSUFromTextBeginning, kATSUToTextEnd);
    return OwnedATSUTextLayout(layout);
}

Offsets Break(const OwnedATSUTextLayout& layout, SInt32 width) {
    ItemCount count = 0;
    // The breaks are also kept in the layout, and a caller may want only that effect. The first
    // call gives the count that sizes the array for the second.
    ATSUBatchBreakLines(layout.get(), 0, kATSUToTextEnd, Long2Fix(width), &count);
    Offsets breaks(count);
    ATSUGetSoftLineBreaks(layout.get(), 0, kATSUToTextEnd, count, breaks.data(), &count);
    return breaks;
}

int Width(const OwnedATSUTextLayout& layout, UniCharArrayOffset start, UniCharCount length) {
    Rect rect{};
    ATSUMeasureTextImage(layout.get(), start, length, 0, 0, &rect);
    return rect.right - rect.left;
}

TEST(Text, BreaksAtLineEndsThenBetweenWordsThenWithinThem) {
    struct Case {
        std::u16string_view text;
        SInt32 width;
        Offsets breaks;
    };
    // At 45 units 7 characters fit, so "one two" stays whole and the space after it does not count
    // against the width. At 27 only 4 fit, and a word longer than the line is cut at 4 and 8.
    // Width 0 leaves only the line ends: \r\n is one, and one that closes the text starts no
    // further line. The last text has two characters of two units each; even at width 1 it breaks
    // at 2, not inside a pair.
    for (const Case& c :
         {Case{u"one two three", 45, {8}}, Case{u"one two three", 33, {4, 8}}, Case{u"one two three", 0, {}},
          Case{u"abcdefghij", 27, {4, 8}}, Case{u"a\nb\r\nc\r\rd\n", 0, {2, 5, 7, 8}}, Case{u"", 10, {}},
          Case{u"\U0001F4BF\U0001F4BF", 1, {2}}}) {
        EXPECT_EQ(Break(MakeLayout(c.text), c.width), c.breaks) << testing::PrintToString(c.text) << c.width;
    }
}

TEST(Text, ARunReplacesOnlyItsOwnRangeAndRaisesOnlyItsOwnLine) {
    const auto layout = MakeLayout(u"aaaaaa\nbb");
    ATSUSetRunStyle(layout.get(), MonospacedStyle(20).get(), 1, 4);
    // Lies inside the run of 20 points over characters 1 to 4, so that run must survive on both
    // sides of it: 10, 20, 30, 20, 20 and 10 points give the widths below.
    ATSUSetRunStyle(layout.get(), MonospacedStyle(30).get(), 2, 1);
    Break(layout, 0);
    for (UniCharArrayOffset i = 0; const int width : {6, 12, 18, 12, 12, 6})
        EXPECT_NEAR(Width(layout, i++, 1), width, 1);

    // The ascent is that of the largest style on the line: about 28 for 30 points. The second line
    // starts at 7, after the line end, and keeps the 10 of its own 10 points.
    for (const auto& [lineStart, expected] : {std::pair{0, 28}, {7, 10}}) {
        Fixed ascent = 0;
        ATSUGetLineControl(layout.get(), lineStart, kATSULineAscentTag, sizeof ascent, &ascent, nullptr);
        EXPECT_NEAR(Fix2X(ascent), expected, 1);
    }
}

TEST(Text, StandsUprightOnItsBaselineInItsOwnColour) {
    const auto layout = MakeLayout(u"xL\n");
    const auto style = MonospacedStyle(40);
    Set(style, kATSURGBAlphaColorTag, ATSURGBAlphaColor{1, 0, 0, 1});
    ATSUSetRunStyle(layout.get(), style.get(), 1, 2);

    Canvas canvas(80, 60);
    const CGContextRef context = canvas.Context();
    const ByteCount size = sizeof context;
    const void* const value = &context;
    ATSUSetLayoutControls(layout.get(), 1, &kATSUCGContextTag, &size, &value);
    // Starts at the L, so the x takes up no room. The baseline is 15 above the bottom of a canvas
    // 60 high, which makes row 44 the last one with ink; the 4 units from 10 to 14 are the blank
    // edge that the font leaves before an L.
    ASSERT_EQ(ATSUDrawText(layout.get(), 1, 2, Long2Fix(10), Long2Fix(15)), noErr);

    const QRect ink = InkBounds(canvas.Image());
    EXPECT_NEAR(ink.left(), 14, 1);
    EXPECT_NEAR(ink.bottom(), 44, 1);
    // The foot of the L reaches to the right at the bottom and nothing does at the top, which
    // rules out text drawn upside down.
    EXPECT_EQ(canvas.At(ink.right() - 2, ink.bottom() - 1), Qt::red);
    EXPECT_EQ(canvas.At(ink.right() - 2, ink.top() + 1), Qt::white);
}

TEST(Text, BadValuesAndRangesAreRefusedAndChangeNothing) {
    const auto layout = MakeLayout(u"abc");
    const auto style = MonospacedStyle(10);
    ATSUSetRunStyle(layout.get(), style.get(), 0, 3);

    EXPECT_EQ(Set(style, kATSUSizeTag, Fixed{0}), kATSUInvalidAttributeValueErr);
    EXPECT_EQ(Set(style, kATSUSizeTag, Boolean{1}), kATSUInvalidAttributeSizeErr);
    EXPECT_EQ(Set(style, kATSUFontTag, ATSUFontID{999}), kATSUInvalidFontErr);
    EXPECT_EQ(Set(style, kATSULineWidthTag, Fixed{1}), kATSUInvalidAttributeTagErr);
    // 2 + 0xFFFFFFFE is 0 in 32 bits, so a test of the sum against the text's length would let
    // this range through.
    EXPECT_EQ(ATSUSetRunStyle(layout.get(), MonospacedStyle(30).get(), 2, 0xFFFFFFFE), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUDrawText(layout.get(), 4, 0, 0, 0), kATSUInvalidTextRangeErr);
    ATSUFontID font = 0;
    EXPECT_EQ(ATSUFindFontFromName("No Such", 7, kFontFullName, -1, -1, -1, &font), kATSUInvalidFontErr);
    // Three characters at 6 units: the refused style of 30 points has left no trace.
    EXPECT_NEAR(Width(layout, 0, 3), 18, 1);
}

}  // namespace
