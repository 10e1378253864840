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

// For a label of one line that shows a printer's or a ticket's text: a tab or line break would start a column or a
// second line, and another control has no glyph of its own. Those become a space, these the replacement character.
inline QString OnOneLine(QString text) {
    for (QChar& c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\t' || unit == u'\n' || unit == u'\r') {
            c = u' ';
        } else if (unit < u' ' || (unit >= 0x7F && unit <= 0x9F)) {
            c = QChar::ReplacementCharacter;
        }
    }
    return text;
}
