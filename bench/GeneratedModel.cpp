#include "GeneratedModel.h"

#include <sstream>
#include <string>

namespace {

constexpr int kMediaPerVendor = 5;

using Forbidden = std::array<const char*, 3>;
constexpr Forbidden kWithEvenMedia{"duplex = 'manual'", "print-quality = 'maximum-dpi'", "paper-source = 'Roll'"};
constexpr Forbidden kWithOddMedia{"duplex.not = 'off'", "print-quality.not = ['best', 'maximum-dpi']",
                                  "paper-source = 'Automatic'"};

// The pane puts the media of this category in the popup itself.
std::string CategoryOf(int medium, GeneratedModel::Menu menu) {
    if (menu == GeneratedModel::Menu::kFlat) return "kRootLevelMenuItem";
    return "Category " + std::to_string(medium / GeneratedModel::kMediaPerCategory);
}

}  // namespace

GeneratedModel::GeneratedModel(int mediaCount, Menu menu) : ModelVariant("full") {
    std::ostringstream media, rules;
    for (int medium = 0; medium < mediaCount; ++medium) {
        media << "{ code = '" << CodeOf(medium) << "', name = 'Medium " << medium << "', id = 'M" << medium
              << "', category = '" << CategoryOf(medium, menu) << "', vendor = 'Vendor " << medium / kMediaPerVendor
              << "' },\n";
        for (const char* forbidden : medium % 2 == 0 ? kWithEvenMedia : kWithOddMedia) {
            rules << "[[rules]]\nforbid = { media-type = '" << CodeOf(medium) << "', " << forbidden << " }\n";
        }
    }
    Replace("media-type", "rank = 80\nvalues = [\n" + media.str() + "]").Add(rules.str());
}
