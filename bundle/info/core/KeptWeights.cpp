/*
 * Records each setting's value and weight under the dialog's window, and later restores a weight
 * where the setting still holds an identical value. The value serves only as that condition and is
 * not itself put back.
 */
#include "info/core/KeptWeights.h"

#include <vector>

#include "info/core/WindowKept.h"

namespace {

struct KeptWeight {
    AQVString codeName;
    AVariant value;
    UInt32 weight;
};

using Weights = std::vector<KeptWeight>;

WindowKept<Weights>& GetKeptWeights() {
    static WindowKept<Weights> weights;
    return weights;
}

// Stricter than equality, which overlooks a custom medium's ID and the like: another medium is no longer the choice.
bool AreIdentical(const AVariant& a, const AVariant& b) { return CFEqual(a.ToCFType().Get(), b.ToCFType().Get()); }

}  // namespace

void KeepWeights(WindowRef window, const AJobSettings& jobSettings) {
    Weights weights;
    for (const CFStringRef name : kSettingCodeNames) {
        // The table of names may have null entries, which are passed over.
        if (!name) continue;
        const AQVString codeName = AQVString::Retain(name);
        if (const ASetting* setting = jobSettings.SettingFromCodeName(codeName)) {
            weights.push_back({codeName, setting->GetValue(), setting->GetWeight()});
        }
    }
    // An existing record is replaced whole, so nothing from an earlier one lingers.
    if (Weights* kept = GetKeptWeights().Find(window)) {
        *kept = std::move(weights);
    } else {
        GetKeptWeights().Keep(window, std::move(weights));
    }
}

void PutWeightsBack(WindowRef window, AJobSettings& jobSettings) {
    const Weights* kept = GetKeptWeights().Find(window);
    if (!kept) return;
    for (const auto& [codeName, value, weight] : *kept) {
        ASetting* setting = jobSettings.SettingFromCodeName(codeName);
        // With weight 20 kept for one value and another value now in place, the setting keeps its
        // present weight.
        if (setting && AreIdentical(setting->GetValue(), value)) setting->SetWeight(weight);
    }
}
