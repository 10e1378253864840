// Styled text, broken into lines for a width, measured and drawn. The setters answer the platform's status.
//
// Set the text, then the styles, then the width. Measurements are kept until the text or the width is set again.
#pragma once

#include <vector>

#include "controls/AATSUIStyle.h"
#include "support/AQVString.h"

class AATSUITextLayout {
public:
    AATSUITextLayout();
    // The copy has characters of its own, and is not measured.
    AATSUITextLayout(const AATSUITextLayout& other);
    AATSUITextLayout(AATSUITextLayout&&) = default;
    virtual ~AATSUITextLayout() = default;

    // Null when it could not be created, or was moved away.
    ATSUTextLayout GetLayout() const { return fLayout.get(); }

    // These three raise AQVNotReadyException when there is no layout.
    OSStatus SetText(const AQVString& text);
    OSStatus SetRunStyle(const AATSUIStyle& style, UniCharArrayOffset start, UniCharCount length);
    OSStatus SetTransientFontMatching(Boolean matching);

    OSStatus SetLayoutControl(ATSUAttributeTag tag, ByteCount size, const void* value);
    OSStatus SetLineWidth(UInt32 width);

    // Both always answer noErr.
    OSStatus BreakLines();
    OSStatus Measure();

    SInt32 GetHeight();
    // In a context whose y grows upward: the first line hangs from the left end of the bounds' `bottom`.
    void Draw(CGContextRef context, const Rect* bounds);
    // Appends a rectangle for each line that the range touches, with the text's top left at (x, y) and y growing
    // downward. The range is cut at the end of the text.
    void GetTextRects(UniCharArrayOffset start, UniCharCount length, SInt32 x, SInt32 y, std::vector<CGRect>& outRects);

private:
    struct Line {
        double Height() const { return Fix2X(ascent) + Fix2X(descent); }

        UniCharArrayOffset start;
        UniCharArrayOffset end;
        ATSUTextMeasurement ascent = 0;
        ATSUTextMeasurement descent = 0;
    };

    ATSUTextLayout RequireLayout() const;
    UniCharCount GetTextLength() const { return static_cast<UniCharCount>(fText.GetLength()); }

    OwnedATSUTextLayout fLayout;
    AQVString fText;
    UInt32 fLineWidth = 0;
    std::vector<UniCharArrayOffset> fBreakOffsets;

    bool fMeasured = false;
    SInt32 fHeight = 0;
    std::vector<Line> fLines;
};
