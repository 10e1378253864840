#include "TerminalText.h"

#include <QString>
#include <QtGlobal>
#include <iostream>

std::string EscapedControls(std::string_view text) {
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

void TellError(std::string_view message) { std::cerr << "print-dialog: " << EscapedControls(message) << '\n'; }

void TellQtMessagesAsErrors() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        const std::string_view category = context.category ? context.category : "default";
        TellError((category == "default" ? std::string() : std::string(category) + ": ") + text.toStdString());
    });
}
