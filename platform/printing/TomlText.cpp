#include "printing/TomlText.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;

// One of the characters that 3.3.0 cannot tell from whitespace, at `at`: two bytes of UTF-8, C2 A1 to D2 99.
std::optional<char32_t> Unanswered(std::string_view text, size_t at) {
    if (at + 1 >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if ((lead & 0xE0u) != 0xC0u || (next & 0xC0u) != 0x80u) return std::nullopt;
    const char32_t character = (char32_t{lead & 0x1Fu} << 6) | (next & 0x3Fu);
    if (character < 0xA1 || character > 0x499) return std::nullopt;
    return character;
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

// As toml++ writes a character in its messages, and as a basic string may hold it: \u00E9, or \U0001F600.
std::string Escaped(char32_t character) {
    const int digits = character > 0xFFFF ? 8 : 4;
    std::string escape = digits == 8 ? "\\U" : "\\u";
    for (int digit = digits - 1; digit >= 0; --digit) escape += "0123456789ABCDEF"[(character >> (4 * digit)) & 0xF];
    return escape;
}

// What toml++ takes for whitespace beyond ASCII, which a stand-in must not be.
bool IsWhitespace(char32_t character) {
    return character == 0x1680 || character == 0x180E || (character >= 0x2000 && character <= 0x200B) ||
           character == 0x2028 || character == 0x2029 || character == 0x202F || character == 0x205F ||
           character == 0x2060 || character == 0x3000 || character == 0xFEFF;
}

// Every character of the text, as far as it is UTF-8 at all.
std::vector<bool> Held(std::string_view text) {
    std::vector<bool> held(kLastCharacter + 1);
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : (lead & 0xE0u) == 0xC0u ? 2 : (lead & 0xF0u) == 0xE0u ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        size_t next = at + 1;
        for (; next < at + length && next < text.size(); ++next) {
            const auto byte = static_cast<unsigned char>(text[next]);
            if ((byte & 0xC0u) != 0x80u) break;
            character = (character << 6) | (byte & 0x3Fu);
        }
        if (next == at + length && character <= kLastCharacter) held[character] = true;
        at = next;
    }
    return held;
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

}  // namespace

// A stand-in is a character that the parser treats as it should treat those of U+00A1 to U+0499 (no whitespace, no
// part of a bare key) and that the text does not hold, so that a message can be read back. 4 MiB of text cannot hold
// them all.
const TomlText::Forms& TomlText::StandInFor(char32_t written) {
    for (const Exchange& exchange : fExchanges) {
        if (exchange.written == written) return exchange.standIn;
    }
    if (fHeld.empty()) {
        fHeld = Held(fOriginal);
        fLastStandIn = 0x4FF;
    }
    char32_t standIn = fLastStandIn + 1;
    while (standIn < kLastCharacter &&
           ((standIn >= 0xD800 && standIn <= 0xDFFF) || IsWhitespace(standIn) || fHeld[standIn])) {
        ++standIn;
    }
    fLastStandIn = standIn;
    fExchanges.push_back({written, {Utf8(written), Escaped(written)}, {Utf8(standIn), Escaped(standIn)}});
    return fExchanges.back().standIn;
}

TomlText::TomlText(std::string_view text) : fOriginal(text) {
    bool any = false;
    for (size_t at = 0; at + 1 < text.size() && !any; ++at) any = Unanswered(text, at).has_value();
    if (!any) return;
    fChanged = true;
    fText.reserve(text.size() + 64);

    Within within = Within::kNothing;
    // The characters that still belong to an escape that a backslash began: -1 for its letter, else hex digits.
    int escape = 0;
    // Outside strings, what comes next. A value that begins with a digit or a sign is scanned by the parser up to
    // where a value ends before it is read, quotes and all, so no string begins in it.
    bool valueNext = false;
    bool scanning = false;
    bool runStarts = true;
    // The arrays ('[') and inline tables ('{') that are open, and the brackets of a table's header.
    std::string open;
    int header = 0;

    size_t at = 0;
    if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; text.starts_with(kByteOrderMark)) {
        fText.append(kByteOrderMark);
        at = kByteOrderMark.size();
    }
    while (at < text.size()) {
        const bool basic = within == Within::kBasic || within == Within::kMultiLineBasic;
        if (const std::optional<char32_t> character = Unanswered(text, at)) {
            if (basic && escape == 0) {
                fText += Escaped(*character);
            } else if (!basic && within != Within::kNothing) {
                fText.append(text.substr(at, 2));
            } else {
                fText += StandInFor(*character).utf8;
                if (basic) escape = escape > 0 ? escape - 1 : 0;
                valueNext = runStarts = false;
            }
            at += 2;
            continue;
        }

        const char next = text[at];
        size_t length = 1;
        if (basic && escape != 0) {
            // A byte that continues a character is no character of the escape.
            if ((static_cast<unsigned char>(next) & 0xC0u) != 0x80u) {
                escape = escape > 0 ? escape - 1 : next == 'u' ? 4 : next == 'U' ? 8 : 0;
            }
        } else {
            switch (within) {
                case Within::kNothing:
                    // The time of a date and time may follow it after a space.
                    if (scanning && EndsAValue(next) &&
                        !(next == ' ' && at + 1 < text.size() && IsDigit(text[at + 1]))) {
                        scanning = false;
                    }
                    if (scanning) break;
                    runStarts = true;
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
                        scanning = runStarts && valueNext && (IsDigit(next) || next == '+' || next == '-');
                        valueNext = runStarts = false;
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
                case Within::kLiteral:
                    if (next == '\\' && within == Within::kBasic) escape = -1;
                    if (next == '\n' || next == (within == Within::kBasic ? '"' : '\'')) within = Within::kNothing;
                    break;
                case Within::kMultiLineBasic:
                case Within::kMultiLineLiteral: {
                    const char quote = within == Within::kMultiLineBasic ? '"' : '\'';
                    if (next == '\\' && quote == '"') escape = -1;
                    if (next == quote) {
                        length = Run(text, at, quote);
                        if (length >= 3) within = Within::kNothing;
                    }
                    break;
                }
            }
        }
        fText.append(text.substr(at, length));
        at += length;
    }
}

std::string TomlText::Describe(std::string description) const {
    for (const Exchange& exchange : fExchanges) {
        for (const auto& [standIn, written] : {std::pair(&exchange.standIn.utf8, &exchange.writtenForms.utf8),
                                               std::pair(&exchange.standIn.escaped, &exchange.writtenForms.escaped)}) {
            for (size_t at = description.find(*standIn); at != std::string::npos;
                 at = description.find(*standIn, at + written->size())) {
                description.replace(at, standIn->size(), *written);
            }
        }
    }
    return description;
}
