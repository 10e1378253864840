#include "Opening.h"

#include <QApplication>
#include <iostream>
#include <memory>
#include <string>

#include "DialogError.h"
#include "foundation/CFString.h"
#include "toolbox/Alerts.h"

namespace {

std::string Escaped(std::string_view text) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // C1 controls are U+0080 to U+009F.
        const std::size_t length = byte < 0x20 || byte == 0x7F ? 1 : byte == 0xC2 && (next & 0xE0) == 0x80 ? 2 : 0;
        if (length == 0) {
            escaped += text[i];
            continue;
        }
        for (const char each : text.substr(i, length)) {
            const auto code = static_cast<unsigned char>(each);
            escaped += {'\\', 'x', kDigits[code >> 4], kDigits[code & 0xF]};
        }
        i += length - 1;
    }
    return escaped;
}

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

void TellError(std::string_view message) { std::cerr << "print-dialog: " << Escaped(message) << '\n'; }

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
    dialog->show();
    QApplication::exec();
    return dialog->result() == QDialog::Accepted ? kPrinted : kNotPrinted;
}
