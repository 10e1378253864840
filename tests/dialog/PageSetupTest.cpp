// The system's page setup inside the dialog: the panes start again with its page format, and the ticket keeps it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include "PageSetupDialog.h"
#include "TicketFile.h"
#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/Gestalt.h"
#include "support/DialogFixture.h"
#include "support/ModelVariant.h"

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

class PageSetup : public DialogFixture {
protected:
    PageSetup() { fFiles.model = SourcePath("printers/full.toml"); }

    std::vector<input::MenuItem> Sources() const { return input::ListItems(Control("pbtn:413")); }

    bool SourceEnabled(const std::string& name) const {
        for (const input::MenuItem& item : Sources()) {
            if (item.path == name) return item.enabled;
        }
        ADD_FAILURE() << "no source " << name;
        return false;
    }

    // What the page setup shows when it opens, and then Cancel.
    std::string ShownSetup() const {
        input::Click(fDialog->PageSetupButton());
        PageSetupDialog* pageSetup = fDialog->PageSetup();
        if (!pageSetup) return "closed";
        const std::string shown = pageSetup->PaperSize().currentText().toStdString() + ", " +
                                  pageSetup->Orientation().currentText().toStdString() + ", " +
                                  pageSetup->Scale().text().toStdString();
        input::Click(pageSetup->CancelButton());
        return shown;
    }

    PMPageSetup SavedSetup() const { return PMPageFormatGetPageSetup(ReadTicketFile(fFiles.ticket).pageFormat.Get()); }
};

// The rows are chosen by keyboard, which passes over a row that cannot be chosen: one that the keys do not reach is
// refused rather than another chosen in its place.
TEST_F(PageSetup, ARowThatTheKeysCannotReachIsRefusedAndNoOtherChosen) {
    Open();
    input::Click(fDialog->PageSetupButton());
    PageSetupDialog& pageSetup = *fDialog->PageSetup();
    QComboBox& papers = pageSetup.PaperSize();
    ASSERT_GE(papers.count(), 3);
    auto& rows = dynamic_cast<QStandardItemModel&>(*papers.model());
    rows.item(1)->setEnabled(false);
    const int before = papers.currentIndex();
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_THAT([&] { input::ChooseRow(papers, row); },
                    Raises<input::Error>('"' + papers.itemText(row).toStdString() + "\" cannot be reached"));
        EXPECT_EQ(papers.currentIndex(), before);
        EXPECT_FALSE(papers.view()->isVisible());
    }
    input::ChooseRow(papers, 0);
    EXPECT_EQ(papers.currentIndex(), 0);
    input::Click(pageSetup.CancelButton());
}

TEST_F(PageSetup, ADiscTrayPaperLetsADiscGoThroughTheDiscTrayAndComesBack) {
    Open();
    EXPECT_THAT(PaperNames(),
                ElementsAre("US Letter", "US Letter Borderless", "A4", "A3", "Photo 4 x 6 in", "Disc Tray"));
    EXPECT_FALSE(SourceEnabled("Disc Tray"));
    EXPECT_EQ(ShownSetup(), "US Letter, Portrait, 100 %");

    ASSERT_TRUE(ChoosePaper("Disc Tray"));
    EXPECT_EQ(ShownPane(), "Media Type/Quality");
    input::Choose(Control("pbtn:402"), "Discs > Printable CD");
    ASSERT_EQ(fAlerts.TakeAlerts().size(), 1U);
    EXPECT_TRUE(SourceEnabled("Disc Tray"));
    input::Choose(Control("pbtn:413"), "Disc Tray");
    ASSERT_TRUE(Print());
    EXPECT_EQ(SavedSetup(), (PMPageSetup{.paper = "disc-tray"}));

    Open();
    EXPECT_EQ(ShownSetup(), "Disc Tray, Portrait, 100 %");
    EXPECT_EQ(Shown("pbtn:402").text, "Printable CD");
    EXPECT_EQ(Shown("pbtn:413").text, "Disc Tray");

    // Back on a sheet of paper, the disc's source can no longer be kept.
    ASSERT_TRUE(ChoosePaper("A4"));
    EXPECT_FALSE(SourceEnabled("Disc Tray"));
    EXPECT_NE(Shown("pbtn:413").text, "Disc Tray");
}

TEST_F(PageSetup, GivesThePhotoTrayThePaperSizeThatItsAlertAsksFor) {
    Open();
    input::Choose(Control("pbtn:413"), "Photo Tray");
    ASSERT_EQ(fAlerts.TakeAlerts().size(), 1U);
    EXPECT_EQ(Shown("pbtn:413").text, "Automatic");

    ASSERT_TRUE(ChoosePaper("Photo 4 x 6 in"));
    input::Choose(Control("pbtn:413"), "Photo Tray");
    EXPECT_THAT(fAlerts.TakeAlerts(), testing::IsEmpty());
    EXPECT_EQ(Shown("pbtn:413").text, "Photo Tray");
}

TEST_F(PageSetup, OrientationAndScaleReachTheTicket) {
    SetGestaltSystemVersion(0x1039);
    Open();
    ASSERT_TRUE(ChooseOrientation(kPMReverseLandscape));
    ASSERT_TRUE(SetScale(150));
    ASSERT_TRUE(ChoosePaper("Photo 4 x 6 in"));
    EXPECT_EQ(ShownSetup(), "Photo 4 x 6 in, Reverse Landscape, 150 %");
    ASSERT_TRUE(Print());

    EXPECT_EQ(SavedSetup(), (PMPageSetup{.paper = "photo-4x6", .orientation = kPMReverseLandscape, .scale = 150}));
    // What the driver itself stored of the page format.
    CFRef<CFTypeRef> data;
    PMTicketCopyItem(ReadTicketFile(fFiles.ticket).printSettings.Get(), CFSTR("QELPageFormatData"), data.Receive());
    const auto dictionary = CFCast<CFDictionaryRef>(data.Get());
    ASSERT_NE(dictionary, nullptr);
    double scaling = 0;
    SInt32 orientation = 0;
    CFNumberGetValue(CFCast<CFNumberRef>(CFDictionaryGetValue(dictionary, CFSTR("Scaling"))), kCFNumberDoubleType,
                     &scaling);
    CFNumberGetValue(CFCast<CFNumberRef>(CFDictionaryGetValue(dictionary, CFSTR("PageOrientation"))),
                     kCFNumberSInt32Type, &orientation);
    EXPECT_EQ(scaling, 1.5);
    EXPECT_EQ(orientation, kPMReverseLandscape);
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(dictionary, CFSTR("PaperName")), CFSTR("photo-4x6")));
}

TEST_F(PageSetup, OffersTheScaleFromTenToFourHundredAndKeepsBothEnds) {
    Open();
    for (const int outside : {9, 401}) EXPECT_THROW(SetScale(outside), input::Error) << outside;
    for (const int scale : {10, 400}) {
        SCOPED_TRACE(scale);
        Open();
        ASSERT_TRUE(SetScale(scale));
        ASSERT_TRUE(Print());
        EXPECT_EQ(SavedSetup(), (PMPageSetup{.paper = "letter", .scale = double(scale)}));
        Open();
        EXPECT_EQ(ShownSetup(), "US Letter, Portrait, " + std::to_string(scale) + " %");
    }
}

// The paper comes from the page setup, and no pane's choice moves it: even where a printer ranks its sources above its
// papers, a source that only another paper would suit is dimmed, as with the shipped ranks.
TEST_F(PageSetup, APaperRankedBelowTheSourceStaysThePageSetups) {
    ModelVariant model("full");
    model.Change("paper-size", "rank = 60");
    Open(model.Path());
    input::Choose(Control("pbtn:402"), "Discs > Printable CD");
    ASSERT_EQ(fAlerts.TakeAlerts().size(), 1U) << "two-sided printing is turned off";
    EXPECT_FALSE(SourceEnabled("Disc Tray"));
    ASSERT_TRUE(Print());

    const auto code = [&](CFStringRef key) {
        CFRef<CFTypeRef> setting;
        PMTicketCopyItem(ReadTicketFile(fFiles.ticket).printSettings.Get(), key, setting.Receive());
        const auto dictionary = CFCast<CFDictionaryRef>(setting.Get());
        return dictionary ? CFStringGetUTF8(CFCast<CFStringRef>(CFDictionaryGetValue(dictionary, CFSTR("code")))) : "";
    };
    EXPECT_NE(code(CFSTR("com.qel.print.setting.paper-size")), "disc-tray");
    EXPECT_NE(code(CFSTR("com.qel.print.setting.paper-source")), "DiscTray");
    EXPECT_EQ(SavedSetup(), (PMPageSetup{.paper = "letter"}));
}

// A paper's name may hold tabs, line breaks and other controls: the page setup and the dialog's line about it show the
// name on one line, those as spaces and these as the replacement character.
TEST_F(PageSetup, ControlsInAPapersNameLeaveItsRowWhole) {
    ModelVariant model("full");
    Open(model.Add("[papers.odd]\nname = \"Odd\\tSize\\r\\nNo.\\u001b[2J\\u0085\"\nsize = [300, 400]").Path());
    const std::string shown = "Odd Size  No.\uFFFD[2J\uFFFD";
    ASSERT_TRUE(ChoosePaper(shown));
    EXPECT_EQ(ShownSetup(), shown + ", Portrait, 100 %");
    const auto labels = fDialog->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(
        labels, [&](const QLabel* label) { return label->text().toStdString() == shown + ", Portrait, 100 %"; }));
    ASSERT_TRUE(Print());
    EXPECT_EQ(SavedSetup(), (PMPageSetup{.paper = "odd"}));
}

TEST_F(PageSetup, KeepsTheOpenPaneAndWhatWasTypedInIt) {
    Open();
    ChoosePane("Disc Printing");
    input::Type(Control("tedt:20001"), "110");
    ASSERT_TRUE(SetScale(80));
    EXPECT_EQ(ShownPane(), "Disc Printing");
    EXPECT_EQ(Shown("tedt:20001").text, "110.0");

    // A value that the pane refuses keeps the page setup closed, as it keeps the pane open.
    input::Type(Control("tedt:20001"), "120.1");
    EXPECT_FALSE(SetScale(90));
    EXPECT_EQ(fFailures, (std::vector<Failure>{{"sync", kPMDontSwitchPDEError}}));
    ASSERT_EQ(fAlerts.Alerts().size(), 1U);
    EXPECT_EQ(fAlerts.Alerts()[0].title, "Outer Diameter is incorrect.");
    EXPECT_EQ(fDialog->PageSetup(), nullptr);
    input::Type(Control("tedt:20001"), "111");
    EXPECT_EQ(ShownSetup(), "US Letter, Portrait, 80 %");
}

// A scale that no page setup offers, or that is no number at all, is said on standard error, and the page is set up at
// 100 %; one inside the limits is taken without a word.
TEST_F(PageSetup, SaysThatItSetsAsideASavedScaleOutsideTheLimits) {
    const std::string aside = "print-dialog: " + fFiles.ticket.string() +
                              ": The scale of its page format is not one from 10 % to 400 %, so the page is set up at "
                              "100 %.\n";
    struct Case {
        double scaling;
        std::string told, shown;
    };
    for (const auto& [scaling, told, shown] : {Case{0.05, aside, "100 %"},
                                               {4.01, aside, "100 %"},
                                               {-1, aside, "100 %"},
                                               {std::nan(""), aside, "100 %"},
                                               {HUGE_VAL, aside, "100 %"},
                                               {0.1, "", "10 %"},
                                               {4, "", "400 %"},
                                               {1.5, "", "150 %"}}) {
        SCOPED_TRACE(scaling);
        const auto pageFormat = AdoptCF(PMTicketCreate());
        PMTicketSetDouble(pageFormat.Get(), nullptr, kPMPageScalingKey, scaling, false);
        WriteTicketFile(AdoptCF(PMTicketCreate()).Get(), pageFormat.Get(), fFiles.ticket);

        testing::internal::CaptureStderr();
        Open();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), told);
        EXPECT_EQ(ShownSetup(), "US Letter, Portrait, " + shown);
    }
}

// Each orientation that a saved page format may hold opens as it is, without a word; a number beside the four is said
// and set aside.
TEST_F(PageSetup, OpensInEachOfTheFourSavedOrientationsAndSetsAsideTheNumbersBesideThem) {
    const std::string aside = "print-dialog: " + fFiles.ticket.string() +
                              ": The orientation of its page format is none of the four, so the page is set up in "
                              "Portrait.\n";
    struct Case {
        UInt32 orientation;
        std::string told, shown;
    };
    for (const auto& [orientation, told, shown] : {Case{kPMPortrait - 1, aside, "Portrait"},
                                                   {kPMPortrait, "", "Portrait"},
                                                   {kPMLandscape, "", "Landscape"},
                                                   {kPMReversePortrait, "", "Reverse Portrait"},
                                                   {kPMReverseLandscape, "", "Reverse Landscape"},
                                                   {kPMReverseLandscape + 1, aside, "Portrait"}}) {
        SCOPED_TRACE(orientation);
        const auto pageFormat = AdoptCF(PMTicketCreate());
        PMTicketSetUInt32(pageFormat.Get(), nullptr, kPMPageOrientationKey, orientation, false);
        WriteTicketFile(AdoptCF(PMTicketCreate()).Get(), pageFormat.Get(), fFiles.ticket);

        testing::internal::CaptureStderr();
        Open();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), told);
        EXPECT_EQ(ShownSetup(), "US Letter, " + shown + ", 100 %");
    }
}

// Where the page cannot be set up as the ticket or the page setup asks, the dialog says what it set aside, on standard
// error and in an alert whose text is the line: a saved orientation that is none of the four or a scale outside the
// limits, and a paper that no setting of the printer can print on, whose job takes the default paper and keeps the
// mismatch in its ticket, whether the page setup chose it or the saved ticket holds it.
TEST_F(PageSetup, SaysWhatItSetsAsideAsThePageIsSetUp) {
    ModelVariant model("full");
    fFiles.model =
        model.Add("[papers.a5]\nname = 'A5'\nsize = [419.5, 595.3]\n[[rules]]\nforbid = { paper-size = 'a5' }").Path();
    const std::string scaleAside =
        fFiles.ticket.string() +
        ": The scale of its page format is not one from 10 % to 400 %, so the page is set up at "
        "100 %.";
    const std::string mismatch =
        "The printer cannot print on A5 with any of its settings, so the job is set up for US Letter.";
    const std::string orientationAside =
        fFiles.ticket.string() +
        ": The orientation of its page format is none of the four, so the page is set up in Portrait.";
    const auto save = [&](UInt32 orientation, double scaling) {
        const auto pageFormat = AdoptCF(PMTicketCreate());
        PMTicketSetUInt32(pageFormat.Get(), nullptr, kPMPageOrientationKey, orientation, false);
        PMTicketSetDouble(pageFormat.Get(), nullptr, kPMPageScalingKey, scaling, false);
        WriteTicketFile(AdoptCF(PMTicketCreate()).Get(), pageFormat.Get(), fFiles.ticket);
    };
    const auto savedMismatch = [&] {
        CFRef<CFTypeRef> flag;
        PMTicketCopyItem(ReadTicketFile(fFiles.ticket).printSettings.Get(),
                         CFSTR("com.qel.print.setting.paper-size-mismatch"), flag.Receive());
        const auto value = CFCast<CFBooleanRef>(flag.Get());
        return value && CFBooleanGetValue(value);
    };
    // Opening on a saved page format, or on the ticket that the last case printed, and then a page setup.
    const auto openingOn = [&](UInt32 orientation, double scaling) {
        return [&, orientation, scaling] {
            save(orientation, scaling);
            Open();
        };
    };
    const auto settingUp = [&](std::function<void()> change) {
        return [&, change] {
            Open();
            if (change) change();
        };
    };
    struct Case {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> told;
        std::string paper;
    };
    for (const auto& [step, act, told, paper] : {
             Case{"a saved scale of 5 %", openingOn(kPMPortrait, 0.05), {scaleAside}, "letter"},
             Case{"a saved orientation of 9", openingOn(9, 1), {orientationAside}, "letter"},
             Case{"both", openingOn(0, 40), {orientationAside, scaleAside}, "letter"},
             Case{"a saved landscape at 50 %", openingOn(kPMLandscape, 0.5), {}, "letter"},
             Case{"A5 in the page setup", settingUp([&] { ChoosePaper("A5"); }), {mismatch}, "a5"},
             Case{"A5 in the saved ticket", settingUp({}), {mismatch}, "a5"},
             // Each page setup that keeps the paper says it again.
             Case{"reverse portrait on A5",
                  settingUp([&] { ChooseOrientation(kPMReversePortrait); }),
                  {mismatch, mismatch},
                  "a5"},
             Case{"A4 after A5", settingUp([&] { ChoosePaper("A4"); }), {mismatch}, "a4"},
         }) {
        SCOPED_TRACE(step);
        testing::internal::CaptureStderr();
        act();
        std::string lines;
        std::vector<input::Alert> alerts;
        for (const std::string& text : told) {
            lines += "print-dialog: " + text + "\n";
            alerts.push_back({"The page is not set up as asked.", text});
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), lines);
        EXPECT_EQ(fAlerts.TakeAlerts(), alerts);
        ASSERT_TRUE(Print());
        EXPECT_EQ(SavedSetup().paper, paper);
        EXPECT_EQ(savedMismatch(), paper == "a5");
    }
}

TEST_F(PageSetup, CancelAndAnUnchangedOKLeaveThePanesAlone) {
    Open();
    ControlRef field = Control("pbtn:402");
    input::Click(fDialog->PageSetupButton());
    ASSERT_NE(fDialog->PageSetup(), nullptr);
    fDialog->PageSetup()->Scale().setValue(200);
    input::Click(fDialog->PageSetup()->CancelButton());
    input::Click(fDialog->PageSetupButton());
    input::Click(fDialog->PageSetup()->OKButton());

    EXPECT_EQ(Control("pbtn:402"), field);
    EXPECT_EQ(ShownSetup(), "US Letter, Portrait, 100 %");
}

// The spin box shows a whole percentage, and a scale that is none is no change for that: nor are the pens in force,
// which here are not the remembered ones.
TEST_F(PageSetup, AnUntouchedOKChangesNothingOfTheJob) {
    Open();
    input::Choose(Control("pbtn:406"), "ColorSync > Color and Photo");
    input::Choose(Control("pbtn:402"), "Specialty Media > Transparency Film");
    ASSERT_TRUE(Print());
    TicketFile ticket = ReadTicketFile(fFiles.ticket);
    ASSERT_EQ(PMTicketSetDouble(ticket.pageFormat.Get(), nullptr, kPMPageScalingKey, 0.995, false), noErr);
    WriteTicketFile(ticket.printSettings.Get(), ticket.pageFormat.Get(), fFiles.ticket);

    Open();
    input::Choose(Control("pbtn:402"), "Plain Paper");
    EXPECT_EQ(Shown("pbtn:406").text, "ColorSync - Color and Black");
    input::Click(fDialog->PageSetupButton());
    ASSERT_NE(fDialog->PageSetup(), nullptr);
    EXPECT_EQ(fDialog->PageSetup()->Scale().value(), 100);
    input::Click(fDialog->PageSetup()->OKButton());
    EXPECT_EQ(Shown("pbtn:406").text, "ColorSync - Color and Black");
    ASSERT_TRUE(Print());
    EXPECT_EQ(SavedSetup(), (PMPageSetup{.paper = "letter", .scale = 99.5}));
    EXPECT_THAT(ReadFile(fFiles.ticket), testing::Not(testing::HasSubstr("color-photo")));
}

// A saved scale need not be a whole percentage: the window's line and the page setup show the nearest one.
TEST_F(PageSetup, ShowsASavedScaleAtTheNearestWholePercentage) {
    for (const auto& [saved, shown] :
         {std::pair{0.99609375, 100}, {0.994140625, 99}, {0.10546875, 11}, {1.2, 120}, {3.99609375, 400}}) {
        SCOPED_TRACE(saved);
        const auto pageFormat = AdoptCF(PMTicketCreate());
        ASSERT_EQ(PMTicketSetDouble(pageFormat.Get(), nullptr, kPMPageScalingKey, saved, false), noErr);
        WriteTicketFile(AdoptCF(PMTicketCreate()).Get(), pageFormat.Get(), fFiles.ticket);
        Open();
        const std::string expected = "US Letter, Portrait, " + std::to_string(shown) + " %";
        std::vector<std::string> lines;
        for (const QLabel* label : fDialog->findChildren<QLabel*>()) {
            if (label->text().startsWith("US Letter")) lines.push_back(label->text().toStdString());
        }
        EXPECT_THAT(lines, ElementsAre(expected));
        EXPECT_EQ(ShownSetup(), expected);
    }
}

TEST_F(PageSetup, OpensWithWhatTheSavedPageFormatHasThatThePrinterCanTake) {
    Open();
    ASSERT_TRUE(ChooseOrientation(kPMLandscape));
    ASSERT_TRUE(ChoosePaper("A3"));
    ASSERT_TRUE(Print());

    // The disc printer has no A3, and a ticket from before the page setup has no page format.
    Open(SourcePath("printers/disc.toml"));
    EXPECT_EQ(ShownSetup(), "Disc Tray, Landscape, 100 %");
    WriteFile(fFiles.ticket, "<plist><dict/></plist>");
    Open();
    EXPECT_EQ(ShownSetup(), "Disc Tray, Portrait, 100 %");
}

// A page setup starts the panes again from the ticket, which holds no weights and no value that equals the printer's
// default. A choice of the user's keeps its weight all the same, over a value that was read from a saved ticket, when
// the new paper makes one of them give way: a choice that brings a setting back to its default as well as one that
// does not. Each kind of control in turn, with a rival of the same rank; and each again at a second page setup, after
// a first one that came before the choice.
TEST_F(PageSetup, KeepsTheUsersChoicesAsFirmAsTheyWere) {
    constexpr char kMedia[] = "pbtn:402";
    constexpr char kQuality[] = "pbtn:404";
    constexpr char kOptimization[] = "pbtn:408";
    constexpr char kQuiet[] = "chbx:416";
    constexpr char kMirror[] = "chbx:417";
    // A control and the item to choose; a box is clicked.
    using Step = std::pair<const char*, const char*>;
    struct Kind {
        const char* setting;
        std::vector<Step> steps;
        const char* code;  // What the steps leave, in the model's terms.
    };
    const Kind plainPaper{"media-type", {{kMedia, "Bright White Paper"}, {kMedia, "Plain Paper"}}, "'plain'"};
    const Kind brightWhite{"media-type", {{kMedia, "Bright White Paper"}}, "'bright-white'"};
    const Kind normalQuality{"print-quality", {{kQuality, "Best"}, {kQuality, "Normal"}}, "'normal'"};
    const Kind bestQuality{"print-quality", {{kQuality, "Best"}}, "'best'"};
    const Kind forImages{
        "optimization", {{kOptimization, "Line Drawings"}, {kOptimization, "Text/Images"}}, "'optimize-images'"};
    const Kind forDrawings{"optimization", {{kOptimization, "Line Drawings"}}, "'optimize-drawings'"};
    const Kind notQuiet{"quiet-printing", {{kQuiet, nullptr}, {kQuiet, nullptr}}, "false"};
    const Kind quiet{"quiet-printing", {{kQuiet, nullptr}}, "true"};
    const Kind notMirrored{"mirror-image", {{kMirror, nullptr}, {kMirror, nullptr}}, "false"};
    const Kind mirrored{"mirror-image", {{kMirror, nullptr}}, "true"};
    struct Case {
        const Kind* choice;
        // From the saved ticket, or else chosen as well, where the settings' order decides between them.
        const Kind* rival;
        bool isRivalChosen = false;
        bool isSecondPageSetup = false;
    };
    std::vector<Case> cases{Case{&plainPaper, &bestQuality},    Case{&plainPaper, &bestQuality, true},
                            Case{&brightWhite, &bestQuality},   Case{&brightWhite, &bestQuality, true},
                            Case{&normalQuality, &brightWhite}, Case{&bestQuality, &brightWhite},
                            Case{&forImages, &brightWhite},     Case{&forDrawings, &brightWhite},
                            Case{&notQuiet, &brightWhite},      Case{&quiet, &brightWhite},
                            Case{&notMirrored, &brightWhite},   Case{&mirrored, &brightWhite}};
    for (std::size_t at = 0, firsts = cases.size(); at < firsts; ++at) {
        cases.push_back({cases[at].choice, cases[at].rival, cases[at].isRivalChosen, true});
    }
    for (const auto& [choice, rival, isRivalChosen, isSecondPageSetup] : cases) {
        SCOPED_TRACE(std::string(choice->setting) + " = " + choice->code + " over " + rival->setting +
                     (isRivalChosen ? " chosen" : " saved") + (isSecondPageSetup ? ", at a second page setup" : ""));
        ModelVariant model("full");
        for (const char* setting : {"media-type", "print-quality", "optimization", "quiet-printing", "mirror-image"}) {
            model.Change(setting, "rank = 50");
        }
        model.Add(std::string("[[rules]]\nforbid = { paper-size = 'a4', ") + choice->setting + " = " + choice->code +
                  ", " + rival->setting + " = " + rival->code + " }");
        const auto take = [&](const std::vector<Step>& steps) {
            for (const auto& [id, item] : steps) {
                if (item) {
                    input::Choose(Control(id), item);
                } else {
                    input::Click(Control(id));
                }
            }
        };
        fs::remove(fFiles.ticket);
        Open(model.Path());
        take(rival->steps);
        if (!isRivalChosen) {
            ASSERT_TRUE(Print());
            Open(model.Path());
        }
        if (isSecondPageSetup) {
            ASSERT_TRUE(ChooseOrientation(kPMLandscape));
        }
        take(choice->steps);
        const char* chosen = choice->steps.back().first;
        const input::ControlState before = Shown(chosen);
        const std::string rivalItem = rival->steps.back().second;
        ASSERT_EQ(Shown(rival->steps.back().first).text, rivalItem);
        ASSERT_TRUE(ChoosePaper("A4"));
        EXPECT_EQ(Shown(chosen).text, before.text);
        EXPECT_EQ(Shown(chosen).value, before.value);
        EXPECT_NE(Shown(rival->steps.back().first).text, rivalItem);
        EXPECT_THAT(fAlerts.TakeAlerts(), testing::IsEmpty());
    }
}

}  // namespace
