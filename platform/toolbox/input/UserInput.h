// Works the controls as a person would, through mouse and key events on their widgets: for scripts and tests.
// Link `toolbox_input`. The window must have been shown (ShowAndActivate); the offscreen platform will do.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolbox/QtHost.h"

namespace input {

// Raised for what a person could not do: act on a missing, hidden or disabled control or item, or on the wrong kind.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps Qt from remarking, at its start and on every menu and alert, that there is no desktop.
void DropOffscreenRemarks();

// Shows the top-level widget around `widget`, and waits until it has the keyboard. From then on the offscreen
// platform's remarks on what it does not support stay off standard error.
void ShowAndActivate(QWidget& widget);

ControlRef FindControl(WindowRef window, ControlID id);
// Reads "tedt:20001".
ControlID ParseControlID(const std::string& text);

void Click(ControlRef control);
// For a button of the host's own.
void Click(QWidget& widget);
enum class Arrow { kUp, kDown };
void ClickArrow(ControlRef littleArrows, Arrow arrow);
// Tabs are numbered from 1.
void ClickTab(ControlRef tabControl, int tab);

// Clicks into the field unless it has the focus, selects its text and types over it; an empty text deletes it.
void Type(ControlRef field, const std::string& text);
// The same without selecting: types at the caret, or over what is selected already.
void TypeKeys(ControlRef field, const std::string& text);
// Gives the control the focus, and presses Qt::Key_Backspace, QKeySequence::Paste or the like.
void Press(ControlRef control, const QKeySequence& keys);
// For a widget of the host's own, which is left where the focus is: presses the keys, or types the text a key for
// each character, as the window system would deliver them.
void SendKeys(QWidget& widget, const QKeySequence& keys);
void SendText(QWidget& widget, const QString& text);

// A path is "Item" or "Category > Item", by the texts that the open menu shows.
void Choose(ControlRef popup, const std::string& path);

struct MenuItem {
    std::string path;
    bool enabled = true;  // False inside a disabled category, too.
    bool checked = false;
    bool separator = false;  // Its own part of the path is "-".

    bool operator==(const MenuItem&) const = default;
};
// Opens the menu and each category, and closes them without a choice. A category comes before its items.
std::vector<MenuItem> ListItems(ControlRef popup);
// Leaves the menu open, with that category's submenu unless it is empty: for a screenshot. Answers the innermost.
QMenu& OpenMenu(ControlRef popup, const std::string& category = {});
void CloseMenu(ControlRef popup);

struct ControlState {
    bool visible = true;  // On the screen, that is: false in a window that is not shown.
    bool enabled = true;
    SInt32 value = 0;
    std::string text;  // What the control shows: its title, its text, or a popup's item.

    bool operator==(const ControlState&) const = default;
};
ControlState Describe(ControlRef control);

// The tool tip that resting the mouse on the control, or on an item of its menu, brings up; empty for none.
std::string HelpTag(ControlRef control);
std::string HelpTag(ControlRef popup, const std::string& path);

struct Alert {
    std::string title;
    std::string text;

    bool operator==(const Alert&) const = default;
};

// While it exists, presses a button in every message box that appears, and keeps a record of them.
class AlertResponder : public QObject {
public:
    // An alert without the button that is asked for gets OK.
    enum class Answer { kOK, kCancel, kHelp };

    // `onAlert` is called while the alert is on the screen, before it is answered. It must not throw.
    explicit AlertResponder(std::function<void(const Alert&)> onAlert = {});

    // Holds for one alert; those after it get OK again.
    void AnswerNext(Answer answer) { fNextAnswer = answer; }
    const std::vector<Alert>& Alerts() const { return fAlerts; }
    // Answers the record and starts a new one.
    std::vector<Alert> TakeAlerts() { return std::exchange(fAlerts, {}); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<void(const Alert&)> fOnAlert;
    Answer fNextAnswer = Answer::kOK;
    std::vector<Alert> fAlerts;
};

}  // namespace input
