// The parts of controls, and the data that single kinds of control keep under a tag.
#pragma once

#include "toolbox/Icons.h"
#include "toolbox/ToolboxTypes.h"

// A tab control's parts are its tabs, from 1.
using ControlPartCode = SInt16;
inline constexpr ControlPartCode kControlEntireControl = 0;
inline constexpr ControlPartCode kControlNoPart = 0;
inline constexpr ControlPartCode kControlMenuPart = 2;
inline constexpr ControlPartCode kControlEditTextPart = 5;
inline constexpr ControlPartCode kControlIconPart = 7;
inline constexpr ControlPartCode kControlButtonPart = 10;
inline constexpr ControlPartCode kControlCheckBoxPart = 11;
inline constexpr ControlPartCode kControlRadioButtonPart = 11;
inline constexpr ControlPartCode kControlUpButtonPart = 20;
inline constexpr ControlPartCode kControlDownButtonPart = 21;
inline constexpr ControlPartCode kControlRadioGroupPart = 27;
inline constexpr ControlPartCode kControlIndicatorPart = 129;

// `size` is the sizeof of the tag's type, or the answer is errDataSizeMismatch; a tag that the kind does not have
// answers errDataNotSupported. A string that is read is a new reference; one that is written is copied.
OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size, const void* data);
// `outActualSize` may be null.
OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size, void* outData,
                        Size* outActualSize);

inline constexpr ResType kControlFontStyleTag = 'font';           // ControlFontStyleRec; every kind.
inline constexpr ResType kControlStaticTextCFStringTag = 'cfst';  // CFStringRef; null is written as empty.
inline constexpr ResType kControlEditTextCFStringTag = 'cfst';    // The same.
inline constexpr ResType kControlEditTextSelectionTag = 'sele';   // ControlEditTextSelectionRec.
inline constexpr ResType kControlEditTextStepperTag = 'step';     // ControlEditTextStepperRec; text fields.
inline constexpr ResType kControlTabInfoTag = 'tabi';             // ControlTabInfoRecV1 of the tab that is the part.
inline constexpr ResType kControlChasingArrowsAnimatingTag = 'anim';  // Boolean.
inline constexpr ResType kControlContentTag = 'cont';             // ControlButtonContentInfo; buttons, icons; set only.
inline constexpr ResType kControlGroupBoxMenuHandleTag = 'mhan';  // MenuRef; get only.
inline constexpr ResType kControlGroupBoxTitleRectTag = 'trec';   // Rect, in the space of the box's bounds; get only.

inline constexpr SInt16 kControlUseFontMask = 0x0001;
inline constexpr SInt16 kControlUseForeColorMask = 0x0008;
inline constexpr SInt16 kControlUseJustMask = 0x0040;

inline constexpr SInt16 kControlFontBigSystemFont = -1;
inline constexpr SInt16 kControlFontSmallSystemFont = -2;
inline constexpr SInt16 kControlFontSmallBoldSystemFont = -3;

inline constexpr SInt16 teFlushDefault = 0;
inline constexpr SInt16 teCenter = 1;
inline constexpr SInt16 teFlushRight = -1;
inline constexpr SInt16 teFlushLeft = -2;

// `flags` says which of font, foreColor and just count. Writing changes only those.
struct ControlFontStyleRec {
    SInt16 flags;
    SInt16 font;
    SInt16 size;
    SInt16 style;
    SInt16 mode;
    SInt16 just;
    RGBColor foreColor;
    RGBColor backColor;
};

// In UTF-16 units; `selEnd` is one past the last one selected.
struct ControlEditTextSelectionRec {
    SInt16 selStart;
    SInt16 selEnd;
};

// Little arrows that step the number in a text field. Such a field is a spin button to assistive technology, which
// hears these limits and this step, and Up and Down are offered to its handlers as any key is and, unless one of them
// answers 0, press its arrows. The field holds what is typed to none of the numbers. Null arrows make it a plain field
// again, and arrows that are disposed of are read as null.
struct ControlEditTextStepperRec {
    ControlRef littleArrows;
    double minimum;
    double maximum;
    double step;
};

inline constexpr SInt16 kControlTabInfoVersionOne = 1;
struct ControlTabInfoRecV1 {
    SInt16 version;
    SInt16 iconSuiteID;
    CFStringRef name;
};

inline constexpr SInt16 kControlContentIconSuiteHandle = 129;
// The control copies the pictures, so the suite need not outlive it.
struct ControlButtonContentInfo {
    SInt16 contentType;
    IconSuiteRef iconSuite;
};
