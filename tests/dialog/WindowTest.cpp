#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <tuple>

#include "SummaryView.h"
#include "support/DialogFixture.h"
#include "support/FileFaults.h"
#include "support/ModelVariant.h"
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
    *out << layout.window.width() << " x " << layout.window.height() << ", Cancel at " << layout.cancel.x() << ", "
         << layout.cancel.y() << ", the page at " << layout.pageTop << (layout.pageFits ? "" : ", cut off");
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
    // Shows each page in turn, as the chooser lists them, and ends on the summary.
    std::vector<Layout> EveryPage() {
        std::vector<Layout> layouts;
        fTallestShown = 0;
        for (int page = 0; page < fDialog->PaneChooser().count(); ++page) {
            ChoosePane(fDialog->PaneChooser().itemText(page).toStdString());
            const QWidget& shown = ShownPage(*fDialog);
            fTallestShown =
                std::max(fTallestShown, fDialog->Summary() ? fDialog->Summary()->sizeHint().height() : shown.height());
            const QPoint top = shown.mapTo(&*fDialog, QPoint());
            const QPoint cancel = fDialog->CancelButton().mapTo(&*fDialog, QPoint());
            // Every text of the page is whole: none is cut off at the window's edge.
            const auto labels = shown.findChildren<QLabel*>();
            const bool textsFit = std::ranges::all_of(labels, [&](const QLabel* label) {
                return label->sizeHint().width() <= label->width() &&
                       label->mapTo(&*fDialog, QPoint(label->width(), 0)).x() <= fDialog->width();
            });
            layouts.push_back({fDialog->size(), cancel, fDialog->PrintButton().mapTo(&*fDialog, QPoint()), top.y(),
                               top.y() + shown.height() <= cancel.y() && textsFit});
        }
        return layouts;
    }

    // The room that the window keeps for its pages, which is as tall as the tallest of them from the start.
    int PagesHeight() const { return fDialog->Summary()->parentWidget()->height(); }

    int fTallestShown = 0;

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
        EXPECT_EQ(PagesHeight(), fTallestShown) << model;
        // And again, back from the summary.
        EXPECT_EQ(EveryPage(), layouts) << model;
    }
}

// Long names keep the window's width as well: a popup shortens a medium's name to fit the pane, and the summary
// shortens it to fit the window, whether the medium is the one that the dialog opens with or one chosen later, and
// whatever its length. Where the summary shortens a value, its tool tip and its accessible name give it whole.
TEST_F(WindowPages, KeepTheWindowsWidthWithLongNames) {
    const std::string seventy = "Premium Heavyweight Double-Sided Matte Presentation Paper, Bright White";
    const std::string longer = std::string(330, 'W');
    // Names for the disc printer's first two CDs.
    const auto discNamed = [](const std::string& first, const std::string& second) {
        return "values = [{ code = 'cd', name = '" + first + "', id = '2001', category = 'CD', vendor = '' }," +
               "{ code = 'cd-glossy', name = '" + second + "', id = '2003', category = 'CD', vendor = 'Kavimo' }," +
               "{ code = 'cd-silver', name = 'Kavimo Silver CD', id = '2005', category = 'CD', vendor = 'Kavimo' },"
               "{ code = 'dvd', name = 'Printable DVD', id = '2002', category = 'DVD', vendor = '' },"
               "{ code = 'dvd-glossy', name = 'Kavimo Glossy DVD', id = '2004', category = 'DVD', vendor = 'Kavimo' },"
               "{ code = 'test-card', name = 'Paper Test Disc', id = '2009', category = 'kRootLevelMenuItem', "
               "vendor = '' }]";
    };
    ModelVariant seventyFirst("disc");
    seventyFirst.Change("media-type", discNamed(seventy, "Kavimo Glossy CD"));
    ModelVariant longerFirst("disc");
    longerFirst.Change("media-type", discNamed(longer, "Kavimo Glossy CD"));
    ModelVariant seventyLater("disc");
    seventyLater.Change("media-type", discNamed("Printable CD", seventy));
    ModelVariant longPrinter("disc");
    longPrinter.Add("[printer]\nname = '" + longer + "'");
    // Of characters that the dialog's font lacks and others have, some of them taller.
    const std::string otherFonts = "Disc \xF0\x9D\x94\x84\xE2\x88\xAE \xE5\x85\x89\xE6\xB2\xA2 \xF0\x9F\x92\xBF";
    ModelVariant otherFontsFirst("disc");
    otherFontsFirst.Change("media-type", discNamed(otherFonts + " " + seventy, "Kavimo Glossy CD"));
    ModelVariant longPaper("disc");
    longPaper.Add("[papers.long]\nname = '" + seventy + "'\nsize = [340.2, 340.2]");
    // Every model has the same panes, and so the window has the same width as on the first.
    std::optional<int> width;
    struct Case {
        const char* model;
        fs::path file;
        std::string medium;  // Chosen once the dialog is open, if any.
        std::string shown;   // In the summary.
        std::string paper;   // Chosen in the page setup after every page has been shown, if any.
    };
    for (const auto& [name, file, medium, shown, paper] : {
             Case{"disc.toml", SourcePath("printers/disc.toml"), "", "Printable CD", ""},
             Case{"a first medium of 70 characters", seventyFirst.Path(), "", seventy, ""},
             Case{"a first medium of 330 characters", longerFirst.Path(), "", longer, ""},
             Case{"full.toml", SourcePath("printers/full.toml"), "", "Plain Paper", ""},
             Case{"a first medium of other fonts", otherFontsFirst.Path(), "", otherFonts + " " + seventy, ""},
             Case{"a medium of 70 characters chosen", seventyLater.Path(), "CD > " + seventy, seventy, ""},
             Case{"a printer of a long name", longPrinter.Path(), "", "Printable CD", ""},
             Case{"a paper of a long name", longPaper.Path(), "", "Printable CD", seventy},
         }) {
        SCOPED_TRACE(name);
        Open(file);
        if (!medium.empty()) input::Choose(Control("pbtn:402"), medium);
        const std::vector<Layout> layouts = EveryPage();
        EXPECT_TRUE(layouts.front().pageFits);
        EXPECT_THAT(layouts, testing::Each(layouts.front()));
        EXPECT_THAT(layouts, testing::Each(testing::Field(&Layout::pageFits, true)));
        EXPECT_EQ(PagesHeight(), fTallestShown);
        if (!width) width = layouts.front().window.width();
        EXPECT_EQ(layouts.front().window.width(), *width);
        if (!paper.empty()) {
            ASSERT_TRUE(ChoosePaper(paper));
        }
        EXPECT_EQ(EveryPage(), layouts);
        // The header's texts are whole or say themselves whole.
        for (const QLabel* label : fDialog->findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            const std::string text = label->text().toStdString();
            if (label->toolTip().isEmpty()) {
                EXPECT_LE(label->sizeHint().width(), label->width()) << text;
            }
            EXPECT_LE(label->mapTo(&*fDialog, QPoint(label->width(), 0)).x(), fDialog->width()) << text;
        }

        ASSERT_NE(fDialog->Summary(), nullptr);
        const auto labels = fDialog->Summary()->findChildren<QLabel*>();
        const auto value = std::ranges::find_if(labels, [&](const QLabel* label) {
            return label->accessibleName().toStdString() == shown || label->text().toStdString() == shown;
        });
        ASSERT_NE(value, labels.end());
        EXPECT_EQ((*value)->toolTip().toStdString(), (*value)->text().toStdString() == shown ? "" : shown);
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

// The window keeps room for the summary before it is first shown, as tall as the summary then asks to be, whether its
// texts are shortened or not and whatever fonts they need.
TEST(SummaryHeight, IsTheHeightThatTheSummaryAsksFor) {
    const QString longer(330, 'W');
    // Characters that the summary's font lacks and others have, some of them taller, and one that none has.
    const QString otherFonts =
        QString::fromUtf8("\xF0\x9D\x94\x84\xE2\x88\xAE \xE5\x85\x89\xE6\xB2\xA2 \xF0\x9F\x92\xBF");
    const QString cyrillic = QString::fromUtf8("\xD0\x96\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB");
    const QFont dialogFont = QApplication::font();
    const QString accented = QString::fromUtf8(
        "Pap\xC3\xAE"
        "er m\xC3\xA2t, cr\xC3\xA8me");
    using Sections = std::vector<SummaryView::Section>;
    const Sections disc{
        {"Disc Printing", {{"Outer diameter", "118.0 mm"}, {"Inner diameter", "24.0 mm"}, {"Adjust", "Off"}}},
        {"Printer Driver Information", {}},
        {"Type & Quality", {{"Media Type:", "Printable CD"}, {"Quality", "Normal"}, {"Color", "Color"}}},
    };
    struct Case {
        const char* name;
        Sections sections;
    };
    for (const auto& [name, sections] : {
             Case{"a disc printer's", disc},
             Case{"no lines", {{"Disc Printing", {}}}},
             Case{"none", {}},
             Case{"long texts", {{longer, {{longer, longer}, {"Media", longer}}}}},
             Case{"accented texts", {{accented, {{accented, accented}}}}},
             Case{"a value of other fonts", {{"Type & Quality", {{"Media", otherFonts}, {"Quality", "Best"}}}}},
             Case{"a long value of other fonts", {{"Type & Quality", {{"Media", longer + otherFonts + longer}}}}},
             Case{"a title of other fonts", {{"Type & Quality", {{otherFonts, "Best"}}}}},
             Case{"a heading of other fonts", {{otherFonts, {{"Media", "Printable CD"}}}}},
             Case{"an empty value", {{"Type & Quality", {{"Media", ""}}}}},
             Case{"control characters",
                  {{"Type\n& Quality",
                    {{"Me\tdia", QString("Printable\x01"
                                         "CD")}}}}},
             Case{"a value of a taller font", {{"Type & Quality", {{"Media", cyrillic}}}}},
             Case{"a long title of a taller font", {{"Type & Quality", {{longer + cyrillic, "Best"}}}}},
         }) {
        // And in a font that is shorter than those that it falls back to for Cyrillic.
        for (const QFont& font : {dialogFont, QFont("DejaVu Math TeX Gyre", dialogFont.pointSize())}) {
            QApplication::setFont(font);
            for (const int width : {520, 300, 120}) {
                EXPECT_EQ(SummaryView::Height(sections, width), SummaryView(sections, width).sizeHint().height())
                    << name << " at " << width << " in " << font.family().toStdString();
            }
        }
    }
    QApplication::setFont(dialogFont);
}
