/*
 * Searches for an assignment that breaks no rule in scope, by changing settings that are not held.
 * Repair picks a broken rule and passes its first free setting to RepairByChanging, which holds
 * it, tries its values and calls Repair again for each. A failure hands back the settings to
 * blame, so that values which cannot help are skipped.
 */
#include "model/ARuleSearch.h"

#include <limits>
#include <utility>

ARuleSearch::ARuleSearch(const APrinterModel& model, const Assignment& start, std::vector<ARule> furtherRules)
    : fModel(model), fStart(start), fFurtherRules(std::move(furtherRules)), fValues(start) {}

bool ARuleSearch::Solve() {
    SettingSet culprits;
    return Repair(culprits);
}

bool ARuleSearch::SolveWith(size_t setting, size_t value) {
    const size_t previous = std::exchange(fValues[setting], value);
    const bool wasHeld = fHeld[setting];
    fHeld.set(setting);
    // Success keeps the new value and the hold; failure restores both.
    if (Solve()) return true;
    fValues[setting] = previous;
    fHeld.set(setting, wasHeld);
    return false;
}

bool ARuleSearch::Repair(SettingSet& outCulprits) {
    const ARule* broken = FindBrokenRule();
    if (!broken) return true;
    for (const ATerm& term : broken->terms) {
        if (!fHeld[term.setting]) return RepairByChanging(term.setting, outCulprits);
    }
    outCulprits = broken->GetSettings();
    fDeadEndLine = broken->line;
    return false;
}

bool ARuleSearch::RepairByChanging(size_t setting, SettingSet& outCulprits) {
    // A start outside the list counts as one more value: 4 listed and a start of 4 give 5.
    const size_t count = std::max(fModel.GetSettings()[setting].values.GetCount(), fStart[setting] + 1);
    const size_t first = fValues[setting];
    bool repaired = false;
    outCulprits.reset();

    fHeld.set(setting);
    for (size_t step = 0; step < count && !repaired; ++step) {
        // The present value comes first: from 2 of 4, the order is 2, 3, 0, 1.
        fValues[setting] = (first + step) % count;
        SettingSet culprits;
        repaired = Repair(culprits);
        if (!repaired && !culprits[setting]) {
            // No other value of this setting would fare better.
            outCulprits = culprits;
            break;
        }
        outCulprits |= culprits;
    }
    fHeld.reset(setting);

    // This setting is free again, so only the others are to blame.
    outCulprits.reset(setting);
    if (!repaired) fValues[setting] = first;
    return repaired;
}

const ARule* ARuleSearch::FindBrokenRule() const {
    const ARule* tightest = nullptr;
    size_t fewestFree = std::numeric_limits<size_t>::max();
    const auto consider = [&](const ARule& rule) {
        if (!rule.Matches(fValues)) return;
        const SettingSet settings = rule.GetSettings();
        // A rule with nothing free counts 0, which ends a hopeless branch early.
        const size_t free = (settings & ~fHeld).count();
        if (free < fewestFree && (settings & fScope).any()) {
            tightest = &rule;
            fewestFree = free;
        }
    };
    for (const size_t setting : fModel.GetSettingsWithRules()) {
        for (const ARule* rule : fModel.GetRules(setting, fValues[setting])) consider(*rule);
    }
    for (const ARule& rule : fFurtherRules) consider(rule);
    return tightest;
}
