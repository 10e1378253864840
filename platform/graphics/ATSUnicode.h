// Styled Unicode text: styles, fonts, and layouts that break text into lines, measure it and draw it.
//
// A point of type size is one unit of the context. Fonts need the application object.
#pragma once

#include <cstddef>

#include "foundation/Owned.h"
#include "graphics/Fixed.h"
#include "graphics/QuickDraw.h"

using ATSUStyle = struct ATSUStyleObject*;
using ATSUTextLayout = struct ATSUTextLayoutObject*;
using ATSUFontID = UInt32;
using ATSUAttributeTag = UInt32;
using ATSUTextMeasurement = Fixed;
using UniCharArrayOffset = UInt32;
using UniCharCount = UInt32;
using ByteCount = std::size_t;
using ItemCount = std::size_t;

inline constexpr OSStatus kATSUInvalidTextLayoutErr = -8790;
inline constexpr OSStatus kATSUInvalidStyleErr = -8791;
inline constexpr OSStatus kATSUInvalidTextRangeErr = -8792;
inline constexpr OSStatus kATSUInvalidFontErr = -8796;
inline constexpr OSStatus kATSUInvalidAttributeValueErr = -8797;
inline constexpr OSStatus kATSUInvalidAttributeSizeErr = -8798;
inline constexpr OSStatus kATSUInvalidAttributeTagErr = -8799;

inline constexpr UniCharArrayOffset kATSUFromTextBeginning = 0xFFFFFFFF;
inline constexpr UniCharCount kATSUToTextEnd = 0xFFFFFFFF;

// Layout controls, with the types of their values.
inline constexpr ATSUAttributeTag kATSULineWidthTag = 1;      // Fixed
inline constexpr ATSUAttributeTag kATSUCGContextTag = 32767;  // CGContextRef

// Line controls.
inline constexpr ATSUAttributeTag kATSULineAscentTag = 8;   // Fixed
inline constexpr ATSUAttributeTag kATSULineDescentTag = 9;  // Fixed

// Style attributes.
inline constexpr ATSUAttributeTag kATSUQDBoldfaceTag = 256;     // Boolean
inline constexpr ATSUAttributeTag kATSUQDItalicTag = 257;       // Boolean
inline constexpr ATSUAttributeTag kATSUQDUnderlineTag = 258;    // Boolean
inline constexpr ATSUAttributeTag kATSUQDCondensedTag = 259;    // Boolean
inline constexpr ATSUAttributeTag kATSUQDExtendedTag = 260;     // Boolean
inline constexpr ATSUAttributeTag kATSUFontTag = 261;           // ATSUFontID
inline constexpr ATSUAttributeTag kATSUSizeTag = 262;           // Fixed
inline constexpr ATSUAttributeTag kATSURGBAlphaColorTag = 288;  // ATSURGBAlphaColor

struct ATSURGBAlphaColor {
    float red;
    float green;
    float blue;
    float alpha;
};

inline constexpr UInt32 kFontFullName = 4;
inline constexpr SInt32 kFontNoPlatformCode = -1;
inline constexpr SInt32 kFontNoScriptCode = -1;
inline constexpr SInt32 kFontNoLanguageCode = -1;

// `name` is a family's, in UTF-8; the four codes must be the ones above. kATSUInvalidFontErr when none is installed.
OSStatus ATSUFindFontFromName(const void* name, ByteCount length, UInt32 nameCode, SInt32 platform, SInt32 script,
                              SInt32 language, ATSUFontID* outFont);

// A new style is the application's font, plain and black, at 12 points.
OSStatus ATSUCreateStyle(ATSUStyle* outStyle);
OSStatus ATSUCreateAndCopyStyle(ATSUStyle style, ATSUStyle* outStyle);
// A layout that uses the style keeps it alive, and follows its changes.
OSStatus ATSUDisposeStyle(ATSUStyle style);
using OwnedATSUStyle = Owned<ATSUStyle, ATSUDisposeStyle>;
// Sets all of them or, when one is refused, none.
OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag* tags, const ByteCount* sizes,
                           const void* const* values);

OSStatus ATSUCreateTextLayout(ATSUTextLayout* outLayout);
OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout layout, ATSUTextLayout* outLayout);
OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout);
using OwnedATSUTextLayout = Owned<ATSUTextLayout, ATSUDisposeTextLayout>;

// Copies the characters and forgets the line breaks. The range must be all `totalLength` of them.
OSStatus ATSUSetTextPointerLocation(ATSUTextLayout layout, const UniChar* text, UniCharArrayOffset offset,
                                    UniCharCount length, UniCharCount totalLength);
// A run that reaches the end of the text goes on to do so when the text is replaced.
OSStatus ATSUSetRunStyle(ATSUTextLayout layout, ATSUStyle style, UniCharArrayOffset start, UniCharCount length);
// Whether other fonts supply the characters that a style's font lacks. Off at first.
OSStatus ATSUSetTransientFontMatching(ATSUTextLayout layout, Boolean matching);
// Sets all of them or, when one is refused, none.
OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag* tags,
                               const ByteCount* sizes, const void* const* values);

// Replaces the line breaks by those of the range: after line ends, between words, and within a word that is wider than
// a line. A width of 0 stands for the layout's line width; when that is 0 too, lines have no limit.
OSStatus ATSUBatchBreakLines(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                             ATSUTextMeasurement lineWidth, ItemCount* outBreakCount);
// Writes at most `capacity` offsets at which lines begin; `outBreakCount` is the number that the range has.
OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, ItemCount capacity,
                               UniCharArrayOffset* outBreaks, ItemCount* outBreakCount);
// Ascent and descent are whole numbers, so that lines stacked by them stay on the pixel grid. `outSize` may be null.
OSStatus ATSUGetLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag, ByteCount size,
                            void* outValue, ByteCount* outSize);

// Draws the range as one line from (x, y) on its baseline, into the layout's context, whose y must grow upward.
OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, ATSUTextMeasurement x,
                      ATSUTextMeasurement y);
// The box of a range within one line, when that line's baseline starts at (x, y) and y grows downward.
OSStatus ATSUMeasureTextImage(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              ATSUTextMeasurement x, ATSUTextMeasurement y, Rect* outRect);
