// The full printer with any number of media types, as a model that the whole dialog can open.
#pragma once

#include "support/ModelVariant.h"

// Each medium has three rules: against a two-sided mode, a quality and a source. The job starts on medium 0, with which
// every even medium agrees; an odd one conflicts with the starting two-sided mode, quality and source.
class GeneratedModel : public ModelVariant {
public:
    static constexpr int kMediaPerCategory = 25;

    enum class Menu { kInCategories, kFlat };

    // A flat menu lists every medium in the popup itself.
    explicit GeneratedModel(int mediaCount, Menu menu = Menu::kInCategories);

    static std::string CodeOf(int medium) { return "medium-" + std::to_string(medium); }
};
