/*
 * Lays out a text in lines of a given width, then measures them, draws them or answers where a
 * range of the text lies. Setting the text or the width marks the measurements as stale; drawing,
 * or asking for the height or the rectangles, renews them first. Lines are kept as half-open
 * ranges of text offsets.
 */
#include "controls/AATSUITextLayout.h"

#include <algorithm>
#include <cmath>

#include "support/Exceptions.h"

AATSUITextLayout::AATSUITextLayout() {
    ATSUTextLayout layout = nullptr;
    ATSUCreateTextLayout(&layout);
    fLayout.reset(layout);
}

AATSUITextLayout::AATSUITextLayout(const AATSUITextLayout& other) : fText(other.fText), fLineWidth(other.fLineWidth) {
    ATSUTextLayout layout = nullptr;
    ATSUCreateAndCopyTextLayout(other.GetLayout(), &layout);
    fLayout.reset(layout);
}

ATSUTextLayout AATSUITextLayout::RequireLayout() const {
    if (!fLayout) throw AQVNotReadyException("Layout is not created!");
    return GetLayout();
}

OSStatus AATSUITextLayout::SetText(const AQVString& text) {
    const ATSUTextLayout layout = RequireLayout();
    // ATSUI keeps the pointer, not a copy of the characters, so it is taken from the member, which
    // stays, and not from the argument.
    fText = text;
    fMeasured = false;
    return ATSUSetTextPointerLocation(layout, fText.GetUCString(), kATSUFromTextBeginning, kATSUToTextEnd,
                                      GetTextLength());
}

OSStatus AATSUITextLayout::SetRunStyle(const AATSUIStyle& style, UniCharArrayOffset start, UniCharCount length) {
    const ATSUTextLayout layout = RequireLayout();
    if (!style.GetStyle()) throw AQVBadParameterException("Passed style is invalid!");
    return ATSUSetRunStyle(layout, style.GetStyle(), start, length);
}

OSStatus AATSUITextLayout::SetTransientFontMatching(Boolean matching) {
    return ATSUSetTransientFontMatching(RequireLayout(), matching);
}

OSStatus AATSUITextLayout::SetLayoutControl(ATSUAttributeTag tag, ByteCount size, const void* value) {
    return ATSUSetLayoutControls(GetLayout(), 1, &tag, &size, &value);
}

OSStatus AATSUITextLayout::SetLineWidth(UInt32 width) {
    fLineWidth = width;
    fMeasured = false;
    const Fixed value = X2Fix(width);
    return SetLayoutControl(kATSULineWidthTag, sizeof value, &value);
}

OSStatus AATSUITextLayout::BreakLines() {
    ItemCount count = 0;
    // This call finds the breaks and their number, which sizes the array that the next call fills.
    ATSUBatchBreakLines(GetLayout(), kATSUFromTextBeginning, GetTextLength(), X2Fix(fLineWidth), &count);
    fBreakOffsets.resize(count);
    ATSUGetSoftLineBreaks(GetLayout(), kATSUFromTextBeginning, GetTextLength(), count, fBreakOffsets.data(), &count);
    return noErr;
}

OSStatus AATSUITextLayout::Measure() {
    if (fMeasured) return noErr;
    BreakLines();

    fLines.clear();
    double height = 0;
    // There is one line more than there are breaks: breaks at 4 and 7 in a text of 10 give 0-4,
    // 4-7 and 7-10. Without breaks the whole text is one line.
    for (size_t i = 0; i <= fBreakOffsets.size(); ++i) {
        Line line{.start = i == 0 ? 0 : fBreakOffsets[i - 1],
                  .end = i < fBreakOffsets.size() ? fBreakOffsets[i] : GetTextLength()};
        ATSUGetLineControl(GetLayout(), line.start, kATSULineAscentTag, sizeof line.ascent, &line.ascent, nullptr);
        ATSUGetLineControl(GetLayout(), line.start, kATSULineDescentTag, sizeof line.descent, &line.descent, nullptr);
        height += line.Height();
        fLines.push_back(line);
    }
    fHeight = static_cast<SInt32>(std::min<double>(height, std::numeric_limits<SInt32>::max()));
    fMeasured = true;
    return noErr;
}

SInt32 AATSUITextLayout::GetHeight() {
    Measure();
    return fHeight;
}

void AATSUITextLayout::Draw(CGContextRef context, const Rect* bounds) {
    if (!bounds) return;
    Measure();
    SetLayoutControl(kATSUCGContextTag, sizeof context, &context);

    // In the context y grows upwards, so the first line hangs from bottom, the larger coordinate.
    // With bottom at 100, an ascent of 12 and a descent of 4, the baseline lies at 88 and the next
    // line starts at 84.
    double y = bounds->bottom;
    for (const Line& line : fLines) {
        y -= std::trunc(Fix2X(line.ascent));
        ATSUDrawText(GetLayout(), line.start, line.end - line.start, X2Fix(bounds->left), X2Fix(y));
        y -= std::trunc(Fix2X(line.descent));
    }
}

void AATSUITextLayout::GetTextRects(UniCharArrayOffset start, UniCharCount length, SInt32 x, SInt32 y,
                                    std::vector<CGRect>& outRects) {
    Measure();
    if (start == kATSUFromTextBeginning) start = 0;
    if (start > GetTextLength()) return;
    // Comparing with what is left, before adding, keeps kATSUToTextEnd from overflowing: from 4 in
    // a text of 10 the length becomes 6, and end 10.
    const UniCharArrayOffset end = start + std::min(length, GetTextLength() - start);

    double bottom = 0;
    for (const Line& line : fLines) {
        // The sum stays untruncated and each edge is truncated on its own below, so one line's
        // rectangle ends exactly where the next begins.
        const double top = std::exchange(bottom, bottom + line.Height());
        // The last line is never skipped, so a range that starts at the end of the text still gets
        // a rectangle.
        if (line.end <= start && &line != &fLines.back()) continue;

        const UniCharArrayOffset pieceEnd = std::min(end, line.end);
        Rect rect{};
        ATSUMeasureTextImage(GetLayout(), start, pieceEnd - start, X2Fix(x), X2Fix(y), &rect);
        rect.top = ToCoordinate(y + std::trunc(top));
        rect.bottom = ToCoordinate(y + std::trunc(bottom));
        outRects.push_back(ToCGRect(rect));
        if (pieceEnd == end) return;
        start = pieceEnd;
    }
}
