#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <tuple>

#include "SummaryView.h"
#include "support/DialogFixture.h"
#include "support/FileFaults.h"
#include "toolbox/QtHost.h"

namespace fs = std::filesystem;

using Window = DialogFixture;

TEST_F(Window, ReturnPrintsAndEscapeCancelsFromInsideAField) {
    for (const auto& [key, prints] : {std::pair{Qt::Key_Escape, false}, {Qt::Key_Return, true}}) {
        Open();
        ChoosePane("Disc Printing");
        input::Type(Control("tedt:20001"), "110");
        input::Press(Control("tedt:20001"), key);

        EXPECT_FALSE(fDialog->isVisible());
        EXPECT_EQ(fs::exists(fFiles.ticket), prints);
    }
}

TEST_F(Window, ReturnPressesTheButtonThatHasTheFocus) {
    Open();
    fDialog->CancelButton().setFocus();
    QTest::keyClick(&fDialog->CancelButton(), Qt::Key_Return);
    EXPECT_FALSE(fDialog->isVisible());
    EXPECT_FALSE(fs::exists(fFiles.ticket));

    Open();
    ChoosePane("Disc Printing");
    input::Type(Control("tedt:20001"), "110");
    input::Press(Control("psbt:20010"), Qt::Key_Return);
    ASSERT_TRUE(fDialog->isVisible());
    EXPECT_EQ(Shown("tedt:20001").text, "118.0");

    // Restore Defaults has dimmed itself, which must not hand the next Return to Cancel.
    QTest::keyClick(fDialog->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(fs::exists(fFiles.ticket));
}

TEST_F(Window, StaysOpenWhenTheTicketCannotBeWritten) {
    fFiles.ticket = fScratch / "later/ticket.plist";
    Open();

    EXPECT_FALSE(Print());
    ASSERT_EQ(fAlerts.Alerts().size(), 1U);
    EXPECT_THAT(fAlerts.Alerts()[0].text, testing::HasSubstr("later/ticket.plist"));
    EXPECT_TRUE(fDialog->isVisible());

    fs::create_directory(fScratch / "later");
    EXPECT_TRUE(Print());
}

TEST_F(Window, StaysOpenAndKeepsTheOldTicketWhenItsWriteFails) {
    Open();
    ASSERT_TRUE(Print());
    const std::string printed = ReadFile(fFiles.ticket);

    Open();
    ChoosePane("Disc Printing");
    input::Type(Control("tedt:20001"), "110");
    {
        const FileSizeLimit full(printed.size() / 2);
        EXPECT_FALSE(Print());
    }
    ASSERT_EQ(fAlerts.Alerts().size(), 1U);
    EXPECT_THAT(fAlerts.Alerts()[0].text,
                testing::AllOf(testing::HasSubstr(fFiles.ticket.string()), testing::HasSubstr("File too large")));
    EXPECT_TRUE(fDialog->isVisible());
    EXPECT_EQ(ReadFile(fFiles.ticket), printed);

    EXPECT_TRUE(Print());
    EXPECT_THAT(ReadFile(fFiles.ticket), testing::HasSubstr("<integer>1100</integer>"));
}

// Also once the page setup has started the panes again.
TEST_F(Window, TabLeadsFromTheChooserThroughThePaneToTheButtonsAndThePageSetup) {
    Open();
    ChoosePane("Disc Printing");
    for (const bool restarted : {false, true}) {
        if (restarted) {
            ASSERT_TRUE(input::SetScale(*fDialog, 90));
        }
        fDialog->PaneChooser().setFocus();

        std::vector<QWidget*> expected;
        for (const char* id : {"tedt:20001", "tedt:20003", "chbx:20005"})
            expected.push_back(GetControlFocusWidget(Control(id)));
        expected.insert(expected.end(), {&fDialog->CancelButton(), &fDialog->PrintButton(), &fDialog->PageSetupButton(),
                                         &fDialog->PaneChooser()});
        for (QWidget* widget : expected) {
            QTest::keyClick(fDialog->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(fDialog->focusWidget(), widget) << restarted;
        }
    }
}

namespace {

// Where a page of the dialog lies and what stays put around it, in the dialog's coordinates.
struct Layout {
    QSize window;
    QPoint cancel;
    QPoint print;
    int pageTop = 0;
    bool pageFits = false;  // Above the buttons, whole.

    bool operator==(const Layout& other) const {
        return std::tie(window, cancel, print, pageTop, pageFits) ==
               std::tie(other.window, other.cancel, other.print, other.pageTop, other.pageFits);
    }
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.window.width() << " x " << layout.window.height() << ", Cancel at " << layout.cancel.y()
         << ", the page at " << layout.pageTop << (layout.pageFits ? "" : ", cut off");
}

// The user pane that is shown, or the summary.
const QWidget& ShownPage(const PrintDialog& dialog) {
    if (dialog.Summary()) return *dialog.Summary();
    ControlRef root = nullptr;
    GetRootControl(dialog.PaneWindow(), &root);
    for (const QWidget* pane : GetControlWidget(root)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pane->isVisible()) return *pane;
    }
    throw std::runtime_error("no page is shown");
}

}  // namespace

class WindowPages : public DialogFixture {
protected:
    // Shows each page in turn, as the chooser lists them.
    std::vector<Layout> EveryPage() {
        std::vector<Layout> layouts;
        for (int page = 0; page < fDialog->PaneChooser().count(); ++page) {
            ChoosePane(fDialog->PaneChooser().itemText(page).toStdString());
            const QWidget& shown = ShownPage(*fDialog);
            const QPoint top = shown.mapTo(&*fDialog, QPoint());
            const QPoint cancel = fDialog->CancelButton().mapTo(&*fDialog, QPoint());
            layouts.push_back({fDialog->size(), cancel, fDialog->PrintButton().mapTo(&*fDialog, QPoint()), top.y(),
                               top.y() + shown.height() <= cancel.y()});
        }
        return layouts;
    }

    ControlRef UserPaneOf(const std::string& id) const {
        ControlRef userPane = Control(id);
        ControlRef root = nullptr;
        GetRootControl(fDialog->PaneWindow(), &root);
        for (ControlRef parent = nullptr; GetSuperControl(userPane, &parent) == noErr && parent != root;) {
            userPane = parent;
        }
        return userPane;
    }
};

// As the system's own print dialogs, the window keeps the size of its tallest page, with the page at the top, so that
// Cancel and Print never move.
TEST_F(WindowPages, KeepTheWindowsSizeAndTheButtonsWhereTheyAre) {
    for (const char* model : {"printers/full.toml", "printers/disc.toml"}) {
        Open(SourcePath(model));
        const std::vector<Layout> layouts = EveryPage();
        ASSERT_EQ(layouts.size(), 4U) << model;
        EXPECT_TRUE(layouts.front().pageFits) << model;
        EXPECT_THAT(layouts, testing::Each(layouts.front())) << model;
        // And again, back from the summary.
        EXPECT_EQ(EveryPage(), layouts) << model;
    }
}

// The bundle asks for a pane's height through an event, which the dialog answers by giving the pane that height, up to
// a limit, and the window grows to it on every page.
TEST_F(WindowPages, GiveAPaneTheHeightThatItAsksForUpToALimitOnEveryPage) {
    Open();
    struct Case {
        int more;
        int height;  // Of the pane, or 0 for as much more as it asked.
    };
    for (const auto [more, height] : {Case{70, 0}, Case{100000, 4000}}) {
        ChoosePane("Disc Printing");
        ControlRef userPane = UserPaneOf("tedt:20001");
        const int asked = GetControlWidget(userPane)->height() + more;

        EventRef created = nullptr;
        ASSERT_EQ(CreateEvent(nullptr, kEventClassPrinting, kEventPrintingPDEResize, 0, kEventAttributeNone, &created),
                  noErr);
        const OwnedEvent event(created);
        SetEventParameter(created, kEventParamDirectObject, typeControlRef, userPane);
        SetEventParameter(created, kEventParamPDEHeight, typeUInt32, static_cast<UInt32>(asked));
        EXPECT_EQ(SendEventToEventTarget(created, GetWindowEventTarget(fDialog->PaneWindow())), noErr);

        EXPECT_EQ(GetControlWidget(userPane)->height(), height ? height : asked) << more;
        const std::vector<Layout> layouts = EveryPage();
        EXPECT_TRUE(layouts.front().pageFits) << more;
        EXPECT_THAT(layouts, testing::Each(layouts.front())) << more;
    }
}
