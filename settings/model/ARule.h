// Combinations of values. Settings and values are given by their positions in the model, counted from 0.
#pragma once

#include <algorithm>
#include <bitset>
#include <vector>

#include "job/SettingKeys.h"

using SettingSet = std::bitset<std::tuple_size_v<decltype(kSettingCodeNames)>>;

// A value for every setting.
using Assignment = std::vector<size_t>;

// Some values of one setting.
struct ATerm {
    bool Matches(size_t value) const { return std::ranges::binary_search(values, value) != negated; }

    size_t setting = 0;
    // In ascending order.
    std::vector<size_t> values;
    // Stands for all the values but these.
    bool negated = false;
};

// As a rule of the model it forbids the combination; as the condition of a state it only describes it.
struct ARule {
    bool Matches(const Assignment& assignment) const {
        return std::ranges::all_of(terms, [&](const ATerm& term) { return term.Matches(assignment[term.setting]); });
    }

    SettingSet GetSettings() const {
        SettingSet settings;
        for (const ATerm& term : terms) settings.set(term.setting);
        return settings;
    }

    // At least one, each of another setting.
    std::vector<ATerm> terms;
    // Where the model's file has it.
    long line = 0;
};
