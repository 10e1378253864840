// A model's text as Debian 12's toml++ 3.3.0 can read it. Wherever that parser asks whether a character is whitespace,
// the answer for the characters of three of the blocks in which it looks them up, but for the whitespace among them
// (U+00A1 to U+0499, U+2C5E to U+3057 but U+3000, U+FB26 to U+FEFE), ends in __builtin_unreachable(): outside strings
// and comments (a number or a date is scanned up to where a value ends, quotes and all), after a backslash in a
// multi-line basic string, and where such a string goes on after a backslash that ends its line. Later releases answer
// "no whitespace" there, and this text has the parser behave as they do: the same table, or the same error on the
// same line.
#pragma once

#include <toml++/toml.h>

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TomlText {
public:
    // There, such a character is exchanged for one that the parser treats alike, that the text does not hold and that
    // is as long in UTF-8, each such character for one of its own. The parser reads its input in blocks of bytes, so
    // that where the file is not all UTF-8, text of another length could move which error it meets first.
    explicit TomlText(std::string_view text);

    // The table, with the characters that were exchanged in its strings as they were written. Throws the parser's
    // toml::parse_error.
    toml::table Parse() const;

    // The parser's `description` of an error, with the characters that were exchanged named as they were written.
    std::string Describe(std::string description) const;

private:
    // A character in UTF-8 and as the parser's messages escape it: "é" and "\u00E9".
    struct Forms {
        std::string utf8;
        std::string escaped;
    };
    struct Exchange {
        char32_t written;
        Forms writtenForms;
        Forms standIn;
    };

    const Forms& StandInFor(char32_t written);

    std::string_view fOriginal;
    std::string fText;
    std::vector<Exchange> fExchanges;
    // What the text holds or has taken as a stand-in, once a stand-in is looked for, and the stand-ins that were
    // taken last of two and of three bytes.
    std::unordered_set<char32_t> fHeld;
    std::array<char32_t, 2> fLastStandIn{};
};
