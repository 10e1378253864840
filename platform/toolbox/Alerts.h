// Standard alerts: application-modal message boxes with a title, a text and up to three buttons.
#pragma once

#include "toolbox/ToolboxTypes.h"

using DialogRef = struct AlertObject*;
using DialogItemIndex = SInt16;

using AlertType = SInt16;
inline constexpr AlertType kAlertStopAlert = 0;
inline constexpr AlertType kAlertNoteAlert = 1;
inline constexpr AlertType kAlertCautionAlert = 2;

inline constexpr DialogItemIndex kAlertStdAlertOKButton = 1;
inline constexpr DialogItemIndex kAlertStdAlertCancelButton = 2;
inline constexpr DialogItemIndex kAlertStdAlertHelpButton = 4;

// Not strings, but markers for a button's standard text: never retain or read them.
inline const auto kAlertDefaultOKText = reinterpret_cast<CFStringRef>(-1);
inline const auto kAlertDefaultCancelText = reinterpret_cast<CFStringRef>(-1);

inline constexpr UInt32 kStdCFStringAlertVersionOne = 1;

struct AlertStdCFStringAlertParamRec {
    UInt32 version;
    Boolean movable;
    Boolean helpButton;
    CFStringRef defaultText;        // Of the OK button, which is always there.
    CFStringRef cancelText;         // Null for no Cancel button.
    DialogItemIndex defaultButton;  // Pressed by Return.
    DialogItemIndex cancelButton;   // Pressed by Escape; 0 leaves Escape to a lone OK button.
};

// An OK button alone, as the default button.
OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* outParameters, UInt32 version);
// The strings are copied, and shown as plain text. `text` and `parameters` may be null.
OSStatus CreateStandardAlert(AlertType type, CFStringRef title, CFStringRef text,
                             const AlertStdCFStringAlertParamRec* parameters, DialogRef* outAlert);
// Waits for a button, and disposes of the alert whatever the outcome. There are no event filters.
OSStatus RunStandardAlert(DialogRef alert, std::nullptr_t filter, DialogItemIndex* outItemHit);
