/*
 * Drives the toolbox's text fields, popup menus, alerts and help tags with Qt input and checks
 * what the event handlers hear and what the controls hold afterwards. Handlers registered with On
 * add lines to the shared fLog, and TakeLog hands those lines over and empties it, so lines left
 * by a preparatory step turn up in the next check unless they are taken first. A handler's answer
 * steers the outcome: noErr ends the matter there, while eventNotHandledErr lets the control go on
 * with its own reaction. Alerts block the code that runs them, so their answers and checks have to
 * be arranged beforehand through an AlertResponder.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "foundation/CFMessagePort.h"
#include "platform/toolbox/ToolboxFixture.h"
#include "support/AccessibilityProbe.h"
#include "toolbox/Alerts.h"
#include "toolbox/HelpTags.h"
#include "toolbox/Menus.h"

namespace {

// Text fields are offered typed characters through this event. The edit test listens to it
// together with kCommand, because an edit may come by either.
constexpr EventTypeSpec kKey{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent};
constexpr EventTypeSpec kOpening{kEventClassMenu, kEventMenuOpening};
constexpr EventTypeSpec kClosed{kEventClassMenu, kEventMenuClosed};

// Works on one edit field, tedt:5. Reset brings it to a known text, selection and clipboard, and
// the other helpers send it input that needs a Qt event of its own.
class TextFields : public Toolbox {
protected:
    ControlRef Field() { return Control("tedt:5"); }

    // "118.0" with "18" selected.
    void Reset() {
        SetKeyboardFocus(fWindow.get(), Field(), kControlFocusNextPart);
        const CFStringRef text = CFSTR("118.0");
        // The data is the string reference itself, so the size is that of the reference and not of
        // the characters.
        SetControlData(Field(), 0, kControlEditTextCFStringTag, sizeof text, &text);
        // Offsets count from 0 and the end is exclusive: 1 to 3 covers the second "1" and the "8".
        // Typing "7" over them therefore gives "17.0".
        const ControlEditTextSelectionRec selection{1, 3};
        SetControlData(Field(), 0, kControlEditTextSelectionTag, sizeof selection, &selection);
        // A cut that goes through replaces the clipboard, so it is filled again here; a paste over
        // the selection then gives "1" + "42" + ".0" = "142.0".
        QApplication::clipboard()->setText("42");
    }

    // Taking an rvalue lets callers pass a temporary. That is enough because sendEvent delivers
    // the event before it returns and does not take ownership of it.
    void Send(QEvent&& event) { QApplication::sendEvent(GetControlWidget(Field()), &event); }

    // Stands in for an input method: the preedit is text still being composed, the commit string
    // is text that is finished and goes into the field.
    void Compose(const QString& preedit, const QString& commit) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        Send(std::move(event));
    }

    // Item counts from 0 over the menu's actions, separators included. The ASSERT leaves this
    // helper but not the test that called it, so such a test goes on after a failure here.
    void ChooseFromEditMenu(int item) {
        Send(QContextMenuEvent(QContextMenuEvent::Mouse, {}, {}));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The click goes to the middle of the item's rectangle, so the item is chosen by mouse as
        // a person would do it.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(item)).center());
    }
};

TEST_F(TextFields, OfferEachEditBeforeApplyingIt) {
    // Captured by reference, so the handlers registered once below give whatever answer the
    // current run has set.
    OSStatus answer = noErr;
    for (const EventTypeSpec type : {kKey, kCommand}) {
        On("tedt:5", type, [&](auto...) {
            // Logs the text as it stands when the offer comes. Finding "118.0" there shows that
            // the field had not changed yet.
            fLog.push_back(Text("tedt:5"));
            return answer;
        });
    }
    // Pairs an edit with the text it leaves when it is let through. The clef takes two UTF-16
    // units and must still be offered once, as one piece of text. Backspace, Delete and Cut remove
    // the selected "18" and so share the result "1.0".
    const std::pair<std::function<void()>, const char*> edits[] = {
        {[&] { input::TypeKeys(Field(), "7"); }, "17.0"},
        {[&] { input::TypeKeys(Field(), "𝄞"); }, "1𝄞.0"},
        {[&] { input::Press(Field(), Qt::Key_Backspace); }, "1.0"},
        {[&] { input::Press(Field(), Qt::Key_Delete); }, "1.0"},
        {[&] { input::Press(Field(), QKeySequence::Cut); }, "1.0"},
        {[&] { input::Press(Field(), QKeySequence::Paste); }, "142.0"},
        {[&] { ChooseFromEditMenu(3); }, "1.0"},
        {[&] { Compose("", "é"); }, "1é.0"},
    };
    for (const auto& [edit, result] : edits) {
        for (const bool applied : {false, true}) {
            // Needed before each run, since an edit that was applied has changed the text and the
            // selection.
            Reset();
            // With noErr the handler has dealt with the edit and the field must stay at "118.0";
            // with eventNotHandledErr the field applies it.
            answer = applied ? eventNotHandledErr : noErr;
            edit();
            // A single line is expected, so an edit that came through both event kinds, or twice
            // through one, fails here.
            EXPECT_EQ(TakeLog(), Log{"118.0"}) << result;
            EXPECT_EQ(Text("tedt:5"), applied ? result : "118.0");
        }
    }
}

TEST_F(TextFields, ChangeInNoOtherWay) {
    // Typing first gives Ctrl+Z an edit that it could take back.
    input::Type(Field(), "118.0");
    Reset();
    // These are shortcuts by which a Qt line edit may undo, redo, delete or paste. The text is not
    // reset between them, so one check at the end covers the whole row.
    for (const char* keys : {"Ctrl+Z", "Ctrl+Y", "Ctrl+K", "Ctrl+U", "Ctrl+D", "Ctrl+H", "Ctrl+Shift+Ins"}) {
        input::Press(Field(), QKeySequence(keys));
    }
    // Nothing is committed, so the field's text must stay as it is, the selected "18" included.
    Compose("preedit", "");
    // With an empty clipboard a paste has nothing to put in place of the selection, and must not
    // simply delete it.
    QApplication::clipboard()->clear();
    input::Press(Field(), QKeySequence::Paste);
    EXPECT_EQ(Text("tedt:5"), "118.0");
    EXPECT_FALSE(GetControlWidget(Field())->acceptDrops());
}

TEST_F(TextFields, LeaveReturnAndEscapeToTheDialog) {
    QDialog dialog;
    auto* print = new QPushButton(&dialog);
    print->setDefault(true);
    QObject::connect(print, &QPushButton::clicked, [&] { fLog.push_back("print"); });
    QObject::connect(&dialog, &QDialog::rejected, [&] { fLog.push_back("cancel"); });
    // Declared after the dialog, so it is released before the dialog is destroyed.
    const OwnedWindow window = CreateWindowOverWidget(dialog);
    const ControlRef field = Field();
    // Moves the field out of the fixture's window into a pane of the dialog's window, so that keys
    // the field leaves alone can reach the dialog.
    EmbedControl(field, CreateUserPane(window.get(), fHost.size()));
    input::ShowAndActivate(dialog);

    // Return clicks the default button. Nothing connects that button to closing the dialog, so
    // Escape still finds it open and rejects it.
    input::Press(field, Qt::Key_Return);
    input::Press(field, Qt::Key_Escape);
    EXPECT_EQ(TakeLog(), (Log{"print", "cancel"}));
}

TEST_F(TextFields, HearOfTheFocusOncePerChange) {
    On("tedt:5", {kEventClassControl, kEventControlSetFocusPart}, [&](EventHandlerCallRef, EventRef event) {
        // The event carries the part that gets the focus; no part means that the control is losing
        // it.
        fLog.push_back(PartOf(event) == kControlFocusNoPart ? "lost" : "gained");
        // Unhandled, so that the field goes on to take or give up the focus as usual.
        return eventNotHandledErr;
    });
    // The first step brings the focus, and the three after it must not be reported: setting the
    // focus again, clicking the arrows beside the field, and opening its edit menu, which takes
    // the keyboard for a moment. That leaves one "gained" for four steps.
    input::Type(Field(), "12");
    SetKeyboardFocus(fWindow.get(), Field(), kControlFocusNextPart);
    input::ClickArrow(Control("larr:6"), input::Arrow::kUp);
    ChooseFromEditMenu(4);
    ControlRef focus = nullptr;
    GetKeyboardFocus(fWindow.get(), &focus);
    EXPECT_EQ(focus, Field());
    EXPECT_EQ(TakeLog(), Log{"gained"});

    input::Press(Field(), Qt::Key_Tab);
    EXPECT_EQ(TakeLog(), Log{"lost"});

    // Qt itself sends no focus events now.
    fHost.hide();
    // Delivers what hiding the window has left pending, so that it cannot mix with the calls
    // below.
    QApplication::processEvents();
    SetKeyboardFocus(fWindow.get(), Field(), kControlFocusNextPart);
    // The field already has the focus, so this repetition must add no second "gained".
    SetKeyboardFocus(fWindow.get(), Field(), kControlFocusNextPart);
    ClearKeyboardFocus(fWindow.get());
    EXPECT_EQ(TakeLog(), (Log{"gained", "lost"}));
}

// "Paper", "Discs" with "CD", a separator and "DVD", and "Film & Foil".
class Popups : public Toolbox {
protected:
    // The base class must set up first, since Control looks the popup up in the window it
    // provides. Items are added to fDiscs after it was attached to item 2, and still show up there
    // because the root refers to the menu itself.
    void SetUp() override {
        Toolbox::SetUp();
        fPopup = Control("pbtn:3");
        fRoot = GetControlPopupMenuHandle(fPopup);
        ASSERT_EQ(CreateNewMenu(-7555, 0, &fDiscs), noErr);
        ASSERT_EQ(SetMenuItemHierarchicalMenu(fRoot, 2, fDiscs), noErr);
        AppendMenuItemTextWithCFString(fDiscs, CFSTR("CD"), 0, 0, nullptr);
        AppendMenuItemTextWithCFString(fDiscs, CFSTR("-"), kMenuItemAttrSeparator, 0, nullptr);
        AppendMenuItemTextWithCFString(fDiscs, CFSTR("DVD"), 0, 0, nullptr);
    }

    // Logs hits, the root menu's opening and closing, and commands of both menus. The submenu gets
    // no opening or closed handler, so showing it adds no line. With noErr as the answer a choice
    // ends at the command; with eventNotHandledErr the popup takes the new value and sends its
    // hit.
    void LogMenuEvents(OSStatus commandAnswer) {
        LogHits();
        On(GetMenuEventTarget(fRoot), kOpening, Logs("opening"));
        On(GetMenuEventTarget(fRoot), kClosed, Logs("closed"));
        // The first element spells out std::pair so that the type of the list can be deduced; the
        // second may then use bare braces.
        for (const auto& [menu, name] : {std::pair{fRoot, "root "}, {fDiscs, "discs "}}) {
            // Copies the menu, its name and the answer, because the loop variables and the
            // parameter are gone by the time the handler runs.
            On(GetMenuEventTarget(menu), kCommand, [=, this](EventHandlerCallRef, EventRef event) {
                const auto command = Parameter<HICommand>(event, kEventParamDirectObject, typeHICommand);
                // The command must name the menu that holds the item, since the index alone does
                // not tell "Discs" from "CD".
                EXPECT_EQ(command.menu.menuRef, menu);
                fLog.push_back(name + std::to_string(command.menu.menuItemIndex));
                return commandAnswer;
            });
        }
    }

    // Both menus are referred to here without being released by the fixture. fRoot is the
    // control's own menu, and fDiscs hangs from its second item.
    ControlRef fPopup = nullptr;
    MenuRef fRoot = nullptr;
    MenuRef fDiscs = nullptr;
};

TEST_F(Popups, AChoiceSendsOpeningClosedCommandAndOneHit) {
    LogMenuEvents(eventNotHandledErr);
    input::Choose(fPopup, "Paper");
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "root 1", "3 part 2 value 1"}));
    // The separator counts as an item, so DVD is item 3 of its menu. The popup's value counts root
    // items and becomes 2, the category.
    input::Choose(fPopup, "Discs > DVD");
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "discs 3", "3 part 2 value 2"}));

    // The menu opens on the category that holds the value.
    input::Press(fPopup, Qt::Key_Space);
    // The value is 2, so the menu opens on "Discs" and Down goes to item 3. The menu is looked up
    // again for each key.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(GetOpenPopupMenu(fPopup), key);
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "root 3", "3 part 2 value 3"}));
    input::Press(fPopup, Qt::Key_Space);
    // From item 3, the last one, Down wraps round to item 1. Space chooses just as Return does.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Space}) QTest::keyClick(GetOpenPopupMenu(fPopup), key);
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "root 1", "3 part 2 value 1"}));
}

TEST_F(Popups, AHandledCommandOrNoChoiceLeavesTheValueAndSendsNoHit) {
    LogMenuEvents(noErr);
    // The command is answered with noErr, so neither the value nor a hit follows from the choice.
    input::Choose(fPopup, "Discs > CD");
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "discs 1"}));
    // Listing opens and closes the menu without choosing, which is why both events are logged and
    // no command.
    input::ListItems(fPopup);
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed"}));
    EXPECT_EQ(Value("pbtn:3"), 1);
}

TEST_F(Popups, ShowTheItemsAsTheOpeningHandlerLeavesThem) {
    SetControl32BitValue(fPopup, 2);
    // Renames the shown item while the menu is closed; the popup must show the new text without
    // being opened.
    SetMenuItemTextWithCFString(fRoot, 2, CFSTR("DVD"));
    EXPECT_EQ(Text("pbtn:3"), "DVD");

    On(GetMenuEventTarget(fRoot), kOpening,
       [&](auto...) { return SetMenuItemTextWithCFString(fRoot, 2, CFSTR("Discs")); });
    CheckMenuItem(fDiscs, 3, true);
    DisableMenuItem(fDiscs, 1);
    // After the path come whether the item is enabled, whether it is checked and whether it is a
    // separator. "Discs" is checked because the value is 2, while DVD has a mark of its own.
    const std::vector<input::MenuItem> expected{{"Paper"},
                                                {"Discs", true, true},
                                                {"Discs > CD", false},
                                                {"Discs > -", false, false, true},
                                                {"Discs > DVD", true, true},
                                                {"Film & Foil"}};
    EXPECT_EQ(input::ListItems(fPopup), expected);
}

// The items are made once, and each opening shows what changed since as a new menu would: texts, states, the mark,
// items that became separators or lost their submenu, items added or removed, and a submenu in place of another.
TEST_F(Popups, AReopenedMenuShowsWhatChangedAsANewOneWould) {
    input::ListItems(fPopup);
    // Kept to show further down that the item is the same object although its text has changed.
    const QAction* paper = input::OpenMenu(fPopup).actions().first();
    input::CloseMenu(fPopup);
    // A submenu that keeps its place is kept, and brings itself up to date as it opens.
    const QMenu* discs = &input::OpenMenu(fPopup, "Discs");
    input::CloseMenu(fPopup);
    SetMenuItemTextWithCFString(fRoot, 1, CFSTR("Plain Paper"));
    CheckMenuItem(fDiscs, 3, true);
    EXPECT_EQ(&input::OpenMenu(fPopup, "Discs"), discs);
    EXPECT_TRUE(discs->actions().at(2)->isChecked());
    input::CloseMenu(fPopup);
    // Takes the mark back, because the item is about to move to another index and gets its mark
    // there.
    CheckMenuItem(fDiscs, 3, false);

    // The indices below depend on the order of the calls. "Film & Foil" is item 3 here and becomes
    // 4 when "Labels" is inserted after item 1. Deleting "CD" moves the separator to 1 and "DVD"
    // to 2, where it is checked.
    DisableMenuItem(fRoot, 3);
    DeleteMenuItem(fDiscs, 1);
    CheckMenuItem(fDiscs, 2, true);
    InsertMenuItemTextWithCFString(fRoot, CFSTR("Labels"), 1, 0, 0);
    // Item 2 is now "Labels" and "Discs" is item 3, so the mark belongs to the new item.
    SetControl32BitValue(fPopup, 2);
    const std::vector<input::MenuItem> expected{{"Plain Paper"},
                                                {"Labels", true, true},
                                                {"Discs"},
                                                {"Discs > -", false, false, true},
                                                {"Discs > DVD", true, true},
                                                {"Film & Foil", false}};
    EXPECT_EQ(input::ListItems(fPopup), expected);

    input::Press(fPopup, Qt::Key_Space);
    const QMenu* open = GetOpenPopupMenu(fPopup);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->actions().first(), paper);
    ASSERT_NE(open->activeAction(), nullptr);
    // The highlight follows the value to the inserted item, not to the item that used to be
    // second.
    EXPECT_EQ(open->activeAction()->text(), "Labels");
    input::CloseMenu(fPopup);

    // Another submenu in its place.
    MenuRef records = nullptr;
    ASSERT_EQ(CreateNewMenu(-7556, 0, &records), noErr);
    AppendMenuItemTextWithCFString(records, CFSTR("LP"), 0, 0, nullptr);
    // Item 3 keeps its text "Discs". Just its submenu is exchanged, so "LP" must appear and
    // nothing of the old submenu may remain.
    ASSERT_EQ(SetMenuItemHierarchicalMenu(fRoot, 3, records), noErr);
    EXPECT_EQ(input::ListItems(fPopup),
              (std::vector<input::MenuItem>{
                  {"Plain Paper"}, {"Labels", true, true}, {"Discs"}, {"Discs > LP"}, {"Film & Foil", false}}));
}

// A reopened menu keeps its layout for a new mark or state, but is laid out again for a text that grows or shrinks.
// A category is made again at each opening, so the menu has none here.
TEST_F(Popups, AReopenedMenuIsLaidOutForItsTextsAndOnlyRedrawnForItsStates) {
    // Leaves "Paper" as item 1 and "Film & Foil" as item 2.
    ASSERT_EQ(DeleteMenuItem(fRoot, 2), noErr);
    const auto open = [this] {
        input::Press(fPopup, Qt::Key_Space);
        QMenu* menu = GetOpenPopupMenu(fPopup);
        // A gtest ASSERT cannot be used in a function that returns a value, so a menu that failed
        // to open ends the test by an exception.
        if (!menu) throw std::runtime_error("the menu did not open");
        return menu;
    };
    QMenu* menu = open();
    // The first layout is the yardstick: the same rectangle must come back after a change of
    // state, and the same widths after the text has grown and shrunk again.
    const QRect paper = menu->actionGeometry(menu->actions().first());
    const int width = menu->width();
    input::CloseMenu(fPopup);

    DisableMenuItem(fRoot, 1);
    // Moves the mark to the second item, so this opening has both a changed mark and a dimmed item
    // to show.
    SetControl32BitValue(fPopup, 2);
    menu = open();
    EXPECT_EQ(menu->actionGeometry(menu->actions().first()), paper);
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    input::CloseMenu(fPopup);

    const QString longer = QString("Paper of a kind whose name is far longer than the popup").repeated(2);
    SetMenuItemTextWithCFString(fRoot, 1, ToCFString(longer).Get());
    menu = open();
    // The item has to be at least as wide as its text; a layout kept from the last opening would
    // cut it off.
    EXPECT_GE(menu->actionGeometry(menu->actions().first()).width(), menu->fontMetrics().horizontalAdvance(longer));
    EXPECT_GT(menu->width(), width);
    input::CloseMenu(fPopup);

    SetMenuItemTextWithCFString(fRoot, 1, CFSTR("Paper"));
    menu = open();
    // Equality is asked for, so a menu that grew for the long text but did not shrink again fails.
    EXPECT_EQ(menu->width(), width);
    EXPECT_EQ(menu->actionGeometry(menu->actions().first()).width(), paper.width());
    input::CloseMenu(fPopup);
}

TEST_F(Popups, WhatAPersonCouldNotChooseIsRefused) {
    LogHits();
    DisableMenuItem(fRoot, 1);
    // Checks the message and also that the refused choice left no menu open, which would disturb
    // the next call.
    const auto refusal = [&](const char* path, const char* message) {
        EXPECT_THAT([&] { input::Choose(fPopup, path); }, Raises<input::Error>(message));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    refusal("Paper", "\"Paper\" of pbtn:3 is disabled");
    refusal("Discs", "\"Discs\" of pbtn:3 is a category");
    refusal("Discs > LP", "pbtn:3 has no item \"Discs > LP\"");
    // "CD" itself stays enabled. Dimming the category above it is enough to put it out of reach.
    DisableMenuItem(fRoot, 2);
    refusal("Discs > CD", "\"Discs > CD\" of pbtn:3 is disabled");
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(Popups, AnItemFarDownALongMenuCanBeChosen) {
    for (int number = 1; number <= 1000; ++number) {
        AppendMenuItemTextWithCFString(fDiscs, ToCFString(QString::number(number)).Get(), 0, 0, nullptr);
    }
    LogMenuEvents(noErr);
    for (const int number : {1, 500, 1000}) {
        input::Choose(fPopup, "Discs > " + std::to_string(number));
        // CD, the separator and DVD come first, so the item with the text 500 is item 503.
        EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "discs " + std::to_string(number + 3)}));
    }
    // The submenu is kept, and opens again at its top, not where the last choice left it.
    const QMenu& discs = input::OpenMenu(fPopup, "Discs");
    // The last choice was the item at the very bottom, so the first item is in view only if the
    // scroll position was given up.
    EXPECT_TRUE(discs.rect().contains(discs.actionGeometry(discs.actions().first())));
    input::CloseMenu(fPopup);
}

// An item may be wider than the screen, and so than the menu that Qt keeps on it: it is clicked where it is shown.
TEST_F(Popups, AnItemWiderThanTheScreenIsChosenWhereItIsShown) {
    // "Wide " and 600 letters; the check in the loop makes sure that this is indeed wider than the
    // screen.
    const QString wide = "Wide " + QString(600, 'w');
    AppendMenuItemTextWithCFString(fRoot, ToCFString(wide).Get(), 0, 0, nullptr);
    AppendMenuItemTextWithCFString(fDiscs, ToCFString(wide).Get(), 0, 0, nullptr);
    // The root has a fourth item now, and the popup must be able to take 4 as its value.
    SetControl32BitMaximum(fPopup, 4);
    LogMenuEvents(eventNotHandledErr);
    // The third element is the expected value: 4 for the new root item, and 2 for the one in the
    // submenu, since the popup then holds the category.
    for (const auto& [path, command, value] :
         {std::tuple{wide.toStdString(), "root 4", 4}, {"Discs > " + wide.toStdString(), "discs 4", 2}}) {
        SCOPED_TRACE(command);
        const QMenu& menu = input::OpenMenu(fPopup, value == 2 ? "Discs" : "");
        // Without this precondition the test would pass on a very wide screen without showing
        // anything.
        ASSERT_GT(menu.actionGeometry(menu.actions().back()).width(), menu.screen()->geometry().width());
        input::CloseMenu(fPopup);
        // Drops the lines of the opening that was made just to measure the item.
        TakeLog();
        input::Choose(fPopup, path);
        EXPECT_EQ(TakeLog(), (Log{"opening", "closed", command, "3 part 2 value " + std::to_string(value)}));
    }
}

// However it comes about, a click that the item does not take is no choice, and says so.
TEST_F(Popups, AClickThatTheItemDoesNotTakeIsRefused) {
    // Stops the mouse release before a menu gets it. The press still arrives, so the click looks
    // made but triggers no item.
    struct SwallowsMenuClicks final : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            return event->type() == QEvent::MouseButtonRelease && qobject_cast<QMenu*>(watched);
        }
    } swallows;
    // Installed on the application, the filter sees events of the popup's menu and of its submenu
    // alike.
    qApp->installEventFilter(&swallows);
    LogMenuEvents(eventNotHandledErr);
    for (const char* path : {"Paper", "Discs > DVD"}) {
        EXPECT_THAT([&] { input::Choose(fPopup, path); },
                    Raises<input::Error>('"' + std::string(path) + "\" of pbtn:3 was clicked and not chosen"));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The menu opened and closed, but no command and no hit may follow.
        EXPECT_EQ(TakeLog(), (Log{"opening", "closed"}));
    }
    EXPECT_EQ(Value("pbtn:3"), 1);
}

// The menu that was left scrolled opens again in full, with its value in view.
TEST_F(Popups, ALongMenuOpensAgainInFullWhereverItWasLeft) {
    for (int number = 1; number <= 1000; ++number) {
        AppendMenuItemTextWithCFString(fRoot, ToCFString(QString::number(number)).Get(), 0, 0, nullptr);
    }
    // Lets the value reach the added items: 3 + 1000 = 1003.
    SetControl32BitMaximum(fPopup, CountMenuItems(fRoot));
    LogMenuEvents(eventNotHandledErr);
    // The order jumps between the bottom, the top and the middle, so a scroll position left by one
    // choice would be wrong for the next.
    for (const int number : {1000, 1, 500, 999}) {
        input::Choose(fPopup, std::to_string(number));
        EXPECT_EQ(Value("pbtn:3"), number + 3);
        EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "root " + std::to_string(number + 3),
                                  "3 part 2 value " + std::to_string(number + 3)}));
        input::Press(fPopup, Qt::Key_Space);
        const QMenu* open = GetOpenPopupMenu(fPopup);
        ASSERT_NE(open, nullptr);
        ASSERT_NE(open->activeAction(), nullptr);
        // Opening by key moves no mouse, so the item is in view because the menu itself scrolled
        // to it.
        EXPECT_TRUE(open->rect().contains(open->actionGeometry(open->activeAction()))) << number;
        EXPECT_EQ(open->activeAction()->text(), QString::number(number));
        input::CloseMenu(fPopup);
        // Removes the lines of this extra opening before the next number is checked.
        TakeLog();
    }
}

// A menu's items are added without Qt's own insertAction, which searches the menu for each: the menu must hold them as
// a QMenu that was given the same items by addAction does, for its first items and for those added after an opening,
// and must let go of those that are taken away.
TEST_F(Popups, HoldTheirItemsAsAMenuThatQtFilledDoes) {
    // Opens the popup's menu and lays the same actions out in a plain QMenu, then compares the
    // two. SCOPED_TRACE names the stage in a failure, as the three calls share these checks.
    const auto compare = [this](const char* when) {
        SCOPED_TRACE(when);
        input::Press(fPopup, Qt::Key_Space);
        QMenu* ours = GetOpenPopupMenu(fPopup);
        ASSERT_NE(ours, nullptr);
        {
            QMenu filled;
            // Style and minimum width both affect the layout and must agree, or the rectangles
            // would differ for reasons that have nothing to do with how the items were added.
            filled.setStyle(ours->style());
            filled.setMinimumWidth(ours->minimumWidth());
            filled.addActions(ours->actions());
            for (QAction* action : ours->actions()) {
                EXPECT_EQ(filled.actionGeometry(action), ours->actionGeometry(action)) << action->text().toStdString();
                // An action lists the widgets that hold it in the order they took it, so the
                // popup's menu comes before the one filled here.
                EXPECT_EQ(action->associatedObjects(), (QList<QObject*>{ours, &filled}));
            }
        }
        // The plain menu is destroyed with its block, and its entry must have gone from the
        // actions, leaving the popup's menu alone.
        for (QAction* action : ours->actions()) EXPECT_EQ(action->associatedObjects(), QList<QObject*>{ours});
        EXPECT_EQ(ours->actions().size(), CountMenuItems(fRoot));
        input::CloseMenu(fPopup);
    };
    compare("first opening");
    for (int number = 1; number <= 50; ++number) {
        AppendMenuItemTextWithCFString(fRoot, ToCFString(QString::number(number)).Get(), 0, 0, nullptr);
    }
    compare("items added");
    // Guarded pointers, because a removed action may be deleted; its entry then reads as null and
    // is passed over below.
    QList<QPointer<QAction>> before;
    input::Press(fPopup, Qt::Key_Space);
    for (QAction* action : GetOpenPopupMenu(fPopup)->actions()) before.push_back(action);
    input::CloseMenu(fPopup);
    // Item 4 is deleted over and over, the next one moving up each time. This removes the numbers
    // 1 to 40 and leaves 3 + 10 = 13 items.
    for (int item = 0; item < 40; ++item) ASSERT_EQ(DeleteMenuItem(fRoot, 4), noErr);
    compare("items taken away");
    input::Press(fPopup, Qt::Key_Space);
    QMenu* ours = GetOpenPopupMenu(fPopup);
    ASSERT_NE(ours, nullptr);
    for (const QPointer<QAction>& action : before) {
        // Concerns actions that still exist but have left the menu: they must not go on naming it
        // as their holder.
        if (action && !ours->actions().contains(action.get())) {
            EXPECT_FALSE(action->associatedObjects().contains(ours)) << action->text().toStdString();
        }
    }
    input::CloseMenu(fPopup);
}

// A press and a release on a scroll strip scroll the menu, and choose nothing: the item under the strip is not heard,
// not even the one that the mouse highlighted before it went onto the strip.
TEST_F(Popups, AClickOnTheScrollStripOfALongMenuIsHeardAsNoChoice) {
    for (int number = 1; number <= 1000; ++number) {
        AppendMenuItemTextWithCFString(fRoot, ToCFString(QString::number(number)).Get(), 0, 0, nullptr);
    }
    SetControl32BitMaximum(fPopup, CountMenuItems(fRoot));
    LogMenuEvents(eventNotHandledErr);
    // Leaves the value at item 503, about the middle, so the menu next opens with items hidden
    // above and below and has a strip at both ends.
    input::Choose(fPopup, "500");
    TakeLog();
    AccessibilityProbe probe;
    input::Press(fPopup, Qt::Key_Space);
    QMenu* open = GetOpenPopupMenu(fPopup);
    ASSERT_NE(open, nullptr);
    const int x = open->width() / 2;
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        // Two pixels inside the top edge, or the matching point at the bottom.
        const QPoint strip(x, top ? 2 : open->height() - 3);
        // The layout goes on beneath the strip, so the menu still names an item at this point.
        // That is the item which must not be taken.
        QAction* under = open->actionAt(strip);
        ASSERT_NE(under, nullptr) << "an item lies under the strip";
        // The mouse highlights the item where it shows beside the strip, and goes on to the strip.
        const QRect item = open->actionGeometry(under);
        // The item reaches out from under the strip; this is a point near its far edge, where it
        // can be seen.
        const QPoint beside(x, top ? item.bottom() - 1 : item.top() + 1);
        // Approaches sideways in nine moves, from 8 pixels off down to the point itself.
        for (int step = 8; step >= 0; --step) QTest::mouseMove(open, beside + QPoint(step, 0));
        ASSERT_EQ(open->activeAction(), under);
        QTest::mouseMove(open, strip);
        // Drops what was heard on the way to the strip, so that what follows comes from the click.
        probe.TakeHeard();
        QTest::mouseClick(open, Qt::LeftButton, {}, strip);
        // The menu must survive the click; a choice would have closed it.
        EXPECT_EQ(GetOpenPopupMenu(fPopup), open);
        std::vector<std::string> heard = probe.TakeHeard();
        // Keeps the announcements of names and values, which would mean that an item was heard.
        // Other announcements do not matter here.
        std::erase_if(
            heard, [](const std::string& line) { return !line.starts_with("name:") && !line.starts_with("value:"); });
        EXPECT_EQ(heard, std::vector<std::string>{});
    }
    input::CloseMenu(fPopup);
    EXPECT_EQ(Value("pbtn:3"), 503);
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed"}));
}

TEST_F(Popups, OwnTheirMenusAndRefuseBadOnes) {
    // The root already holds fDiscs, so the reverse would make a menu contain itself.
    EXPECT_EQ(SetMenuItemHierarchicalMenu(fDiscs, 1, fRoot), paramErr);
    // The range starts at the last of three items and runs past the end, and is refused.
    EXPECT_EQ(DeleteMenuItems(fRoot, 3, 2), menuItemNotFoundErr);
    EXPECT_EQ(EnableMenuItem(fRoot, 0), menuItemNotFoundErr);
    // The root still holds the menu after this, so its ID can be read. It goes once the item that
    // carries it is deleted, and the reference then counts as invalid.
    DisposeMenu(fDiscs);
    EXPECT_EQ(GetMenuID(fDiscs), -7555);

    EXPECT_EQ(DeleteMenuItem(fRoot, 2), noErr);
    EXPECT_EQ(SetMenuItemRefCon(fDiscs, 0, this), menuInvalidErr);
    // The control is disposed of while its menu is on the screen: the popup window must close, and
    // the root menu must go with the control.
    input::OpenMenu(fPopup);
    DisposeControl(fPopup);
    EXPECT_EQ(CountMenuItems(fRoot), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Popups, ItemsHaveHelpTags) {
    // Installed for the submenu alone, so "Paper" in the root has no tag. Inside the submenu, item
    // 3 gets a text and the others an empty one, which must come to the same as no tag.
    HMInstallMenuItemContentCallback(fDiscs, [](const MenuTrackingData* tracking, HMContentRequest,
                                                HMContentProvidedType* outProvided, HMHelpContentPtr content) {
        *outProvided = kHMContentProvided;
        content->content[0] = {kHMCFStringContent, tracking->itemUnderMouse == 3 ? CFSTR("4.7 GB") : CFSTR("")};
        return OSStatus{noErr};
    });
    EXPECT_EQ(input::HelpTag(fPopup, "Discs > DVD"), "4.7 GB");
    EXPECT_EQ(input::HelpTag(fPopup, "Discs > CD"), "");
    EXPECT_EQ(input::HelpTag(fPopup, "Paper"), "");
}

TEST_F(Popups, AreHeardAsComboBoxesWithTheirItemAndLabel) {
    AccessibilityProbe probe;
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(GetControlFocusWidget(fPopup));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->role(), QAccessible::ComboBox);
    const auto labels = combo->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Media & Ink:");

    using Event = AccessibilityProbe::Event;
    // Builds the whole list of expected events: one change, in which both the name and the value
    // are the item's text. A second announcement of the same change would fail.
    const auto changed = [](const char* item) {
        return std::vector<Event>{{QAccessible::ValueChanged, QAccessible::ComboBox, item, item}};
    };
    // Set by the pane, chosen from the menu, and a change of the shown item's text.
    SetControl32BitValue(fPopup, 3);
    EXPECT_EQ(probe.Take(QAccessible::ValueChanged), changed("Film & Foil"));
    input::Choose(fPopup, "Paper");
    EXPECT_EQ(probe.Take(QAccessible::ValueChanged), changed("Paper"));
    SetMenuItemTextWithCFString(fRoot, 1, CFSTR("Plain Paper"));
    EXPECT_EQ(probe.Take(QAccessible::ValueChanged), changed("Plain Paper"));
    for (const auto kind : {QAccessible::Name, QAccessible::Value}) EXPECT_EQ(combo->text(kind), "Plain Paper");

    // With no item to show, it is called by its label.
    SetControl32BitValue(fPopup, 0);
    EXPECT_EQ(combo->text(QAccessible::Name), "Media & Ink");
    EXPECT_EQ(combo->text(QAccessible::Value), "");
}

// The chosen item is heard at once. What its hit's handlers show for a moment on the way to another value, as a pane
// does that puts the old value back after an alert, is not: only what the popup holds when they are done.
TEST_F(Popups, AreHeardWithTheChosenItemAndThenWithWhatTheHitLeaves) {
    On(GetControlEventTarget(fPopup), kHit, [this](EventHandlerCallRef, EventRef) {
        // Renames item 3 while it is still the shown one, then moves to item 1. The passing text
        // "Film" is the one that must not be heard.
        SetMenuItemTextWithCFString(fRoot, 3, CFSTR("Film"));
        SetControl32BitValue(fPopup, 1);
        return eventNotHandledErr;
    });
    AccessibilityProbe probe;
    input::Choose(fPopup, "Film & Foil");
    using Event = AccessibilityProbe::Event;
    EXPECT_EQ(probe.Take(QAccessible::ValueChanged),
              (std::vector<Event>{{QAccessible::ValueChanged, QAccessible::ComboBox, "Film & Foil", "Film & Foil"},
                                  {QAccessible::ValueChanged, QAccessible::ComboBox, "Paper", "Paper"}}));
    EXPECT_EQ(input::Describe(fPopup).text, "Paper");
}

TEST_F(Popups, OpenAsAMenuOfItemsWithTheirStatesAndTheFocus) {
    CheckMenuItem(fDiscs, 3, true);
    DisableMenuItem(fDiscs, 1);
    DisableMenuItem(fRoot, 3);
    AccessibilityProbe probe;
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(GetControlFocusWidget(fPopup));
    // The child changes its kind: a list while the popup is closed, the open menu while it is
    // open. An interface taken in one state is therefore fetched again in the other.
    ASSERT_EQ(combo->childCount(), 1);
    EXPECT_EQ(combo->child(0)->role(), QAccessible::List);
    input::Press(fPopup, Qt::Key_Space);
    QMenu* open = GetOpenPopupMenu(fPopup);
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(combo->childCount(), 1);
    EXPECT_TRUE(combo->state().expanded);

    // The defaults let an expected row stop at its last flag that is set.
    struct Item {
        QAccessible::Role role;
        QString name;
        bool checked = false;
        bool disabled = false;
        bool focused = false;
        bool hasPopup = false;
        bool operator==(const Item&) const = default;
    };
    const auto items = [](QAccessibleInterface* menu) {
        std::vector<Item> found;
        for (int index = 0; index < menu->childCount(); ++index) {
            QAccessibleInterface* item = menu->child(index);
            // Checks the tree in both directions: the child must name this menu as its parent, and
            // the menu must find the child at the same index.
            EXPECT_EQ(item->parent(), menu);
            EXPECT_EQ(menu->indexOfChild(item), index);
            const QAccessible::State state = item->state();
            found.push_back({item->role(), item->text(QAccessible::Name), bool(state.checked), bool(state.disabled),
                             bool(state.focused), bool(state.hasPopup)});
        }
        return found;
    };
    constexpr auto kItem = QAccessible::MenuItem;
    QAccessibleInterface* menu = combo->child(0);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->parent(), combo);
    EXPECT_EQ(items(menu), (std::vector<Item>{{kItem, "Paper", true, false, true},
                                              {kItem, "Discs", false, false, false, true},
                                              {kItem, "Film & Foil", false, true}}));
    using Event = AccessibilityProbe::Event;
    // Looks at the last focus event, since opening may bring others before the focus reaches the
    // chosen item.
    EXPECT_EQ(probe.Take(QAccessible::Focus).back(), (Event{QAccessible::Focus, kItem, "Paper", {}}));

    // The keyboard moves the focus, and into a category, whose menu is the child of its item.
    QTest::keyClick(open, Qt::Key_Down);
    EXPECT_EQ(probe.Take(QAccessible::Focus), (std::vector<Event>{{QAccessible::Focus, kItem, "Discs", {}}}));
    EXPECT_TRUE(menu->child(1)->state().focused);
    EXPECT_EQ(menu->focusChild(), menu->child(1));
    // Right opens the category's submenu. The focus lands on "DVD", the one entry there that is
    // neither dimmed nor a separator.
    QTest::keyClick(open, Qt::Key_Right);
    ASSERT_EQ(menu->child(1)->childCount(), 1);
    QAccessibleInterface* discs = menu->child(1)->child(0);
    EXPECT_EQ(discs->role(), QAccessible::PopupMenu);
    EXPECT_EQ(discs->parent(), menu->child(1));
    EXPECT_EQ(items(discs), (std::vector<Item>{{kItem, "CD", false, true},
                                               {QAccessible::Separator, "", false, true},
                                               {kItem, "DVD", true, false, true}}));
    EXPECT_EQ(probe.Take(QAccessible::Focus).back(), (Event{QAccessible::Focus, kItem, "DVD", {}}));

    input::CloseMenu(fPopup);
    ASSERT_EQ(combo->childCount(), 1);
    EXPECT_EQ(combo->child(0)->role(), QAccessible::List);
}

// As a combo box of Qt's own has the list of its items for its child, open or not.
TEST_F(Popups, ClosedTheyListTheirItemsWithTheirStates) {
    CheckMenuItem(fDiscs, 3, true);
    DisableMenuItem(fDiscs, 1);
    DisableMenuItem(fRoot, 3);
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(GetControlFocusWidget(fPopup));
    ASSERT_EQ(combo->childCount(), 1);
    QAccessibleInterface* list = combo->child(0);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->parent(), combo);
    EXPECT_EQ(combo->indexOfChild(list), 0);
    EXPECT_TRUE(list->state().invisible);

    // Differs from the items of an open menu: a choice reads as selected, not checked, and a
    // category is expandable and counts its own items as children.
    struct Item {
        QAccessible::Role role;
        QString name;
        bool disabled = false;
        bool selected = false;
        bool expandable = false;
        int children = 0;
        bool operator==(const Item&) const = default;
    };
    const auto items = [](QAccessibleInterface* parent) {
        std::vector<Item> found;
        for (int index = 0; index < parent->childCount(); ++index) {
            QAccessibleInterface* item = parent->child(index);
            // Asking twice must give the same interface, so the list may not make new objects for
            // each question.
            EXPECT_EQ(item, parent->child(index));
            EXPECT_EQ(item->parent(), parent);
            EXPECT_EQ(parent->indexOfChild(item), index);
            const QAccessible::State state = item->state();
            found.push_back({item->role(), item->text(QAccessible::Name), bool(state.disabled), bool(state.selected),
                             bool(state.expandable), item->childCount()});
        }
        return found;
    };
    constexpr auto kItem = QAccessible::ListItem;
    EXPECT_EQ(items(list), (std::vector<Item>{{kItem, "Paper", false, true},
                                              {kItem, "Discs", false, false, true, 3},
                                              {kItem, "Film & Foil", true}}));
    EXPECT_EQ(
        items(list->child(1)),
        (std::vector<Item>{{kItem, "CD", true}, {QAccessible::Separator, "", true}, {kItem, "DVD", false, true}}));

    // They follow the value and the menu's changes.
    SetControl32BitValue(fPopup, 3);
    SetMenuItemTextWithCFString(fRoot, 1, CFSTR("Plain Paper"));
    // Removes the separator, so the category's child count falls from 3 to 2.
    DeleteMenuItem(fDiscs, 2);
    EXPECT_EQ(items(list),
              (std::vector<Item>{
                  {kItem, "Plain Paper"}, {kItem, "Discs", false, false, true, 2}, {kItem, "Film & Foil", true}}));
}

// Press chooses an item of the open menu as a click does; a category shows its menu, and a dimmed item does nothing.
TEST_F(Popups, AnOpenMenusItemCanBePressedAsItIsClicked) {
    LogMenuEvents(eventNotHandledErr);
    DisableMenuItem(fRoot, 3);
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(GetControlFocusWidget(fPopup));
    // Performs an item's action after checking that it is the sole one offered: press for a plain
    // item, show menu for a category.
    const auto act = [&](QAccessibleInterface* item, const QString& action) {
        ASSERT_NE(item, nullptr);
        QAccessibleActionInterface* actions = item->actionInterface();
        ASSERT_NE(actions, nullptr) << item->text(QAccessible::Name).toStdString();
        EXPECT_EQ(actions->actionNames(), QStringList{action});
        actions->doAction(action);
    };

    // The popup itself opens and closes by either action, as a combo box of Qt's own does.
    QAccessibleActionInterface* popupActions = combo->actionInterface();
    ASSERT_NE(popupActions, nullptr);
    EXPECT_TRUE(popupActions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    for (const QString& action :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}) {
        popupActions->doAction(action);
        EXPECT_NE(GetOpenPopupMenu(fPopup), nullptr);
        // The same action again closes the menu, so both actions work as a switch.
        popupActions->doAction(action);
        EXPECT_EQ(GetOpenPopupMenu(fPopup), nullptr);
        EXPECT_EQ(TakeLog(), (Log{"opening", "closed"}));
    }

    popupActions->doAction(QAccessibleActionInterface::pressAction());
    // Even a dimmed item offers the press action, but carrying it out must leave the menu open and
    // log nothing.
    act(combo->child(0)->child(2), QAccessibleActionInterface::pressAction());
    EXPECT_NE(GetOpenPopupMenu(fPopup), nullptr);
    // The item is chosen once the caller has its answer, so that an alert that the choice brings does not hold it.
    act(combo->child(0)->child(0), QAccessibleActionInterface::pressAction());
    EXPECT_NE(GetOpenPopupMenu(fPopup), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"opening"}));
    // Runs the postponed choice. Before this the log holds just "opening"; afterwards the closing,
    // the command and the hit have been added in that order.
    QApplication::processEvents();
    EXPECT_EQ(GetOpenPopupMenu(fPopup), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"closed", "root 1", "3 part 2 value 1"}));

    input::Press(fPopup, Qt::Key_Space);
    act(combo->child(0)->child(1), QAccessibleActionInterface::showMenuAction());
    // The submenu must be there as soon as the action returns, with no turn of the event loop in
    // between.
    QAccessibleInterface* discs = combo->child(0)->child(1)->child(0);
    ASSERT_NE(discs, nullptr);
    ASSERT_EQ(discs->role(), QAccessible::PopupMenu);
    act(discs->child(2), QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(GetOpenPopupMenu(fPopup), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"opening", "closed", "discs 3", "3 part 2 value 2"}));
}

TEST_F(Popups, MessagesWaitWhileAMenuIsOpen) {
    // The process ID keeps test programs that run at the same time from using one port name.
    const auto name = ToCFString("toolbox-test-" + QString::number(QApplication::applicationPid()));
    // The callback captures nothing, so the log reaches it through the context.
    const CFMessagePortContext context{.info = &fLog};
    const auto receive = [](CFMessagePortRef, SInt32, CFDataRef, void* log) -> CFDataRef {
        static_cast<Log*>(log)->push_back("message");
        return nullptr;
    };
    const auto port = AdoptCF(CFMessagePortCreateLocal(nullptr, name.Get(), receive, &context));
    const auto source = AdoptCF(CFMessagePortCreateRunLoopSource(nullptr, port.Get(), 0));
    CFRunLoopAddSource(CFRunLoopGetCurrent(), source.Get(), kCFRunLoopDefaultMode);

    LogHits();
    input::OpenMenu(fPopup, "Discs");
    CFMessagePortSendRequest(AdoptCF(CFMessagePortCreateRemote(nullptr, name.Get())).Get(), 1, nullptr, 60);
    // Gives the message ten turns in which it could arrive too early; the order of the log would
    // then be wrong below.
    for (int turn = 0; turn < 10; ++turn) QApplication::processEvents();
    input::Choose(fPopup, "Discs > CD");
    // The message comes through the run loop some time after the menu has closed, so the test
    // waits for both lines and does not check at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fLog.size() == 2; }));
    EXPECT_EQ(TakeLog(), (Log{"3 part 2 value 2", "message"}));
    // The port's context points to the fixture's log, so the source is stopped before the test
    // ends.
    CFRunLoopSourceInvalidate(source.Get());
}

TEST_F(Popups, AnAlertBelongsToTheWindowAndNotToAMenu) {
    QMenu& menu = input::OpenMenu(fPopup, "Discs");
    // Makes the menu the active window at the moment the alert is created, the case in which it
    // could be mistaken for the owner.
    input::ShowAndActivate(menu);
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertNoteAlert, CFSTR("Title"), nullptr, nullptr, &alert), noErr);
    // The menu is gone before the alert runs, so it could not serve as its parent.
    input::CloseMenu(fPopup);

    const QWidget* owner = nullptr;
    // Called while the alert is up, as RunStandardAlert does not return until it has been
    // answered. If this never runs, owner stays null and the check fails.
    const input::AlertResponder responder([&](auto&) { owner = QApplication::activeModalWidget()->parentWidget(); });
    DialogItemIndex hit = 0;
    ASSERT_EQ(RunStandardAlert(alert, nullptr, &hit), noErr);
    EXPECT_EQ(owner, GetControlWidget(fPopup)->window());
}

TEST_F(Popups, AnAlertInsideAHitAnswersTheButtonThatWasPressed) {
    AlertStdCFStringAlertParamRec parameters{};
    // Fills in the whole record first; the lines after it change single fields and would be
    // overwritten if they came earlier.
    GetStandardAlertDefaultParams(&parameters, kStdCFStringAlertVersionOne);
    parameters.cancelText = kAlertDefaultCancelText;
    parameters.helpButton = true;
    DialogItemIndex hit = 0;
    On("pbtn:3", kHit, [&](auto...) {
        DialogRef alert = nullptr;
        CreateStandardAlert(kAlertCautionAlert, CFSTR("Title"), CFSTR("<i>Text"), &parameters, &alert);
        // The alert runs inside the handler, so Choose returns after it has been answered and hit
        // already holds the result.
        return RunStandardAlert(alert, nullptr, &hit);
    });

    using enum input::AlertResponder::Answer;
    input::AlertResponder responder;
    // Pairs the button pressed with the item number the alert must return: OK is 1, Cancel 2 and
    // Help 4.
    for (const auto& [answer, item] : {std::pair{kCancel, 2}, {kOK, 1}, {kHelp, 4}}) {
        responder.AnswerNext(answer);
        // The value is already 2 from the second round on, and a hit must be sent all the same, or
        // no alert would appear.
        input::Choose(fPopup, "Discs > CD");
        EXPECT_EQ(hit, item);
        // The markup in the text must arrive as it was written.
        EXPECT_EQ(responder.TakeAlerts(), (std::vector<input::Alert>{{"Title", "<i>Text"}}));
    }
}

using Alerts = Toolbox;

TEST_F(Alerts, PutTheDefaultButtonLastAndHelpApart) {
    AlertStdCFStringAlertParamRec parameters{};
    GetStandardAlertDefaultParams(&parameters, kStdCFStringAlertVersionOne);
    parameters.cancelText = kAlertDefaultCancelText;
    parameters.cancelButton = kAlertStdAlertCancelButton;
    parameters.helpButton = true;
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertCautionAlert, CFSTR("Title"), CFSTR("Text"), &parameters, &alert), noErr);

    std::vector<std::string> order;
    std::string preset;
    bool presetHasTheFocus = false;
    const input::AlertResponder responder([&](auto&) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Returning early leaves order empty, so the checks after the alert report the failure.
        if (!box || !box->defaultButton()) return;
        QList<QAbstractButton*> buttons = box->buttons();
        // The box does not promise to list its buttons as they are placed, so they are sorted by
        // their left edge within the box.
        std::ranges::sort(buttons, {}, [&](const QAbstractButton* button) { return button->mapTo(box, QPoint()).x(); });
        for (const QAbstractButton* button : buttons) order.push_back(button->text().toStdString());
        preset = box->defaultButton()->text().toStdString();
        // Being the default and having the focus are separate things in Qt; both must hold for OK.
        presetHasTheFocus = box->focusWidget() == box->defaultButton();
    });
    DialogItemIndex hit = 0;
    ASSERT_EQ(RunStandardAlert(alert, nullptr, &hit), noErr);
    EXPECT_EQ(order, (std::vector<std::string>{"Help", "Cancel", "OK"}));
    EXPECT_EQ(preset, "OK");
    EXPECT_TRUE(presetHasTheFocus);
    EXPECT_EQ(hit, kAlertStdAlertOKButton);
}

// The tag that resting on the control brings up, left on the screen.
const QLabel& ShowTag(ControlRef control) {
    QWidget& widget = *GetControlWidget(control);
    const QPoint center = widget.rect().center();
    // Sends the event that Qt sends after the mouse has rested, so the test need not wait for that
    // delay.
    QHelpEvent event(QEvent::ToolTip, center, widget.mapToGlobal(center));
    QApplication::sendEvent(&widget, &event);
    EXPECT_TRUE(QToolTip::isVisible());
    // QToolTip does not hand out its label, so it is searched for among the top-level windows.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // The cast to a reference throws if the tag is not a label, so the caller cannot get a
        // null.
        if (window->windowType() == Qt::ToolTip && window->isVisible()) return dynamic_cast<const QLabel&>(*window);
    }
    throw std::runtime_error("no tag");
}

using HelpTagLayout = Toolbox;

TEST_F(HelpTagLayout, IsPlainTextOnOneLineUnlessItIsLong) {
    const QString sentence =
        "Prints a second ring around the center hole. Use it only with discs whose hub is printable.";
    // Four copies of the sentence; the check that follows makes sure that they do not fit on one
    // line of the screen.
    const QString tooLong = (sentence + ' ').repeated(4).trimmed();
    ASSERT_GT(QFontMetrics(QToolTip::font()).horizontalAdvance(tooLong), QApplication::primaryScreen()->size().width());
    const ControlRef box = Control("chbx:9");
    // The second element is 1 for a tag of a single line, and 2 for one of two lines or more.
    for (const auto& [text, lines] :
         {std::pair{sentence, 1}, {"<b>Fast</b> & &amp; rough\nor slow", 2}, {"1 < 2 and <i>", 1}, {tooLong, 2}}) {
        HMHelpContentRec content;
        // Must outlive the content record, which holds just the reference.
        const auto string = ToCFString(text);
        content.content[kHMMinimumContentIndex] = {kHMCFStringContent, string.Get()};
        HMSetControlHelpContent(box, &content);

        const QLabel& tag = ShowTag(box);
        // A tag may wrap its text in markup to control the line breaks. Converting that back to
        // plain text gives what a person reads, so "<b>" and "&amp;" must show as typed.
        const QString shown =
            Qt::mightBeRichText(tag.text()) ? QTextDocumentFragment::fromHtml(tag.text()).toPlainText() : tag.text();
        EXPECT_EQ(shown, text);
        if (!Qt::mightBeRichText(text)) {
            EXPECT_EQ(tag.text(), text);
        }
        const int lineSpacing = tag.fontMetrics().lineSpacing();
        if (lines == 1) {
            // Margins add to the height, so one line is recognised by the tag being lower than two
            // line spacings.
            EXPECT_LT(tag.height(), 2 * lineSpacing) << text.toStdString();
        } else {
            EXPECT_GE(tag.height(), 2 * lineSpacing) << text.toStdString();
            // A wrapped tag must also fit on the screen, which the long text would not do on one
            // line.
            EXPECT_LE(tag.width(), tag.screen()->geometry().width()) << text.toStdString();
        }
    }
    // Tags are windows of their own and would stay up after the test, so they are hidden here.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip) window->hide();
    }
}

}  // namespace
