#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "support/DialogFixture.h"
#include "support/FileFaults.h"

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

TEST_F(Window, GivesAPaneTheHeightThatItAsksFor) {
    Open();
    ChoosePane("Disc Printing");
    ControlRef userPane = Control("tedt:20001");
    ControlRef root = nullptr;
    ASSERT_EQ(GetRootControl(fDialog->PaneWindow(), &root), noErr);
    for (ControlRef parent = nullptr; GetSuperControl(userPane, &parent) == noErr && parent != root;) userPane = parent;
    const int before = fDialog->height();

    EventRef created = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, kEventClassPrinting, kEventPrintingPDEResize, 0, kEventAttributeNone, &created),
              noErr);
    const OwnedEvent event(created);
    SetEventParameter(created, kEventParamDirectObject, typeControlRef, userPane);
    SetEventParameter(created, kEventParamPDEHeight, typeUInt32,
                      static_cast<UInt32>(GetControlWidget(userPane)->height() + 70));

    EXPECT_EQ(SendEventToEventTarget(created, GetWindowEventTarget(fDialog->PaneWindow())), noErr);
    EXPECT_EQ(fDialog->height(), before + 70);
}
