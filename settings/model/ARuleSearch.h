// The search for an assignment that breaks no rule, while some settings are held at their values.
//
// It repairs the assignment that it has, so it tries values only for the settings of a rule that is broken. From a dead
// end it goes straight back to the last setting that had a part in it, so independent conflicts add up and never
// multiply.
#pragma once

#include "model/APrinterModel.h"

class ARuleSearch {
public:
    // A setting can be outside its list only when it starts there. The model must outlive the search.
    ARuleSearch(const APrinterModel& model, const Assignment& start, std::vector<ARule> furtherRules);

    const Assignment& GetAssignment() const { return fValues; }

    // Keeps these at the values that they have.
    void Hold(const SettingSet& settings) { fHeld |= settings; }
    // From now on a rule counts only when it names one of these.
    void LimitTo(const SettingSet& settings) { fScope = settings; }

    // These leave the assignment as it was when they answer false.
    bool Solve();
    // Holds the setting at this value when there is a solution with it.
    bool SolveWith(size_t setting, size_t value);

    // Whether a rule beyond the model's names the setting.
    bool FurtherRulesName(size_t setting) const {
        return std::ranges::any_of(fFurtherRules, [&](const ARule& rule) {
            return std::ranges::any_of(rule.terms, [&](const ATerm& term) { return term.setting == setting; });
        });
    }

    // Of the rule at which the last failed search gave up.
    long GetDeadEndLine() const { return fDeadEndLine; }

private:
    // On failure, `outCulprits` are held settings whose values together rule out every solution.
    bool Repair(SettingSet& outCulprits);
    bool RepairByChanging(size_t setting, SettingSet& outCulprits);
    // The one with the fewest settings left to change; null when none is broken.
    const ARule* FindBrokenRule() const;

    const APrinterModel& fModel;
    const Assignment fStart;
    const std::vector<ARule> fFurtherRules;
    Assignment fValues;
    SettingSet fHeld;
    SettingSet fScope = ~SettingSet();
    long fDeadEndLine = 0;
};
