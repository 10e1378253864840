/*
 * Answers queries about the theme's fonts, colours and metrics, and draws text and list box frames
 * to match. Font ids go through one lookup whose result feeds a shared font builder, so text is
 * measured with the same font that later draws it. Functions check their arguments first and
 * return paramErr before they write or draw anything. Colours come from the application's palette,
 * while font names, sizes and metrics are constants here.
 */
#include "toolbox/Appearance.h"

#include <QFontMetrics>
#include <QPalette>
#include <limits>
#include <optional>
#include <string_view>

#include "foundation/QtStrings.h"
#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

// Empty, but allocated for each saved state so that a valid one is never null.
struct ThemeDrawingStateObject {};

namespace {

// In pixels and of a fixed family, because the nibs' geometry is.
constexpr std::string_view kFontFamily = "DejaVu Sans";
constexpr SInt16 kFontSize = 12;
constexpr SInt16 kSmallFontSize = 10;

constexpr SInt32 kScrollBarWidth = 14;
// Both reported as a metric and used to draw the list box frame, so a caller that leaves room by
// the metric fits the frame exactly.
constexpr SInt32 kFrameOutset = 1;
constexpr SInt32 kFocusRectOutset = 2;

struct ThemeFont {
    bool small;
    bool bold;
};

// Ids are not contiguous: 3, for example, falls to the default and gives nullopt, which the
// callers turn into paramErr.
std::optional<ThemeFont> FindFont(ThemeFontID id) {
    switch (id) {
        case kThemeSystemFont: return ThemeFont{false, false};
        case kThemeSmallSystemFont: return ThemeFont{true, false};
        case kThemeSmallEmphasizedSystemFont: return ThemeFont{true, true};
        case kThemeEmphasizedSystemFont: return ThemeFont{false, true};
        default: return std::nullopt;
    }
}

int WrapFlag(bool wrapToWidth) { return wrapToWidth ? Qt::TextWordWrap : 0; }

}  // namespace

QFont SystemFont(bool small, bool bold) {
    QFont font(QString::fromLatin1(kFontFamily.data(), kFontFamily.size()));
    font.setPixelSize(small ? kSmallFontSize : kFontSize);
    font.setBold(bold);
    return font;
}

OSStatus GetThemeMetric(ThemeMetric metric, SInt32* outValue) {
    if (!outValue) return paramErr;
    switch (metric) {
        case kThemeMetricScrollBarWidth: *outValue = kScrollBarWidth; return noErr;
        case kThemeMetricEditTextFrameOutset: *outValue = kFrameOutset; return noErr;
        case kThemeMetricFocusRectOutset: *outValue = kFocusRectOutset; return noErr;
        default: return paramErr;
    }
}

// Depth and device kind are ignored. The inactive colour is taken from the palette's Disabled
// group, not its Inactive one.
OSStatus GetThemeTextColor(ThemeTextColor color, SInt16, Boolean, RGBColor* outColor) {
    const bool active = color == kThemeTextColorDialogActive;
    if (!outColor || !(active || color == kThemeTextColorDialogInactive) || !HasApplication()) return paramErr;
    *outColor =
        ToRGBColor(QApplication::palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    return noErr;
}

OSStatus GetThemeFont(ThemeFontID font, ScriptCode, Str255 outName, SInt16* outSize, Style* outFace) {
    const auto found = FindFont(font);
    if (!found) return paramErr;
    if (outName) {
        // A Pascal string: the length, 11 for this family, goes in byte 0, and the characters
        // follow from byte 1 without a terminator.
        outName[0] = kFontFamily.size();
        std::ranges::copy(kFontFamily, outName + 1);
    }
    if (outSize) *outSize = found->small ? kSmallFontSize : kFontSize;
    if (outFace) *outFace = found->bold ? kFaceBold : 0;
    return noErr;
}

OSStatus GetThemeTextDimensions(CFStringRef text, ThemeFontID font, ThemeDrawState, Boolean wrapToWidth, Point* ioSize,
                                SInt16* outBaseline) {
    const auto found = FindFont(font);
    if (!found || !text || !ioSize || !HasApplication()) return paramErr;
    const QFontMetrics metrics(SystemFont(found->small, found->bold));
    // Reads the caller's width before the result overwrites it below. The height is the largest
    // that an SInt16 holds, so that it sets no practical limit on wrapped lines.
    const QRect limit(0, 0, ioSize->h, std::numeric_limits<SInt16>::max());
    const QRect extent = metrics.boundingRect(limit, WrapFlag(wrapToWidth), ToQString(text));
    *ioSize = ToPoint({extent.width(), extent.height()});
    // Measured upwards from the bottom edge: a descent of 3 gives -3.
    if (outBaseline) *outBaseline = static_cast<SInt16>(-metrics.descent());
    return noErr;
}

OSStatus DrawThemeTextBox(CFStringRef text, ThemeFontID font, ThemeDrawState, Boolean wrapToWidth, const Rect* bounds,
                          SInt16 just, CGContextRef context) {
    const auto found = FindFont(font);
    if (!found || !text || !bounds || !context || !HasApplication()) return paramErr;
    PaintInContext(context, [&](QPainter& painter) {
        painter.setFont(SystemFont(found->small, found->bold));
        // Qt takes alignment and wrapping in one int, hence the conversion before the two are
        // joined.
        const int flags = (ToAlignment(just) | Qt::AlignVCenter).toInt() | WrapFlag(wrapToWidth);
        painter.drawText(ToQRect(*bounds), flags, ToQString(text));
    });
    return noErr;
}

OSStatus DrawThemeListBoxFrame(const Rect* bounds, ThemeDrawState state) {
    GrafPort* port = GrafPort::Current();
    if (!bounds || !port) return paramErr;
    const QColor color =
        QApplication::palette().color(state == kThemeStateActive ? QPalette::Dark : QPalette::Midlight);
    port->Paint([&](QPainter& painter) {
        const QRect inside = ToQRect(*bounds);
        // Subtracting the inner rectangle leaves only the border: 100 by 20 pixels grows to 102 by
        // 22, and the strips one pixel wide around it are filled. What is inside stays untouched.
        for (const QRect& edge : QRegion(inside + (QMargins() + kFrameOutset)) - inside) painter.fillRect(edge, color);
    });
    return noErr;
}

OSStatus GetThemeDrawingState(ThemeDrawingState* outState) {
    if (!outState) return paramErr;
    *outState = new ThemeDrawingStateObject;
    return noErr;
}

// Without `disposeNow` the token stays valid and still belongs to the caller, who must pass it
// again with `disposeNow` set to free it. After that it must not be used.
OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean disposeNow) {
    if (!state) return paramErr;
    if (disposeNow) delete state;
    return noErr;
}
