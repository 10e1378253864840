// The full printer with any number of media types, as a model that the whole dialog can open.
#pragma once

#include "support/ModelVariant.h"

// Each medium has three rules: against a two-sided mode, a quality and a source. The job starts on medium 0, with which
// every even medium agrees; an odd one conflicts with the starting two-sided mode, quality and source.
class GeneratedModel : public ModelVariant {
public:
    static constexpr int kMediaPerCategory = 25;

    enum class Menu { kInCategories, kFlat };
    // The generated form gives each medium rules of its own, and so passes the 4 MiB that a model may have at about
    // 11,000 media, and with the separators between vendors 30,000 of them would make more than the 32,767 items
    // that a menu may have. The compact form has the same media under
    // shorter codes, without the printer's names for them and without vendors, and has six rules, each of which lists
    // every medium that it forbids.
    enum class Form { kGenerated, kCompact };

    // A flat menu lists every medium in the popup itself.
    explicit GeneratedModel(int mediaCount, Menu menu = Menu::kInCategories, Form form = Form::kGenerated);

    static std::string CodeOf(int medium) { return "medium-" + std::to_string(medium); }
};
