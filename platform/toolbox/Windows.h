// Windows: each holds one tree of controls and knows which of them has the keyboard focus.
// They come from a nib (Nib.h) or from a host's widget (QtHost.h).
#pragma once

#include "toolbox/Controls.h"

// Disposes of the controls that are still in the window, too.
void DisposeWindow(WindowRef window);
using OwnedWindow = Owned<WindowRef, DisposeWindow>;

EventTargetRef GetWindowEventTarget(WindowRef window);
OSStatus GetRootControl(WindowRef window, ControlRef* outControl);
// Looks through the whole window, hidden controls included. `outControl` is null on failure.
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl);

// `bounds` is in the space of the bounds of the control that is to be redrawn.
OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);

// `outControl` is null when no control of the window has the focus.
OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl);
// Sends kEventControlSetFocusPart to the control that loses the focus, then to the one that gains it. Nothing is sent
// when the control has it already.
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
OSStatus ClearKeyboardFocus(WindowRef window);
