// A test fixture that opens the real print dialog on the built bundle, and works it through real input events.
// Link `dialog_fixture`.
#pragma once

#include <optional>
#include <utility>

#include "DialogInput.h"
#include "support/TestSupport.h"

class DialogFixture : public testing::Test {
protected:
    using Line = std::pair<std::string, std::string>;
    using Failure = std::pair<std::string, OSStatus>;

    // The bundle's dump folders go to a scratch folder in place of /tmp.
    DialogFixture();
    ~DialogFixture() override;

    // Closes the dialog that is open, and opens one on fFiles: by default the disc printer and a scratch ticket.
    void Open();
    void Open(const std::filesystem::path& model);
    void Close() { fDialog.reset(); }

    // By its ID, as in "tedt:20001".
    ControlRef Control(const std::string& id) const;
    input::ControlState Shown(const std::string& id) const { return input::Describe(Control(id)); }

    void ChoosePane(const std::string& title) { input::ChoosePane(*fDialog, title); }
    std::string ShownPane() const;
    // Shows the summary; empty when a pane refuses.
    std::vector<Line> Summary();
    // Through the page setup, as a person would. False when a pane refused to let it open.
    bool ChoosePaper(const std::string& name) { return input::ChoosePaper(*fDialog, name); }
    bool ChooseOrientation(PMOrientation orientation) { return input::ChooseOrientation(*fDialog, orientation); }
    bool SetScale(int percent) { return input::SetScale(*fDialog, percent); }
    // What the page setup offers, by name, in its order.
    std::vector<std::string> PaperNames() const;

    // Presses Print, and answers whether the ticket was written.
    bool Print();

    // The entries that have failed since the last call, such as {"sync", -9531}.
    std::vector<Failure> TakeFailures() { return std::exchange(fFailures, {}); }

    PrivateHome fHome;
    ScratchFolder fScratch;
    PrintDialog::Files fFiles{BuiltBundlePath(), SourcePath("printers/disc.toml"), fScratch / "ticket.plist"};
    input::AlertResponder fAlerts;
    std::vector<Failure> fFailures;
    std::optional<PrintDialog> fDialog;
};
