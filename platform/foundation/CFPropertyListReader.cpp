/*
 * Turns XML into a tree of foundation objects in one forward pass, by recursive descent. Every
 * token is drawn through Next, which checks it for errors and entities, and NextChild steps from
 * element to element. A Read method for a value starts with the reader on that value's start tag
 * and leaves it on the matching end tag; the loops in the callers depend on this. Any fault is
 * thrown as Malformed, which the two public functions turn into an error text and a null result.
 */
#include <QXmlStreamReader>
#include <charconv>
#include <optional>

#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/CFPropertyList.h"
#include "foundation/Internal.h"
#include "foundation/PropertyListFormat.h"
#include "foundation/QtStrings.h"
#include "foundation/WholeFiles.h"

namespace {

using Object = CFRef<CFTypeRef>;

struct Malformed {
    long line;
    std::string reason;
};

// A sentence about the document, with the fault that the reader found.
std::string Invalid(const Malformed& fault) {
    // Qt's own reasons end with a full stop already.
    return "This is not a valid property list: " + fault.reason + (fault.reason.ends_with('.') ? "" : ".");
}

// The number that is the whole of `text`.
template <class Number, class... Base>
std::optional<Number> ParseNumber(QStringView text, Base... base) {
    // from_chars takes no leading plus, so "+5" loses it here. "+-5" keeps it and is refused,
    // where dropping it would read as -5.
    if (text.startsWith(u'+') && !text.startsWith(u"+-")) text = text.mid(1);
    const QByteArray digits = text.toLatin1();
    Number number{};
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number, base...);
    // Refuses an empty text, trailing characters as in "12x", and a number out of range.
    return error == std::errc() && end == digits.end() ? std::optional(number) : std::nullopt;
}

// Raises Malformed.
class Reader {
public:
    explicit Reader(CFDataRef xml) : fXML(QByteArray(BytesOf(xml).data(), CFDataGetLength(xml))) {}

    Object ReadDocument() {
        // NextChild must run first, as it moves to the element whose name is then tested. A
        // DOCTYPE or comment before it is passed over.
        if (!NextChild() || fXML.name() != u"plist") Fail("<plist> expected");
        if (!NextChild()) Fail("<plist> holds no value");
        Object root = ReadValue(0);
        if (NextChild()) Fail("<plist> holds more than one value");
        while (!fXML.atEnd()) Next();
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& reason) const {
        // The line is where the reader stands now, so Fail has to be called before reading
        // further.
        throw Malformed{static_cast<long>(fXML.lineNumber()), reason.toStdString()};
    }

    QXmlStreamReader::TokenType Next() {
        const auto token = fXML.readNext();
        if (fXML.hasError()) Fail(fXML.errorString());
        // An ordinary DOCTYPE passes; one that declares entities is refused before any could be
        // used. Built-in ones such as &lt; arrive as plain text.
        const bool declaresEntities = fXML.isDTD() && fXML.text().contains(u"<!ENTITY");
        if (declaresEntities || fXML.isEntityReference()) Fail("a property list may not have entities of its own");
        return token;
    }

    // Moves to the next element inside the current one; false at its end.
    bool NextChild() {
        while (Next() != QXmlStreamReader::StartElement) {
            if (fXML.isEndElement() || fXML.atEnd()) return false;
            // Indentation between elements is allowed, other text is not.
            if (fXML.isCharacters() && !fXML.isWhitespace()) Fail("text outside a value");
        }
        return true;
    }

    // A comment inside the text is skipped and the parts around it are joined. As a nested element
    // fails, the first end tag is the text's own.
    QString ReadText() {
        QString text;
        while (Next() != QXmlStreamReader::EndElement) {
            if (fXML.isStartElement()) Fail("an element inside a text");
            if (fXML.isCharacters()) text += fXML.text();
        }
        return text;
    }

    Object ReadValue(int depth) {
        // Bounds the recursion. The writer counts depth in the same way against the same limit.
        if (depth > kDeepestNesting) Fail("nested too deep");
        const QStringView name = fXML.name();
        if (name == u"string") return ReadString();
        if (name == u"integer") return CFNumberFromInteger(ReadNumber<SInt64>());
        if (name == u"real") return CFNumberFromReal(ReadNumber<double>());
        if (name == u"true" || name == u"false") return ReadBoolean(name == u"true");
        if (name == u"dict") return ReadDictionary(depth);
        if (name == u"array") return ReadArray(depth);
        if (name == u"data") return ReadData();
        Fail("<" + name.toString() + "> is no value");
    }

    CFRef<CFStringRef> ReadString() {
        // The attribute must be looked up before ReadText moves past the start tag.
        const bool isHex = fXML.attributes().value(kEncodingAttribute) == kHexEncoding;
        const QString text = ReadText();
        if (!isHex) return ToCFString(text);

        QString decoded;
        for (qsizetype at = 0; at < text.size(); at += kHexDigitsPerUnit) {
            const QStringView digits = QStringView(text).mid(at, kHexDigitsPerUnit);
            const auto unit = ParseNumber<UInt16>(digits, kHexBase);
            // The size test catches a cut-off end: "004100" yields "0041" and then "00", which
            // would parse by itself.
            if (!unit || digits.size() != kHexDigitsPerUnit) Fail("malformed hexadecimal text");
            decoded += QChar(*unit);
        }
        return ToCFString(decoded);
    }

    template <class Number>
    Number ReadNumber() {
        const auto number = ParseNumber<Number>(ReadText().trimmed());
        if (!number) Fail("malformed number");
        return *number;
    }

    Object ReadBoolean(bool value) {
        // Also moves to the end tag, and refuses text inside the element.
        if (NextChild()) Fail("an element inside a boolean");
        return Object::Retain(CFBooleanFromBool(value));
    }

    Object ReadData() {
        // Encoded data is often broken into indented lines, and the strict decoding below would
        // refuse the white space.
        const QByteArray text = ReadText().simplified().remove(u' ').toLatin1();
        const auto bytes = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes) Fail("malformed data");
        return DataFromBytes({bytes.decoded.begin(), bytes.decoded.end()});
    }

    Object ReadArray(int depth) {
        // Held in a CFRef from the start, so a fault in a nested value releases what has been
        // read.
        auto array = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        while (NextChild()) CFArrayAppendValue(array.Get(), ReadValue(depth + 1).Get());
        return array;
    }

    Object ReadDictionary(int depth) {
        auto dictionary = AdoptCF(CFDictionaryCreateMutable(nullptr));
        while (NextChild()) {
            if (fXML.name() != u"key") Fail("<key> expected");
            // Keys go through ReadString and so may be in the hexadecimal form too.
            const auto key = ReadString();
            if (!NextChild()) Fail("a key without a value");
            // For a repeated key the last value wins, in the place of the first.
            CFDictionarySetValue(dictionary.Get(), key.Get(), ReadValue(depth + 1).Get());
        }
        return dictionary;
    }

    QXmlStreamReader fXML;
};

}  // namespace

CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef, CFDataRef xml, CFOptionFlags, CFStringRef* outError) {
    try {
        return Reader(xml).ReadDocument().Detach();
    } catch (const Malformed& fault) {
        ReportError(outError, "line " + std::to_string(fault.line) + ": " + Invalid(fault));
        return nullptr;
    }
}

CFPropertyListRef CFPropertyListCreateFromFile(const std::filesystem::path& file, CFStringRef* outError) {
    try {
        const auto xml = ReadWholeFile(file, outError);
        // A null `xml` means that the file could not be read. ReadWholeFile was given `outError`
        // for that case, so nothing is reported here.
        return xml ? Reader(xml.Get()).ReadDocument().Detach() : nullptr;
    } catch (const Malformed& fault) {
        ReportError(outError, DescribeFileError(file, fault.line, Invalid(fault)));
        return nullptr;
    }
}
