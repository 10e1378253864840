// A model's text as Debian 12's toml++ 3.3.0 can read it. Wherever that parser asks whether a character is whitespace,
// the answer for most characters from U+00A1 to U+0499 ends in __builtin_unreachable(): outside strings and comments
// (a number or a date is scanned up to where a value ends, quotes and all), after a backslash in a basic string, and
// where a multi-line string goes on after a backslash that ends its line. Later releases answer "no whitespace" there,
// and this text has the parser behave as they do: the same table, or the same error on the same line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TomlText {
public:
    // In a basic string, such a character is written as its escape, \u00E9, which means the same. Anywhere else the
    // parser fails on it, or before it: there it is exchanged for a character that the parser treats alike and that
    // the text does not hold, each such character for one of its own.
    explicit TomlText(std::string_view text);

    std::string_view Text() const { return fChanged ? std::string_view(fText) : fOriginal; }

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
    bool fChanged = false;
    std::string fText;
    std::vector<Exchange> fExchanges;
    // What the text holds, once a stand-in is looked for, and the stand-in that was taken last.
    std::vector<bool> fHeld;
    char32_t fLastStandIn = 0;
};
