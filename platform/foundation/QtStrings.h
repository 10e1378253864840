// Conversions between foundation strings and Qt's, for the sources that use both.
#pragma once

#include <QString>

#include "foundation/CFString.h"

inline QString ToQString(CFStringRef string) {
    const std::u16string_view text = CFStringGetView(string);
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline CFRef<CFStringRef> ToCFString(QStringView text) {
    return AdoptCF(CFStringCreateWithCharacters(nullptr, text.utf16(), text.size()));
}
