#include "Opening.h"

#include <QApplication>
#include <memory>
#include <string>

#include "DialogError.h"
#include "EndingSignals.h"
#include "TerminalText.h"
#include "foundation/CFString.h"
#include "toolbox/Alerts.h"

namespace {

// The platform's alert, as the window's own failures are shown. It returns once the person has closed it.
void ShowStartError(const DialogError& error) {
    DialogRef alert = nullptr;
    const auto text = CFStringFromUTF8(error.AlertText());
    if (CreateStandardAlert(kAlertStopAlert, CFSTR("The print dialog cannot open."), text.Get(), nullptr, &alert) !=
        noErr) {
        return;
    }
    DialogItemIndex button = 0;
    RunStandardAlert(alert, nullptr, &button);
}

}  // namespace

ExitStatus ShowWindow(const PrintDialog::Files& files) {
    std::unique_ptr<PrintDialog> dialog;
    try {
        dialog = std::make_unique<PrintDialog>(files, PrintDialog::Listeners{});
    } catch (const DialogError& error) {
        // Standard error first, so that a terminal has the line while the alert is up.
        TellError(error.what());
        ShowStartError(error);
        return kError;
    }
    // A signal that came while the panes started has closed the loops that there were, but not this one.
    if (EndingSignal() != 0) return kNotPrinted;
    dialog->show();
    QApplication::exec();
    return dialog->result() == QDialog::Accepted ? kPrinted : kNotPrinted;
}
