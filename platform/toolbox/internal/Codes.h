// Four-character codes and control IDs as nibs and scripts write them.
#pragma once

#include <QString>
#include <optional>

#include "toolbox/Controls.h"

// "odcc"
inline std::optional<OSType> ParseCode(QStringView text) {
    constexpr char16_t kLastAscii = 0x7F;
    if (text.size() != sizeof(OSType)) return std::nullopt;
    OSType code = 0;
    for (const QChar character : text) {
        if (character.unicode() > kLastAscii) return std::nullopt;
        // Each further character moves the earlier ones up a byte, so "odcc" gives 0x6F646363.
        code = code << 8 | character.unicode();
    }
    return code;
}

// "tedt:20001"
inline std::optional<ControlID> ParseID(QStringView text) {
    // Splits at the last colon, since the code may hold one itself: "ab:c:5" is the code "ab:c"
    // with the number 5.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0) return std::nullopt;
    const std::optional<OSType> signature = ParseCode(text.first(colon));
    bool isNumber = false;
    const SInt32 number = text.sliced(colon + 1).toInt(&isNumber);
    // "tedt:" fails for want of a number, "ted:1" for its short code.
    return signature && isNumber ? std::optional(ControlID{*signature, number}) : std::nullopt;
}
