/*
 * Puts a plain function layer over ControlObject: each call takes a ControlRef, checks it, and
 * forwards to the object's methods or to its public fields. Most calls that answer a status hand
 * their work as a lambda to WithControl, along with the caller's pointer where there is one to
 * check. Most calls that return a plain value test IsValid themselves and fall back to null, zero
 * or false, and the setters without a status then do nothing. Rectangles and titles are converted
 * here, so that ControlObject deals in Qt types.
 */
#include "toolbox/Controls.h"

#include "foundation/QtStrings.h"
#include "graphics/QtGraphics.h"
#include "toolbox/internal/WindowObject.h"

namespace {

// Reads and writes share this path. A write has only `input` and a read only `output`, so the one
// that is not null is the pointer that WithControl gets to check.
OSStatus AccessData(ControlRef control, const DataAccess& access) {
    return WithControl(control, access.input ? access.input : access.output,
                       [&] { return control->AccessData(access); });
}

// Climbs through the parents until it meets `ancestor` or runs out. A control counts as inside
// itself. With A in the root and B in A, (B, A) goes B, A and is true, while (A, B) goes A, root,
// null and is false.
bool IsInside(const ControlObject* control, const ControlObject* ancestor) {
    return control && (control == ancestor || IsInside(control->Parent(), ancestor));
}

}  // namespace

Boolean IsValidControlHandle(ControlRef control) { return IsValid(control); }

void DisposeControl(ControlRef control) {
    // A control without a parent is a root, and is left alone just as an invalid handle is.
    if (IsValid(control) && control->Parent()) control->Dispose();
}

EventTargetRef GetControlEventTarget(ControlRef control) { return IsValid(control) ? control : nullptr; }

WindowRef GetControlOwner(ControlRef control) { return IsValid(control) ? control->Window() : nullptr; }

OSStatus EmbedControl(ControlRef control, ControlRef container) {
    if (!IsValid(control) || !IsValid(container)) return controlHandleInvalidErr;
    if (!control->Parent()) return errCantEmbedRoot;
    if (!(container->Features() & kControlSupportsEmbedding)) return errControlIsNotEmbedder;
    // Putting a control into itself or its own subtree would close a loop of parents, and a walk
    // like IsInside would never end. The container is therefore the one searched upwards from.
    if (IsInside(container, control)) return errCantEmbedIntoSelf;
    // Embed gets an owning reference made from the bare handle, because a parent holds its
    // children by smart pointer.
    container->Embed(Share(control));
    return noErr;
}

OSStatus GetSuperControl(ControlRef control, ControlRef* outParent) {
    return WithControl(control, outParent, [&]() -> OSStatus {
        *outParent = control->Parent();
        // For a root the output has been set to null by the time errUnknownControl is answered.
        return *outParent ? noErr : errUnknownControl;
    });
}

OSStatus CountSubControls(ControlRef control, UInt16* outCount) {
    return WithControl(control, outCount, [&] { *outCount = static_cast<UInt16>(control->SubControls().size()); });
}

OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* outSubControl) {
    return WithControl(control, outSubControl, [&] {
        // With three children, indexes 1 to 3 read elements 0 to 2, while 0 and 4 give null and
        // paramErr. The handle is borrowed: the tree goes on owning the child.
        const auto& children = control->SubControls();
        *outSubControl = index >= 1 && index <= children.size() ? children[index - 1].get() : nullptr;
        return *outSubControl ? noErr : paramErr;
    });
}

OSStatus GetControlID(ControlRef control, ControlID* outID) {
    return WithControl(control, outID, [&] { *outID = control->fID; });
}

OSStatus SetControlID(ControlRef control, const ControlID* id) {
    return WithControl(control, id, [&] { control->fID = *id; });
}

OSStatus GetControlCommandID(ControlRef control, UInt32* outCommandID) {
    return WithControl(control, outCommandID, [&] { *outCommandID = control->fCommandID; });
}

OSStatus SetControlCommandID(ControlRef control, UInt32 commandID) {
    return WithControl(control, [&] { control->fCommandID = commandID; });
}

// Null can mean an invalid control as well as a reference that is null.
void* GetControlReference(ControlRef control) { return IsValid(control) ? control->fReference : nullptr; }

void SetControlReference(ControlRef control, void* reference) {
    if (IsValid(control)) control->fReference = reference;
}

Boolean IsControlVisible(ControlRef control) { return IsValid(control) && control->IsVisible(); }

// The last argument, `draw` in the header, has no effect.
OSStatus SetControlVisibility(ControlRef control, Boolean visible, Boolean) {
    return WithControl(control, [&] { control->SetVisible(visible); });
}

Boolean IsControlEnabled(ControlRef control) { return IsValid(control) && control->IsEnabled(); }

OSStatus EnableControl(ControlRef control) {
    return WithControl(control, [&] { control->SetEnabled(true); });
}

OSStatus DisableControl(ControlRef control) {
    return WithControl(control, [&] { control->SetEnabled(false); });
}

Boolean IsControlActive(ControlRef control) { return IsValid(control) && control->IsActive(); }

OSStatus ActivateControl(ControlRef control) {
    return WithControl(control, [&] { control->SetActive(true); });
}

OSStatus DeactivateControl(ControlRef control) {
    return WithControl(control, [&] { control->SetActive(false); });
}

SInt32 GetControl32BitValue(ControlRef control) { return IsValid(control) ? control->Value() : 0; }

void SetControl32BitValue(ControlRef control, SInt32 value) {
    if (IsValid(control)) control->SetValue(value);
}

SInt32 GetControl32BitMinimum(ControlRef control) { return IsValid(control) ? control->Minimum() : 0; }

// Both ends go to SetRange together, the other one as it stands now. To move 0..10 to 20..30,
// setting the maximum first passes (0, 30) and then (20, 30); setting the minimum first would pass
// (20, 10).
void SetControl32BitMinimum(ControlRef control, SInt32 minimum) {
    if (IsValid(control)) control->SetRange(minimum, control->Maximum());
}

SInt32 GetControl32BitMaximum(ControlRef control) { return IsValid(control) ? control->Maximum() : 0; }

void SetControl32BitMaximum(ControlRef control, SInt32 maximum) {
    if (IsValid(control)) control->SetRange(control->Minimum(), maximum);
}

OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* outTitle) {
    // Detach takes the string out of its temporary owner, so the caller gets the reference and has
    // to release it.
    return WithControl(control, outTitle, [&] { *outTitle = ToCFString(control->Title()).Detach(); });
}

OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title) {
    return WithControl(control, [&] { control->SetTitle(ToQString(title)); });
}

OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style) {
    return WithControl(control, style, [&] { control->SetFontStyle(*style); });
}

Rect* GetControlBounds(ControlRef control, Rect* outBounds) {
    // An invalid control gives a rectangle of zeros, so the output is written whenever there is
    // one.
    if (outBounds) *outBounds = IsValid(control) ? ToRect(control->Bounds()) : Rect{};
    return outBounds;
}

void SetControlBounds(ControlRef control, const Rect* bounds) {
    if (IsValid(control) && bounds) control->SetBounds(ToQRect(*bounds));
}

OSStatus GetBestControlRect(ControlRef control, Rect* outBounds, SInt16* outBaselineOffset) {
    return WithControl(control, outBounds, [&] {
        const QRect best = control->BestBounds();
        *outBounds = ToRect(best);
        // Takes one line of text to be centred in the best height, and measures from the bottom
        // edge up to its baseline, hence the minus sign. With a best height of 20, a font height
        // of 16 and a descent of 4, that is (20 - 16) / 2 + 4 = 6, answered as -6.
        const QFontMetrics metrics = control->Widget().fontMetrics();
        const int belowBaseline = (best.height() - metrics.height()) / 2 + metrics.descent();
        if (outBaselineOffset) *outBaselineOffset = static_cast<SInt16>(-belowBaseline);
    });
}

Boolean HIViewIsCompositingEnabled(ControlRef) { return false; }

OSStatus GetControlFeatures(ControlRef control, UInt32* outFeatures) {
    return WithControl(control, outFeatures, [&] { *outFeatures = control->Features(); });
}

void SetControlAction(ControlRef control, ControlActionUPP action) {
    if (IsValid(control)) control->fAction = action;
}

OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size, const void* data) {
    return AccessData(control, {part, tag, size, data, nullptr});
}

OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size, void* outData,
                        Size* outActualSize) {
    const OSStatus status = AccessData(control, {part, tag, size, nullptr, outData});
    // Success means that `size` matched the tag's type, so it is also the actual size. After a
    // failure the output keeps its old value.
    if (status == noErr && outActualSize) *outActualSize = size;
    return status;
}
