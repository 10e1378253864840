// What is behind a WindowRef: the root control, and the control that has the focus.
#pragma once

#include "toolbox/Windows.h"
#include "toolbox/internal/ControlObject.h"

struct WindowObject : EventTargetObject {
public:
    static constexpr Category kCategory = Category::kWindow;

    static OwnedWindow Create(std::shared_ptr<ControlObject> root);
    WindowObject() : EventTargetObject(kCategory) {}
    void Dispose();

    ControlObject& Root() const { return *fRoot; }

    // Qt sends no focus events in a window that is not active, so the window keeps its own record.
    ControlObject* Focus() const;
    // Records where the focus has gone, and tells the two controls. `control` may be null.
    void MoveFocus(ControlObject* control, ControlFocusPart part);
    OSStatus SetFocus(ControlObject& control, ControlFocusPart part);

private:
    OSStatus HandleEvent(EventObject& event) override;

    // The reference that the WindowRef stands for.
    std::shared_ptr<WindowObject> fSelf;
    std::shared_ptr<ControlObject> fRoot;
    std::weak_ptr<ControlObject> fFocus;
};

ControlFocusPart FocusPartOf(Qt::FocusReason reason);
