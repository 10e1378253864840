/*
 * Acts out a person's mouse and keyboard on the toolbox's controls by sending Qt events to the
 * widgets behind them. A control is resolved to its widget, checked to be visible and enabled, and
 * its window activated before input goes out; describing a control or reading its help tag leaves
 * the window as it is. Popup items are addressed by a path of their shown texts, and are found by
 * opening the real menus, which scope guards close again. What cannot be done is thrown as an
 * Error that names the control. Modal alerts would hold up such a script, so an application-wide
 * event filter answers them.
 */
#include "toolbox/input/UserInput.h"

#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <iterator>

#include "toolbox/Menus.h"
#include "toolbox/internal/Codes.h"
#include "toolbox/internal/QtConversions.h"

// Qt's own, for a key press that a shortcut may take before the widget sees it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace input {
namespace {

constexpr std::string_view kPathSeparator = " > ";

// The signature packs four characters, the first in the highest byte: 0x41424344 with the id 7
// reads "ABCD:7".
std::string NameOf(ControlID id) {
    std::string name;
    for (const int shift : {24, 16, 8, 0}) name += static_cast<char>(id.signature >> shift);
    return name + ':' + std::to_string(id.id);
}

// The ID starts as zeros and the call's status is not looked at, so a signature of 0 stands for a
// control without a name.
std::string NameOf(ControlRef control) {
    ControlID id{};
    GetControlID(control, &id);
    return id.signature != 0 ? NameOf(id) : "the control";
}

// Qt keeps these titles with mnemonic markup, in which a literal ampersand is written twice. Paths
// and error texts use what a person reads instead.
std::string Shown(const QString& escapedText) { return UnescapeMnemonics(escapedText).toStdString(); }

// Both states take in the ancestors: a widget in a hidden window counts as hidden, and one in a
// disabled group as disabled. A widget that is both is reported as hidden.
void RequireUsable(const QWidget& widget, const std::string& name) {
    if (!widget.isVisible()) throw Error(name + " is hidden");
    if (!widget.isEnabled()) throw Error(name + " is disabled");
}

// The widget that takes the control's input.
QWidget& WidgetOf(ControlRef control) {
    QWidget* widget = GetControlFocusWidget(control);
    if (!widget) throw Error("there is no such control");
    return *widget;
}

// A person would first bring the window to the front, which it is not after an alert where no window manager runs.
QWidget& UsableWidgetOf(ControlRef control) {
    QWidget& widget = WidgetOf(control);
    // Checked before the window is activated, because activating also shows it: a control in a
    // hidden window must be refused, not brought up.
    RequireUsable(widget, NameOf(control));
    if (!widget.isActiveWindow()) ShowAndActivate(widget);
    return widget;
}

// Turns a null from a cast, a lookup or a search into an error such as "ABCD:7 is no text field",
// so that callers go on with a reference.
template <class Part>
Part& Require(Part* part, ControlRef control, const char* kind) {
    if (!part) throw Error(NameOf(control) + " is no " + kind);
    return *part;
}

// Delivered as the window system would: spontaneous, which is what gives a clicked widget the focus.
void Deliver(QWidget& widget, QEvent& event) {
    // The event goes through notify, since QCoreApplication::sendEvent would clear the spontaneous
    // mark again.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(&widget, &event);
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint position) {
    // Held between the press and the release; the times of two clicks lie too far apart for a double click.
    static Qt::MouseButtons held;
    static ulong timestamp = 0;
    // Qt's buttons() tells the state after the event, so the left button is in it for the press
    // and gone for the release.
    held.setFlag(Qt::LeftButton, type == QEvent::MouseButtonPress);
    QMouseEvent event(type, position, widget.mapToGlobal(position), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(++timestamp);
    // Added after the release has its own time. With an interval of 400, a first click is stamped
    // 1 and 2, and the next press 403.
    if (type == QEvent::MouseButtonRelease) timestamp += QApplication::doubleClickInterval();
    Deliver(widget, event);
}

// At the widget's centre for the point (0,0).
void ClickAt(QWidget& widget, QPoint position) {
    if (position.isNull()) position = widget.rect().center();
    // A handler of the press may delete the widget, and then there is nothing left to release.
    const QPointer guard(&widget);
    SendMouse(widget, QEvent::MouseButtonPress, position);
    if (guard) SendMouse(widget, QEvent::MouseButtonRelease, position);
}

void SendKeyEvent(QWidget& widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    // True means that a shortcut has taken the key, so the widget gets no press. The release that
    // SendKey sends afterwards still reaches it.
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(&widget, event.timestamp(), key, modifiers, text)) {
        return;
    }
    Deliver(widget, event);
}

// The modifiers go down one after another before the key, and come up in the opposite order after it.
void SendKey(QWidget& widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    constexpr std::pair<Qt::KeyboardModifier, Qt::Key> kModifierKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                                          {Qt::ControlModifier, Qt::Key_Control},
                                                                          {Qt::AltModifier, Qt::Key_Alt},
                                                                          {Qt::MetaModifier, Qt::Key_Meta}};
    const QPointer guard(&widget);
    // What is held just before the event at hand. For Ctrl+Shift+A, Shift goes down with nothing
    // held, Control with Shift held, and A with both; then Control comes up with both held, and
    // Shift with itself alone.
    Qt::KeyboardModifiers down;
    for (const auto& [modifier, modifierKey] : kModifierKeys) {
        if (!(modifiers & modifier)) continue;
        SendKeyEvent(widget, QEvent::KeyPress, modifierKey, down, {});
        down |= modifier;
    }
    SendKeyEvent(widget, QEvent::KeyPress, key, modifiers, text);
    // Return may close the window and take the widget with it.
    if (!guard) return;
    SendKeyEvent(widget, QEvent::KeyRelease, key, modifiers, text);
    for (auto each = std::rbegin(kModifierKeys); each != std::rend(kModifierKeys); ++each) {
        if (modifiers & each->first) SendKeyEvent(widget, QEvent::KeyRelease, each->second, down, {});
        down &= ~each->first;
    }
}

// What pressing the key types without Shift: a letter in lower case, or a control character; nothing for keys that
// move, delete or modify.
QString TextOf(Qt::Key key) {
    switch (key) {
        case Qt::Key_Backspace: return QString(QChar(0x08));
        case Qt::Key_Tab: return QString(QChar(0x09));
        case Qt::Key_Enter:
        case Qt::Key_Return: return QString(QChar(0x0D));
        case Qt::Key_Escape: return QString(QChar(0x1B));
        default: break;
    }
    // In these two ranges Qt's key codes equal Latin-1, so the code can be read as a character:
    // Key_A is 0x41, "A", and gives "a". Arrows and function keys have far higher codes and fall
    // through to the empty text.
    if ((key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) ||
        (key >= Qt::Key_nobreakspace && key <= Qt::Key_ydiaeresis)) {
        return QString(QChar(key).toLower());
    }
    return {};
}

// The text alone carries the case: "a" and "A" both go out as Key_A without Shift. A character
// outside the 16-bit range travels as a surrogate pair in one event.
void SendCharacter(QWidget& widget, char32_t character) {
    // A key's code is that of its capital.
    SendKey(widget, static_cast<Qt::Key>(QChar::toUpper(character)), QString::fromUcs4(&character, 1), {});
}

QLineEdit& FocusedField(ControlRef field) {
    auto& edit = Require(qobject_cast<QLineEdit*>(&UsableWidgetOf(field)), field, "text field");
    // The click lands near the right edge, which puts the caret behind a short text. A field that
    // has the focus already is not clicked, since that would drop the selection that Type has just
    // made.
    if (!edit.hasFocus()) ClickAt(edit, QPoint(edit.width() - 2, edit.height() / 2));
    return edit;
}

// Null for a menu without items, which does not open.
QMenu* OpenRoot(ControlRef popup) {
    QWidget& button = UsableWidgetOf(popup);
    Require(GetControlPopupMenuHandle(popup), popup, "popup");
    // An open menu is kept, so that OpenMenu can call this and then Locate, which calls it again.
    if (!GetOpenPopupMenu(popup)) ClickAt(button, button.rect().center());
    return GetOpenPopupMenu(popup);
}

// Scrolls the item into view, and answers the middle of the part of it that is shown: an item may be wider than the
// menu that Qt keeps on the screen.
QPoint Reach(QMenu& menu, QAction& item) {
    // Making an item active is what scrolls it into view. A disabled item that already lies wholly
    // inside the menu is left alone.
    if (!menu.rect().contains(menu.actionGeometry(&item)) || item.isEnabled()) menu.setActiveAction(&item);
    // In a menu 200 wide, an item 500 wide has its middle near 250, outside the menu; the middle
    // of its shown part is near 100.
    const QRect shown = menu.actionGeometry(&item).intersected(menu.rect());
    return shown.isEmpty() ? menu.actionGeometry(&item).center() : shown.center();
}

// A disabled category does not open for a person, but its items can still be looked at.
QMenu& OpenCategory(QMenu& menu, QAction& category) {
    QMenu& subMenu = *category.menu();
    if (category.isEnabled()) ClickAt(menu, Reach(menu, category));
    // Reached for a disabled category, or when the click did not open the menu: it is then put up
    // directly at the item's right edge.
    if (!subMenu.isVisible()) subMenu.popup(menu.mapToGlobal(menu.actionGeometry(&category).topRight()));
    return subMenu;
}

// Where a path ended: the menu that directly holds the item, which may be a submenu, and whether
// the item and the categories above it are all enabled. A null item means that nothing matched.
struct Place {
    QMenu* menu = nullptr;
    QAction* item = nullptr;
    bool enabled = false;
};

// Opens the categories on the way. A text may hold the separator itself, so the path is matched, not split.
Place Locate(QMenu& menu, std::string_view path) {
    for (QAction* item : menu.actions()) {
        if (item->isSeparator()) continue;
        const std::string text = Shown(item->text());
        if (path == text) return {&menu, item, item->isEnabled()};
        // For the path "A > B > C", a category "A" is searched for "B > C", while a category whose
        // own text is "A > B" is searched for "C".
        const std::string prefix = text + std::string(kPathSeparator);
        if (!item->menu() || !path.starts_with(prefix)) continue;
        Place place = Locate(OpenCategory(menu, *item), path.substr(prefix.size()));
        place.enabled &= item->isEnabled();
        if (place.item) return place;
        // A category that matched the prefix but lacks the rest is closed, and the search goes on,
        // since a later one may fit the same path.
        item->menu()->hide();
    }
    return {};
}

// Leaves the menus open, also when it throws, so callers set up their closing guard first. A popup
// without items gets the same error as a missing item.
Place Locate(ControlRef popup, const std::string& path) {
    QMenu* root = OpenRoot(popup);
    const Place place = root ? Locate(*root, path) : Place{};
    if (!place.item) throw Error(NameOf(popup) + " has no item \"" + path + '"');
    return place;
}

void List(QMenu& menu, const std::string& prefix, bool enabled, std::vector<MenuItem>& outItems) {
    for (QAction* item : menu.actions()) {
        const bool separator = item->isSeparator();
        // An item counts as enabled only if the categories above it are too: under a disabled "A",
        // an enabled "B" is listed as "A > B" and disabled.
        const MenuItem entry{prefix + (separator ? "-" : Shown(item->text())),
                             enabled && item->isEnabled() && !separator, item->isChecked(), separator};
        outItems.push_back(entry);
        if (!item->menu()) continue;
        List(OpenCategory(menu, *item), entry.path + std::string(kPathSeparator), entry.enabled, outItems);
        item->menu()->hide();
    }
}

std::string ShownText(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return Shown(button->text());
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) return Shown(box->title());
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) return Shown(tabs->tabText(tabs->currentIndex()));
    // The text of labels and fields is taken as it stands, so an ampersand typed into a field is
    // reported unchanged.
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text().toStdString();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) return field->text().toStdString();
    return {};
}

// QToolTip::hideText would leave the tag up for a while.
void HideToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::ToolTip) widget->hide();
    }
}

std::string ToolTipAt(QWidget& widget, QPoint position) {
    // A tag left from another place would otherwise be read as this widget's when it has none of
    // its own.
    HideToolTip();
    QHelpEvent event(QEvent::ToolTip, position, widget.mapToGlobal(position));
    QApplication::sendEvent(&widget, &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    HideToolTip();
    // As the tag shows it.
    return (Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text).toStdString();
}

}  // namespace

void DropOffscreenRemarks() {
    // Being static, this is initialised once, so repeated calls do not install the handler again
    // and make it its own successor. It also lets the lambda do without captures, which a plain
    // function pointer requires.
    static const QtMessageHandler next =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.startsWith("This plugin does not support") || text.contains("XDG_RUNTIME_DIR not set")) return;
            next(type, context, text);
        });
}

void ShowAndActivate(QWidget& widget) {
    DropOffscreenRemarks();
    QWidget& window = *widget.window();
    window.show();
    window.activateWindow();
    // Events are processed while waiting, so handlers of the program may run in here.
    if (!QTest::qWaitForWindowActive(&window)) throw Error("the window does not get the keyboard");
}

ControlRef FindControl(WindowRef window, ControlID id) {
    ControlRef control = nullptr;
    if (GetControlByID(window, &id, &control) != noErr) throw Error("there is no control " + NameOf(id));
    return control;
}

ControlID ParseControlID(const std::string& text) {
    const std::optional<ControlID> id = ParseID(QString::fromStdString(text));
    if (!id) throw Error('"' + text + "\" is no control ID");
    return *id;
}

void Click(ControlRef control) { Click(UsableWidgetOf(control)); }

void Click(QWidget& widget) {
    const std::string text = ShownText(widget);
    RequireUsable(widget, text.empty() ? "the widget" : '"' + text + '"');
    QPoint position = widget.rect().center();
    // The empty room behind the title of a check box or radio button is not part of it.
    if (widget.inherits("QCheckBox") || widget.inherits("QRadioButton")) {
        // With an indicator 16 wide the click goes to x = 8, at half the widget's height.
        position.setX(widget.style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2);
    }
    ClickAt(widget, position);
}

void ClickArrow(ControlRef littleArrows, Arrow arrow) {
    auto* button = UsableWidgetOf(littleArrows)
                       .findChild<QAbstractButton*>(arrow == Arrow::kUp ? "up" : "down", Qt::FindDirectChildrenOnly);
    Click(Require(button, littleArrows, "pair of arrows"));
}

void ClickTab(ControlRef tabControl, int tab) {
    auto& bar = Require(qobject_cast<QTabBar*>(&UsableWidgetOf(tabControl)), tabControl, "tab control");
    // Tabs are counted from 1 here and from 0 in Qt: tab 1 is the rectangle at index 0.
    if (tab < 1 || tab > bar.count()) throw Error(NameOf(tabControl) + " has no tab " + std::to_string(tab));
    ClickAt(bar, bar.tabRect(tab - 1).center());
}

void Type(ControlRef field, const std::string& text) {
    FocusedField(field);
    // The first character typed replaces the selection. An empty text types nothing, so Backspace
    // has to delete the old one.
    Press(field, QKeySequence::SelectAll);
    if (text.empty()) Press(field, Qt::Key_Backspace);
    TypeKeys(field, text);
}

void TypeKeys(ControlRef field, const std::string& text) {
    // The field is looked up and checked again for each character, because handlers of the one
    // before may have disabled it or moved the focus.
    for (const char32_t character : QString::fromStdString(text).toUcs4())
        SendCharacter(FocusedField(field), character);
}

void Press(ControlRef control, const QKeySequence& keys) {
    QWidget& widget = UsableWidgetOf(control);
    if (widget.focusPolicy() != Qt::NoFocus) widget.setFocus();
    SendKeys(widget, keys);
}

void SendKeys(QWidget& widget, const QKeySequence& keys) {
    for (int i = 0; i < keys.count(); ++i) {
        SendKey(widget, keys[i].key(), TextOf(keys[i].key()), keys[i].keyboardModifiers());
    }
}

// Unlike TypeKeys, this neither checks the widget nor gives it the focus.
void SendText(QWidget& widget, const QString& text) {
    for (const char32_t character : text.toUcs4()) SendCharacter(widget, character);
}

void Choose(ControlRef popup, const std::string& path) {
    // Set up before Locate, which may throw with menus already open.
    const auto closing = qScopeGuard([&] { CloseMenu(popup); });
    const Place place = Locate(popup, path);
    const std::string name = '"' + path + "\" of " + NameOf(popup);
    if (!place.enabled) throw Error(name + " is disabled");
    if (place.item->menu()) throw Error(name + " is a category");
    // A click that the item does not take would leave the popup as it was, and the script going on as if chosen.
    bool taken = false;
    const QMetaObject::Connection taking =
        QObject::connect(place.item, &QAction::triggered, place.item, [&taken] { taken = true; });
    ClickAt(*place.menu, Reach(*place.menu, *place.item));
    // The connection writes to a local variable, so it must end before this function returns.
    QObject::disconnect(taking);
    if (!taken) throw Error(name + " was clicked and not chosen");
}

std::vector<MenuItem> ListItems(ControlRef popup) {
    const auto closing = qScopeGuard([&] { CloseMenu(popup); });
    std::vector<MenuItem> items;
    // A popup without items gives an empty list, where OpenMenu throws.
    if (QMenu* root = OpenRoot(popup)) List(*root, {}, true, items);
    return items;
}

QMenu& OpenMenu(ControlRef popup, const std::string& category) {
    auto closing = qScopeGuard([&] { CloseMenu(popup); });
    QMenu* menu = &Require(OpenRoot(popup), popup, "popup with items");
    if (!category.empty()) {
        const Place place = Locate(popup, category);
        if (!place.item->menu()) throw Error('"' + category + "\" of " + NameOf(popup) + " is no category");
        menu = &OpenCategory(*place.menu, *place.item);
    }
    // On success the menu stays open for the caller, who ends with CloseMenu; each throw above
    // still closes it.
    closing.dismiss();
    return *menu;
}

void CloseMenu(ControlRef popup) {
    QMenu* root = GetOpenPopupMenu(popup);
    if (!root) return;
    // Submenus go first, so that the one Escape sent to the root finds no level left above it.
    for (QMenu* subMenu : root->findChildren<QMenu*>()) subMenu->hide();
    SendKeys(*root, Qt::Key_Escape);
}

ControlState Describe(ControlRef control) {
    // Not UsableWidgetOf: hidden and disabled controls can be described too.
    const QWidget& widget = WidgetOf(control);
    return {widget.isVisible(), widget.isEnabled(), GetControl32BitValue(control), ShownText(widget)};
}

std::string HelpTag(ControlRef control) {
    QWidget& widget = WidgetOf(control);
    if (!widget.isVisible()) throw Error(NameOf(control) + " is hidden");
    return ToolTipAt(widget, widget.rect().center());
}

std::string HelpTag(ControlRef popup, const std::string& path) {
    const auto closing = qScopeGuard([&] { CloseMenu(popup); });
    const Place place = Locate(popup, path);
    // The text is read before the guard closes the menu. Disabled items and categories have their
    // tags read as well.
    return ToolTipAt(*place.menu, Reach(*place.menu, *place.item));
}

AlertResponder::AlertResponder(std::function<void(const Alert&)> onAlert) : fOnAlert(std::move(onAlert)) {
    qApp->installEventFilter(this);
}

bool AlertResponder::eventFilter(QObject* watched, QEvent* event) {
    // Qt itself sends the Show event of a box being opened; a spontaneous one comes from the
    // window system, as on restoring a minimised window, and must not be answered again.
    auto* box = event->type() == QEvent::Show && !event->spontaneous() ? qobject_cast<QMessageBox*>(watched) : nullptr;
    if (!box) return false;

    // Queued, so that the box is on the screen and its event loop runs.
    const auto answer = [this, box] {
        fAlerts.push_back({box->text().toStdString(), box->informativeText().toStdString()});
        if (fOnAlert) fOnAlert(fAlerts.back());
        // Taken after the callback has run, so an answer set there counts for this alert. It holds
        // for one alert, and the next gets OK.
        const Answer wanted = std::exchange(fNextAnswer, Answer::kOK);
        QAbstractButton* button = box->button(wanted == Answer::kCancel ? QMessageBox::Cancel
                                              : wanted == Answer::kHelp ? QMessageBox::Help
                                                                        : QMessageBox::Ok);
        if (!button) button = box->button(QMessageBox::Ok);
        // A box with just Yes and No has neither the wanted button nor OK, so its first button is
        // clicked.
        if (!button) button = box->buttons().front();
        ClickAt(*button, button->rect().center());
    };
    QMetaObject::invokeMethod(box, answer, Qt::QueuedConnection);
    return false;
}

}  // namespace input
