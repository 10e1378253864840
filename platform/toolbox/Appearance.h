// The theme: the fonts, colours and metrics of the controls, for code that draws beside them.
#pragma once

#include "graphics/CGContext.h"
#include "toolbox/ControlData.h"

using ThemeFontID = UInt16;
inline constexpr ThemeFontID kThemeSystemFont = 0;
inline constexpr ThemeFontID kThemeSmallSystemFont = 1;
inline constexpr ThemeFontID kThemeSmallEmphasizedSystemFont = 2;
inline constexpr ThemeFontID kThemeEmphasizedSystemFont = 4;

using ThemeDrawState = UInt32;
inline constexpr ThemeDrawState kThemeStateInactive = 0;
inline constexpr ThemeDrawState kThemeStateActive = 1;

using ThemeTextColor = SInt16;
inline constexpr ThemeTextColor kThemeTextColorDialogActive = 5;
inline constexpr ThemeTextColor kThemeTextColorDialogInactive = 6;

using ThemeMetric = UInt32;
inline constexpr ThemeMetric kThemeMetricScrollBarWidth = 0;
inline constexpr ThemeMetric kThemeMetricEditTextFrameOutset = 5;
inline constexpr ThemeMetric kThemeMetricFocusRectOutset = 7;

// An unknown font, colour or metric is paramErr, and leaves the outputs alone.
OSStatus GetThemeMetric(ThemeMetric metric, SInt32* outValue);
OSStatus GetThemeTextColor(ThemeTextColor color, SInt16 depth, Boolean isColorDevice, RGBColor* outColor);
// The family name, the size in pixels and the face. Each output may be null.
OSStatus GetThemeFont(ThemeFontID font, ScriptCode script, Str255 outName, SInt16* outSize, Style* outFace);
// With `wrapToWidth` the width that `ioSize` brings is the limit. `outBaseline`, which may be null, is the last
// baseline's offset from the bottom, so it is negative.
OSStatus GetThemeTextDimensions(CFStringRef text, ThemeFontID font, ThemeDrawState state, Boolean wrapToWidth,
                                Point* ioSize, SInt16* outBaseline);

// Draws in the context's fill colour, upright in a context that was flipped to run top-down, and centred vertically
// as a text field has it.
OSStatus DrawThemeTextBox(CFStringRef text, ThemeFontID font, ThemeDrawState state, Boolean wrapToWidth,
                          const Rect* bounds, SInt16 just, CGContextRef context);
// Draws in the current port, just outside `bounds`.
OSStatus DrawThemeListBoxFrame(const Rect* bounds, ThemeDrawState state);

// Theme drawing puts the port's state back by itself, so a saved state is only a token.
using ThemeDrawingState = struct ThemeDrawingStateObject*;
OSStatus GetThemeDrawingState(ThemeDrawingState* outState);
OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean disposeNow);
