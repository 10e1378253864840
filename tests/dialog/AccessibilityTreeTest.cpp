// What assistive technology finds in the dialog's tree of objects, and what it hears as the tree changes, beside what
// Qt's own group boxes and message windows give.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <array>

#include "PageSetupDialog.h"
#include "SummaryView.h"
#include "support/AccessibilityProbe.h"
#include "support/DialogFixture.h"
#include "support/ModelVariant.h"
#include "toolbox/Controls.h"
#include "toolbox/QtHost.h"
#include "toolbox/input/UserInput.h"

namespace {

// Keeps every event with the object that it is about, and whether that object was on the screen as it was sent.
class EventLog {
public:
    struct Entry {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QPointer<QObject> object;
        bool shown;
    };

    EventLog() : fOldHandler(QAccessible::installUpdateHandler(Record)) { Log().clear(); }
    ~EventLog() {
        QAccessible::installUpdateHandler(fOldHandler);
        Log().clear();
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    static std::vector<Entry> Take() { return std::exchange(Log(), {}); }

private:
    static std::vector<Entry>& Log() {
        static std::vector<Entry> log;
        return log;
    }
    static void Record(QAccessibleEvent* event) {
        QAccessibleInterface* interface = event->accessibleInterface();
        auto* widget = qobject_cast<QWidget*>(event->object());
        Log().push_back({event->type(), interface ? interface->role() : QAccessible::NoRole,
                         interface ? interface->text(QAccessible::Name) : QString(), event->object(),
                         widget ? widget->isVisible() : true});
    }

    // The probe makes accessibility active; this log then takes the events in its place.
    AccessibilityProbe fProbe;
    QAccessible::UpdateHandler fOldHandler;
};

using Role = QAccessible::Role;

QAccessibleInterface* Interface(QObject* object) {
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

bool Has(QAccessibleInterface* of, QAccessible::Relation relation, QAccessibleInterface* other) {
    return std::ranges::any_of(of->relations(relation), [&](const auto& each) { return each.first == other; });
}

// What a screen reader learns of a group: its role and name, how many objects it holds, and how many of them it is
// the label for while they are labelled by it.
struct Group {
    Role role;
    QString name;
    int children;
    int tied;
    bool operator==(const Group&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Group& group) {
    return out << "role " << group.role << " '" << group.name.toStdString() << "' holding " << group.children
               << ", tied to " << group.tied;
}

Group GroupOf(QAccessibleInterface* group) {
    Group described{group->role(), group->text(QAccessible::Name), group->childCount(), 0};
    for (int index = 0; index < group->childCount(); ++index) {
        QAccessibleInterface* child = group->child(index);
        if (Has(group, QAccessible::Labelled, child) && Has(child, QAccessible::Label, group)) ++described.tied;
    }
    return described;
}

// Every object of the tree below `top`, parents first.
void Walk(QAccessibleInterface* top, const std::function<void(QAccessibleInterface*)>& visit) {
    visit(top);
    // A popup's list is its own; Qt's combo boxes hold theirs alike.
    if (top->role() == Role::ComboBox) return;
    for (int index = 0; index < top->childCount(); ++index) Walk(top->child(index), visit);
}

class AccessibilityTree : public DialogFixture {
protected:
    QAccessibleInterface* Of(const std::string& id) const { return Interface(GetControlFocusWidget(Control(id))); }

    // The panes' own user panes, in the order in which the chooser offers them.
    std::vector<QAccessibleInterface*> Panes() const {
        ControlRef root = nullptr;
        GetRootControl(fDialog->PaneWindow(), &root);
        UInt16 count = 0;
        CountSubControls(root, &count);
        std::vector<QAccessibleInterface*> panes;
        for (UInt16 index = 1; index <= count; ++index) {
            ControlRef pane = nullptr;
            GetIndexedSubControl(root, index, &pane);
            panes.push_back(Interface(GetControlWidget(pane)));
        }
        return panes;
    }

    // The page setup, open on the paper after the one that is set up; OK then starts the panes again.
    PageSetupDialog& PageSetupOnAnotherPaper() {
        input::Click(fDialog->PageSetupButton());
        PageSetupDialog& setup = *fDialog->PageSetup();
        input::ShowAndActivate(setup);
        QComboBox& papers = setup.PaperSize();
        input::ChooseRow(papers, (papers.currentIndex() + 1) % papers.count());
        return setup;
    }

    void RestartPanes() {
        input::Click(PageSetupOnAnotherPaper().OKButton());
        input::ShowAndActivate(*fDialog);
    }

    std::vector<std::string> PaneTitles() const {
        std::vector<std::string> titles;
        // The last is the summary.
        for (int row = 0; row + 1 < fDialog->PaneChooser().count(); ++row) {
            titles.push_back(fDialog->PaneChooser().itemText(row).toStdString());
        }
        return titles;
    }
};

constexpr std::array kModels{"printers/disc.toml", "printers/full.toml"};

// As a group box of Qt's holds its fields, is named by its title and is the label of each, which is labelled by it.
TEST_F(AccessibilityTree, EveryGroupHoldsItsFieldsAndTiesThemToItAsAGroupBoxOfQtsDoes) {
    QWidget window;
    auto* box = new QGroupBox("Hub", &window);
    auto* label = new QLabel("Hub Outer Diameter:", box);
    auto* field = new QDoubleSpinBox(box);
    label->setBuddy(field);
    new QLabel("mm", box);
    const Group qt = GroupOf(Interface(box));
    ASSERT_EQ(qt, (Group{Role::Grouping, "Hub", 3, 3}));
    ASSERT_EQ(Interface(field)->parent(), Interface(box));

    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ForceOptionKey(true);
        Open(SourcePath(model));
        ChoosePane("Disc Printing");
        for (const auto& [id, name] : {std::pair{"tedt:20001", "Printable Area"},
                                       {"tedt:20003", "Printable Area"},
                                       {"tedt:20006", "Hub"},
                                       {"tedt:20008", "Hub"}}) {
            QAccessibleInterface* parent = Of(id)->parent();
            ASSERT_NE(parent, nullptr) << id;
            // A label, a field, its arrows and its unit, twice.
            EXPECT_EQ(GroupOf(parent), (Group{qt.role, name, 8, 8})) << id;
        }
        // Drawn as before, as an untitled group box of Qt's, although Qt has its name for a title.
        for (const char* id : {"usrp:21007", "usrp:21008"}) {
            QWidget& drawn = *GetControlWidget(Control(id));
            QGroupBox untitled;
            untitled.resize(drawn.size());
            untitled.setEnabled(drawn.isEnabled());
            const auto frame = [](QWidget& widget) {
                QImage image(widget.size(), QImage::Format_ARGB32);
                image.fill(Qt::transparent);
                widget.render(&image, {}, {}, QWidget::RenderFlags());
                return image;
            };
            EXPECT_EQ(frame(drawn), frame(untitled)) << id;
        }

        // And every group of every pane, whichever it is.
        int groups = 0;
        for (QAccessibleInterface* pane : Panes()) {
            Walk(pane, [&](QAccessibleInterface* each) {
                if (each->role() != Role::Grouping) return;
                ++groups;
                const Group group = GroupOf(each);
                EXPECT_NE(group.name, "") << group;
                EXPECT_GT(group.children, 0) << group;
                EXPECT_EQ(group.tied, group.children) << group;
            });
        }
        EXPECT_EQ(groups, 2);
    }
    ForceOptionKey(false);
}

// QPrintDialog's pages are page tabs named by their titles; the panes are pages named by theirs, which hold their
// controls, so that a screen reader names the page that the focus enters.
TEST_F(AccessibilityTree, EachPaneIsAPageNamedByItsTitleAsThePagesOfQtsTabsAre) {
    QTabWidget tabs;
    tabs.addTab(new QWidget, "Copies");
    tabs.addTab(new QWidget, "Options");
    QAccessibleInterface* bar = Interface(tabs.tabBar());
    std::vector<std::pair<Role, QString>> qt;
    for (int index = 0; index < tabs.count(); ++index) {
        qt.emplace_back(bar->child(index)->role(), bar->child(index)->text(QAccessible::Name));
    }
    ASSERT_EQ(qt, (std::vector<std::pair<Role, QString>>{{Role::PageTab, "Copies"}, {Role::PageTab, "Options"}}));

    // The debugging boxes are what Tab reaches of the driver's pane.
    ForceOptionKey(true);
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        Open(SourcePath(model));
        for (int restarted = 0; restarted < 2; ++restarted) {
            std::vector<std::pair<Role, std::string>> pages;
            for (QAccessibleInterface* pane : Panes()) {
                pages.emplace_back(pane->role(), pane->text(QAccessible::Name).toStdString());
            }
            std::vector<std::pair<Role, std::string>> titled;
            for (const std::string& title : PaneTitles()) titled.emplace_back(qt.front().first, title);
            EXPECT_EQ(pages, titled) << restarted;

            // The summary is a page too.
            input::ShowSummary(*fDialog);
            ASSERT_NE(fDialog->Summary(), nullptr);
            QAccessibleInterface* summary = Interface(const_cast<SummaryView*>(fDialog->Summary()));
            EXPECT_EQ(std::pair(summary->role(), summary->text(QAccessible::Name).toStdString()),
                      std::pair(qt.front().first, std::string("Summary")));

            // The page is what the focus has entered.
            for (const std::string& title : PaneTitles()) {
                ChoosePane(title);
                QTest::keyClick(&fDialog->PaneChooser(), Qt::Key_Tab);
                QAccessibleInterface* page = Interface(QApplication::focusWidget());
                while (page && page->role() != Role::PageTab) page = page->parent();
                ASSERT_NE(page, nullptr) << title;
                EXPECT_EQ(page->text(QAccessible::Name).toStdString(), title);
            }
            RestartPanes();
        }
    }
    ForceOptionKey(false);
}

// A message window of Qt's is told as an alert as it opens, before its first focus. The text of a pane that is not
// shown is told the same way, and takes the first focus, which the bus passes on where the alert is not.
TEST_F(AccessibilityTree, AMissingPaneIsHeardBeforeAnythingElseAsTheWindowOpens) {
    using Heard = std::vector<std::pair<QAccessible::Event, Role>>;
    const auto heard = [](const std::vector<EventLog::Entry>& events) {
        Heard kept;
        for (const EventLog::Entry& each : events) {
            if (each.type == QAccessible::Alert || each.type == QAccessible::Focus)
                kept.emplace_back(each.type, each.role);
        }
        return kept;
    };
    {
        // The fixture would answer it at once.
        qApp->removeEventFilter(&fAlerts);
        EventLog log;
        QMessageBox message(QMessageBox::Warning, "Print", "A pane is not shown.", QMessageBox::Ok);
        input::ShowAndActivate(message);
        EXPECT_EQ(heard(EventLog::Take()),
                  (Heard{{QAccessible::Alert, Role::AlertMessage}, {QAccessible::Focus, Role::Button}}));
        qApp->installEventFilter(&fAlerts);
    }

    ModelVariant variant("disc");
    const std::filesystem::path file = variant.Remove("outer-diameter").Path();
    for (const auto& [path, missing] : {std::pair{file, true}, {SourcePath("printers/disc.toml"), false}}) {
        EventLog log;
        Open(path);
        std::vector<EventLog::Entry> events = EventLog::Take();
        std::erase_if(events, [](const auto& each) {
            return each.type != QAccessible::Alert && each.type != QAccessible::Focus;
        });
        ASSERT_FALSE(events.empty()) << path;
        if (missing) {
            const QString told = fDialog->MissingPanesText().text();
            EXPECT_EQ(heard(events),
                      (Heard{{QAccessible::Alert, Role::StaticText}, {QAccessible::Focus, Role::StaticText}}));
            for (const EventLog::Entry& each : events) EXPECT_EQ(each.name.toStdString(), told.toStdString());
            EXPECT_EQ(QApplication::focusWidget(), &fDialog->MissingPanesText());
            // Shift-Tab goes back to the chooser, and Tab on into the pane.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), &fDialog->PaneChooser());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), GetControlFocusWidget(Control("pbtn:402")));
        } else {
            EXPECT_EQ(heard(events).front(), (std::pair{QAccessible::Focus, Role::ComboBox}));
            EXPECT_EQ(QApplication::focusWidget(), &fDialog->PaneChooser());
        }
    }
}

// Qt's own tabs, as they turn a page, tell of what they show and of what they hide, and of nothing that stays out of
// sight. So does a page setup, whose panes start again, the debugging boxes hidden or not.
TEST_F(AccessibilityTree, APageSetupTellsOfNothingThatIsOutOfSight) {
    // Of the objects below `top`, or of all.
    const auto outOfSight = [](const std::vector<EventLog::Entry>& events, const QWidget* top = nullptr) {
        std::vector<std::string> told;
        for (const EventLog::Entry& each : events) {
            if (each.shown || each.type == QAccessible::ObjectHide) continue;
            const auto* widget = qobject_cast<const QWidget*>(each.object.data());
            if (top && !(widget && top->isAncestorOf(widget))) continue;
            told.push_back(std::to_string(each.type) + " " + each.name.toStdString());
        }
        return told;
    };
    {
        QTabWidget tabs;
        for (const char* title : {"Copies", "Options"}) {
            auto* page = new QWidget;
            (new QCheckBox(title, page))->setAccessibleName(title);
            tabs.addTab(page, title);
        }
        input::ShowAndActivate(tabs);
        EventLog log;
        tabs.setCurrentIndex(1);
        const std::vector<EventLog::Entry> events = EventLog::Take();
        EXPECT_TRUE(std::ranges::any_of(events, [](const auto& each) { return each.type == QAccessible::ObjectShow; }));
        EXPECT_THAT(outOfSight(events), testing::IsEmpty());
    }

    for (const char* model : kModels) {
        for (const bool option : {false, true}) {
            SCOPED_TRACE(std::string(model) + (option ? " with Option" : ""));
            ForceOptionKey(option);
            Open(SourcePath(model));
            ChoosePane("Printer Driver Information");
            PageSetupDialog& setup = PageSetupOnAnotherPaper();
            EventLog log;
            input::Click(setup.OKButton());
            input::ShowAndActivate(*fDialog);
            const std::vector<EventLog::Entry> events = EventLog::Take();
            EXPECT_EQ(ShownPane(), "Printer Driver Information");
            ControlRef root = nullptr;
            GetRootControl(fDialog->PaneWindow(), &root);
            EXPECT_THAT(outOfSight(events, GetControlWidget(root)), testing::IsEmpty());
        }
    }
    ForceOptionKey(false);
}

}  // namespace
