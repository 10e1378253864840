// Whole-number geometry with y growing downward, and the ports that controls draw in.
#pragma once

#include "foundation/Types.h"
#include "graphics/CGContext.h"

struct Point {
    SInt16 v;
    SInt16 h;

    bool operator==(const Point&) const = default;
};

struct Rect {
    SInt16 top;
    SInt16 left;
    SInt16 bottom;
    SInt16 right;

    bool operator==(const Rect&) const = default;
};

// Each component runs from 0 to 65535.
struct RGBColor {
    UInt16 red;
    UInt16 green;
    UInt16 blue;

    bool operator==(const RGBColor&) const = default;
};

// A text face: a sum of the bits below.
using Style = UInt8;
inline constexpr Style kFaceBold = 0x01;
inline constexpr Style kFaceItalic = 0x02;
inline constexpr Style kFaceUnderline = 0x04;
inline constexpr Style kFaceCondensed = 0x20;
inline constexpr Style kFaceExtended = 0x40;

using ScriptCode = SInt16;
inline constexpr ScriptCode smSystemScript = -1;
inline constexpr ScriptCode smRoman = 0;

// Truncates toward zero and saturates, as the two functions below do.
SInt16 ToCoordinate(double value);

void OffsetRect(Rect* rect, SInt16 dh, SInt16 dv);
void InsetRect(Rect* rect, SInt16 dh, SInt16 dv);

constexpr CGRect ToCGRect(const Rect& rect) {
    return CGRectMake(rect.left, rect.top, static_cast<float>(rect.right - rect.left),
                      static_cast<float>(rect.bottom - rect.top));
}

// A port exists for the length of one draw event, during which it is the current port.
using GrafPtr = class GrafPort*;
using CGrafPtr = GrafPtr;

// Answers `outBounds`, which is empty for a null port.
Rect* GetPortBounds(CGrafPtr port, Rect* outBounds);

// Paints the background of the current port, if there is one.
void EraseRect(const Rect* rect);

// A context whose point (x, y) is the port's (x, top + bottom - y). paramErr for a null argument.
OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* outContext);
// Releases the context and sets it to null.
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context);
