// The toolbox as a Qt application sees it: for the print dialog and the tests, never for the bundle.
#pragma once

#include <QSize>
#include <functional>
#include <thread>

#include "toolbox/Windows.h"

class QMenu;
class QWidget;

// Gives the application the style and font that the nibs are laid out for. Call it before making any widget.
void ApplyToolboxLook();
// Has Qt find its fonts and its picture decoder on another thread, which the result joins. That takes about as long as
// loading a plug-in and waiting for its printer, and neither needs the other. Empty where no thread could be started.
[[nodiscard]] std::jthread PreloadToolbox();

// A window whose root control is the host's widget: the area in which panes appear, anywhere in a top-level widget.
// The widget stays the host's; if it is destroyed first, it takes the window with it.
OwnedWindow CreateWindowOverWidget(QWidget& area);
// A visible, empty user pane at (0,0) of the window's root control, which owns it. Show, hide and resize it with the
// calls of Controls.h.
ControlRef CreateUserPane(WindowRef window, QSize size);

// Runs `operation` so that assistive technology hears nothing of the widgets that are out of sight, such as the
// controls of panes that start while another page is shown; what is on the screen is told as ever.
void WithoutTellingOfHiddenWidgets(const std::function<void()>& operation);

// Null for a control that is not valid.
QWidget* GetControlWidget(ControlRef control);
// The widget that takes the control's input: its own, or the button of a popup group box, or the bar of tabs.
QWidget* GetControlFocusWidget(ControlRef control);
// The menu of a popup button or popup group box while it is open, else null. An open submenu is its action's menu().
QMenu* GetOpenPopupMenu(ControlRef control);

// Puts the controls inside `pane` behind `previous` in the Tab order, as the nib has them, and answers the last widget
// of that chain. Without it they follow whatever the host had made when they were embedded.
QWidget* ChainTabOrder(QWidget* previous, ControlRef pane);

// Makes GetCurrentKeyModifiers report the Option key although Alt is not held.
void ForceOptionKey(bool held);
// How often SysBeep has been called in this process.
int CountBeeps();
