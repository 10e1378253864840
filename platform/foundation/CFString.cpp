/*
 * Makes and reads immutable UTF-16 strings. Text in bytes goes through CreateFromBytes, which
 * copies plain ASCII as it is and decodes the rest as Roman or UTF-8. The readers go through
 * CFStringGetView, where null becomes an empty view, so that length, comparison and UTF-8 need no
 * check of their own. Constants are kept in one table behind a lock, and character sets hold their
 * own copy of their members.
 */
#include "foundation/CFString.h"

#include <QStringDecoder>
#include <mutex>
#include <unordered_map>

#include "foundation/CFStringObject.h"
#include "foundation/Internal.h"

namespace {

constexpr unsigned char kFirstNonASCII = 0x80;

// The characters of the Roman encoding from kFirstNonASCII on.
constexpr std::u16string_view kRomanUpperHalf =
    u"\u00C4\u00C5\u00C7\u00C9\u00D1\u00D6\u00DC\u00E1\u00E0\u00E2\u00E4\u00E3\u00E5\u00E7\u00E9\u00E8"
    u"\u00EA\u00EB\u00ED\u00EC\u00EE\u00EF\u00F1\u00F3\u00F2\u00F4\u00F6\u00F5\u00FA\u00F9\u00FB\u00FC"
    u"\u2020\u00B0\u00A2\u00A3\u00A7\u2022\u00B6\u00DF\u00AE\u00A9\u2122\u00B4\u00A8\u2260\u00C6\u00D8"
    u"\u221E\u00B1\u2264\u2265\u00A5\u00B5\u2202\u2211\u220F\u03C0\u222B\u00AA\u00BA\u03A9\u00E6\u00F8"
    u"\u00BF\u00A1\u00AC\u221A\u0192\u2248\u2206\u00AB\u00BB\u2026\u00A0\u00C0\u00C3\u00D5\u0152\u0153"
    u"\u2013\u2014\u201C\u201D\u2018\u2019\u00F7\u25CA\u00FF\u0178\u2044\u20AC\u2039\u203A\uFB01\uFB02"
    u"\u2021\u00B7\u201A\u201E\u2030\u00C2\u00CA\u00C1\u00CB\u00C8\u00CD\u00CE\u00CF\u00CC\u00D3\u00D4"
    u"\uF8FF\u00D2\u00DA\u00DB\u00D9\u0131\u02C6\u02DC\u00AF\u02D8\u02D9\u02DA\u00B8\u02DD\u02DB\u02C7";
// One entry for each byte from 0x80 to 0xFF, so the lookup in CreateFromRoman cannot run past the
// end.
static_assert(kRomanUpperHalf.size() == kFirstNonASCII);

CFStringRef CreateFromRoman(std::string_view text) {
    std::u16string characters;
    for (const unsigned char byte : text) {
        // Byte 0x8A, for example, takes entry 10, which is U+00E4.
        characters += byte < kFirstNonASCII ? UniChar{byte} : kRomanUpperHalf[byte - kFirstNonASCII];
    }
    return CFStringObject::Create<UniChar>(characters);
}

CFStringRef CreateFromBytes(std::string_view text, CFStringEncoding encoding) {
    const auto isASCII = [](unsigned char byte) { return byte < kFirstNonASCII; };
    // Both encodings agree below 0x80, so this comes before the choice between them and spares the
    // decoding.
    if (std::ranges::all_of(text, isASCII)) return CFStringObject::Create(text);
    if (encoding == kCFStringEncodingMacRoman) return CreateFromRoman(text);

    // Each call stands alone: a sequence cut off at the end is not kept for a next call. A leading
    // byte order mark stays in the text as a character.
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decode(QByteArrayView(text.data(), std::ssize(text)));
    return CFStringCreateWithCharacters(nullptr, QStringView(decoded).utf16(), decoded.size());
}

}  // namespace

CFStringRef CFStringGetConstant(const char* text) {
    struct Constants {
        std::mutex lock;
        std::unordered_map<std::string, CFStringRef> byText;
    };
    static const Immortal<Constants> constants;

    // Held from the lookup until the string is stored, so that two threads asking for the same
    // text get the same string.
    const std::scoped_lock locked(constants->lock);
    // A text not seen before gets a null entry here, which is filled in below.
    CFStringRef& constant = constants->byText[text];
    if (!constant) {
        constant = CreateFromBytes(text, kCFStringEncodingUTF8);
        constant->MakeImmortal();
    }
    return constant;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding) {
    return CreateFromBytes(text ? text : "", encoding);
}

CFStringRef CFStringCreateWithPascalString(CFAllocatorRef, const unsigned char* text, CFStringEncoding encoding) {
    // The first byte is the length, 0 to 255, and no terminator is needed: the bytes 2, 'H', 'i'
    // give "Hi".
    return CreateFromBytes(text ? std::string_view(reinterpret_cast<const char*>(text + 1), text[0]) : "", encoding);
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* characters, CFIndex count) {
    // A null pointer or a count of zero or less gives an empty string, never null.
    return CFStringObject::Create<UniChar>(characters && count > 0 ? std::u16string_view(characters, count) : u"");
}

CFIndex CFStringGetLength(CFStringRef string) { return std::ssize(CFStringGetView(string)); }

std::u16string_view CFStringGetView(CFStringRef string) { return string ? string->View() : u""; }

// Null hashes like the empty string, in keeping with CFStringCompare, which finds the two equal.
size_t CFStringGetHash(CFStringRef string) { return string ? string->Hash() : std::hash<std::u16string_view>()(u""); }

std::string CFStringGetUTF8(CFStringRef string) {
    const std::u16string_view text = CFStringGetView(string);
    if (std::ranges::all_of(text, [](UniChar c) { return c < kFirstNonASCII; })) return {text.begin(), text.end()};
    return QStringView(text.data(), std::ssize(text)).toUtf8().toStdString();
}

CFRef<CFStringRef> CFStringFromUTF8(std::string_view text) {
    return AdoptCF(CreateFromBytes(text, kCFStringEncodingUTF8));
}

CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFOptionFlags) {
    // The same pointer needs no look at the text. Otherwise units are compared by number, so "Z"
    // (0x5A) comes before "a" (0x61).
    const int order = a == b ? 0 : CFStringGetView(a).compare(CFStringGetView(b));
    if (order == 0) return kCFCompareEqualTo;
    return order < 0 ? kCFCompareLessThan : kCFCompareGreaterThan;
}

// Members are single UTF-16 units, copied so that the set does not depend on the string it was
// made from. A character beyond U+FFFF counts as its two surrogates.
struct CFCharacterSetObject final : CFObject {
    explicit CFCharacterSetObject(std::u16string_view members) : CFObject('cset'), fMembers(members) {}

    std::u16string fMembers;
};

CFCharacterSetRef CFCharacterSetCreateWithCharactersInString(CFAllocatorRef, CFStringRef characters) {
    return new CFCharacterSetObject(CFStringGetView(characters));
}

Boolean CFCharacterSetIsCharacterMember(CFCharacterSetRef set, UniChar character) {
    // A null set has no members.
    return set && set->fMembers.find(character) != std::u16string::npos;
}
