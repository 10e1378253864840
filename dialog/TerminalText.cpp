#include "TerminalText.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <iostream>
#include <utility>

namespace {

// Guarded by the stream's own lock, which stdio holds around every write and flush. Never destroyed, as a library may
// still write while the static objects are.
std::string& UnendedLine() {
    static auto* const line = new std::string;
    return *line;
}

ssize_t TellLines(void*, const char* bytes, std::size_t size) {
    std::string& unended = UnendedLine();
    unended.append(bytes, size);
    for (std::size_t end = unended.find('\n'); end != std::string::npos; end = unended.find('\n')) {
        TellError(std::string_view(unended).substr(0, end));
        unended.erase(0, end + 1);
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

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

// std::cerr keeps the stream that stderr named as the program started, so that TellError writes to the descriptor
// itself, as before.
void TellLibraryLinesAsErrors() {
    static constexpr cookie_io_functions_t kLines{
        .read = nullptr, .write = TellLines, .seek = nullptr, .close = nullptr};
    FILE* const lines = fopencookie(nullptr, "w", kLines);
    if (!lines) return;
    setvbuf(lines, nullptr, _IOLBF, BUFSIZ);
    stderr = lines;
}

void EndLibraryLines() {
    flockfile(stderr);
    std::fflush(stderr);
    if (std::string& unended = UnendedLine(); !unended.empty()) TellError(std::exchange(unended, {}));
    funlockfile(stderr);
}
