/*
 * Reads a narrow form of XML property lists into Values and writes Values back as XML, without the
 * platform. In reading, Tokens first checks the whole text and then cuts it into tags and text,
 * which Reader asks for one at a time and builds into a Value; whatever falls outside the narrow
 * form throws Declined, which Read turns into an empty result. In writing, Writer walks the Value
 * and appends to one string, with flags that carry the state of the last tag from call to call.
 * The remaining functions search and change dictionaries, make file URLs and convert UTF-16.
 */
#include "PlainList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace plain {

namespace {

// As deep as the platform's reader and writer go.
constexpr int kDeepestNesting = 128;

// Thrown where a document is not one of the plain ones.
struct Declined {};

// Never returns, so functions that give a value can end with it.
[[noreturn]] void Decline() { throw Declined{}; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// ASCII without the colon: a prefixed name such as `a:b` ends after `a`, and the colon then makes
// the tag decline.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameCharacter(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Valid UTF-8 of characters that XML allows, without carriage returns (which XML reads as line feeds) and without
// ampersands (entities and character references, which the platform's reader resolves or refuses). Appends the
// UTF-16 of `text` to `out` where it is given.
bool IsPlainText(std::string_view text, std::u16string* out = nullptr) {
    constexpr char32_t kLastBMP = 0xFFFF;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop, which would otherwise read past the end when the text stops in
        // the middle of a character.
        if (at + length > text.size()) return false;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            // Each further byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // The least code that needs each length, indexed by the length. It refuses overlong forms:
        // C0 AF decodes to 0x2F, which is below 0x80 and belongs in one byte.
        constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
        const bool isXML = code == '\t' || code == '\n' || (code >= 0x20 && code <= 0xD7FF) ||
                           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (code < kLeast[length] || !isXML || code == '&') return false;
        if (out) {
            if (code <= kLastBMP) {
                out->push_back(static_cast<char16_t>(code));
            } else {
                // A surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits, 0x3D, give
                // D83D and whose lower ten, 0x200, give DE00.
                out->push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
                out->push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
            }
        }
        at += length;
    }
    return true;
}

// `name` is set for start and end tags, `text` for text. Both are views into the document, so they
// stay valid when the next token is read, but not beyond the life of the document's text.
struct Token {
    enum Kind { kStart, kEnd, kText, kDocumentEnd } kind;
    std::string_view name = {};
    std::string_view text = {};
};

// The tokens of a document, with its declaration, comments and a DOCTYPE without an internal subset passed over; the
// tags are checked to nest, and a start tag that closes itself gives its end at once.
class Tokens {
public:
    explicit Tokens(std::string_view xml) : fRest(xml) {
        // The whole document is checked before the first token, so the functions below can compare
        // single bytes and cut at ASCII characters without splitting a character.
        if (!IsPlainText(xml)) Decline();
        SkipDeclaration();
    }

    Token Next() {
        if (fPendingEnd) {
            fPendingEnd = false;
            // The end of a tag such as `<true/>`: ReadStartTag has put its name on the list of
            // open elements like that of any other, so it is popped here in the same way.
            return {Token::kEnd, Pop()};
        }
        // Goes round again after a comment or a DOCTYPE, which give no token. Text on the two
        // sides of a comment therefore arrives as two text tokens.
        for (;;) {
            if (fRest.empty()) {
                // The text may end only after a root element, with each element closed; an empty
                // document is declined here.
                if (!fOpen.empty() || !fHadRoot) Decline();
                return {Token::kDocumentEnd};
            }
            if (fRest[0] != '<') return ReadText();
            if (Skip("<!--")) {
                SkipComment();
            } else if (Skip("<!DOCTYPE")) {
                SkipDoctype();
            } else if (Skip("</")) {
                return ReadEndTag();
            } else if (fRest.size() > 1 && IsNameStart(fRest[1])) {
                return ReadStartTag();
            } else {
                // Processing instructions, CDATA sections and what is no tag at all.
                Decline();
            }
        }
    }

    // Whether the last start tag had an encoding attribute.
    bool HadEncoding() const { return fHasEncoding; }

private:
    // Consumes the prefix only when it is there. Otherwise nothing moves, so callers can try one
    // alternative after another.
    bool Skip(std::string_view prefix) {
        if (!fRest.starts_with(prefix)) return false;
        fRest.remove_prefix(prefix.size());
        return true;
    }

    void SkipBlanks() {
        while (!fRest.empty() && IsBlank(fRest[0])) fRest.remove_prefix(1);
    }

    std::string_view ReadName() {
        if (fRest.empty() || !IsNameStart(fRest[0])) Decline();
        size_t length = 1;
        while (length < fRest.size() && IsNameCharacter(fRest[length])) ++length;
        const std::string_view name = fRest.substr(0, length);
        fRest.remove_prefix(length);
        return name;
    }

    // A quoted value without "<"; ampersands are refused everywhere already.
    std::string_view ReadQuoted() {
        if (fRest.empty() || (fRest[0] != '"' && fRest[0] != '\'')) Decline();
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const size_t end = fRest.find(fRest[0], 1);
        if (end == std::string_view::npos) Decline();
        const std::string_view value = fRest.substr(1, end - 1);
        if (value.find('<') != std::string_view::npos) Decline();
        fRest.remove_prefix(end + 1);
        return value;
    }

    // Only <?xml version="1.0"?>, with an encoding of UTF-8 and a standalone of yes or no.
    void SkipDeclaration() {
        // The declaration may be missing. It is looked for once, at the very first byte; after a
        // blank line, `<?xml` reaches Next and is declined there.
        if (!Skip("<?xml")) return;
        bool hasVersion = false;
        for (std::string_view last; !Skip("?>");) {
            const size_t before = fRest.size();
            SkipBlanks();
            // At least one blank has to come before each attribute, and blanks may also come
            // before the closing `?>`.
            if (fRest.size() == before) Decline();
            if (Skip("?>")) break;
            const std::string_view name = ReadName();
            SkipBlanks();
            if (!Skip("=")) Decline();
            SkipBlanks();
            const std::string_view value = ReadQuoted();
            const auto isUTF8 = [](std::string_view text) {
                return text.size() == 5 && std::ranges::equal(text, std::string_view("utf-8"), [](char a, char b) {
                           return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
                       });
            };
            // `last` enforces the order: version first, then encoding, then standalone, with
            // either of the last two left out at will. An encoding after a standalone is declined,
            // and so is a second version.
            const bool expected = (name == "version" && last.empty() && value == "1.0") ||
                                  (name == "encoding" && last == "version" && isUTF8(value)) ||
                                  (name == "standalone" && (last == "version" || last == "encoding") &&
                                   (value == "yes" || value == "no"));
            if (!expected) Decline();
            hasVersion = hasVersion || name == "version";
            last = name;
        }
        if (!hasVersion) Decline();
    }

    void SkipComment() {
        const size_t end = fRest.find("--");
        // The first `--` has to be the end of the comment, as XML demands: `<!-- a -- b -->` is
        // declined, and so is a comment that ends in `--->`.
        if (end == std::string_view::npos || !fRest.substr(end).starts_with("-->")) Decline();
        fRest.remove_prefix(end + 3);
    }

    // One before the root, without an internal subset, which could declare entities.
    void SkipDoctype() {
        if (fHadRoot || fHadDoctype || fRest.empty() || !IsBlank(fRest[0])) Decline();
        fHadDoctype = true;
        SkipBlanks();
        ReadName();
        // Takes names and quoted values in any order up to `>`. The `[` that opens an internal
        // subset begins neither, so ReadName declines it.
        for (;;) {
            SkipBlanks();
            if (Skip(">")) return;
            if (fRest.empty()) Decline();
            if (fRest[0] == '"' || fRest[0] == '\'') {
                ReadQuoted();
            } else {
                ReadName();
            }
        }
    }

    Token ReadText() {
        // Without a further `<` the text runs to the end of the document. Next calls this with at
        // least one character that is no `<`, so the token is never empty and reading always
        // advances.
        const size_t end = std::min(fRest.find('<'), fRest.size());
        const std::string_view text = fRest.substr(0, end);
        fRest.remove_prefix(end);
        const bool blank = std::ranges::all_of(text, IsBlank);
        // Text outside the root, and "]]>", which XML does not allow in text.
        if ((fOpen.empty() && !blank) || text.find("]]>") != std::string_view::npos) Decline();
        return {Token::kText, {}, text};
    }

    Token ReadStartTag() {
        fRest.remove_prefix(1);
        if (fOpen.empty() && fHadRoot) Decline();
        const std::string_view name = ReadName();
        std::vector<std::string_view> attributes;
        // Reset for each start tag, so that HadEncoding speaks of the latest one and not of an
        // earlier string.
        fHasEncoding = false;
        for (;;) {
            const size_t before = fRest.size();
            SkipBlanks();
            // Blanks are optional before `>` and `/>` but required before an attribute: `<a
            // b="1"c="2">` is declined at `c`.
            const bool separated = fRest.size() != before;
            if (Skip("/>")) {
                fPendingEnd = true;
                break;
            }
            if (Skip(">")) break;
            if (!separated) Decline();
            const std::string_view attribute = ReadName();
            // Namespaces and duplicates are left to the platform, and so is a hexadecimal string.
            if (attribute.starts_with("xmlns") || std::ranges::find(attributes, attribute) != attributes.end()) {
                Decline();
            }
            if (attribute == "encoding") fHasEncoding = true;
            attributes.push_back(attribute);
            SkipBlanks();
            if (!Skip("=")) Decline();
            SkipBlanks();
            // The value is checked and dropped; of the attributes, just the presence of `encoding`
            // has an effect later.
            ReadQuoted();
        }
        fHadRoot = true;
        // Also done for a tag that closes itself, since the pending end pops this name at the next
        // call of Next.
        fOpen.push_back(name);
        return {Token::kStart, name};
    }

    Token ReadEndTag() {
        const std::string_view name = ReadName();
        SkipBlanks();
        if (!Skip(">") || fOpen.empty() || fOpen.back() != name) Decline();
        return {Token::kEnd, Pop()};
    }

    // Needs an open element: ReadEndTag checks for one first, and a pending end follows the push
    // in ReadStartTag.
    std::string_view Pop() {
        const std::string_view name = fOpen.back();
        fOpen.pop_back();
        return name;
    }

    std::string_view fRest;
    std::vector<std::string_view> fOpen;
    bool fPendingEnd = false;
    // Set by the first start tag and never cleared; it bars a second root and a DOCTYPE after the
    // root.
    bool fHadRoot = false;
    bool fHadDoctype = false;
    bool fHasEncoding = false;
};

// Follows the platform's reader step by step, and declines wherever that one would fail.
class Reader {
public:
    explicit Reader(std::string_view xml) : fTokens(xml) {}

    // Expects a `plist` with exactly one value in it. The second NextChild has to meet the end tag
    // of the `plist`, and the loop then reads on to the end, so that what follows the root is
    // checked as well.
    Value ReadDocument() {
        if (!NextChild() || fToken.name != "plist") Decline();
        if (!NextChild()) Decline();
        Value root = ReadValue(0);
        if (NextChild()) Decline();
        while (fToken.kind != Token::kDocumentEnd) Next();
        return root;
    }

private:
    void Next() { fToken = fTokens.Next(); }

    // Moves to the next start tag in the current element and answers true, or stops at the
    // element's end tag and answers false. Text between the children has to be blank.
    bool NextChild() {
        for (;;) {
            Next();
            if (fToken.kind == Token::kStart) return true;
            if (fToken.kind != Token::kText) return false;
            if (!std::ranges::all_of(fToken.text, IsBlank)) Decline();
        }
    }

    // Leaves `fToken` at the end tag of the element. A child element inside declines, so the first
    // end tag met is the right one. The pieces are joined: `a<!--x-->b` gives `ab`.
    std::string ReadText() {
        std::string text;
        for (Next(); fToken.kind != Token::kEnd; Next()) {
            if (fToken.kind != Token::kText) Decline();
            text += fToken.text;
        }
        return text;
    }

    // Called with `fToken` at the start tag of the value and returns with it at the matching end
    // tag, which is what NextChild relies on in the callers. The root has depth 0, so a value at
    // depth 128 is read and one at 129 declined, which also bounds the recursion.
    Value ReadValue(int depth) {
        if (depth > kDeepestNesting) Decline();
        // A copy of the view, needed because NextChild replaces `fToken` before the name is
        // compared again for `true`. The characters themselves lie in the document.
        const std::string_view name = fToken.name;
        if (name == "string") return ReadString();
        if (name == "integer") return {ReadNumber<std::int64_t>()};
        if (name == "real") return {ReadNumber<double>()};
        if (name == "true" || name == "false") {
            if (NextChild()) Decline();
            return {name == "true"};
        }
        if (name == "dict") return ReadDictionary(depth);
        if (name == "array") return ReadArray(depth);
        // Data is rare enough to be left to the platform, and what is no value is its to refuse.
        Decline();
    }

    Value ReadString() {
        // Asked before the text is read, while the string's own start tag is certainly the last
        // one.
        if (fTokens.HadEncoding()) Decline();
        std::u16string text;
        // Called for the conversion to UTF-16. Its answer is not needed, since the text is part of
        // a document that has already passed the same check.
        IsPlainText(ReadText(), &text);
        return {std::move(text)};
    }

    template <class Number>
    Number ReadNumber() {
        std::string text = ReadText();
        // The platform trims every kind of space that Unicode has; a character that is no ASCII is its to judge.
        const auto first = std::ranges::find_if_not(text, IsBlank);
        // Searches backwards no further than `first`, so text of blanks alone gives an empty
        // range, which from_chars then refuses.
        const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsBlank).base();
        std::string_view digits(first, last);
        if (std::ranges::any_of(digits, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) Decline();
        // from_chars accepts a minus but no plus, so `+5` is read as `5`. In `+-5` the plus stays,
        // and from_chars fails on it instead of reading -5.
        if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
        Number number{};
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole text has to be the number: `12a` is declined, and so is 9223372036854775808,
        // one more than a 64-bit integer holds.
        if (error != std::errc() || end != digits.data() + digits.size()) Decline();
        return number;
    }

    Value ReadArray(int depth) {
        Array array;
        while (NextChild()) array.push_back(ReadValue(depth + 1));
        return {std::move(array)};
    }

    Value ReadDictionary(int depth) {
        Dictionary dictionary;
        while (NextChild()) {
            if (fToken.name != "key") Decline();
            Value key = ReadString();
            if (!NextChild()) Decline();
            // The value is read completely before Set touches the dictionary. A repeated key keeps
            // its first place and takes the later value.
            Set(dictionary, std::get<std::u16string>(key.content), ReadValue(depth + 1));
        }
        return {std::move(dictionary)};
    }

    Tokens fTokens;
    Token fToken{Token::kDocumentEnd};
};

// What the platform's writer, over QXmlStreamWriter with one tab for each level, writes.
class Writer {
public:
    // When WriteValue fails, it returns with elements still open; the loop closes them, but the
    // text is then dropped and the result is empty.
    std::optional<std::string> WriteDocument(const Value& root) {
        fXML = R"(<?xml version="1.0" encoding="UTF-8"?>)";
        StartElement("plist");
        // Goes into the start tag, which StartElement leaves without its `>` until the next
        // element or text is written.
        fXML += R"( version="1.0")";
        const bool written = WriteValue(root, 0);
        while (!fOpen.empty()) EndElement();
        fXML += '\n';
        return written ? std::optional(std::move(fXML)) : std::nullopt;
    }

private:
    bool WriteValue(const Value& value, int depth) {
        if (depth > kDeepestNesting) return false;
        const auto& content = value.content;
        if (const auto* dictionary = std::get_if<Dictionary>(&content)) {
            StartElement("dict");
            for (const Entry& entry : *dictionary) {
                WriteText("key", entry.key);
                if (!WriteValue(entry.value, depth + 1)) return false;
            }
            EndElement();
        } else if (const auto* array = std::get_if<Array>(&content)) {
            StartElement("array");
            for (const Value& element : *array) {
                if (!WriteValue(element, depth + 1)) return false;
            }
            EndElement();
        } else if (const auto* string = std::get_if<std::u16string>(&content)) {
            WriteText("string", *string);
        } else if (const auto* integer = std::get_if<std::int64_t>(&content)) {
            WriteTextElement("integer", TextOf(*integer));
        } else if (const auto* real = std::get_if<double>(&content)) {
            WriteTextElement("real", TextOf(*real));
        } else if (const auto* boolean = std::get_if<bool>(&content)) {
            StartElement(*boolean ? "true" : "false");
            // Leaves the element open for now. The next tag that is written finishes it as
            // `<true/>` and takes it off `fOpen`, so there is no EndElement call for it here.
            fEmpty = true;
        } else {
            WriteTextElement("data", Base64(std::get<Data>(content).bytes));
        }
        return true;
    }

    template <class Number>
    static std::string TextOf(Number value) {
        // Room for the longest double; the longest 64-bit integer is shorter. to_chars writes the
        // shortest digits that read back as the same number, so 1.0 becomes `1`.
        std::array<char, sizeof "-1.7976931348623157e+308"> text{};
        return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
    }

    static std::string Base64(std::string_view bytes) {
        constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string text;
        for (size_t at = 0; at < bytes.size(); at += 3) {
            const size_t count = std::min<size_t>(3, bytes.size() - at);
            std::uint32_t group = 0;
            for (size_t i = 0; i < 3; ++i) {
                group = (group << 8) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0U);
            }
            // One digit more than there are bytes, then `=`. The single byte 0x41 makes the group
            // 0x410000, whose first two digits are both 16, which gives `QQ==`.
            for (size_t i = 0; i < 4; ++i) text += i <= count ? kDigits[(group >> (18 - 6 * i)) & 0x3F] : '=';
        }
        return text;
    }

    static bool FitsInXML(std::u16string_view text) {
        for (size_t at = 0; at < text.size(); ++at) {
            const char16_t c = text[at];
            if (c < u' ' ? c != u'\t' && c != u'\n' && c != u'\r' : c > 0xFFFD) return false;
            // The low half of a valid pair is skipped below together with its high half, so one
            // that is met here stands alone.
            if (c >= 0xDC00 && c <= 0xDFFF) return false;
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (at + 1 == text.size() || text[at + 1] < 0xDC00 || text[at + 1] > 0xDFFF) return false;
                ++at;
            }
        }
        return true;
    }

    // Text that XML can hold is escaped; other text is written as hexadecimal with an attribute
    // that says so. Read declines the escapes as well as the attribute, so such output needs the
    // platform's reader. An empty text still passes through Characters once, which gives
    // `<string></string>` and not `<string/>`.
    void WriteText(std::string_view element, std::u16string_view text) {
        StartElement(element);
        if (FitsInXML(text)) {
            // A bare carriage return would be read back as a line feed.
            for (size_t start = 0;;) {
                const size_t end = std::min(text.find(u'\r', start), text.size());
                // ToUTF8 always has a result here: FitsInXML has ruled out lone surrogates, and
                // cutting at a carriage return splits no pair.
                Characters(*ToUTF8(text.substr(start, end - start)));
                if (end == text.size()) break;
                // Appended directly, because Characters would turn its ampersand into `&amp;`.
                fXML += "&#13;";
                start = end + 1;
            }
        } else {
            fXML += R"( encoding="utf-16-hex")";
            Characters({});
            constexpr std::string_view kHexDigits = "0123456789abcdef";
            for (const char16_t unit : text) {
                // Four digits for each UTF-16 unit, the highest first: `A` followed by U+0001
                // becomes `00410001`.
                for (int shift = 12; shift >= 0; shift -= 4) fXML += kHexDigits[(unit >> shift) & 0xF];
            }
        }
        EndElement();
    }

    void WriteTextElement(std::string_view element, std::string_view text) {
        StartElement(element);
        Characters(text);
        EndElement();
    }

    // Closes a start tag that is still open; answers whether text was written since the last tag.
    bool FinishStartElement(bool contents) {
        // The old flag is the answer and `contents` becomes the new one, so each call tells its
        // caller about the time before it. StartElement and EndElement break the line only when
        // the answer is false, which keeps line breaks out of text.
        const bool hadSomethingWritten = fWroteSomething;
        fWroteSomething = contents;
        if (!fInStartElement) return hadSomethingWritten;
        if (fEmpty) {
            fXML += "/>";
            fOpen.pop_back();
            fLastWasStartElement = false;
        } else {
            fXML += '>';
        }
        fInStartElement = fEmpty = false;
        return hadSomethingWritten;
    }

    void Indent(size_t depth) {
        fXML += '\n';
        fXML.append(depth, '\t');
    }

    void StartElement(std::string_view name) {
        // The depth is taken after the pending tag is finished, since finishing a `<true/>`
        // removes it from `fOpen`; taken earlier, the next element would be indented one tab too
        // far. The first element gets its line break after the declaration here too.
        if (!FinishStartElement(false)) Indent(fOpen.size());
        fXML.append("<").append(name);
        fOpen.push_back(name);
        fInStartElement = fLastWasStartElement = true;
    }

    void Characters(std::string_view text) {
        FinishStartElement(true);
        // Works on bytes: those of a longer UTF-8 character are 0x80 or more and match none of the
        // cases.
        for (const char c : text) {
            switch (c) {
                case '<': fXML += "&lt;"; break;
                case '>': fXML += "&gt;"; break;
                case '&': fXML += "&amp;"; break;
                case '"': fXML += "&quot;"; break;
                default: fXML += c;
            }
        }
    }

    void EndElement() {
        // Nothing was written since the start tag, so an empty dictionary becomes `<dict/>`. For a
        // pending `<true/>` the call is meant for its parent and goes on below.
        if (fInStartElement && !fEmpty) {
            fXML += "/>";
            fInStartElement = fLastWasStartElement = false;
            fOpen.pop_back();
            return;
        }
        if (fOpen.empty()) return;
        // After text the end tag follows on the same line; after a child element it gets a line of
        // its own, at the indentation of its start tag. A pending `<true/>` is finished first, so
        // that the name at the back of `fOpen` is the parent's.
        if (!FinishStartElement(false) && !fLastWasStartElement) Indent(fOpen.size() - 1);
        fXML.append("</").append(fOpen.back()).append(">");
        fOpen.pop_back();
        fLastWasStartElement = false;
    }

    std::string fXML;
    // Views of the string literals that are passed as element names, so they need no owner.
    std::vector<std::string_view> fOpen;
    bool fInStartElement = false;
    bool fEmpty = false;
    bool fWroteSomething = false;
    bool fLastWasStartElement = false;
};

}  // namespace

// Compares the keys one by one. The pointer leads into the dictionary and lasts until entries are
// added or removed.
const Value* Find(const Dictionary& dictionary, std::u16string_view key) {
    const auto found = std::ranges::find(dictionary, key, &Entry::key);
    return found == dictionary.end() ? nullptr : &found->value;
}

// Keeps keys unique and in the order in which they first came, which is the order that Writer puts
// them out in.
void Set(Dictionary& dictionary, std::u16string_view key, Value value) {
    if (const auto found = std::ranges::find(dictionary, key, &Entry::key); found != dictionary.end()) {
        found->value = std::move(value);
    } else {
        dictionary.push_back({std::u16string(key), std::move(value)});
    }
}

// Only Declined becomes an empty result; other exceptions, such as a failed allocation, pass
// through. The Value owns its strings, so `xml` need not outlive the call.
std::optional<Value> Read(std::string_view xml) {
    try {
        return Reader(xml).ReadDocument();
    } catch (const Declined&) {
        return std::nullopt;
    }
}

std::optional<std::string> Write(const Value& root) { return Writer().WriteDocument(root); }

std::optional<std::string> FileURL(const std::filesystem::path& path) {
    const std::string& text = path.native();
    // A relative path has no URL here, and neither has one that begins with two slashes.
    if (!text.starts_with('/') || text.starts_with("//")) return std::nullopt;
    std::string url = "file://";
    for (const char c : text) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (c == ' ') {
            url += "%20";
        } else if (kept) {
            url += c;
        } else {
            return std::nullopt;
        }
    }
    return url;
}

// Gives nothing when a surrogate stands alone, be it a low half without its high half or a high
// half at the end.
std::optional<std::string> ToUTF8(std::u16string_view text) {
    std::string utf8;
    for (size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (at + 1 == text.size() || text[at + 1] < 0xDC00 || text[at + 1] > 0xDFFF) return std::nullopt;
            // Joins a pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // The first byte carries the length and the top bits, and each further byte six more
            // bits: U+20AC becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

}  // namespace plain
