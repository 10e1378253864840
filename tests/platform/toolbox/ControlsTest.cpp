/*
 * Drives a window of controls through the toolbox API and checks what the calls return, what
 * handlers hear and what Qt shows. Tests on the shared fixture look controls up by ids such as
 * "psbt:4", act through input:: helpers or direct calls, and compare handler notes with an
 * expected log that TakeLog empties on reading. Because of that, leftovers of a setup step have to
 * be taken before the step under test. Tables of cases mostly run against one live window, so a
 * row can depend on what the rows before it did. The tests on event parameters, nibs and hosts
 * need no fixture and build their own objects.
 */
#include <sys/stat.h>

#include <QAccessible>
#include <QApplication>
#include <QImageWriter>
#include <QTest>

#include "platform/toolbox/ToolboxFixture.h"
#include "support/AccessibilityProbe.h"
#include "toolbox/Appearance.h"
#include "toolbox/HelpTags.h"
#include "toolbox/Menus.h"

namespace {

using Dispatch = Toolbox;
using Controls = Toolbox;
using Drawing = Toolbox;

// A click on psbt:4 passes through its own handlers in reverse order of installation, then those
// of usrp:1, then the window's. For each of them to be heard, the handlers made by Logs have to
// let the event go on.
TEST_F(Dispatch, RunsFromTheNewestHandlerThroughTheParentsToTheWindow) {
    On(GetWindowEventTarget(fWindow.get()), kHit, Logs("window"));
    On("usrp:1", kHit, Logs("parent"));
    On("psbt:4", kHit, Logs("older"));
    On("psbt:4", kHit, Logs("newer"));
    input::Click(Control("psbt:4"));
    EXPECT_EQ(TakeLog(), (Log{"newer", "older", "parent", "window"}));

    // The return type is spelled out because the body only throws; without it the lambda would
    // return void and not convert to a Handler.
    const Handler throws = [](auto...) -> OSStatus { throw std::runtime_error("handler"); };
    // Success, an error other than eventNotHandledErr and an exception all end the dispatch. Each
    // is installed on usrp:1 after its logging handler and so runs before it, which is why neither
    // "parent" nor "window" is heard.
    for (const Handler& stops : {Handler([](auto...) { return noErr; }), Handler([](auto...) { return -1; }), throws}) {
        const OwnedEventHandler installed(On("usrp:1", kHit, stops));
        input::Click(Control("psbt:4"));
        EXPECT_EQ(TakeLog(), (Log{"newer", "older"}));
    }
}

TEST_F(Dispatch, RunsTheRestOnlyOnceAfterCallNextEventHandler) {
    On("usrp:1", kHit, Logs("parent"));
    On("psbt:4", kHit, [&](EventHandlerCallRef next, EventRef event) {
        // The rest of the chain runs inside this call, so "parent" is logged before "after". The
        // status handed back is the chain's own, and returning it must not make the dispatcher run
        // the parent a second time.
        const OSStatus status = CallNextEventHandler(next, event);
        fLog.push_back("after");
        return status;
    });
    input::Click(Control("psbt:4"));
    EXPECT_EQ(TakeLog(), (Log{"parent", "after"}));
}

TEST_F(Dispatch, SurvivesHandlersThatRemoveHandlersOrDisposeOfTheirWindow) {
    On("usrp:1", kHit, Logs("parent"));
    const EventHandlerRef older = On("psbt:4", kHit, Logs("older"));
    // Removes the handler that is next in line while the dispatch is under way. "older" must then
    // stay silent, while the event still goes on to the parent.
    const EventHandlerRef remover = On("psbt:4", kHit, [&](auto...) {
        RemoveEventHandler(older);
        return eventNotHandledErr;
    });
    // Kept as a plain handle, since it is used again after the window is gone and there is nothing
    // left to look it up in.
    const ControlRef button = Control("psbt:4");
    input::Click(button);
    EXPECT_EQ(TakeLog(), Log{"parent"});

    // As the newest handler this runs first and takes the window away in mid-dispatch. It answers
    // that the event is not handled, yet the parent must not be called, so the log stays empty.
    On("psbt:4", kHit, [&](auto...) {
        fWindow.reset();
        return eventNotHandledErr;
    });
    input::Click(button);
    EXPECT_EQ(TakeLog(), Log{});
    // A stale control handle is answered with a status, and the handlers have gone with their
    // target, so removing one now fails too.
    EXPECT_EQ(SetControlVisibility(button, true, true), controlHandleInvalidErr);
    EXPECT_NE(RemoveEventHandler(remover), noErr);
}

TEST_F(Dispatch, AWindowTellsEachOfItsHandlersOnceAsItIsDisposedOf) {
    const EventTypeSpec disposed{kEventClassWindow, kEventWindowDisposed};
    // The handle is taken out beforehand because the handler below uses it while fWindow is being
    // reset.
    const WindowRef window = fWindow.get();
    On(GetWindowEventTarget(window), disposed, Logs("older"));
    // Disposing of the window again from inside its own disposal must not start a second round:
    // "older" still follows once. The controls are still valid at this point and are gone only
    // after the reset returns.
    On(GetWindowEventTarget(window), disposed, [&](auto...) {
        fLog.push_back(IsValidControlHandle(fPane) ? "newer, with the controls" : "newer, without them");
        DisposeWindow(window);
        return eventNotHandledErr;
    });
    // Listens for another event on the same target, to show that disposal calls only the handlers
    // registered for it.
    On(GetWindowEventTarget(window), kHit, Logs("hit"));
    fWindow.reset();
    EXPECT_EQ(TakeLog(), (Log{"newer, with the controls", "older"}));
    EXPECT_FALSE(IsValidControlHandle(fPane));
}

TEST(EventParameters, AFailedReadLeavesTheBufferAlone) {
    EventRef event = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, 'prnt', 'prsz', GetCurrentEventTime(), kEventAttributeNone, &event), noErr);
    const OwnedEvent owner(event);
    SetEventParameter(event, 'pdeh', typeUInt32, UInt32{300});
    // A marker that neither failed read may overwrite. The first asks for a name that was not set,
    // the second for the right name under the wrong type.
    UInt32 value = 7;
    EXPECT_NE(GetEventParameter(event, 'none', typeUInt32, value), noErr);
    EXPECT_NE(GetEventParameter(event, 'pdeh', typeControlRef, value), noErr);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(Parameter<UInt32>(event, 'pdeh', typeUInt32), 300u);
}

TEST_F(Controls, EachKindHitsOnceWithItsPartAndItsNewValue) {
    LogHits();
    // The rows share one set of controls and their order matters: the click turns chbx:9 to 1 and
    // the space bar turns it back to 0. A radio button's hit is reported by its group, 13, with
    // the button's place as the value, so ritm:14 gives 1, Down gives 2 and ritb:16 gives 3.
    // Clicking the button that is already on still sends a hit. The little arrows stay at 5
    // because a hit names only the part, and no handler here changes the value.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { input::Click(Control("psbt:4")); }, "4 part 10 value 0"},
        {[&] { input::Click(Control("chbx:9")); }, "9 part 11 value 1"},
        {[&] { input::Press(Control("chbx:9"), Qt::Key_Space); }, "9 part 11 value 0"},
        {[&] { input::ClickArrow(Control("larr:6"), input::Arrow::kUp); }, "6 part 20 value 5"},
        {[&] { input::ClickArrow(Control("larr:6"), input::Arrow::kDown); }, "6 part 21 value 5"},
        {[&] { input::Press(Control("sldr:10"), Qt::Key_Left); }, "10 part 129 value -1"},
        {[&] { input::Click(Control("ritm:14")); }, "13 part 27 value 1"},
        {[&] { input::Click(Control("ritm:14")); }, "13 part 27 value 1"},
        {[&] { input::Press(Control("ritm:14"), Qt::Key_Down); }, "13 part 27 value 2"},
        {[&] { input::Click(Control("ritb:16")); }, "13 part 27 value 3"},
        {[&] { input::Choose(Control("mgrp:17"), "Placeholder"); }, "17 part 2 value 1"},
        {[&] { input::Click(Control("icns:18")); }, "18 part 7 value 0"},
        {[&] { input::ClickTab(Control("tabc:21"), 2); }, "21 part 2 value 2"},
    };
    for (const auto& [act, hit] : cases) {
        act();
        // Comparing with a log of exactly one entry catches a second hit as well as a missing one.
        EXPECT_EQ(TakeLog(), Log{hit});
    }
}

TEST_F(Controls, SettingAValuePinsItAndSendsNoHit) {
    LogHits();
    // The first element names the pair type and the braced ones after it take it over, so it has
    // to stay first if the rows are reordered. A value of 500 is cut to each control's own
    // maximum, such as 1 for the check box, while dumm:20 accepts it whole.
    for (const auto& [id, pinned] :
         {std::pair{"chbx:9", 1}, {"pbtn:3", 3}, {"sldr:10", 10}, {"rgrp:13", 3}, {"tabc:21", 2}, {"dumm:20", 500}}) {
        SetControl32BitValue(Control(id), 500);
        EXPECT_EQ(Value(id), pinned) << id;
    }
    EXPECT_EQ(TakeLog(), Log{});
    // The text shown has to follow the pinned value: the third item of the popup and the second
    // tab.
    EXPECT_EQ(Text("pbtn:3"), "Film & Foil");
    EXPECT_EQ(Text("tabc:21"), "Colour");
}

TEST_F(Controls, ARadioGroupAndItsButtonsAgree) {
    // The group's value is the place of the chosen button, counted from 1. With ritm:15 chosen
    // among three it is 2; disposing of ritm:14 moves that button to place 1 without changing the
    // choice. Choosing ritb:16, now second, makes it 2 again and turns ritm:15 off. A value of 0
    // leaves no button on.
    EXPECT_EQ(Value("rgrp:13"), 2);
    DisposeControl(Control("ritm:14"));
    EXPECT_EQ(Value("rgrp:13"), 1);
    SetControl32BitValue(Control("ritb:16"), 1);
    EXPECT_EQ(Value("rgrp:13"), 2);
    EXPECT_EQ(Value("ritm:15"), 0);
    SetControl32BitValue(Control("rgrp:13"), 0);
    EXPECT_EQ(Value("ritb:16"), 0);
}

TEST_F(Controls, InheritVisibilityEnablingAndActivityWithoutLosingTheirOwn) {
    const ControlRef frame = Control("frmc:12");
    const ControlRef radio = Control("ritm:14");
    On("ritm:14", {kEventClassControl, kEventControlDeactivate}, Logs("off"));
    On("ritm:14", {kEventClassControl, kEventControlActivate}, Logs("on"));

    // Activity and enabling are separate states, both inherited from the parent. Deactivating the
    // frame makes the radio button inactive but still enabled, though the input driver refuses to
    // click it and reports it as disabled.
    DeactivateControl(frame);
    EXPECT_FALSE(IsControlActive(radio));
    EXPECT_TRUE(IsControlEnabled(radio));
    EXPECT_THAT([&] { input::Click(radio); }, Raises<input::Error>("ritm:14 is disabled"));
    DisableControl(frame);
    ActivateControl(frame);
    // Only the two changes of activity are heard. Disabling the frame in between adds no entry,
    // and activating a disabled frame still tells the radio button.
    EXPECT_EQ(TakeLog(), (Log{"off", "on"}));
    EXPECT_FALSE(IsControlEnabled(radio));
    EXPECT_FALSE(input::Describe(radio).enabled);

    SetControlVisibility(fPane, false, true);
    EXPECT_FALSE(IsControlVisible(radio));
    EXPECT_THAT([&] { input::Click(radio); }, Raises<input::Error>("ritm:14 is hidden"));
    SetControlVisibility(fPane, true, true);
    EXPECT_TRUE(input::Describe(radio).visible);
    // Showing the pane again brings back what was hidden only through it. chbx:25 stays hidden, so
    // a parent's visibility does not overwrite a state set further down.
    EXPECT_FALSE(input::Describe(Control("chbx:25")).visible);
}

TEST_F(Controls, RefuseAnEmbeddingThatWouldBreakTheTree) {
    ControlRef root = nullptr;
    GetRootControl(fWindow.get(), &root);
    // The frame lies inside usrp:1, so this embedding would close a loop in the tree. The next two
    // would give a child to a control that takes none, and put the root below its own descendant.
    EXPECT_EQ(EmbedControl(Control("usrp:1"), Control("frmc:12")), errCantEmbedIntoSelf);
    EXPECT_EQ(EmbedControl(Control("chbx:9"), Control("psbt:4")), errControlIsNotEmbedder);
    EXPECT_EQ(EmbedControl(root, fPane), errCantEmbedRoot);
    EXPECT_EQ(GetControlOwner(Control("ritm:14")), fWindow.get());
}

TEST_F(Controls, RefuseDataOfAnotherKindOrSize) {
    CFStringRef text = CFSTR("text");
    EXPECT_EQ(SetControlData(Control("chbx:9"), 0, kControlEditTextCFStringTag, sizeof text, &text),
              errDataNotSupported);
    // Four bytes cannot hold a CFStringRef on a 64-bit system, so the size is refused although the
    // tag suits the control.
    EXPECT_EQ(GetControlData(Control("stxt:2"), 0, kControlStaticTextCFStringTag, 4, &text, nullptr),
              errDataSizeMismatch);
    const ControlTabInfoRecV1 info{kControlTabInfoVersionOne, 0, CFSTR("Ink & Pens")};
    // The tab control has two tabs at first, so the data for tab 3 is refused until the maximum is
    // raised to 3. The same call then succeeds, and the new tab can be clicked.
    EXPECT_NE(SetControlData(Control("tabc:21"), 3, kControlTabInfoTag, sizeof info, &info), noErr);
    SetControl32BitMaximum(Control("tabc:21"), 3);
    EXPECT_EQ(SetControlData(Control("tabc:21"), 3, kControlTabInfoTag, sizeof info, &info), noErr);
    input::ClickTab(Control("tabc:21"), 3);
    EXPECT_EQ(Text("tabc:21"), "Ink & Pens");
}

TEST_F(Controls, TabVisitsTheUsableOnesInTheNibsOrder) {
    ASSERT_EQ(SetKeyboardFocus(fWindow.get(), Control("pbtn:3"), kControlFocusNextPart), noErr);
    // Starting from pbtn:3, Tab goes straight from tedt:5 to chbx:9, so neither larr:6 nor tedt:7
    // is a stop. The key goes to Qt's focus widget, while the result is read from the toolbox, so
    // the two have to agree at each step.
    for (const char* id : {"psbt:4", "tedt:5", "chbx:9", "sldr:10", "ritm:14"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ControlRef focus = nullptr;
        GetKeyboardFocus(fWindow.get(), &focus);
        EXPECT_EQ(focus, Control(id)) << id;
    }
}

TEST_F(Controls, TheFocusMovesOnFromOneThatIsDisabledOrHidden) {
    const auto focus = [&] {
        ControlRef control = nullptr;
        GetKeyboardFocus(fWindow.get(), &control);
        return control;
    };
    struct Case {
        const char* focused;
        std::function<void()> takeAway;
        const char* next;
    };
    // What a row takes away stays away for the rows after it, so their order matters. Disabling
    // the frame moves the focus past everything in it, from ritm:14 to mgrp:17. Hiding usrp:22
    // takes the focus from chbx:23 and, with nothing usable after it, wraps round to pbtn:3.
    const Case cases[] = {
        {"psbt:4", [&] { DisableControl(Control("psbt:4")); }, "tedt:5"},
        {"tedt:5", [&] { SetControlVisibility(Control("tedt:5"), false, true); }, "chbx:9"},
        {"ritm:14", [&] { DisableControl(Control("frmc:12")); }, "mgrp:17"},
        {"chbx:23", [&] { SetControlVisibility(Control("usrp:22"), false, true); }, "pbtn:3"},
        {"mgrp:17", [&] { DeactivateControl(Control("mgrp:17")); }, "tabc:21"},
    };
    for (const auto& [focused, takeAway, next] : cases) {
        ASSERT_EQ(SetKeyboardFocus(fWindow.get(), Control(focused), kControlFocusNextPart), noErr) << focused;
        takeAway();
        EXPECT_EQ(focus(), Control(next)) << focused;
        // The toolbox's own record of the focus and Qt's must not drift apart.
        EXPECT_EQ(QApplication::focusWidget(), GetControlFocusWidget(Control(next))) << focused;
    }

    // Qt sends no focus events now, and the controls still hear of the change.
    fHost.hide();
    QApplication::processEvents();
    for (const char* id : {"chbx:9", "sldr:10"}) {
        // The id is captured by value because the handler outlives this pass of the loop. Part
        // kControlFocusNoPart means that the control is losing the focus.
        On(id, {kEventClassControl, kEventControlSetFocusPart}, [this, id](EventHandlerCallRef, EventRef event) {
            fLog.push_back(std::string(id) + (PartOf(event) == kControlFocusNoPart ? " lost" : " gained"));
            return eventNotHandledErr;
        });
    }
    SetKeyboardFocus(fWindow.get(), Control("chbx:9"), kControlFocusNextPart);
    // Drops the note of chbx:9 gaining the focus, so that the log below holds only the move away
    // from it, with the loss before the gain.
    TakeLog();
    DisableControl(Control("chbx:9"));
    EXPECT_EQ(focus(), Control("sldr:10"));
    EXPECT_EQ(TakeLog(), (Log{"chbx:9 lost", "sldr:10 gained"}));

    // With nothing left to take it, the focus is nowhere.
    DisableControl(fPane);
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(TakeLog(), Log{"sldr:10 lost"});
}

TEST_F(Controls, AssistiveTechnologyNamesThemByTitleOrLabel) {
    // A lambda that returns a value cannot use ASSERT_NE, so a missing interface is only recorded
    // here. The loop below asserts again before it uses the pointer.
    const auto accessible = [&](QWidget* widget) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
        EXPECT_NE(interface, nullptr);
        return interface;
    };
    const auto of = [&](const char* id) { return accessible(GetControlFocusWidget(Control(id))); };
    // The two halves of the little arrows are child widgets found by their object names, "up" and
    // "down".
    const auto arrow = [&](const char* name) {
        return accessible(GetControlWidget(Control("larr:6"))->findChild<QWidget*>(name));
    };
    using Role = QAccessible::Role;
    struct Case {
        QAccessibleInterface* interface;
        Role role;
        const char* name;
    };
    // A control with a title is named by it, and a field by its label without the colon:
    // "Diameter:" becomes "Diameter". The arrows put "Increase" or "Decrease" before that same
    // name.
    for (const auto& [interface, role, name] :
         {Case{of("pbtn:3"), Role::ComboBox, "Paper"}, Case{of("psbt:4"), Role::Button, "Restore Defaults"},
          Case{of("tedt:5"), Role::EditableText, "Diameter"}, Case{arrow("up"), Role::Button, "Increase Diameter"},
          Case{arrow("down"), Role::Button, "Decrease Diameter"}, Case{of("chbx:9"), Role::CheckBox, "Mirror Image"},
          Case{of("dumm:20"), Role::Graphic, "Sample"}}) {
        ASSERT_NE(interface, nullptr) << name;
        EXPECT_EQ(interface->role(), role) << name;
        EXPECT_EQ(interface->text(QAccessible::Name), name);
    }

    // A popup's name and value are the item that it shows, and a label that changes renames its controls.
    EXPECT_EQ(of("pbtn:3")->text(QAccessible::Value), "Paper");
    SetControl32BitValue(Control("pbtn:3"), 3);
    EXPECT_EQ(of("pbtn:3")->text(QAccessible::Value), "Film & Foil");
    const auto labels = of("tedt:5")->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    // The label itself keeps its colon; only the names derived from it lose it.
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Diameter:");

    // The space before the colon has to go as well, leaving "Width" for the field and "Increase
    // Width" for the arrow.
    const CFStringRef width = CFSTR("Width :");
    ControlRef label = nullptr;
    // The label is reached by its place among the children of usrp:1 rather than by an id.
    GetIndexedSubControl(Control("usrp:1"), 4, &label);
    ASSERT_EQ(SetControlData(label, 0, kControlStaticTextCFStringTag, sizeof width, &width), noErr);
    EXPECT_EQ(of("tedt:5")->text(QAccessible::Name), "Width");
    EXPECT_EQ(arrow("up")->text(QAccessible::Name), "Increase Width");
    SetControlTitleWithCFString(Control("chbx:9"), CFSTR("Mirror"));
    EXPECT_EQ(of("chbx:9")->text(QAccessible::Name), "Mirror");
}

TEST_F(Controls, AFieldThatLittleArrowsStepIsASpinButtonWhoseUpAndDownKeysPressThem) {
    const ControlRef field = Control("tedt:5");
    const ControlRef arrows = Control("larr:6");
    const auto step = [&](ControlEditTextStepperRec stepper) {
        return SetControlData(field, 0, kControlEditTextStepperTag, sizeof stepper, &stepper);
    };
    const auto stepper = [&] {
        ControlEditTextStepperRec read{};
        EXPECT_EQ(GetControlData(field, 0, kControlEditTextStepperTag, sizeof read, &read, nullptr), noErr);
        return read;
    };
    // Each record breaks one rule: a control that is not little arrows, a least value of 2 above a
    // greatest of 1, a step of 0, and an infinite bound. A refused record must leave nothing
    // behind, so reading it back still gives no arrows.
    for (const ControlEditTextStepperRec refused : {ControlEditTextStepperRec{Control("psbt:4"), 0, 1, 1},
                                                    {arrows, 2, 1, 1},
                                                    {arrows, 0, 1, 0},
                                                    {arrows, 0, std::numeric_limits<double>::infinity(), 1}}) {
        EXPECT_EQ(step(refused), paramErr);
        EXPECT_EQ(stepper().littleArrows, nullptr);
    }
    ASSERT_EQ(step({arrows, 17, 120, 0.1}), noErr);
    const auto [readArrows, least, greatest, increment] = stepper();
    EXPECT_EQ((std::tuple{readArrows, least, greatest, increment}), (std::tuple{arrows, 17.0, 120.0, 0.1}));

    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(GetControlFocusWidget(field));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->role(), QAccessible::SpinBox);
    EXPECT_EQ(spin->text(QAccessible::Name), "Diameter");
    // The value as text is the field's own "118.0", digits included, while the value interface
    // below gives the number along with the range and step from the record.
    EXPECT_EQ(spin->text(QAccessible::Value), "118.0");
    ASSERT_NE(spin->textInterface(), nullptr);
    EXPECT_EQ(spin->textInterface()->text(0, spin->textInterface()->characterCount()), "118.0");
    QAccessibleValueInterface* value = spin->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(
        (std::vector{value->currentValue(), value->minimumValue(), value->maximumValue(), value->minimumStepSize()}),
        (std::vector<QVariant>{118.0, 17.0, 120.0, 0.1}));

    // Each key is offered first; one that goes on presses an arrow, whose handlers alone would change the text.
    LogHits();
    // Captured by reference, so a row's setUp can change what the key handler answers from then
    // on.
    OSStatus answer = eventNotHandledErr;
    On("tedt:5", {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}, [&](auto...) {
        fLog.push_back("key");
        return answer;
    });
    struct Case {
        std::function<void()> setUp;
        Qt::Key key;
        Log heard;
    };
    // Each row starts from the state the last one left, which is why the fourth puts the answer
    // back and the later ones undo the disabling and the hiding. A key that the handler takes with
    // noErr presses no arrow, nor does one whose arrows are disabled, hidden or no longer
    // attached. The last row detaches them with an empty record.
    const Case cases[] = {
        {[] {}, Qt::Key_Up, {"key", "6 part 20 value 5"}},
        {[] {}, Qt::Key_Down, {"key", "6 part 21 value 5"}},
        {[&] { answer = noErr; }, Qt::Key_Up, {"key"}},
        {[&] {
             answer = eventNotHandledErr;
             DisableControl(arrows);
         },
         Qt::Key_Up,
         {"key"}},
        {[&] {
             EnableControl(arrows);
             SetControlVisibility(arrows, false, true);
         },
         Qt::Key_Down,
         {"key"}},
        {[&] {
             SetControlVisibility(arrows, true, true);
             step({});
         },
         Qt::Key_Up,
         {"key"}},
    };
    for (const auto& [setUp, key, heard] : cases) {
        setUp();
        input::Press(field, key);
        EXPECT_EQ(TakeLog(), heard) << QKeySequence(key).toString().toStdString();
        // The arrow's hit is only logged here, so the text must stay as it was even when an arrow
        // is pressed.
        EXPECT_EQ(Text("tedt:5"), "118.0");
    }
    // The interface obtained earlier follows the change: once the arrows are detached, the same
    // object reports a plain field without a value.
    EXPECT_EQ(spin->role(), QAccessible::EditableText);
    EXPECT_EQ(spin->valueInterface(), nullptr);

    // A new number is announced, whoever writes it; the same number in other digits is not.
    ASSERT_EQ(step({arrows, 17, 120, 0.1}), noErr);
    // Set up after the arrows are attached again, just before the writes whose announcements are
    // counted.
    AccessibilityProbe probe;
    using Event = AccessibilityProbe::Event;
    // The rows build on each other: 42.5 replaces 118.0 and is announced, 42.50 is the same
    // number, "-" is no number and says nothing, and 7 is new again.
    for (const auto& [text, announced] : {std::pair{"42.5", "42.5"}, {"42.50", ""}, {"-", ""}, {"7", "7"}}) {
        // The owner has to outlive the call, because the data passed is the address of a bare
        // reference taken from it.
        const auto string = ToCFString(QString(text));
        const CFStringRef written = string.Get();
        SetControlData(field, 0, kControlEditTextCFStringTag, sizeof written, &written);
        std::vector<Event> expected;
        if (*announced) expected.push_back({QAccessible::ValueChanged, QAccessible::SpinBox, "Diameter", announced});
        EXPECT_EQ(probe.Take(QAccessible::ValueChanged), expected) << text;
    }

    // Arrows that are disposed of leave a plain field.
    DisposeControl(arrows);
    EXPECT_EQ(stepper().littleArrows, nullptr);
    EXPECT_EQ(spin->role(), QAccessible::EditableText);
}

TEST_F(Controls, HelpTagsComeFromTheCallbackThenTheContentThenTheParent) {
    // Static so that the callback can reach them without captures; a lambda that captures would
    // not convert to a plain function pointer.
    static HMContentProvidedType answer;
    static int disposals;
    const auto callback = [](ControlRef control, Point mouse, HMContentRequest request,
                             HMContentProvidedType* outProvided, HMHelpContentPtr content) -> OSStatus {
        Rect bounds;
        GetControlBounds(control, &bounds);
        Point corner{bounds.top, bounds.left};
        LocalToGlobal(&corner);
        // The mouse position is expected in global coordinates at the middle row of the control: a
        // height of 20 gives row 9 below the top.
        EXPECT_EQ(mouse.v - corner.v, (bounds.bottom - bounds.top - 1) / 2);
        disposals += request == kHMDisposeContent;
        // Filled in whatever the answer is, so a tag that differs from this text shows that the
        // toolbox goes by the answer and not by the content.
        content->content[kHMMinimumContentIndex] = {kHMCFStringContent, CFSTR("<b>Fast</b> & rough")};
        *outProvided = answer;
        return noErr;
    };
    HMInstallControlContentCallback(Control("ritm:14"), callback);
    // Content that is provided is used, "not provided" falls back to the tag "Every kind", and the
    // last answer stops the search so that no tag appears.
    for (const auto& [provided, tag] : {std::pair{kHMContentProvided, "<b>Fast</b> & rough"},
                                        {kHMContentNotProvided, "Every kind"},
                                        {kHMContentNotProvidedDontPropagate, ""}}) {
        answer = provided;
        disposals = 0;
        EXPECT_EQ(input::HelpTag(Control("ritm:14")), tag);
        // The bool compares as 1 or 0: disposal is asked for exactly once when content was
        // provided, and not at all otherwise.
        EXPECT_EQ(disposals, provided == kHMContentProvided);
    }
}

TEST_F(Drawing, HappensInTheParentsSpaceOverAClearedArea) {
    // The order is top, left, bottom, right, so this covers x from 140 to 149 and y from 50 to 59.
    // The handler captures it by reference, and moving it later changes the next drawing.
    Rect square{50, 140, 60, 150};
    On("dumm:20", {kEventClassControl, kEventControlDraw}, [&](EventHandlerCallRef, EventRef event) {
        const auto port = Parameter<GrafPtr>(event, kEventParamGrafPort, typeGrafPtr);
        Rect area;
        GetPortBounds(port, &area);
        CGContextRef context = nullptr;
        QDBeginCGContext(port, &context);
        // Turns the upward y axis of Core Graphics into the downward one of the port. Together
        // with the scale, y becomes top + bottom - y: in an area from 40 to 100, 50 goes to 90.
        CGContextTranslateCTM(context, 0, static_cast<float>(area.top + area.bottom));
        CGContextScaleCTM(context, 1, -1);
        CGContextSetRGBFillColor(context, 1, 0, 0, 1);
        CGContextFillRect(context, ToCGRect(square));
        return QDEndCGContext(port, &context);
    });
    const auto isRed = [&](int x, int y) {
        // Grabs the parent's widget, so x and y are in the parent's space, and each call renders
        // anew with the square as it is then.
        return GetControlWidget(Control("mgrp:17"))->grab().toImage().pixelColor(x, y) == Qt::red;
    };
    // Pixel (140, 50) is the square's first; its neighbours to the left and above must stay clear,
    // which catches an offset of a single pixel.
    EXPECT_TRUE(isRed(140, 50));
    EXPECT_FALSE(isRed(139, 50));
    EXPECT_FALSE(isRed(140, 49));
    OffsetRect(&square, 20, 0);
    EXPECT_TRUE(isRed(160, 50));
    // The old place is no longer red, so the area is cleared before the handler draws again.
    EXPECT_FALSE(isRed(140, 50));
}

TEST_F(Drawing, InvalidatingItsBoundsRedrawsANestedControl) {
    On("dumm:20", {kEventClassControl, kEventControlDraw}, Logs("draw"));
    // Lets paints that are already pending happen and drops their notes; the single "draw" below
    // can then come only from the invalidated rectangle.
    QApplication::processEvents();
    TakeLog();
    Rect bounds;
    InvalWindowRect(fWindow.get(), GetControlBounds(Control("dumm:20"), &bounds));
    QApplication::processEvents();
    EXPECT_EQ(TakeLog(), Log{"draw"});
}

TEST_F(Drawing, ThemeTextOverAFieldLiesWhereTheFieldHasIt) {
    QWidget& field = *GetControlWidget(Control("tedt:7"));
    // Taken before the handler is installed, as the picture that the handler's drawing has to
    // match pixel for pixel.
    const QImage own = field.grab().toImage();
    On("tedt:7", {kEventClassControl, kEventControlDraw}, [&](EventHandlerCallRef next, EventRef event) {
        CallNextEventHandler(next, event);
        GrafPtr port = Parameter<GrafPtr>(event, kEventParamGrafPort, typeGrafPtr);
        Rect area, bounds;
        GetPortBounds(port, &area);
        GetControlBounds(Control("tedt:7"), &bounds);
        CGContextRef context = nullptr;
        QDBeginCGContext(port, &context);
        CGContextConcatCTM(context, {1, 0, 0, -1, 0, static_cast<float>(area.bottom)});
        CGContextSetRGBFillColor(context, 1, 1, 1, 1);
        // Covers the text that the field has just drawn through the next handler. Without this the
        // comparison would hold even if the theme text were missing or misplaced.
        CGContextFillRect(context, ToCGRect(bounds));
        RGBColor grey{};
        GetThemeTextColor(kThemeTextColorDialogInactive, 32, true, &grey);
        // QuickDraw's channels run from 0 to 65535 and those of Core Graphics from 0 to 1, so
        // 32768 becomes about 0.5.
        CGContextSetRGBFillColor(context, grey.red / 65535.0f, grey.green / 65535.0f, grey.blue / 65535.0f, 1);
        DrawThemeTextBox(CFSTR("24.0"), kThemeSystemFont, kThemeStateInactive, true, &bounds, teFlushDefault, context);
        fLog.push_back("drawn");
        return QDEndCGContext(port, &context);
    });
    EXPECT_TRUE(field.grab().toImage() == own);
    // Shows that the handler really ran; if it had not, the two pictures would be equal for no
    // reason.
    EXPECT_EQ(TakeLog(), Log{"drawn"});
}

TEST_F(Drawing, AnIconShowsTheLargeMemberOfItsFile) {
    const ScratchFolder folder;
    // Writes a plain green icon of the given size, reads it back and returns a suite of its large
    // members, which is null if there are none: a file with only a 128-pixel icon has none, one
    // with 32 pixels does.
    const auto read = [&](int side) {
        const FSRef file{folder / "Icon.icns"};
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(QImageWriter(file.path.c_str(), "icns").write(image));
        IconFamilyHandle family = nullptr;
        EXPECT_EQ(ReadIconFromFSRef(&file, &family), noErr);
        IconSuiteRef suite = nullptr;
        // The temporary owner releases the family at the end of this statement, so the suite has
        // to stand without it.
        IconFamilyToIconSuite(OwnedIconFamily(family).get(), kSelectorAllLargeData, &suite);
        return OwnedIconSuite(suite);
    };
    EXPECT_EQ(read(128), nullptr);
    for (const char* id : {"icns:18", "ritb:16"}) {
        // Owned until the end of the pass, so it outlasts both the call that hands it to the
        // control and the grab that draws it.
        const OwnedIconSuite suite = read(32);
        const ControlButtonContentInfo content{kControlContentIconSuiteHandle, suite.get()};
        EXPECT_EQ(SetControlData(Control(id), 0, kControlContentTag, sizeof content, &content), noErr);
        EXPECT_EQ(GetControlWidget(Control(id))->grab().toImage().pixelColor(16, 16), Qt::green) << id;
    }

    const FSRef damaged{folder / "Damaged.icns"};
    WriteFile(damaged.path, "icns and nothing else");
    IconFamilyHandle family = nullptr;
    EXPECT_NE(ReadIconFromFSRef(&damaged, &family), noErr);
    const FSRef fifo{folder / "FIFO.icns"};
    // Opening a FIFO to read normally blocks until there is a writer, and none comes here. The
    // reader has to see that it is no regular file, or the test would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.path.c_str(), S_IRUSR | S_IWUSR), 0);
    EXPECT_EQ(ReadIconFromFSRef(&fifo, &family), fnfErr);
}

TEST(Nibs, ABadOneIsAStatusAndLeavesNoWidgetBehind) {
    // Wraps the content in a window that starts with a valid combo box, so a failure further on
    // happens when there may already be widgets to clean up.
    const auto window = [](const std::string& content) {
        return "<ui><widget class='QWidget' name='Window'><widget class='QComboBox'/>" + content + "</widget></ui>";
    };
    const auto with = [&](const std::string& name, const std::string& value) {
        return window("<widget class='QSlider'><property name='" + name + "'>" + value + "</property></widget>");
    };
    // Nests 100,000 widgets that are never closed. A reader that recursed without a limit could
    // run out of stack here; the expected result is an ordinary status.
    std::string deep;
    for (int level = 0; level < 100'000; ++level) deep += "<widget class='QWidget'>";

    // The statuses tell three stages apart: a file that is missing or cannot be read as a nib, a
    // nib without the window asked for, and a window with a class, nesting or property value that
    // cannot be built.
    const std::pair<std::string, OSStatus> cases[] = {
        {window(""), noErr},
        {"", kIBCantFindNibFile},
        {window("<widget"), kIBCantFindNibFile},
        {window(deep), kIBCantFindNibFile},
        {window("<layout/>"), kIBCantFindNibFile},
        {"<ui><widget class='QWidget' name='Other'/></ui>", kIBCantFindObject},
        {window("<widget class='QDial'/>"), kIBCantCreateObject},
        {window("<widget class='QLabel'><widget class='QLabel'/></widget>"), kIBCantCreateObject},
        {with("controlID", "<string>toolong:1</string>"), kIBCantCreateObject},
        {with("value", "<number>many</number>"), kIBCantCreateObject},
        {with("geometry", "<rect><width>2147483647</width></rect>"), kIBCantCreateObject},
    };
    const ScratchFolder bundle;
    const auto widgets = QApplication::allWidgets().size();
    OwnedWindow loaded;
    // The bundle holds no Pane.ui yet, so this is the case of a missing file.
    EXPECT_EQ(LoadWindow(bundle.Path(), CFSTR("Pane"), loaded), kIBCantFindNibFile);
    for (const auto& [text, status] : cases) {
        WriteFile(bundle / "Contents/Resources/Pane.ui", text);
        // The text is cut for the failure message because the deeply nested case is about 2.4
        // million characters long.
        EXPECT_EQ(LoadWindow(bundle.Path(), CFSTR("Pane"), loaded), status) << text.substr(0, 200);
        // The good case leaves a window behind, which has to go before the widgets are counted
        // against the number from the start.
        loaded.reset();
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    }

    // One that is no file is refused without waiting for it.
    std::filesystem::remove(bundle / "Contents/Resources/Pane.ui");
    // mkfifo fails if the name exists, so the file of the last case has to be removed first.
    ASSERT_EQ(mkfifo((bundle / "Contents/Resources/Pane.ui").c_str(), S_IRUSR | S_IWUSR), 0);
    EXPECT_EQ(LoadWindow(bundle.Path(), CFSTR("Pane"), loaded), kIBCantFindNibFile);
}

TEST(Hosts, AWidgetThatGoesFirstTakesItsWindowWithIt) {
    auto area = std::make_unique<QWidget>();
    const OwnedWindow window = CreateWindowOverWidget(*area);
    const ControlRef pane = CreateUserPane(window.get(), {10, 10});
    // The widget goes while the window's owner still holds its handle. That owner is destroyed at
    // the end of the test and must cope with a window that is already gone.
    area.reset();
    EXPECT_FALSE(IsValidControlHandle(pane));
}

// The toolbox checks the handle that it checked last without a lookup; one whose object is gone is refused all the
// same.
TEST(Hosts, RefuseAHandleRightAfterItsObjectIsGone) {
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(7, 0, &menu), noErr);
    // Makes this menu the handle checked last, so that the calls after DisposeMenu exercise the
    // shortcut. A stale menu then reads as ID 0 and refuses a new one with a status.
    EXPECT_EQ(GetMenuID(menu), 7);
    DisposeMenu(menu);
    EXPECT_EQ(GetMenuID(menu), 0);
    EXPECT_EQ(SetMenuID(menu, 8), menuInvalidErr);

    QWidget area;
    // Declared after the widget, so at the end of the test the window goes first, the reverse of
    // the order tested above.
    const OwnedWindow window = CreateWindowOverWidget(area);
    const ControlRef pane = CreateUserPane(window.get(), {10, 10});
    // Primes the same shortcut for controls, right before the pane is disposed of.
    EXPECT_TRUE(IsValidControlHandle(pane));
    DisposeControl(pane);
    EXPECT_FALSE(IsValidControlHandle(pane));
}

}  // namespace
