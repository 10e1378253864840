// Controls: the tree, and the state that every kind has. docs/nibs.md lists the kinds; ControlData.h has what only some
// of them have.
//
// Bounds are relative to the parent control. Nothing that is set through these calls sends a hit.
#pragma once

#include "toolbox/ControlData.h"
#include "toolbox/ToolboxTypes.h"

struct ControlID {
    OSType signature;
    SInt32 id;

    bool operator==(const ControlID&) const = default;
};

using ControlFocusPart = SInt16;
inline constexpr ControlFocusPart kControlFocusNoPart = 0;
inline constexpr ControlFocusPart kControlFocusNextPart = -1;
inline constexpr ControlFocusPart kControlFocusPrevPart = -2;

Boolean IsValidControlHandle(ControlRef control);
// Takes the embedded controls, the handlers and a popup's menu with it. A window's root control goes only with the
// window.
void DisposeControl(ControlRef control);
using OwnedControl = Owned<ControlRef, DisposeControl>;

EventTargetRef GetControlEventTarget(ControlRef control);
WindowRef GetControlOwner(ControlRef control);

// Makes the control, with its subtree, the container's last child, also from another window. Its bounds stay.
OSStatus EmbedControl(ControlRef control, ControlRef container);
// Fails for a root control.
OSStatus GetSuperControl(ControlRef control, ControlRef* outParent);
OSStatus CountSubControls(ControlRef control, UInt16* outCount);
// Indexes start at 1.
OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* outSubControl);

OSStatus GetControlID(ControlRef control, ControlID* outID);
OSStatus SetControlID(ControlRef control, const ControlID* id);
OSStatus GetControlCommandID(ControlRef control, UInt32* outCommandID);
OSStatus SetControlCommandID(ControlRef control, UInt32 commandID);
void* GetControlReference(ControlRef control);
void SetControlReference(ControlRef control, void* reference);

// A control is visible, enabled or active when it and all the controls around it are, whether or not its window is on
// the screen. An inactive control looks and behaves like a disabled one.
Boolean IsControlVisible(ControlRef control);
OSStatus SetControlVisibility(ControlRef control, Boolean visible, Boolean draw);
Boolean IsControlEnabled(ControlRef control);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
Boolean IsControlActive(ControlRef control);
// A change sends kEventControlActivate or kEventControlDeactivate to each control that it affects.
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);

// A kind that shows its value (check box, radio, slider, arrows, popup, tabs) keeps it between minimum and maximum.
// The others only store the three numbers.
SInt32 GetControl32BitValue(ControlRef control);
void SetControl32BitValue(ControlRef control, SInt32 value);
SInt32 GetControl32BitMinimum(ControlRef control);
void SetControl32BitMinimum(ControlRef control, SInt32 minimum);
SInt32 GetControl32BitMaximum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, SInt32 maximum);

// An untitled control has an empty title. The text of a static text or a text field is not its title.
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* outTitle);
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title);
OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style);

// The frame of a text field lies outside its bounds. Answers `outBounds`.
Rect* GetControlBounds(ControlRef control, Rect* outBounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
// The bounds that would fit the content, from the same top-left corner. `outBaselineOffset` may be null.
OSStatus GetBestControlRect(ControlRef control, Rect* outBounds, SInt16* outBaselineOffset);
// No window composites.
Boolean HIViewIsCompositingEnabled(ControlRef control);

inline constexpr UInt32 kControlSupportsEmbedding = 1 << 1;
inline constexpr UInt32 kControlIdlesWithTimer = 1 << 23;
OSStatus GetControlFeatures(ControlRef control, UInt32* outFeatures);

// Called before each hit, and for each value that a slider is dragged through.
using ControlActionProcPtr = void (*)(ControlRef control, ControlPartCode part);
using ControlActionUPP = ControlActionProcPtr;
constexpr ControlActionUPP NewControlActionUPP(ControlActionProcPtr action) { return action; }
void SetControlAction(ControlRef control, ControlActionUPP action);

// The menu of a popup button or popup group box, which the control owns. Null for other kinds.
MenuRef GetControlPopupMenuHandle(ControlRef control);
// The area below the tabs, in the space of the tab control's children.
OSStatus GetTabContentRect(ControlRef tabControl, Rect* outBounds);

using ControlSliderOrientation = UInt16;
inline constexpr ControlSliderOrientation kControlSliderPointsDownOrRight = 0;
// The slider is embedded in the window's root control. It always tracks live, and is vertical when higher than wide.
OSStatus CreateSliderControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                             ControlSliderOrientation orientation, UInt16 tickMarks, Boolean liveTracking,
                             ControlActionUPP liveTrackingAction, ControlRef* outControl);
