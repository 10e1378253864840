#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <list>

#include "PageSetupDialog.h"
#include "support/AccessibilityProbe.h"
#include "support/DialogFixture.h"
#include "toolbox/Events.h"
#include "toolbox/QtHost.h"

namespace {

using Role = QAccessible::Role;

class Accessibility : public DialogFixture {
protected:
    static QAccessibleInterface* Interface(QWidget* widget) {
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    QAccessibleInterface* Of(const std::string& id) const { return Interface(GetControlFocusWidget(Control(id))); }
    QAccessibleInterface* Arrow(const std::string& id, const char* which) const {
        return Interface(GetControlWidget(Control(id))->findChild<QToolButton*>(which));
    }

    // The widgets of the open pane that Tab can reach.
    std::vector<QWidget*> Focusable() const {
        ControlRef root = nullptr;
        GetRootControl(fDialog->PaneWindow(), &root);
        std::vector<QWidget*> widgets;
        for (QWidget* widget : GetControlWidget(root)->findChildren<QWidget*>()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) widgets.push_back(widget);
        }
        return widgets;
    }

    // Logs each hit of the arrows as "sted:20002 part 20", before the bundle's own handlers hear of it.
    void LogHitsOf(const std::string& id) {
        const auto log = [](EventHandlerCallRef, EventRef event, void* data) {
            auto& [name, hits] = *static_cast<std::pair<std::string, std::vector<std::string>*>*>(data);
            ControlPartCode part = 0;
            GetEventParameter(event, kEventParamControlPart, typeControlPartCode, part);
            hits->push_back(name + " part " + std::to_string(part));
            return eventNotHandledErr;
        };
        const EventTypeSpec hit{kEventClassControl, kEventControlHit};
        ASSERT_EQ(InstallEventHandler(GetControlEventTarget(Control(id)), log, 1, &hit,
                                      &fHitLogs.emplace_back(id, &fHits), nullptr),
                  noErr);
    }

    std::vector<std::string> fHits;
    std::list<std::pair<std::string, std::vector<std::string>*>> fHitLogs;
};

// What a screen reader says first: the label that the control is tied to, without its colon.
QString LabelOf(QAccessibleInterface* interface) {
    const auto labels = interface->relations(QAccessible::Label);
    if (labels.isEmpty()) return {};
    QString label = labels.front().first->text(QAccessible::Name);
    if (label.endsWith(':')) label.chop(1);
    return label;
}

TEST_F(Accessibility, EveryControlOfThePanesHasTheNameOfItsTitleOrLabel) {
    ForceOptionKey(true);
    Open(SourcePath("printers/full.toml"));
    // An arrow is that button of the little arrows.
    struct Case {
        const char* id;
        Role role;
        const char* name;
        const char* arrow = nullptr;
    };
    const std::vector<std::pair<std::string, std::vector<Case>>> panes{
        {"Media Type/Quality",
         {{"pbtn:402", Role::ComboBox, "Media Type"},
          {"pbtn:404", Role::ComboBox, "Quality"},
          {"pbtn:406", Role::ComboBox, "Color"},
          {"pbtn:408", Role::ComboBox, "Optimize for"},
          {"pbtn:413", Role::ComboBox, "Source"},
          {"pbtn:410", Role::ComboBox, "Installed Cartridges"},
          {"chbx:417", Role::CheckBox, "Mirror Image"},
          {"epiq:400", Role::Graphic, "Quality Sample"}}},
        {"Disc Printing",
         {{"tedt:20001", Role::SpinBox, "Outer Diameter"},
          {"tedt:20003", Role::SpinBox, "Inner Diameter"},
          {"tedt:20006", Role::SpinBox, "Hub Outer Diameter"},
          {"tedt:20008", Role::SpinBox, "Hub Inner Diameter"},
          {"sted:20002", Role::Button, "Increase Outer Diameter", "up"},
          {"sted:20009", Role::Button, "Decrease Hub Inner Diameter", "down"},
          {"chbx:20005", Role::CheckBox, "Print on the Hub"},
          {"psbt:20010", Role::Button, "Restore Defaults"},
          {"dppr:20011", Role::Graphic, "Disc Preview"}}},
        {"Printer Driver Information",
         {{"chbx:107", Role::CheckBox, "Create PCL Dump Folder"}, {"tpct:100", Role::Graphic, "Logo"}}},
    };
    for (const auto& [pane, cases] : panes) {
        ChoosePane(pane);
        const std::vector<QWidget*> focusable = Focusable();
        EXPECT_GE(focusable.size(), 3u) << pane;
        for (QWidget* widget : focusable) {
            EXPECT_NE(Interface(widget)->text(QAccessible::Name), "")
                << pane << ": " << widget->metaObject()->className();
        }
        for (const auto& [id, role, name, arrow] : cases) {
            QAccessibleInterface* interface = arrow ? Arrow(id, arrow) : Of(id);
            ASSERT_NE(interface, nullptr) << name;
            EXPECT_EQ(interface->role(), role) << name;
            // A popup is heard as Qt's own combo boxes are: by its label, then its item.
            EXPECT_EQ(role == Role::ComboBox ? LabelOf(interface) : interface->text(QAccessible::Name), name);
            if (role == Role::Graphic) {
                ASSERT_NE(interface->imageInterface(), nullptr) << name;
                EXPECT_EQ(interface->imageInterface()->imageDescription(), name);
            }
        }
    }
}

// A form's label is tied to its value both ways, as Qt ties a label to its buddy, and the value keeps its own name.
TEST_F(Accessibility, EveryLabelOfAValueIsTiedToItAndTheHubsFieldsAreAGroup) {
    ForceOptionKey(true);
    Open(SourcePath("printers/full.toml"));
    const auto expectTied = [](QAccessibleInterface* label, QAccessibleInterface* value, const QString& text) {
        ASSERT_NE(label, nullptr) << text.toStdString();
        ASSERT_NE(value, nullptr) << text.toStdString();
        const auto labels = value->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << text.toStdString();
        EXPECT_EQ(labels.front().first, label) << text.toStdString();
        const auto labelled = label->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1) << text.toStdString();
        EXPECT_EQ(labelled.front().first, value) << text.toStdString();
        EXPECT_EQ(label->text(QAccessible::Name), text);
        EXPECT_NE(value->text(QAccessible::Name), "") << text.toStdString();
        EXPECT_NE(value->text(QAccessible::Name), text) << text.toStdString();
    };

    for (const QString text : {"Printer:", "Page:"}) {
        const auto labels = fDialog->findChildren<QLabel*>();
        const auto label = std::ranges::find(labels, text, &QLabel::text);
        ASSERT_NE(label, labels.end()) << text.toStdString();
        QAccessibleInterface* labelInterface = Interface(*label);
        const auto labelled = labelInterface->relations(QAccessible::Labelled);
        expectTied(labelInterface, labelled.isEmpty() ? nullptr : labelled.front().first, text);
    }

    ChoosePane("Printer Driver Information");
    for (const auto& [label, value, text] :
         {std::tuple{"stxt:101", "stxt:102", "Driver Name:"}, std::tuple{"stxt:103", "stxt:104", "Driver Version:"}}) {
        expectTied(Of(label), Of(value), text);
    }
    EXPECT_EQ(Of("stxt:105")->relations(QAccessible::Label).size(), 0);

    ChoosePane("Disc Printing");
    for (const auto& [field, grouped] : {std::pair{"tedt:20001", false}, std::pair{"tedt:20003", false},
                                         std::pair{"tedt:20006", true}, std::pair{"tedt:20008", true}}) {
        QAccessibleInterface* parent = Of(field)->parent();
        ASSERT_NE(parent, nullptr) << field;
        EXPECT_EQ(parent->role() == Role::Grouping && parent->text(QAccessible::Name) == "Hub", grouped) << field;
        // The unit that follows the arrows.
        EXPECT_EQ(Of(field)->text(QAccessible::Description), "mm") << field;
    }
}

TEST_F(Accessibility, EveryPopupOfTheMainPaneIsHeardWithItsItemAndAnnouncesAChange) {
    Open(SourcePath("printers/full.toml"));
    ChoosePane("Media Type/Quality");
    AccessibilityProbe probe;
    for (const char* id : {"pbtn:402", "pbtn:404", "pbtn:406", "pbtn:408", "pbtn:413"}) {
        QAccessibleInterface* popup = Of(id);
        const QString shown = QString::fromStdString(Shown(id).text);
        EXPECT_NE(shown, "") << id;
        EXPECT_EQ(popup->text(QAccessible::Name), shown) << id;
        EXPECT_EQ(popup->text(QAccessible::Value), shown) << id;

        // Closed, its items can be reviewed as the open menu shows them, but for a category that is named, as the
        // popup is, by its chosen item.
        const auto items = input::ListItems(Control(id));
        std::vector<std::string> listed;
        const std::function<void(QAccessibleInterface*, int)> list = [&](QAccessibleInterface* parent, int depth) {
            for (int index = 0; index < parent->childCount(); ++index) {
                QAccessibleInterface* item = parent->child(index);
                const bool category = item->childCount() > 0;
                listed.push_back(std::to_string(depth) + (category ? " category"
                                                          : item->role() == Role::Separator
                                                              ? " -"
                                                              : ' ' + item->text(QAccessible::Name).toStdString()));
                list(item, depth + 1);
            }
        };
        ASSERT_EQ(popup->childCount(), 1) << id;
        ASSERT_EQ(popup->child(0)->role(), Role::List) << id;
        list(popup->child(0), 0);
        std::vector<std::string> shownItems;
        for (const input::MenuItem& item : items) {
            const bool category = std::ranges::any_of(
                items, [&](const auto& inner) { return inner.path.starts_with(item.path + " > "); });
            const auto last = item.path.rfind(" > ");
            const std::string depth = last == std::string::npos ? "0" : "1";
            shownItems.push_back(depth + (category                    ? " category"
                                          : last == std::string::npos ? ' ' + item.path
                                                                      : ' ' + item.path.substr(last + 3)));
        }
        EXPECT_EQ(listed, shownItems) << id;

        // The first item that is not shown and can be chosen.
        const auto other = std::ranges::find_if(items, [&](const input::MenuItem& item) {
            return item.enabled && !item.separator && item.path != shown.toStdString() &&
                   std::ranges::none_of(items,
                                        [&](const auto& inner) { return inner.path.starts_with(item.path + " > "); });
        });
        ASSERT_NE(other, items.end()) << id;
        probe.Take(QAccessible::ValueChanged);
        input::Choose(Control(id), other->path);
        const QString now = QString::fromStdString(Shown(id).text);
        EXPECT_NE(now, shown) << id;
        EXPECT_EQ(popup->text(QAccessible::Name), now) << id;
        const auto announced = probe.Take(QAccessible::ValueChanged);
        ASSERT_FALSE(announced.empty()) << id;
        EXPECT_EQ(announced.back(), (AccessibilityProbe::Event{QAccessible::ValueChanged, Role::ComboBox, now, now}))
            << id;
    }
}

// A choice is heard at once, as a combo box's is, and then the value that the popup holds once the pane is done, if
// that is another: neither the category of an item that an alert refused, nor the old value with the focus.
TEST_F(Accessibility, AfterAChoiceAPopupIsHeardOnceWithTheValueThatItHolds) {
    using Answer = input::AlertResponder::Answer;
    Open(SourcePath("printers/full.toml"));
    ChoosePane("Media Type/Quality");
    input::Click(Control("pbtn:402"));
    input::CloseMenu(Control("pbtn:402"));
    AccessibilityProbe probe;
    struct Case {
        Answer answer;
        const char* path;
        const char* held;
        std::size_t alerts;
    };
    // full.toml prints on both sides, which a disc cannot.
    for (const auto& [answer, path, held, alerts] : {Case{Answer::kCancel, "Discs > Printable CD", "Plain Paper", 1},
                                                     Case{Answer::kOK, "Bright White Paper", "Bright White Paper", 0},
                                                     Case{Answer::kOK, "Discs > Printable DVD", "Printable DVD", 1}}) {
        SCOPED_TRACE(path);
        const QString before = QString::fromStdString(Shown("pbtn:402").text);
        probe.Take(QAccessible::Focus);
        fAlerts.AnswerNext(answer);
        input::Choose(Control("pbtn:402"), path);
        input::ShowAndActivate(*fDialog);
        EXPECT_EQ(fAlerts.TakeAlerts().size(), alerts);
        EXPECT_EQ(Shown("pbtn:402").text, held);
        EXPECT_EQ(Of("pbtn:402")->state().focused, true);

        std::vector<AccessibilityProbe::Event> heard;
        std::ranges::copy_if(probe.Take({QAccessible::Focus, QAccessible::NameChanged, QAccessible::ValueChanged}),
                             std::back_inserter(heard), [](const auto& event) { return event.role == Role::ComboBox; });
        const auto count = [&](QAccessible::Event type) {
            return std::ranges::count(heard, type, &AccessibilityProbe::Event::type);
        };
        // The item that was chosen, and the value that it gave way to, each once.
        std::vector<std::string> names;
        for (const auto& event : heard) {
            if (names.empty() || names.back() != event.name.toStdString()) names.push_back(event.name.toStdString());
        }
        const QString chosen = QString(path).section(" > ", -1);
        EXPECT_EQ(names, (chosen == held ? std::vector<std::string>{held}
                                         : std::vector<std::string>{chosen.toStdString(), held}));
        EXPECT_EQ(count(QAccessible::ValueChanged), int{chosen != before} + int{held != chosen});
        EXPECT_EQ(count(QAccessible::NameChanged), count(QAccessible::ValueChanged));
    }
}

// Qt closes a menu before it triggers the chosen item, and the popup takes the focus back as the menu closes; under a
// screen reader that focus would be heard with the item that the popup showed before. So the popup is heard with the
// chosen item before its menu closes, however the item was chosen, and once.
TEST_F(Accessibility, APopupIsHeardWithTheChosenItemBeforeItsMenuCloses) {
    Open(SourcePath("printers/full.toml"));
    ChoosePane("Media Type/Quality");
    ControlRef popup = Control("pbtn:402");
    const auto open = [&]() -> QMenu& {
        input::Press(popup, Qt::Key_Space);
        QMenu* menu = GetOpenPopupMenu(popup);
        if (!menu) throw input::Error("the menu did not open");
        return *menu;
    };
    const auto keys = [&](std::vector<Qt::Key> pressed) {
        return [&open, pressed = std::move(pressed)] {
            QMenu& menu = open();
            for (const Qt::Key key : pressed) input::SendKeys(menu, key);
        };
    };
    struct Case {
        const char* how;
        std::function<void()> choose;
        const char* chosen;
    };
    // The menu opens with the popup's item under the keyboard: Bright White Paper is above Plain Paper.
    const Case cases[] = {
        {"a click", [&] { input::Choose(popup, "Bright White Paper"); }, "Bright White Paper"},
        {"Return", keys({Qt::Key_Down, Qt::Key_Return}), "Plain Paper"},
        {"Space", keys({Qt::Key_Up, Qt::Key_Space}), "Bright White Paper"},
        {"Enter", keys({Qt::Key_Down, Qt::Key_Enter}), "Plain Paper"},
        {"Press",
         [&] {
             open();
             QAccessibleInterface* item = Of("pbtn:402")->child(0)->child(0);
             ASSERT_NE(item, nullptr);
             item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             QApplication::processEvents();
         },
         "Bright White Paper"},
    };
    AccessibilityProbe probe;
    for (const auto& [how, choose, chosen] : cases) {
        SCOPED_TRACE(how);
        probe.Take({});
        choose();
        EXPECT_EQ(GetOpenPopupMenu(popup), nullptr);
        EXPECT_EQ(Shown("pbtn:402").text, chosen);
        std::vector<std::string> heard;
        for (const auto& event : probe.Take({QAccessible::PopupMenuEnd, QAccessible::ValueChanged})) {
            if (event.type == QAccessible::PopupMenuEnd) heard.emplace_back("closed");
            if (event.role == Role::ComboBox) heard.push_back("heard " + event.value.toStdString());
        }
        EXPECT_EQ(heard, (std::vector<std::string>{"heard " + std::string(chosen), "closed"}));
    }
}

// The page setup's Scale, a spin box of Qt's own, is the yardstick: a spin button whose value is the number that it
// shows, with its limits and its step.
TEST_F(Accessibility, TheDiametersAreSpinButtonsWithTheDiscsLimitsAndAStepOfATenth) {
    Open();
    input::Click(fDialog->PageSetupButton());
    ASSERT_NE(fDialog->PageSetup(), nullptr);
    QSpinBox& scale = fDialog->PageSetup()->Scale();
    QAccessibleInterface* yardstick = Interface(&scale);
    const Role spinButton = yardstick->role();
    EXPECT_EQ(spinButton, Role::SpinBox);
    EXPECT_EQ(yardstick->text(QAccessible::Value), scale.text());
    ASSERT_NE(yardstick->valueInterface(), nullptr);
    EXPECT_EQ(yardstick->valueInterface()->currentValue(), scale.value());
    input::Click(fDialog->PageSetup()->CancelButton());
    input::ShowAndActivate(*fDialog);

    ChoosePane("Disc Printing");
    struct Case {
        const char* id;
        const char* name;
        double least;
        double greatest;
    };
    // As printers/disc.toml has them, in tenths.
    for (const auto& [id, name, least, greatest] :
         {Case{"tedt:20001", "Outer Diameter", 80, 120}, Case{"tedt:20003", "Inner Diameter", 17, 120},
          Case{"tedt:20006", "Hub Outer Diameter", 17, 50}, Case{"tedt:20008", "Hub Inner Diameter", 17, 50}}) {
        QAccessibleInterface* field = Of(id);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->role(), spinButton) << name;
        EXPECT_EQ(field->text(QAccessible::Name), name);
        const QString shown = QString::fromStdString(Shown(id).text);
        EXPECT_EQ(field->text(QAccessible::Value), shown) << name;
        ASSERT_NE(field->textInterface(), nullptr) << name;
        EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), shown) << name;
        QAccessibleValueInterface* value = field->valueInterface();
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(value->currentValue(), shown.toDouble()) << name;
        EXPECT_EQ(value->minimumValue(), least) << name;
        EXPECT_EQ(value->maximumValue(), greatest) << name;
        EXPECT_EQ(value->minimumStepSize(), 0.1) << name;
    }
}

// What a spin button announces must hold: at either end of its range the arrows go no further, though a number out of
// range may still be typed, to be refused by Print.
TEST_F(Accessibility, TheArrowsOfEachDiameterKeepToTheRangeThatItAnnounces) {
    Open();
    ChoosePane("Disc Printing");
    input::Click(Control("chbx:20005"));
    struct Case {
        const char* field;
        const char* arrows;
        const char* least;
        const char* greatest;
        const char* aboveLeast;
        const char* belowGreatest;
    };
    // As printers/disc.toml has them.
    for (const auto& [field, arrows, least, greatest, aboveLeast, belowGreatest] :
         {Case{"tedt:20001", "sted:20002", "80.0", "120.0", "80.1", "119.9"},
          Case{"tedt:20003", "sted:20004", "17.0", "120.0", "17.1", "119.9"},
          Case{"tedt:20006", "sted:20007", "17.0", "50.0", "17.1", "49.9"},
          Case{"tedt:20008", "sted:20009", "17.0", "50.0", "17.1", "49.9"}}) {
        SCOPED_TRACE(field);
        QAccessibleValueInterface* value = Of(field)->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue(), QString(least).toDouble());
        EXPECT_EQ(value->maximumValue(), QString(greatest).toDouble());

        LogHitsOf(arrows);
        const std::string atEnds[][3] = {{greatest, "Up", greatest},
                                         {greatest, "Down", belowGreatest},
                                         {least, "Down", least},
                                         {least, "Up", aboveLeast}};
        for (const auto& [from, key, to] : atEnds) {
            input::Type(Control(field), from);
            input::Press(Control(field), key == "Up" ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(Shown(field).text, to) << key << " from " << from;
            // At an end, the arrows' hit still reaches the pane.
            EXPECT_EQ(std::exchange(fHits, {}).size(), 1U) << key << " from " << from;
        }
        input::ClickArrow(Control(arrows), input::Arrow::kDown);
        EXPECT_EQ(Shown(field).text, least);
        input::Type(Control(field), "130.0");
        EXPECT_EQ(Shown(field).text, "130.0");
        input::ClickArrow(Control(arrows), input::Arrow::kUp);
        EXPECT_EQ(Shown(field).text, "130.0");
        fHits.clear();
    }
}

TEST_F(Accessibility, UpAndDownStepADiameterAsItsArrowsDoAndAnnounceIt) {
    Open();
    ChoosePane("Disc Printing");
    LogHitsOf("sted:20002");
    LogHitsOf("sted:20007");
    AccessibilityProbe probe;
    struct Case {
        std::function<void()> act;
        const char* field;
        const char* name;
        const char* shown;
        std::vector<std::string> hits;
    };
    const auto press = [&](const char* field, Qt::Key key) { return [=, this] { input::Press(Control(field), key); }; };
    const Case cases[] = {
        {press("tedt:20001", Qt::Key_Up), "tedt:20001", "Outer Diameter", "118.1", {"sted:20002 part 20"}},
        {press("tedt:20001", Qt::Key_Down), "tedt:20001", "Outer Diameter", "118.0", {"sted:20002 part 21"}},
        {[&] { input::ClickArrow(Control("sted:20002"), input::Arrow::kUp); },
         "tedt:20001",
         "Outer Diameter",
         "118.1",
         {"sted:20002 part 20"}},
        {press("tedt:20001", Qt::Key_Down), "tedt:20001", "Outer Diameter", "118.0", {"sted:20002 part 21"}},
        {press("tedt:20001", Qt::Key_Down), "tedt:20001", "Outer Diameter", "117.9", {"sted:20002 part 21"}},
        // While the hub is off its fields and arrows are disabled, so no key reaches them.
        {[&] { EXPECT_THROW(input::Press(Control("tedt:20006"), Qt::Key_Up), input::Error); },
         "tedt:20006",
         "Hub Outer Diameter",
         "36.0",
         {}},
        {[&] {
             input::Click(Control("chbx:20005"));
             input::Press(Control("tedt:20006"), Qt::Key_Up);
         },
         "tedt:20006",
         "Hub Outer Diameter",
         "36.1",
         {"sted:20007 part 20"}},
    };
    for (const auto& [act, field, name, shown, hits] : cases) {
        probe.Take(QAccessible::ValueChanged);
        act();
        EXPECT_EQ(Shown(field).text, shown);
        EXPECT_EQ(std::exchange(fHits, {}), hits) << shown;
        std::vector<AccessibilityProbe::Event> announced;
        // The value is heard as a number, as a spin box of Qt's own says it.
        const QString number = QString::number(QString(shown).toDouble());
        if (!hits.empty()) announced.push_back({QAccessible::ValueChanged, Role::SpinBox, name, number});
        EXPECT_EQ(probe.Take(QAccessible::ValueChanged), announced) << shown;
    }

    const std::vector<Line> summary = Summary();
    for (const Line& line : {Line{"Outer Diameter mm", "117.9"}, Line{"Hub Outer Diameter mm", "36.1"}}) {
        EXPECT_NE(std::ranges::find(summary, line), summary.end()) << line.first;
    }
}

}  // namespace
