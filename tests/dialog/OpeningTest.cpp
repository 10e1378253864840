// The dialog as a person starts it from the desktop, who sees no standard error: an error at start is also shown in an
// alert, which names the file and says what to do, and the status is an error's once it is closed.
#include <QApplication>
#include <QTimer>

#include "Opening.h"
#include "support/DialogFixture.h"
#include "support/ModelVariant.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

using Opening = DialogFixture;

TEST_F(Opening, ShowsAnErrorAtStartInAnAlertThatNamesTheFileAndWhatToDo) {
    WriteFile(fScratch / "damaged.plist", "<plist><dict><key>a</key>");
    WriteFile(fScratch / "list.plist", "<plist><array/></plist>");
    fs::create_directory(fScratch / "folder.plist");
    ModelVariant lacking("disc");
    const fs::path lackingModel = lacking.Remove("dialog-open").Path();
    const fs::path ticket = fFiles.ticket;
    const fs::path model = fFiles.model;
    const std::string kTicket = "Remove the ticket, or choose another with --ticket.";
    const std::string kModel = "Choose another printer model with --model.";

    struct Case {
        fs::path ticket;
        fs::path model;
        fs::path bundle;
        std::string reason;
        std::string advice;
    };
    for (const auto& [ticketFile, modelFile, bundle, reason, advice] :
         {Case{fScratch / "damaged.plist", model, fFiles.bundle, ":1: This is not a valid property list: ", kTicket},
          Case{fScratch / "list.plist", model, fFiles.bundle, ": This property list is not a ticket.", kTicket},
          Case{fScratch / "folder.plist", model, fFiles.bundle, ": It is not a regular file.", kTicket},
          Case{ticket, fScratch / "absent.toml", fFiles.bundle, ": No such file or directory.", kModel},
          Case{ticket, lackingModel, fFiles.bundle, ": The model lacks \"dialog-open\"", kModel},
          Case{ticket, model, fScratch / "absent.bundle", ": There is no bundle of panes here.",
               "Install print-dialog again, with its bundle of panes beside it."}}) {
        const fs::path& file = ticketFile != ticket ? ticketFile : modelFile != model ? modelFile : bundle;
        SCOPED_TRACE(file);
        testing::internal::CaptureStderr();
        const ExitStatus status = ShowWindow({.bundle = bundle, .model = modelFile, .ticket = ticketFile});
        const std::string told = testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, kError);
        const std::vector<input::Alert> alerts = fAlerts.TakeAlerts();
        ASSERT_EQ(alerts.size(), 1U);
        EXPECT_EQ(alerts[0].title, "The print dialog cannot open.");
        const std::string shown = AsRead(alerts[0].text);
        EXPECT_THAT(shown, testing::StartsWith(file.string() + reason));
        EXPECT_THAT(shown, testing::EndsWith("\n\n" + advice));
        // The same message as on standard error, which the advice does not lengthen.
        const std::string message = shown.substr(0, shown.size() - advice.size() - 2);
        EXPECT_THAT(told, HasSubstr("print-dialog: " + message + "\n"));
        EXPECT_THAT(told, testing::Not(HasSubstr(advice)));
        // A label would break the line after a "/" of the path as it is.
        EXPECT_THAT(alerts[0].text, testing::Not(HasSubstr(file.string())));
    }
    EXPECT_FALSE(fs::exists(ticket));
}

TEST_F(Opening, OpensTheWindowWhenNothingIsWrong) {
    // Once the window's event loop runs.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<PrintDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
        }
    });
    EXPECT_EQ(ShowWindow(fFiles), kNotPrinted);
    EXPECT_TRUE(fAlerts.Alerts().empty());
}

}  // namespace
