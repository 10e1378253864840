/*
 * Writes a tree of foundation objects as XML into a byte array, choosing the element by the type
 * of each object. WriteValue recurses through arrays and dictionaries, and a false from any depth
 * travels up and ends the writing. The array then holds a partial document, which both public
 * functions discard. Strings and keys share WriteText, which picks a plain or a hexadecimal form
 * so that the reader gets back the same text.
 */
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <charconv>

#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/CFPropertyList.h"
#include "foundation/Internal.h"
#include "foundation/PropertyListFormat.h"
#include "foundation/QtStrings.h"
#include "foundation/WholeFiles.h"

namespace {

// Looks at single UTF-16 units. Surrogates pass the range test, and isValidUtf16 sees to it that
// they come in pairs. U+0007 and U+FFFE, for example, do not fit.
bool FitsInXML(QStringView text) {
    constexpr char16_t kLastAllowed = 0xFFFD;
    const auto isAllowed = [](QChar c) {
        return c >= u' ' ? c.unicode() <= kLastAllowed : c == u'\t' || c == u'\n' || c == u'\r';
    };
    return text.isValidUtf16() && std::all_of(text.begin(), text.end(), isAllowed);
}

// The shortest text that reads back as the same number.
template <class Number>
QString TextOf(CFNumberRef number, CFNumberType type) {
    Number value{};
    CFNumberGetValue(number, type, &value);
    // Sized by the longest double, 24 characters; the longest SInt64 takes 20. So to_chars has
    // room enough and its error code is not looked at.
    std::array<char, sizeof "-1.7976931348623157e+308"> text;
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return QLatin1StringView(text.data(), end);
}

// Each Write that answers false has met something that a property list cannot hold.
class Writer {
public:
    // The writer fills `outXML` as it goes, so the array must outlive it.
    explicit Writer(QByteArray* outXML) : fXML(outXML) {
        constexpr int kOneTab = -1;
        fXML.setAutoFormatting(true);
        fXML.setAutoFormattingIndent(kOneTab);
    }

    bool WriteDocument(CFTypeRef root) {
        fXML.writeStartDocument();
        fXML.writeStartElement("plist");
        fXML.writeAttribute("version", "1.0");
        const bool written = WriteValue(root, 0);
        // Closes all elements still open, including those that a failed WriteValue left behind.
        fXML.writeEndDocument();
        return written && !fXML.hasError();
    }

private:
    bool WriteValue(CFTypeRef value, int depth) {
        if (depth > kDeepestNesting) return false;
        if (const auto dictionary = CFCast<CFDictionaryRef>(value)) return WriteDictionary(dictionary, depth);
        if (const auto array = CFCast<CFArrayRef>(value)) return WriteArray(array, depth);

        if (const auto string = CFCast<CFStringRef>(value)) {
            WriteText("string", ToQString(string));
        } else if (const auto number = CFCast<CFNumberRef>(value)) {
            WriteNumber(number);
        } else if (const auto boolean = CFCast<CFBooleanRef>(value)) {
            fXML.writeEmptyElement(CFBooleanGetValue(boolean) ? "true" : "false");
        } else if (const auto data = CFCast<CFDataRef>(value)) {
            fXML.writeTextElement("data", QByteArray(BytesOf(data).data(), CFDataGetLength(data)).toBase64());
        } else {
            return false;
        }
        return true;
    }

    // The element name carries the kind, since real 1.0 is written as "1". A number made from a
    // float is written as the double it equals: 0.1f gives 0.10000000149011612.
    void WriteNumber(CFNumberRef number) {
        if (CFNumberIsFloatType(number)) {
            fXML.writeTextElement("real", TextOf<double>(number, kCFNumberDoubleType));
        } else {
            fXML.writeTextElement("integer", TextOf<SInt64>(number, kCFNumberSInt64Type));
        }
    }

    void WriteText(const QString& element, const QString& text) {
        fXML.writeStartElement(element);
        if (FitsInXML(text)) {
            // A bare carriage return would be read back as a line feed.
            const QStringList pieces = text.split(u'\r');
            // "a\rb" becomes a&#13;b. Empty pieces matter: they stand for returns at either end or
            // next to each other.
            for (qsizetype index = 0; index < pieces.size(); ++index) {
                if (index > 0) fXML.writeEntityReference("#13");
                fXML.writeCharacters(pieces[index]);
            }
        } else {
            // Must come before any characters, while the start tag is still open.
            fXML.writeAttribute(kEncodingAttribute, kHexEncoding);
            for (const QChar unit : text) {
                // Padding to full width lets the reader cut the digits into equal groups: "A"
                // followed by U+0007 gives "00410007". Surrogates are written one by one, so an
                // unpaired one survives.
                fXML.writeCharacters(QString::number(unit.unicode(), kHexBase).rightJustified(kHexDigitsPerUnit, u'0'));
            }
        }
        fXML.writeEndElement();
    }

    bool WriteArray(CFArrayRef array, int depth) {
        fXML.writeStartElement("array");
        for (CFIndex index = 0; index < CFArrayGetCount(array); ++index) {
            if (!WriteValue(CFArrayGetValueAtIndex(array, index), depth + 1)) return false;
        }
        fXML.writeEndElement();
        return true;
    }

    bool WriteDictionary(CFDictionaryRef dictionary, int depth) {
        fXML.writeStartElement("dict");
        // Follows the order in which keys were first set, so a list that is read and written again
        // keeps its order.
        for (const CFStringRef key : CFDictionaryGetKeys(dictionary)) {
            WriteText("key", ToQString(key));
            if (!WriteValue(CFDictionaryGetValue(dictionary, key), depth + 1)) return false;
        }
        fXML.writeEndElement();
        return true;
    }

    QXmlStreamWriter fXML;
};

}  // namespace

CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef, CFPropertyListRef list) {
    QByteArray xml;
    if (!Writer(&xml).WriteDocument(list)) return nullptr;
    return DataFromBytes({xml.cbegin(), xml.cend()}).Detach();
}

Boolean CFPropertyListWriteToFile(CFPropertyListRef list, const std::filesystem::path& file, CFStringRef* outError) {
    QByteArray xml;
    // The whole text is built before the file is touched, so a value that cannot be written leaves
    // the file as it was.
    if (!Writer(&xml).WriteDocument(list)) {
        ReportError(outError, DescribeFileError(file, 0, "The value cannot be written as a property list."));
        return false;
    }
    return WriteWholeFile(file, {xml.cbegin(), xml.cend()}, outError);
}
