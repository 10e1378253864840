/*
 * Keeps each window as one tree of controls with a weak record of the focused one, behind calls
 * that check the window's handle first. A window owns itself through fSelf from Create until
 * Dispose, which gives that ownership up, sends the notice and then disposes of the root. Focus
 * changes are recorded and announced by MoveFocus; since handlers run there, shared references are
 * held around it.
 */
#include "toolbox/Windows.h"

#include "graphics/QtGraphics.h"
#include "toolbox/internal/WindowObject.h"

namespace {

// Searches depth first, a control before its children, so the first in that order wins if several
// share an ID.
ControlObject* Find(ControlObject& control, ControlID id) {
    if (control.fID == id) return &control;
    for (const auto& child : control.SubControls()) {
        if (ControlObject* found = Find(*child, id)) return found;
    }
    return nullptr;
}

// Which control's space the area is in cannot be known, so it is invalidated in each.
void Invalidate(const ControlObject& container, const QRect& area) {
    for (const auto& child : container.SubControls()) {
        QWidget& widget = child->Widget();
        if (!widget.isVisible()) continue;
        // For a child at (10,20), an area that starts at (15,50) is updated from (5,30). The
        // children below get the area unshifted, to be read in their own container's space.
        widget.update(area.translated(-widget.pos()));
        Invalidate(*child, area);
    }
}

// Answers a control of the window through `outControl`, which is null on failure.
OSStatus AnswerControl(WindowRef window, ControlRef* outControl, auto find) {
    if (!outControl) return paramErr;
    *outControl = nullptr;
    // `find` runs only after this check, so it may follow the window.
    if (!IsValid(window)) return errInvalidWindowRef;
    *outControl = find();
    return noErr;
}

}  // namespace

ControlFocusPart FocusPartOf(Qt::FocusReason reason) {
    if (reason == Qt::TabFocusReason) return kControlFocusNextPart;
    return reason == Qt::BacktabFocusReason ? kControlFocusPrevPart : kControlIndicatorPart;
}

OwnedWindow WindowObject::Create(std::shared_ptr<ControlObject> root) {
    const auto window = std::make_shared<WindowObject>();
    root->BecomeRootOf(*window);
    window->fRoot = std::move(root);
    // From here the window keeps itself alive, and the handle returned is a plain pointer whose
    // owner calls DisposeWindow.
    window->fSelf = window;
    return OwnedWindow(window.get());
}

void WindowObject::Dispose() {
    // A handler of the notice below may dispose of the window again.
    if (!fSelf) return;
    // Moving fSelf out makes a nested call return at once, while `keep` holds the object until
    // this function ends. The notice goes out while the controls still exist.
    const auto keep = std::move(fSelf);
    EventObject disposed(kEventClassWindow, kEventWindowDisposed);
    Send(disposed);
    Retire();
    fRoot->Dispose();
}

// The record alone is not enough: the control may have left this window, or Qt's focus may have
// moved to a widget outside it. Asking the top-level widget also works while it is inactive.
ControlObject* WindowObject::Focus() const {
    const auto control = fFocus.lock();
    if (!control || control->Window() != this) return nullptr;
    return control->Widget().window()->focusWidget() == &control->FocusWidget() ? control.get() : nullptr;
}

void WindowObject::MoveFocus(ControlObject* control, ControlFocusPart part) {
    const auto from = fFocus.lock();
    const auto to = control ? Share(control) : nullptr;
    if (from == to) return;
    // Recorded before anything is sent, so a handler that asks for or moves the focus starts from
    // the new state. `from` and `to` keep both controls alive meanwhile.
    fFocus = to;
    if (from) from->SendFocusPart(kControlFocusNoPart);
    if (to) to->SendFocusPart(part);
}

OSStatus WindowObject::SetFocus(ControlObject& control, ControlFocusPart part) {
    QWidget& widget = control.FocusWidget();
    if (widget.focusPolicy() == Qt::NoFocus) return errControlDoesntSupportFocus;
    if (control.Window() != this || !control.IsVisible() || !widget.isEnabled()) return errCouldntSetFocus;

    const auto keepWindow = Share(this);
    const auto keepControl = Share(&control);
    widget.setFocus(part == kControlFocusNextPart   ? Qt::TabFocusReason
                    : part == kControlFocusPrevPart ? Qt::BacktabFocusReason
                                                    : Qt::OtherFocusReason);
    // Qt sends focus events only in the active window and otherwise just remembers the widget, so
    // the change is announced here. The control may have been disposed of during setFocus.
    if (control.IsLive() && !widget.isActiveWindow()) MoveFocus(&control, part);
    return noErr;
}

OSStatus WindowObject::HandleEvent(EventObject& event) {
    return event.Is(kEventClassWindow, kEventWindowUpdate) ? OSStatus{noErr} : eventNotHandledErr;
}

void DisposeWindow(WindowRef window) {
    if (IsValid(window)) window->Dispose();
}

EventTargetRef GetWindowEventTarget(WindowRef window) { return IsValid(window) ? window : nullptr; }

OSStatus GetRootControl(WindowRef window, ControlRef* outControl) {
    return AnswerControl(window, outControl, [&] { return &window->Root(); });
}

OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl) {
    const OSStatus status = AnswerControl(window, outControl, [&] { return id ? Find(window->Root(), *id) : nullptr; });
    // A null `id` finds nothing and so ends as errUnknownControl too.
    return status == noErr && !*outControl ? errUnknownControl : status;
}

OSStatus InvalWindowRect(WindowRef window, const Rect* bounds) {
    if (!IsValid(window)) return errInvalidWindowRef;
    if (!bounds) return paramErr;
    Invalidate(window->Root(), ToQRect(*bounds));
    return noErr;
}

OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl) {
    return AnswerControl(window, outControl, [&] { return window->Focus(); });
}

OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part) {
    // Clears the focus whatever `control` is, even null.
    if (part == kControlFocusNoPart) return ClearKeyboardFocus(window);
    if (!IsValid(window)) return errInvalidWindowRef;
    return WithControl(control, [&] { return window->SetFocus(*control, part); });
}

OSStatus ClearKeyboardFocus(WindowRef window) {
    if (!IsValid(window)) return errInvalidWindowRef;
    const auto keep = Share(window);
    if (const ControlObject* focus = window->Focus()) focus->FocusWidget().clearFocus();
    // Covers the case in which clearing the widget's focus told the control nothing. If no control
    // is recorded any more, this does nothing.
    window->MoveFocus(nullptr, kControlFocusNoPart);
    return noErr;
}
