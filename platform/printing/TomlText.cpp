#include "printing/TomlText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
// Bytes that are no UTF-8.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// toml++ 3.3.0's is_non_ascii_horizontal_whitespace, step by step. It looks a character from U+00A0 to U+FEFF up in
// blocks of 0x3FA: a block whose bit is set in a mask holds no whitespace, U+00A0, U+3000 and U+FEFF are whitespace,
// and two blocks answer for each of their characters. For the rest of the other blocks it reaches
// __builtin_unreachable(), and this has no answer.
constexpr std::optional<bool> IsWhitespaceTo330(char32_t character) {
    constexpr char32_t kFirst = 0xA0;
    constexpr char32_t kLast = 0xFEFF;
    constexpr char32_t kBlock = 0x3FA;
    constexpr uint64_t kNoWhitespace = 0x7FFFFFFFFFFFF75E;
    if (character < kFirst || character > kLast) return false;
    const char32_t block = (character - kFirst) / kBlock;
    if (((uint64_t{1} << block) & kNoWhitespace) != 0) return false;
    if (character == 0xA0 || character == 0x3000 || character == 0xFEFF) return true;
    switch (block) {
        case 5: return character == 0x1680 || character == 0x180E;
        case 7:
            return (character >= 0x2000 && character <= 0x200B) || (character >= 0x205F && character <= 0x2060) ||
                   character == 0x202F;
        default: return std::nullopt;
    }
}

// Wherever this answers, the library's own function answers alike: the compiler evaluates it there, which it could not
// where it reaches __builtin_unreachable(). In parts, as a compiler bounds the steps of one evaluation.
template <char32_t Part>
constexpr bool kAnsweredAlike = [] {
    for (char32_t character = Part * 0x400; character < (Part + 1) * 0x400; ++character) {
        const std::optional<bool> answer = IsWhitespaceTo330(character);
        if (answer && *answer != toml::impl::is_non_ascii_horizontal_whitespace(character)) return false;
    }
    return true;
}();
static_assert([]<char32_t... Parts>(std::integer_sequence<char32_t, Parts...>) {
    return (kAnsweredAlike<Parts> && ...);
}(std::make_integer_sequence<char32_t, 0x10000 / 0x400>()));

bool Unanswered(char32_t character) { return !IsWhitespaceTo330(character).has_value(); }

struct Decoded {
    char32_t character;
    size_t length;
};

// The character at `at` as the parser's decoder reads it, or kNoCharacter for one byte where that fails.
Decoded Decode(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || at + length > text.size()) return {kNoCharacter, 1};
    char32_t character = lead & (0x7Fu >> length);
    for (size_t next = at + 1; next < at + length; ++next) {
        const auto byte = static_cast<unsigned char>(text[next]);
        if ((byte & 0xC0u) != 0x80u) return {kNoCharacter, 1};
        character = (character << 6) | (byte & 0x3Fu);
    }
    // Overlong, a surrogate or beyond the last.
    constexpr std::array<char32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
    if (character < kLeast[length] || character > kLastCharacter || (character >= 0xD800 && character <= 0xDFFF)) {
        return {kNoCharacter, 1};
    }
    return {character, length};
}

std::string Utf8(char32_t character) {
    std::string bytes;
    const auto add = [&bytes](char32_t bits) { bytes += static_cast<char>(bits); };
    if (character < 0x80) {
        add(character);
    } else if (character < 0x800) {
        add(0xC0 | (character >> 6));
        add(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        add(0xE0 | (character >> 12));
        add(0x80 | ((character >> 6) & 0x3F));
        add(0x80 | (character & 0x3F));
    } else {
        add(0xF0 | (character >> 18));
        add(0x80 | ((character >> 12) & 0x3F));
        add(0x80 | ((character >> 6) & 0x3F));
        add(0x80 | (character & 0x3F));
    }
    return bytes;
}

// As toml++ writes a character in its messages: \u00E9, or \U0001F600.
std::string Escaped(char32_t character) {
    const int digits = character > 0xFFFF ? 8 : 4;
    std::string escape = digits == 8 ? "\\U" : "\\u";
    for (int digit = digits - 1; digit >= 0; --digit) escape += "0123456789ABCDEF"[(character >> (4 * digit)) & 0xF];
    return escape;
}

// Whitespace of any kind beyond ASCII to the parser, where it answers at all, or a surrogate: no stand-in.
bool IsSpecial(char32_t character) {
    return IsWhitespaceTo330(character).value_or(true) || character == 0x2028 || character == 0x2029 ||
           (character >= 0xD800 && character <= 0xDFFF);
}

// Every character of the text beyond ASCII, in UTF-8 or as the escape of a basic string, as far as it is either.
std::unordered_set<char32_t> Held(std::string_view text) {
    std::unordered_set<char32_t> held;
    for (size_t at = 0; at < text.size();) {
        const Decoded decoded = Decode(text, at);
        if (decoded.character >= 0x80 && decoded.character != kNoCharacter) held.insert(decoded.character);
        at += decoded.length;
    }
    for (size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 1)) {
        const std::string_view escape = text.substr(at + 1);
        const size_t digits = escape.starts_with('u') ? 4 : escape.starts_with('U') ? 8 : 0;
        if (digits == 0 || escape.size() <= digits) continue;
        uint32_t character = 0;
        const auto [end, error] = std::from_chars(escape.data() + 1, escape.data() + 1 + digits, character, 16);
        if (end == escape.data() + 1 + digits && error == std::errc()) held.insert(character);
    }
    return held;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Each string below `node`, keys aside, which are never multi-line.
void ForEachString(toml::node& node, const std::function<void(std::string&)>& change) {
    if (toml::value<std::string>* text = node.as_string()) {
        change(text->get());
    } else if (toml::table* table = node.as_table()) {
        for (auto&& [key, value] : *table) ForEachString(value, change);
    } else if (toml::array* array = node.as_array()) {
        for (toml::node& value : *array) ForEachString(value, change);
    }
}

enum class Within { kNothing, kComment, kBasic, kMultiLineBasic, kLiteral, kMultiLineLiteral };

size_t Run(std::string_view text, size_t at, char quote) {
    size_t end = at;
    while (end < text.size() && text[end] == quote) ++end;
    return end - at;
}

// Where a number or a date ends, which is as far as the parser reads ahead in one.
bool EndsAValue(char next) { return std::string_view(" \t\r\n]},#").find(next) != std::string_view::npos; }

bool IsDigit(char next) { return next >= '0' && next <= '9'; }

bool IsSpace(char next) { return next == ' ' || next == '\t' || next == '\r' || next == '\n'; }

}  // namespace

// A stand-in is a character that the parser treats as it should treat the written one (no whitespace, no part of a
// bare key, which are ASCII in 3.3.0) and that the text does not hold, so that a message and a string can be read
// back. As long in UTF-8 as the written one while there are such; 4 MiB of text cannot hold them all.
const TomlText::Forms& TomlText::StandInFor(char32_t written) {
    for (const Exchange& exchange : fExchanges) {
        if (exchange.written == written) return exchange.standIn;
    }
    if (fExchanges.empty()) {
        fHeld = Held(fOriginal);
        // Before the first of two bytes past the controls from U+0080, and before the first of three.
        fLastStandIn = {0x9F, 0x7FF};
    }
    char32_t& standIn = fLastStandIn[written < 0x800 ? 0 : 1];
    do {
        ++standIn;
    } while (standIn < kLastCharacter && (IsSpecial(standIn) || fHeld.contains(standIn)));
    fHeld.insert(standIn);
    fExchanges.push_back({written, {Utf8(written), Escaped(written)}, {Utf8(standIn), Escaped(standIn)}});
    return fExchanges.back().standIn;
}

TomlText::TomlText(std::string_view text) : fOriginal(text) {
    bool any = false;
    for (size_t at = 0; at < text.size() && !any;) {
        const Decoded decoded = Decode(text, at);
        any = Unanswered(decoded.character);
        at += decoded.length;
    }
    if (!any) return;
    fText = text;
    // Where a stand-in as long as the written character was not to be had.
    size_t grown = 0;

    Within within = Within::kNothing;
    // In a basic string, after a backslash; in a multi-line one, from a backslash that ends its line to the text that
    // goes on, where the parser skips whitespace.
    bool escaped = false;
    bool skipping = false;
    // Outside strings, what comes next. A value that begins with a digit or a sign is scanned by the parser up to
    // where a value ends before it is read, quotes and all, so no string begins in it.
    bool valueNext = false;
    bool scanning = false;
    // The arrays ('[') and inline tables ('{') that are open, and the brackets of a table's header.
    std::string open;
    int header = 0;

    size_t at = 0;
    if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; text.starts_with(kByteOrderMark)) {
        at = kByteOrderMark.size();
    }
    while (at < text.size()) {
        const Decoded decoded = Decode(text, at);
        size_t length = decoded.length;
        if (Unanswered(decoded.character)) {
            if (within == Within::kNothing || (within == Within::kMultiLineBasic && (escaped || skipping))) {
                const std::string& standIn = StandInFor(decoded.character).utf8;
                fText.replace(at + grown, length, standIn);
                grown += standIn.size() - length;
            }
            if (within == Within::kNothing) valueNext = false;
            escaped = skipping = false;
            at += length;
            continue;
        }

        const char next = text[at];
        switch (within) {
            case Within::kNothing:
                // The time of a date and time may follow it after a space.
                if (scanning && EndsAValue(next) && !(next == ' ' && at + 1 < text.size() && IsDigit(text[at + 1]))) {
                    scanning = false;
                }
                if (scanning) break;
                if (next == '#') {
                    within = Within::kComment;
                } else if (next == '"' || next == '\'') {
                    const bool multiLine = text.substr(at, 3) == std::string(3, next);
                    length = multiLine ? 3 : 1;
                    within = next == '"' ? (multiLine ? Within::kMultiLineBasic : Within::kBasic)
                                         : (multiLine ? Within::kMultiLineLiteral : Within::kLiteral);
                    valueNext = false;
                } else if (next == '=') {
                    valueNext = true;
                } else if (next == '[' && (valueNext || !open.empty())) {
                    open += '[';
                    valueNext = true;
                } else if (next == '[') {
                    ++header;
                } else if (next == '{') {
                    open += '{';
                    valueNext = false;
                } else if (next == ',') {
                    valueNext = open.ends_with('[');
                } else if (next == ']' && header > 0) {
                    --header;
                } else if (next == ']' || next == '}') {
                    if (!open.empty()) open.pop_back();
                    valueNext = false;
                } else if (next == '\n') {
                    valueNext = open.ends_with('[');
                    header = 0;
                } else if (next != ' ' && next != '\t' && next != '\r') {
                    scanning = valueNext && (IsDigit(next) || next == '+' || next == '-');
                    valueNext = false;
                }
                break;
            case Within::kComment:
                if (next == '\n') {
                    within = Within::kNothing;
                    valueNext = open.ends_with('[');
                    header = 0;
                }
                break;
            case Within::kBasic:
            case Within::kMultiLineBasic:
                if (escaped) {
                    escaped = false;
                    skipping = within == Within::kMultiLineBasic && IsSpace(next);
                    break;
                }
                if (skipping && (IsSpace(next) || IsWhitespaceTo330(decoded.character).value_or(false))) break;
                skipping = false;
                if (next == '\\') {
                    escaped = true;
                } else if (within == Within::kBasic) {
                    if (next == '"' || next == '\n') within = Within::kNothing;
                } else if (next == '"') {
                    length = Run(text, at, '"');
                    if (length >= 3) within = Within::kNothing;
                }
                break;
            case Within::kLiteral:
                if (next == '\n' || next == '\'') within = Within::kNothing;
                break;
            case Within::kMultiLineLiteral:
                if (next == '\'') {
                    length = Run(text, at, '\'');
                    if (length >= 3) within = Within::kNothing;
                }
                break;
        }
        at += length;
    }
}

toml::table TomlText::Parse() const {
    toml::table table = toml::parse(fExchanges.empty() ? fOriginal : std::string_view(fText));
    if (!fExchanges.empty()) {
        ForEachString(table, [this](std::string& text) {
            for (const Exchange& exchange : fExchanges) {
                ReplaceAll(text, exchange.standIn.utf8, exchange.writtenForms.utf8);
            }
        });
    }
    return table;
}

std::string TomlText::Describe(std::string description) const {
    for (const Exchange& exchange : fExchanges) {
        ReplaceAll(description, exchange.standIn.utf8, exchange.writtenForms.utf8);
        ReplaceAll(description, exchange.standIn.escaped, exchange.writtenForms.escaped);
    }
    return description;
}
