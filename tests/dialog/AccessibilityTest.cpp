#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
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

// Presses the keys where they go: to the open menu or list, or else to the widget with the focus.
void SendKeys(QWidget& widget, const std::vector<QKeySequence>& keys) {
    for (const QKeySequence& key : keys) {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
        input::SendKeys(target ? *target : widget, key);
        // The offscreen platform activates a menu's window as it is shown, but only once its events are processed.
        QApplication::processEvents();
    }
}

// Of what the probe kept, what a screen reader says: the focus, names and values, and menus as they open and close.
std::vector<std::string> Heard(AccessibilityProbe& probe) {
    std::vector<std::string> heard;
    std::ranges::copy_if(probe.TakeHeard(), std::back_inserter(heard), [](const std::string& line) {
        return line.starts_with("focus:") || line.starts_with("name:") || line.starts_with("value:") ||
               line.starts_with("menu ");
    });
    return heard;
}

std::vector<std::string> Only(const std::vector<std::string>& heard, const std::string& kind) {
    std::vector<std::string> kept;
    std::ranges::copy_if(heard, std::back_inserter(kept),
                         [&](const std::string& line) { return line.starts_with(kind); });
    return kept;
}

// Qt's own widgets, in a window of their own beside the dialog: the yardsticks of what a screen reader hears.
struct Yardsticks {
    Yardsticks() {
        quality->addItems({"Draft", "Fast Normal", "Normal", "Best"});
        quality->setCurrentIndex(2);
        // A combo box has no submenus: a menu with submenus is the yardstick of a category.
        media->move(0, 40);
        QMenu* cd = menu.addMenu("CD");
        for (const char* name : {"Printable CD", "Kavimo Glossy CD", "Kavimo Silver CD"}) cd->addAction(name);
        menu.addMenu("DVD")->addAction("Printable DVD");
        menu.addAction("Paper Test Disc");
        diameter->move(0, 80);
        diameter->setRange(80, 120);
        diameter->setDecimals(1);
        diameter->setSingleStep(0.1);
        input::ShowAndActivate(window);
    }

    QWidget window;
    QComboBox* quality = new QComboBox(&window);
    QPushButton* media = new QPushButton("Printable CD", &window);
    QMenu menu{media};
    QDoubleSpinBox* diameter = new QDoubleSpinBox(&window);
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

// As a combo box of Qt's own, a popup has the last focus after its menu closes, however that comes about; Qt tells of
// a highlight in a menu even while it is hidden, which must not follow the focus that the closing gave back. Qt's own
// combo box is heard with its old item as it takes the focus back, and with the new one only after it: a popup is heard
// with the new one first, as it has been since its choices were heard before the menu closes.
TEST_F(Accessibility, AfterAChoiceOrAnEscapeThePopupHasTheLastFocusAsAComboBoxHas) {
    Open();
    std::optional<Yardsticks> yardsticks;
    yardsticks.emplace();
    AccessibilityProbe probe;
    QComboBox& combo = *yardsticks->quality;
    const auto clickItem = [&](const char* name) {
        // The list takes no click for a double click's time after it opens.
        const int interval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(0);
        QTest::mouseClick(&combo, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::setDoubleClickInterval(interval);
        QAbstractItemView& list = *combo.view();
        const QModelIndex item = list.model()->index(combo.findText(name), 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(item).center());
        QApplication::processEvents();
    };
    struct Case {
        const char* how;
        std::vector<QKeySequence> keys;  // Or else a click on the item.
        const char* clicked;
        const char* held;
        std::vector<std::string> heard;
    };
    // printers/disc.toml's Quality, at Normal.
    const Case cases[] = {
        {"Return",
         {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return},
         nullptr,
         "Best",
         {"menu start: menu ''", "focus: menu item 'Normal'", "focus: menu item 'Best'", "name: combo box 'Best'",
          "value: combo box 'Best' = Best", "focus: combo box 'Best'", "menu end: menu ''"}},
        {"a click",
         {},
         "Draft",
         "Draft",
         {"menu start: menu ''", "focus: menu item 'Normal'", "focus: menu item 'Draft'", "name: combo box 'Draft'",
          "value: combo box 'Draft' = Draft", "focus: combo box 'Draft'", "menu end: menu ''"}},
        {"Escape",
         {Qt::Key_Space, Qt::Key_Down, Qt::Key_Escape},
         nullptr,
         "Normal",
         {"menu start: menu ''", "focus: menu item 'Normal'", "focus: menu item 'Best'", "focus: combo box 'Normal'",
          "menu end: menu ''"}},
    };
    for (const auto& [how, keys, clicked, held, heard] : cases) {
        SCOPED_TRACE(how);
        input::ShowAndActivate(yardsticks->window);
        combo.setCurrentIndex(2);
        combo.setFocus();
        probe.TakeHeard();
        if (clicked) {
            clickItem(clicked);
        } else {
            SendKeys(combo, keys);
        }
        EXPECT_EQ(combo.currentText(), held);
        const std::vector<std::string> qts = Only(Heard(probe), "focus:");
        ASSERT_FALSE(qts.empty());
        EXPECT_TRUE(qts.back().starts_with("focus: combo box '")) << qts.back();

        input::ShowAndActivate(*fDialog);
        ChoosePane("Media Type/Quality");
        input::Choose(Control("pbtn:404"), "Normal");
        GetControlFocusWidget(Control("pbtn:404"))->setFocus();
        probe.TakeHeard();
        if (clicked) {
            input::Click(Control("pbtn:404"));
            QApplication::processEvents();
            QMenu& menu = *GetOpenPopupMenu(Control("pbtn:404"));
            const auto actions = menu.actions();
            const auto item = std::ranges::find(actions, QString(clicked), &QAction::text);
            ASSERT_NE(item, actions.end());
            const QPoint at = menu.actionGeometry(*item).center();
            QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
            QApplication::processEvents();
        } else {
            SendKeys(*GetControlFocusWidget(Control("pbtn:404")), keys);
        }
        EXPECT_EQ(Shown("pbtn:404").text, held);
        QApplication::processEvents();
        EXPECT_EQ(Heard(probe), heard);
    }
}

// What a screen reader has heard as an alert comes up.
class HeardBeforeAlerts : public QObject {
public:
    explicit HeardBeforeAlerts(AccessibilityProbe& probe) : fProbe(probe) { qApp->installEventFilter(this); }

    std::vector<std::vector<std::string>> fHeard;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && qobject_cast<QMessageBox*>(watched)) {
            fHeard.push_back(Heard(fProbe));
        }
        return false;
    }

    AccessibilityProbe& fProbe;
};

// A choice in a category's menu, one by an item's Press, and one that brings an alert end as the others do. The
// yardstick of a category is a menu of Qt's own with submenus, which gives the button that opened it the focus back.
TEST_F(Accessibility, AfterAChoiceInACategoryByPressOrBeforeAnAlertThePopupHasTheLastFocus) {
    Open();
    std::optional<Yardsticks> yardsticks;
    yardsticks.emplace();
    AccessibilityProbe probe;
    yardsticks->media->setFocus();
    probe.TakeHeard();
    yardsticks->menu.popup(yardsticks->media->mapToGlobal(QPoint(0, yardsticks->media->height())));
    SendKeys(*yardsticks->media, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(Only(Heard(probe), "focus:"),
              (std::vector<std::string>{"focus: menu item 'CD'", "focus: menu item 'Printable CD'",
                                        "focus: menu item 'Kavimo Glossy CD'", "focus: button 'Printable CD'"}));

    input::ShowAndActivate(*fDialog);
    ChoosePane("Media Type/Quality");
    QWidget& media = *GetControlFocusWidget(Control("pbtn:402"));
    media.setFocus();
    probe.TakeHeard();
    SendKeys(media, {Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(Shown("pbtn:402").text, "Kavimo Glossy CD");
    const std::vector<std::string> inCategory{"menu start: menu ''",
                                              "focus: menu item 'CD'",
                                              "menu start: menu ''",
                                              "focus: menu item 'Printable CD'",
                                              "focus: menu item 'Kavimo Glossy CD'",
                                              "name: combo box 'Kavimo Glossy CD'",
                                              "value: combo box 'Kavimo Glossy CD' = Kavimo Glossy CD",
                                              "menu end: menu ''",
                                              "focus: combo box 'Kavimo Glossy CD'",
                                              "menu end: menu ''"};
    EXPECT_EQ(Heard(probe), inCategory);

    // Press goes the way of Return. The glossy disc rules out the two fastest qualities.
    ControlRef quality = Control("pbtn:404");
    GetControlFocusWidget(quality)->setFocus();
    SendKeys(*GetControlFocusWidget(quality), {Qt::Key_Space});
    probe.TakeHeard();
    QAccessibleInterface* best = Of("pbtn:404")->child(0)->child(3);
    ASSERT_NE(best, nullptr);
    best->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(Heard(probe), (std::vector<std::string>{"focus: menu item 'Best'", "name: combo box 'Best'",
                                                      "value: combo box 'Best' = Best", "focus: combo box 'Best'",
                                                      "menu end: menu ''"}));

    // full.toml prints on both sides, which a disc cannot; a combo box of Qt's own that brings an alert is the
    // yardstick.
    HeardBeforeAlerts alerts(probe);
    input::ShowAndActivate(yardsticks->window);
    QComboBox& combo = *yardsticks->quality;
    QObject::connect(&combo, &QComboBox::activated, &combo,
                     [&combo] { QMessageBox::warning(&combo, "Best", "The medium cannot take it."); });
    combo.setFocus();
    probe.TakeHeard();
    SendKeys(combo, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(alerts.fHeard.size(), 1U);
    EXPECT_EQ(Only(alerts.fHeard.back(), "focus:").back(), "focus: combo box 'Normal'");
    yardsticks.reset();
    fAlerts.TakeAlerts();

    Open(SourcePath("printers/full.toml"));
    ChoosePane("Media Type/Quality");
    input::Choose(Control("pbtn:402"), "Plain Paper");
    probe.TakeHeard();
    fAlerts.AnswerNext(input::AlertResponder::Answer::kCancel);
    input::Choose(Control("pbtn:402"), "Discs > Printable CD");
    ASSERT_EQ(alerts.fHeard.size(), 2U);
    ASSERT_EQ(fAlerts.TakeAlerts().size(), 1U);
    EXPECT_EQ(Only(alerts.fHeard.back(), "focus:").back(), "focus: combo box 'Printable CD'");
}

// A combo box keeps its text while its list is open, and its list opens on its item. A popup whose value lies in a
// category's menu keeps the value's name, where the pane puts the category's own name back on its item while the menu
// is open; the category is focused, and its menu opens on the value, where a menu of Qt's own opens on its first item.
TEST_F(Accessibility, AnOpenPopupKeepsItsValuesNameAndFocusesTheItemThatHoldsIt) {
    Open();
    {
        Yardsticks yardsticks;
        AccessibilityProbe probe;
        yardsticks.quality->setFocus();
        probe.TakeHeard();
        SendKeys(*yardsticks.quality, {Qt::Key_Space});
        EXPECT_EQ(Only(Heard(probe), "focus:"),
                  (std::vector<std::string>{"focus: list item 'Normal'", "focus: list ''"}));
        EXPECT_EQ(yardsticks.quality->view()->currentIndex().row(), 2);
        SendKeys(*yardsticks.quality, {Qt::Key_Escape});
        EXPECT_EQ(Heard(probe), (std::vector<std::string>{"focus: combo box 'Normal'"}));
    }

    struct Case {
        const char* model;
        const char* id;
        const char* path;
        const char* shown;
        const char* category;
        const char* value;
    };
    for (const auto& [model, id, path, shown, category, value] :
         {Case{"printers/disc.toml", "pbtn:402", "CD > Kavimo Silver CD", "Kavimo Silver CD", "CD", "Kavimo Silver CD"},
          Case{"printers/full.toml", "pbtn:406", "ColorSync > Color and Photo", "ColorSync - Color and Photo",
               "ColorSync", "Color and Photo"}}) {
        SCOPED_TRACE(id);
        Open(SourcePath(model));
        ChoosePane("Media Type/Quality");
        input::Choose(Control(id), path);
        QWidget& popup = *GetControlFocusWidget(Control(id));
        popup.setFocus();
        AccessibilityProbe probe;
        const auto held = [&] { return Of(id)->text(QAccessible::Name).toStdString(); };
        SendKeys(popup, {Qt::Key_Space});
        EXPECT_EQ(Shown(id).text, shown);
        EXPECT_EQ(held(), shown);
        SendKeys(popup, {Qt::Key_Right});
        EXPECT_EQ(held(), shown);
        SendKeys(popup, {Qt::Key_Escape, Qt::Key_Escape});
        EXPECT_EQ(held(), shown);
        const std::string named = std::string("'") + shown + "'";
        EXPECT_EQ(Heard(probe),
                  (std::vector<std::string>{"menu start: menu ''", "focus: menu item '" + std::string(category) + "'",
                                            "menu start: menu ''", "focus: menu item '" + std::string(value) + "'",
                                            "menu end: menu ''", "focus: combo box " + named, "menu end: menu ''"}));
    }
}

// The keys of a combo box: F4 and Alt+Down open it, and so do Space, Down and Up, as they open a popup button; an
// Escape then closes the menu only.
TEST_F(Accessibility, TheKeysThatOpenAComboBoxOpenAPopup) {
    Open();
    std::optional<Yardsticks> yardsticks;
    yardsticks.emplace();
    ChoosePane("Media Type/Quality");
    QWidget& popup = *GetControlFocusWidget(Control("pbtn:404"));
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_F4), QKeySequence(Qt::AltModifier | Qt::Key_Down), QKeySequence(Qt::Key_Space),
          QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_Up)}) {
        SCOPED_TRACE(key.toString().toStdString());
        if (key != QKeySequence(Qt::Key_Down) && key != QKeySequence(Qt::Key_Up)) {
            input::ShowAndActivate(yardsticks->window);
            yardsticks->quality->setFocus();
            SendKeys(*yardsticks->quality, {key});
            EXPECT_TRUE(yardsticks->quality->view()->isVisible());
            SendKeys(*yardsticks->quality, {Qt::Key_Escape});
        }
        input::ShowAndActivate(*fDialog);
        popup.setFocus();
        SendKeys(popup, {key});
        EXPECT_NE(GetOpenPopupMenu(Control("pbtn:404")), nullptr);
        SendKeys(popup, {Qt::Key_Escape});
        EXPECT_EQ(GetOpenPopupMenu(Control("pbtn:404")), nullptr);
        ASSERT_TRUE(fDialog->isVisible());
        EXPECT_TRUE(popup.hasFocus());
    }
}

// A letter chooses the next item that begins with it, as a combo box's keyboard search does, and is heard as a choice
// from the menu is: letters typed in one go make a word, and the same letter again goes on to the next such item. A
// category's items are searched in its place, as the closed popup lists them.
TEST_F(Accessibility, ALetterChoosesTheNextItemThatBeginsWithItAsOnAComboBox) {
    Open();
    std::optional<Yardsticks> yardsticks;
    yardsticks.emplace();
    AccessibilityProbe probe;
    ChoosePane("Media Type/Quality");
    const int interval = QApplication::keyboardInputInterval();
    // Keys in one go come within the application's interval of the one before; the others after it, and so does the
    // first of each case.
    const auto type = [](QWidget& widget, const std::vector<QKeySequence>& keys, bool inOneGo) {
        for (size_t at = 0; at < keys.size(); ++at) {
            const bool goesOn = inOneGo && at > 0;
            QApplication::setKeyboardInputInterval(goesOn ? 60'000 : 0);
            if (!goesOn) QTest::qWait(2);
            SendKeys(widget, {keys[at]});
        }
    };
    struct Case {
        const char* id;
        const char* from;
        std::vector<QKeySequence> keys;
        bool inOneGo;
        std::vector<std::string> values;
    };
    // printers/disc.toml's Quality is Draft, Fast Normal, Normal and Best, as the yardstick's; its media are CD
    // (Kavimo Glossy CD, Kavimo Silver CD, Printable CD), DVD (Kavimo Glossy DVD, Printable DVD) and Paper Test Disc.
    const Case cases[] = {
        {"pbtn:404", "Normal", {Qt::Key_D}, false, {"Draft"}},
        {"pbtn:404", "Normal", {Qt::Key_F, Qt::Key_N, Qt::Key_B}, false, {"Fast Normal", "Normal", "Best"}},
        {"pbtn:404", "Normal", {Qt::Key_N}, false, {}},
        {"pbtn:404", "Draft", {Qt::Key_N, Qt::Key_O}, true, {"Normal"}},
        {"pbtn:404", "Best", {Qt::Key_F, Qt::Key_A}, true, {"Fast Normal"}},
        {"pbtn:404", "Draft", {Qt::Key_B, Qt::Key_X}, true, {"Best"}},
        {"pbtn:404", "Draft", {Qt::Key_N, Qt::Key_N}, true, {"Normal"}},
        {"pbtn:402",
         "CD > Printable CD",
         {Qt::Key_P, Qt::Key_P, Qt::Key_P},
         false,
         {"Printable DVD", "Paper Test Disc", "Printable CD"}},
        {"pbtn:402", "CD > Printable CD", {Qt::Key_K, Qt::Key_K}, true, {"Kavimo Glossy DVD", "Kavimo Glossy CD"}},
    };
    for (const auto& [id, from, keys, inOneGo, values] : cases) {
        SCOPED_TRACE(std::string(id) + " from " + from + ", " + std::to_string(keys.size()) + " keys");
        std::vector<std::string> named;
        for (const std::string& value : values) {
            named.push_back("name: combo box '" + value + "'");
            named.push_back("value: combo box '" + value + "' = " + value);
        }
        if (std::string(id) == "pbtn:404") {
            input::ShowAndActivate(yardsticks->window);
            yardsticks->quality->setCurrentText(from);
            yardsticks->quality->setFocus();
            probe.TakeHeard();
            type(*yardsticks->quality, keys, inOneGo);
            std::vector<std::string> values;
            std::ranges::copy_if(named, std::back_inserter(values),
                                 [](const std::string& line) { return line.starts_with("value:"); });
            EXPECT_EQ(Only(Heard(probe), "value:"), values) << "the yardstick";
            input::ShowAndActivate(*fDialog);
        }
        input::Choose(Control(id), from);
        QWidget& popup = *GetControlFocusWidget(Control(id));
        popup.setFocus();
        probe.TakeHeard();
        type(popup, keys, inOneGo);
        EXPECT_EQ(Shown(id).text, values.empty() ? from : values.back());
        std::vector<std::string> heard;
        std::ranges::copy_if(Heard(probe), std::back_inserter(heard), [](const std::string& line) {
            return line.starts_with("name:") || line.starts_with("value:");
        });
        EXPECT_EQ(heard, named);
    }
    QApplication::setKeyboardInputInterval(interval);
}

// Page Up and Page Down step ten times as far, as on a spin box of Qt's own, which is heard once with its text and its
// value; at an end of the range they stop there.
TEST_F(Accessibility, PageUpAndPageDownStepADiameterTenTimesAsFarAsASpinBoxDoes) {
    Open();
    std::optional<Yardsticks> yardsticks;
    yardsticks.emplace();
    ChoosePane("Disc Printing");
    LogHitsOf("sted:20002");
    AccessibilityProbe probe;
    const auto heard = [&] {
        std::vector<std::string> kept;
        for (const std::string& line : probe.TakeHeard()) {
            if (line.starts_with("text:")) kept.emplace_back("text");
            if (line.starts_with("value:")) kept.push_back(line.substr(line.rfind(" = ") + 1));
        }
        return kept;
    };
    struct Case {
        const char* from;
        Qt::Key key;
        const char* to;
    };
    // printers/disc.toml's outer diameter lies between 80 and 120 mm, in tenths.
    for (const auto& [from, key, to] :
         {Case{"118.0", Qt::Key_PageUp, "119.0"}, Case{"119.5", Qt::Key_PageUp, "120.0"},
          Case{"100.0", Qt::Key_PageDown, "99.0"}, Case{"80.5", Qt::Key_PageDown, "80.0"}}) {
        SCOPED_TRACE(std::string(from) + (key == Qt::Key_PageUp ? " up" : " down"));
        input::ShowAndActivate(yardsticks->window);
        QDoubleSpinBox& yardstick = *yardsticks->diameter;
        yardstick.setValue(QString(from).toDouble());
        yardstick.setFocus();
        probe.TakeHeard();
        SendKeys(yardstick, {key});
        EXPECT_EQ(yardstick.text(), to);
        const std::vector<std::string> qts = heard();

        input::ShowAndActivate(*fDialog);
        input::Type(Control("tedt:20001"), from);
        fHits.clear();
        probe.TakeHeard();
        input::Press(Control("tedt:20001"), key);
        EXPECT_EQ(Shown("tedt:20001").text, to);
        EXPECT_EQ(fHits,
                  std::vector<std::string>(10, key == Qt::Key_PageUp ? "sted:20002 part 20" : "sted:20002 part 21"));
        fHits.clear();
        EXPECT_EQ(heard(), qts);
    }
}

}  // namespace
