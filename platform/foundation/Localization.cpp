/*
 * Works out from the environment which languages to try, and parses a file of key and text pairs
 * into a dictionary. ReadStringsFile loads the file whole, then asks the parser by turns whether
 * anything is left and for the next entry. AtEnd must come before each ReadEntry, since it skips
 * the blanks and comments that would otherwise count as the entry's start. The parser holds views
 * of the text, not a copy, so the string behind them must outlive it.
 */
#include "foundation/Localization.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "foundation/CFCollections.h"
#include "foundation/Internal.h"
#include "foundation/QtStrings.h"
#include "foundation/WholeFiles.h"

namespace {

// Reads entries of the form "key" = "text"; between blanks and C comments.
class StringsParser {
public:
    explicit StringsParser(QStringView text) : fText(text), fRest(text) {}

    bool AtEnd() {
        SkipBlanks();
        return fRest.isEmpty();
    }

    // On failure, moves on to the line after the one on which the entry began.
    bool ReadEntry(CFMutableDictionaryRef outTexts) {
        fEntry = fRest;
        const auto key = ReadQuoted();
        const auto text = key && Take(u'=') ? ReadQuoted() : std::nullopt;
        // Nothing is stored before the semicolon is seen, so a damaged entry adds no text. A key
        // that comes again replaces its earlier text.
        if (text && Take(u';')) {
            CFDictionarySetValue(outTexts, ToCFString(*key).Get(), ToCFString(*text).Get());
            return true;
        }
        // Goes back first, because a missing quote may have carried the reading far into the
        // entries that follow; only the first line is given up.
        fRest = fEntry;
        SkipPast(u"\n");
        return false;
    }

    // Counts from fEntry, which a failed ReadEntry leaves in place: with two line breaks before
    // the entry, this is 3.
    long EntryLine() const { return fText.chopped(fEntry.size()).count(u'\n') + 1; }

private:
    void SkipPast(QStringView end) {
        const qsizetype at = fRest.indexOf(end);
        fRest = fRest.sliced(at < 0 ? fRest.size() : at + end.size());
    }

    void SkipBlanks() {
        while (!fRest.isEmpty()) {
            if (fRest.startsWith(u"//")) {
                SkipPast(u"\n");
            } else if (fRest.startsWith(u"/*")) {
                SkipPast(u"/*");
                SkipPast(u"*/");
            } else if (fRest.front().isSpace() || fRest.front() == QChar::ByteOrderMark) {
                TakeCharacter();
            } else {
                return;
            }
        }
    }

    // There must be a character left; callers check that first.
    QChar TakeCharacter() { return std::exchange(fRest, fRest.sliced(1)).front(); }

    bool Take(QChar wanted) { return !AtEnd() && TakeCharacter() == wanted; }

    std::optional<QString> ReadQuoted() {
        if (!Take(u'"')) return std::nullopt;
        QString text;
        while (!fRest.isEmpty()) {
            const QChar next = TakeCharacter();
            if (next == u'"') return text;
            text += next == u'\\' && !fRest.isEmpty() ? ReadEscape() : next;
        }
        return std::nullopt;
    }

    QChar ReadEscape() {
        constexpr int kUnitDigits = 4;
        const QChar letter = TakeCharacter();
        if (letter == u'n') return u'\n';
        if (letter == u'r') return u'\r';
        if (letter == u't') return u'\t';
        if (letter.toLower() != u'u' || fRest.size() < kUnitDigits) return letter;

        bool isUnit = false;
        const char16_t unit = fRest.first(kUnitDigits).toUShort(&isUnit, 16);
        if (!isUnit) return letter;
        fRest = fRest.sliced(kUnitDigits);
        return unit;
    }

    QStringView fText;
    QStringView fRest;
    QStringView fEntry;
};

}  // namespace

std::vector<std::string> PreferredLanguages() {
    QStringList locales = qEnvironmentVariable("LANGUAGE").split(u':');
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first of these that is set decides alone, and an empty one counts as unset.
        if (qEnvironmentVariableIsEmpty(variable)) continue;
        locales << qEnvironmentVariable(variable);
        break;
    }
    locales << "en";

    std::vector<std::string> languages;
    for (const QString& locale : locales) {
        const std::string name = locale.toStdString();
        // "de_AT.UTF-8@euro" is cut at the dot to "de_AT", then at the underscore to "de". A name
        // without a region gives the same twice, and the second is dropped as a duplicate.
        for (const char* suffixMarks : {".@", "_.@"}) {
            const std::string language = name.substr(0, name.find_first_of(suffixMarks));
            const bool isFolderName = !language.empty() && language.find('/') == std::string::npos;
            if (isFolderName && std::ranges::count(languages, language) == 0) languages.push_back(language);
        }
    }
    return languages;
}

CFRef<CFDictionaryRef> ReadStringsFile(const std::filesystem::path& file) {
    auto texts = AdoptCF(CFDictionaryCreateMutable(nullptr));
    CFRef<CFStringRef> readError;
    const CFRef<CFDataRef> bytes = ReadWholeFileIfPresent(file, readError.Receive());
    // An absent file sets no error, so only one that is there and could not be read ends here.
    if (readError) {
        NoteUnreadableFile(file, readError.Get());
        return {};
    }
    const auto content = CFStringFromUTF8(BytesOf(bytes.Get()));
    const std::u16string_view view = CFStringGetView(content.Get());
    for (StringsParser parser(QStringView(view.data(), std::ssize(view))); !parser.AtEnd();) {
        if (parser.ReadEntry(texts.Get())) continue;
        qWarning("%s", DescribeFileError(file, parser.EntryLine(), R"("key" = "text"; expected)").c_str());
    }
    return texts;
}
