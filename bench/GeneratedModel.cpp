/*
 * Builds the text of a media-type table and of the rules that go with it, then hands both to the
 * base class. One pass over the media writes a table entry for each, and either its rules at once
 * or, in the compact form, its code into one of two lists by parity. Those lists become rules
 * after the pass, when they are complete.
 */
#include "GeneratedModel.h"

#include <array>
#include <sstream>
#include <string>

namespace {

constexpr int kMediaPerVendor = 5;

using Forbidden = std::array<const char*, 3>;
constexpr Forbidden kWithEvenMedia{"duplex = 'manual'", "print-quality = 'maximum-dpi'", "paper-source = 'Roll'"};
constexpr Forbidden kWithOddMedia{"duplex.not = 'off'", "print-quality.not = ['best', 'maximum-dpi']",
                                  "paper-source = 'Automatic'"};

// The medium's number in base 36 after a letter, as short a code as the compact form can give.
std::string ShortCodeOf(int medium) {
    std::string code;
    // The lowest digit is found first, so each goes in front of those already there: 36 gives '0',
    // then '1', and so m10. The test at the end lets 0 still give a digit, as m0.
    do {
        code.insert(code.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[medium % 36]);
        medium /= 36;
    } while (medium > 0);
    return "m" + code;
}

// The pane puts the media of this category in the popup itself.
std::string CategoryOf(int medium, GeneratedModel::Menu menu) {
    if (menu == GeneratedModel::Menu::kFlat) return "kRootLevelMenuItem";
    return "Category " + std::to_string(medium / GeneratedModel::kMediaPerCategory);
}

}  // namespace

GeneratedModel::GeneratedModel(int mediaCount, Menu menu, Form form) : ModelVariant("full") {
    std::ostringstream media, rules;
    // The media that each rule of the compact form lists, even ones first.
    std::array<std::ostringstream, 2> listed;
    const bool compact = form == Form::kCompact;
    for (int medium = 0; medium < mediaCount; ++medium) {
        const std::string code = compact ? ShortCodeOf(medium) : CodeOf(medium);
        media << "{ code = '" << code << "', name = 'Medium " << medium << "', ";
        if (!compact) media << "id = 'M" << medium << "', ";
        media << "category = '" << CategoryOf(medium, menu) << "'";
        if (compact) {
            media << " },\n";
            listed[medium % 2] << "'" << code << "', ";
            continue;
        }
        media << ", vendor = 'Vendor " << medium / kMediaPerVendor << "' },\n";
        for (const char* forbidden : medium % 2 == 0 ? kWithEvenMedia : kWithOddMedia) {
            rules << "[[rules]]\nforbid = { media-type = '" << CodeOf(medium) << "', " << forbidden << " }\n";
        }
    }
    if (compact) {
        for (const int parity : {0, 1}) {
            // A single medium leaves the odd list empty, and no media at all leave both empty;
            // such a list gets no rules.
            if (listed[parity].view().empty()) continue;
            for (const char* forbidden : parity == 0 ? kWithEvenMedia : kWithOddMedia) {
                rules << "[[rules]]\nforbid = { media-type = [" << listed[parity].view() << "], " << forbidden
                      << " }\n";
            }
        }
    }
    // TOML allows the comma left after the last element, here and in the lists of the rules.
    Replace("media-type", "rank = 80\nvalues = [\n" + media.str() + "]").Add(rules.str());
}
