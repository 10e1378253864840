/*
 * Holds a text with its styles, line breaks and controls, and breaks, measures or draws it by
 * setting the range anew in a short-lived Typeset. Of what is laid out only the break offsets are
 * kept, so a changed style shows at the next call, while the breaks wait for the next
 * ATSUBatchBreakLines. The text goes in first, since ranges are checked against its length and new
 * text drops the breaks. Breaking comes before ATSUGetSoftLineBreaks, ATSUGetLineControl and
 * ATSUMeasureTextImage, which read the breaks; ATSUDrawText does not, but needs a context among
 * the controls.
 */
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <optional>

#include "graphics/ATSUStyleObject.h"
#include "graphics/CGContextObject.h"

namespace {

// Half open: `end` is the offset after the last character, and equals `start` where the range is
// empty.
struct TextRange {
    int start;
    int end;
};

struct LayoutControls {
    // Zero sets no limit, so that only the line ends in the text break it.
    Fixed lineWidth = 0;
    CFRef<CGContextRef> context;
};

}  // namespace

struct ATSUTextLayoutObject {
    int Length() const { return static_cast<int>(fText.size()); }

    std::optional<TextRange> Resolve(UniCharArrayOffset start, UniCharCount length) const {
        const qint64 first = start == kATSUFromTextBeginning ? 0 : start;
        // The sum is made in 64 bits, so a huge length cannot wrap round to a small end. In a text
        // of 10, start 4 with length 7 ends at 11 and is refused; start 10 with length 0 is a
        // valid empty range.
        const qint64 end = length == kATSUToTextEnd ? Length() : first + length;
        if (first > end || end > Length()) return std::nullopt;
        return TextRange{static_cast<int>(first), static_cast<int>(end)};
    }

    // An offset that is itself a break belongs to the line it begins. With breaks 5 and 9 in a
    // text of 12, offset 3 gives 0 to 5, offset 5 gives 5 to 9, and offset 12 gives 9 to 12.
    TextRange LineAt(int offset) const {
        const auto next = std::ranges::upper_bound(fBreaks, offset);
        return {next == fBreaks.begin() ? 0 : *std::prev(next), next == fBreaks.end() ? Length() : *next};
    }

    // Stepping back is possible only because a run at 0 exists, so whatever changes fRuns must
    // leave one there.
    auto RunAt(int offset) const { return std::prev(fRuns.upper_bound(offset)); }

    QString fText;
    // Each style holds from its offset to the next one. There is always one at 0.
    std::map<int, CFRef<ATSUStyle>> fRuns{{0, AdoptCF(new ATSUStyleObject)}};
    // Where each line after the first begins, counted from the start of the text. The binary
    // searches need them in ascending order.
    std::vector<int> fBreaks;
    LayoutControls fControls;
    bool fFontMatching = false;
};

namespace {

// Qt ends a line at one character only. Offsets stay as they are.
QString WithQtLineEnds(QString text) {
    // The pair must go first, or it would become two line ends. U+2060 has no width and fills the
    // place of the \r, so in "a\r\nb" the b stays at offset 3.
    text.replace(QLatin1String("\r\n"), QStringLiteral(u"\u2060\n"));
    for (const char16_t end : {u'\n', u'\r', u'\u2029'}) text.replace(QChar(end), QChar::LineSeparator);
    return text;
}

// A range of a layout, set in lines. Offsets within it count from the range's start.
class Typeset {
public:
    Typeset(const ATSUTextLayoutObject& layout, TextRange range, Fixed lineWidth = 0) {
        const auto fontOf = [&](ATSUStyle style) {
            QFont font = style->fAttributes.ToFont();
            if (!layout.fFontMatching) font.setStyleStrategy(QFont::NoFontMerging);
            return font;
        };

        QList<QTextLayout::FormatRange> formats;
        // Begins with the run that covers the range's start, even if it started earlier. With runs
        // at 0 and 6, the range 4 to 10 gets one format at 0 of length 2 and another at 2 of
        // length 4.
        for (auto run = layout.RunAt(range.start); run != layout.fRuns.end() && run->first < range.end; ++run) {
            const auto next = std::next(run);
            const int start = std::max(run->first, range.start);
            const int end = next == layout.fRuns.end() ? range.end : std::min(next->first, range.end);
            QTextCharFormat format;
            format.setFont(fontOf(run->second.Get()));
            format.setForeground(run->second.Get()->fAttributes.color);
            formats.append({start - range.start, end - start, format});
        }

        // Design metrics make the breaks hold on a screen of any density.
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setUseDesignMetrics(true);
        option.setWrapMode(lineWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        fLayout.setText(layout.fText.mid(range.start, range.end - range.start));
        // An empty range has no characters for a format to apply to, so its line takes its height
        // from this font.
        fLayout.setFont(fontOf(layout.RunAt(range.start)->second.Get()));
        fLayout.setTextOption(option);
        fLayout.setFormats(formats);
        fLayout.setCacheEnabled(true);

        fLayout.beginLayout();
        for (QTextLine line = fLayout.createLine(); line.isValid(); line = fLayout.createLine()) {
            // The width decides how much text the line takes, and so where the next one starts; it
            // must be set before another line is created.
            line.setLineWidth(Fix2X(lineWidth));
        }
        fLayout.endLayout();
    }

    int LineCount() const { return fLayout.lineCount(); }
    QTextLine Line(int index = 0) const { return fLayout.lineAt(index); }
    double Ascent() const { return std::ceil(Line().ascent()); }
    // Leading counts as part of the descent, but a negative one is ignored rather than allowed to
    // shrink the line.
    double Descent() const { return std::ceil(Line().descent() + std::max<qreal>(Line().leading(), 0)); }

private:
    QTextLayout fLayout;
};

OSStatus SetControl(LayoutControls& controls, const TaggedValue& value) {
    if (value.tag == kATSULineWidthTag) {
        if (const OSStatus status = value.Read(controls.lineWidth); status != noErr) return status;
        return controls.lineWidth >= 0 ? noErr : kATSUInvalidAttributeValueErr;
    }
    if (value.tag != kATSUCGContextTag) return kATSUInvalidAttributeTagErr;
    CGContextRef context = nullptr;
    const OSStatus status = value.Read(context);
    // The value's bytes are the reference itself, so it is read into a plain pointer and then
    // retained. After a failed read the pointer is still null, and ApplyAll drops the changed
    // copy.
    controls.context = CFRef<CGContextRef>::Retain(context);
    return status;
}

// Checks the layout and the range, which is how most calls begin.
template <class Operation>
OSStatus WithRange(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, Operation operation) {
    if (!layout) return kATSUInvalidTextLayoutErr;
    const std::optional<TextRange> range = layout->Resolve(start, length);
    return range ? operation(*range) : kATSUInvalidTextRangeErr;
}

}  // namespace

OSStatus ATSUCreateTextLayout(ATSUTextLayout* outLayout) {
    if (!outLayout) return paramErr;
    *outLayout = new ATSUTextLayoutObject;
    return noErr;
}

OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout layout, ATSUTextLayout* outLayout) {
    if (!layout) return kATSUInvalidTextLayoutErr;
    if (!outLayout) return paramErr;
    *outLayout = new ATSUTextLayoutObject(*layout);
    return noErr;
}

OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout) {
    if (!layout) return kATSUInvalidTextLayoutErr;
    delete layout;
    return noErr;
}

OSStatus ATSUSetTextPointerLocation(ATSUTextLayout layout, const UniChar* text, UniCharArrayOffset offset,
                                    UniCharCount length, UniCharCount totalLength) {
    if (!layout) return kATSUInvalidTextLayoutErr;
    // Offsets are kept as int, so a longer text is refused here. A null pointer is accepted only
    // for an empty text.
    if ((!text && totalLength != 0) || !std::in_range<int>(totalLength)) return paramErr;
    const bool whole =
        (offset == 0 || offset == kATSUFromTextBeginning) && (length == totalLength || length == kATSUToTextEnd);
    if (!whole) return kATSUInvalidTextRangeErr;

    // The characters are copied, so later changes to the caller's buffer do not reach the layout.
    layout->fText = WithQtLineEnds(QStringView(text, qsizetype{totalLength}).toString());
    // Drops the runs that start at or after the new end, but never the one at 0, hence the 1. With
    // runs at 0, 4 and 9, a new length of 4 leaves only the first.
    layout->fRuns.erase(layout->fRuns.lower_bound(std::max(layout->Length(), 1)), layout->fRuns.end());
    layout->fBreaks.clear();
    return noErr;
}

OSStatus ATSUSetRunStyle(ATSUTextLayout layout, ATSUStyle style, UniCharArrayOffset start, UniCharCount length) {
    return WithRange(layout, start, length, [&](TextRange range) -> OSStatus {
        if (!style) return kATSUInvalidStyleErr;
        // An empty range changes nothing, except in an empty text, where the style replaces the
        // run at 0 and so sets the line's height.
        if (range.start == range.end && layout->Length() != 0) return noErr;
        auto& runs = layout->fRuns;
        // Text after the range keeps its style through a run at the range's end, unless one begins
        // there already. This must precede the erasing: with A from 0 and C from 4, putting B on 3
        // to 6 has to find C for offset 6, and gives A at 0, B at 3 and C at 6.
        if (range.end < layout->Length()) runs.try_emplace(range.end, layout->RunAt(range.end)->second);
        runs.erase(runs.lower_bound(range.start), runs.lower_bound(range.end));
        runs[range.start] = CFRef<ATSUStyle>::Retain(style);
        return noErr;
    });
}

OSStatus ATSUSetTransientFontMatching(ATSUTextLayout layout, Boolean matching) {
    if (!layout) return kATSUInvalidTextLayoutErr;
    layout->fFontMatching = matching;
    return noErr;
}

OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag* tags,
                               const ByteCount* sizes, const void* const* values) {
    return layout ? ApplyAll(layout->fControls, SetControl, count, tags, sizes, values) : kATSUInvalidTextLayoutErr;
}

OSStatus ATSUBatchBreakLines(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                             ATSUTextMeasurement lineWidth, ItemCount* outBreakCount) {
    return WithRange(layout, start, length, [&](TextRange range) -> OSStatus {
        if (lineWidth < 0) return paramErr;
        const Typeset lines(*layout, range, lineWidth != 0 ? lineWidth : layout->fControls.lineWidth);
        // The breaks of the whole layout go, not just those within the range.
        layout->fBreaks.clear();
        for (int i = 1; i < lines.LineCount(); ++i) {
            const int offset = range.start + lines.Line(i).textStart();
            // Text that ends with a line end gives a last, empty line starting at the range's end,
            // which is no break within it. Thus "ab\n" yields none.
            if (offset < range.end) layout->fBreaks.push_back(offset);
        }
        if (outBreakCount) *outBreakCount = layout->fBreaks.size();
        return noErr;
    });
}

OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, ItemCount capacity,
                               UniCharArrayOffset* outBreaks, ItemCount* outBreakCount) {
    return WithRange(layout, start, length, [&](TextRange range) -> OSStatus {
        if (!outBreakCount || (!outBreaks && capacity != 0)) return paramErr;
        const auto first = std::ranges::lower_bound(layout->fBreaks, range.start);
        *outBreakCount = std::ranges::lower_bound(layout->fBreaks, range.end) - first;
        std::copy_n(first, std::min(capacity, *outBreakCount), outBreaks);
        return noErr;
    });
}

OSStatus ATSUGetLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag, ByteCount size,
                            void* outValue, ByteCount* outSize) {
    return WithRange(layout, lineStart, 0, [&](TextRange range) -> OSStatus {
        if (tag != kATSULineAscentTag && tag != kATSULineDescentTag) return kATSUInvalidAttributeTagErr;
        if (size < sizeof(Fixed)) return kATSUInvalidAttributeSizeErr;
        if (!outValue) return paramErr;
        // Any offset within the line will do, as the whole line around it is measured. No width is
        // passed, so it is not wrapped again.
        const Typeset line(*layout, layout->LineAt(range.start));
        const Fixed value = X2Fix(tag == kATSULineAscentTag ? line.Ascent() : line.Descent());
        std::memcpy(outValue, &value, sizeof value);
        if (outSize) *outSize = sizeof value;
        return noErr;
    });
}

OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, ATSUTextMeasurement x,
                      ATSUTextMeasurement y) {
    return WithRange(layout, start, length, [&](TextRange range) -> OSStatus {
        if (!layout->fControls.context) return paramErr;
        const Typeset line(*layout, range);
        PaintInContext(layout->fControls.context.Get(), [&](QPainter& painter) {
            painter.setTransform(FlipVertically(Fix2X(y)), true);
            // Drawing starts from the line's top, so minus the ascent puts the baseline at 0. Only
            // the first line is drawn; text after a line end within the range is left out.
            line.Line().draw(&painter, {Fix2X(x), -line.Line().ascent()});
        });
        return noErr;
    });
}

OSStatus ATSUMeasureTextImage(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              ATSUTextMeasurement x, ATSUTextMeasurement y, Rect* outRect) {
    return WithRange(layout, start, length, [&](TextRange range) -> OSStatus {
        if (!outRect) return paramErr;
        const TextRange lineRange = layout->LineAt(range.start);
        // The whole line is set, not just the range, so that the edges fall where the characters
        // stand among their neighbours.
        const Typeset line(*layout, lineRange);
        const auto edge = [&](int offset) {
            // A range that runs past its first line is measured to that line's end.
            return Fix2X(x) + line.Line().cursorToX(std::min(offset, lineRange.end) - lineRange.start);
        };
        // In right-to-left text the range's end may lie left of its start. The sides are then
        // rounded outwards: 3.4 and 7.2 become 3 and 8.
        const auto [left, right] = std::minmax({edge(range.start), edge(range.end)});
        *outRect = {ToCoordinate(Fix2X(y) - line.Ascent()), ToCoordinate(std::floor(left)),
                    ToCoordinate(Fix2X(y) + line.Descent()), ToCoordinate(std::ceil(right))};
        return noErr;
    });
}
