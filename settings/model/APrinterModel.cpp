/*
 * Prepares a model so that searches can look up rules quickly. The constructor indexes the
 * settings by code name, files each rule under the values of one of its terms, records which
 * settings a rule or heuristic ties together, and finally groups the values that the rules treat
 * alike. The filed rules are pointers into fRules, so that vector must not change after filing has
 * begun. From then on the methods only read.
 */
#include "model/APrinterModel.h"

#include <map>
#include <string>

namespace {

// What a rule asks of the settings other than the one of `skipped`, as text, so that equal demands compare equal.
std::string DemandBeside(const ARule& rule, const ATerm& skipped) {
    std::string demand;
    for (const ATerm& term : rule.terms) {
        // Compares addresses, so `skipped` must be an element of this rule's terms and not a copy.
        if (&term == &skipped) continue;
        demand.append(std::to_string(term.setting)).push_back(term.negated ? '!' : '=');
        // Values 3 and 4 of setting 2, then anything but value 0 of setting 5, give
        // "2=3,4,;5!0,;". The separators keep 1 and 2 from reading like 12.
        for (const size_t value : term.values) demand.append(std::to_string(value)).push_back(',');
        demand.push_back(';');
    }
    return demand;
}

}  // namespace

bool ASettingModel::Takes(const AChoice& choice) const {
    // An open setting takes any value of the same type as its first listed one, which is why the
    // list must not be empty.
    return values.Lists(choice) || (open && choice.value.GetTypeName() == values[0].GetTypeName());
}

EnabledState ASettingModel::GetState(const Assignment& assignment) const {
    for (const auto& [condition, state] : stateRules) {
        if (condition.Matches(assignment)) return state;
    }
    return stateOtherwise;
}

APrinterModel::APrinterModel(std::vector<ASettingModel> settings, std::vector<ARule> rules, Heuristics heuristics)
    : fSettings(std::move(settings)),
      fRules(std::move(rules)),
      fHeuristics(std::move(heuristics)),
      fFiledRules(fSettings.size()),
      fNeighbours(fSettings.size()) {
    // If two settings had the same code name, the later one would be found.
    for (size_t setting = 0; setting < fSettings.size(); ++setting) fByCodeName[fSettings[setting].codeName] = setting;
    for (const ARule& rule : fRules) {
        File(rule);
        Connect(rule.GetSettings());
    }
    for (const auto& heuristic : fHeuristics) Connect(heuristic->GetSettings());
    SortValuesIntoKinds();
}

std::optional<size_t> APrinterModel::FindSetting(const AQVString& codeName) const {
    const auto found = fByCodeName.find(codeName);
    return found == fByCodeName.end() ? std::nullopt : std::optional(found->second);
}

SettingSet APrinterModel::GetConnected(size_t setting, const SettingSet& through) const {
    SettingSet connected = SettingSet().set(setting);
    // Repeats until a pass adds nothing. If rules tie 1 to 2 and 2 to 3, starting from 1 through 2
    // and 3 reaches all three, but through 3 alone it stays at 1. The starting setting is included
    // even if `through` lacks it.
    for (SettingSet before; connected != before;) {
        before = connected;
        for (size_t other = 0; other < fSettings.size(); ++other) {
            if (connected[other]) connected |= fNeighbours[other] & through;
        }
    }
    return connected;
}

void APrinterModel::File(const ARule& rule) {
    const auto countOf = [&](const ATerm& term) { return fSettings[term.setting].values.GetCount(); };
    // Compares the share of its setting's values that each term matches. Naming 2 of 10 gives 0.2,
    // and the negated form gives 0.8.
    const ATerm& rarest = *std::ranges::min_element(rule.terms, {}, [&](const ATerm& term) {
        const double share = static_cast<double>(term.values.size()) / static_cast<double>(countOf(term));
        return term.negated ? 1 - share : share;
    });

    auto& byValue = fFiledRules[rarest.setting];
    if (byValue.empty()) {
        // One more, for the values outside the list.
        byValue.resize(countOf(rarest) + 1);
        fSettingsWithRules.push_back(rarest.setting);
    }
    if (rarest.negated) {
        // Includes the extra place, because a negated term also matches a value outside the list.
        for (size_t value = 0; value < byValue.size(); ++value) {
            if (rarest.Matches(value)) byValue[value].push_back(&rule);
        }
    } else {
        for (const size_t value : rarest.values) byValue[value].push_back(&rule);
    }
}

void APrinterModel::Connect(const SettingSet& settings) {
    for (size_t setting = 0; setting < fSettings.size(); ++setting) {
        // Each setting of the group becomes a neighbour of all the others, so the ties work in
        // both directions.
        if (settings[setting]) fNeighbours[setting] |= settings;
    }
}

void APrinterModel::SortValuesIntoKinds() {
    // For each setting and value, the demands of the rules that name the value.
    std::vector<std::vector<std::vector<size_t>>> demands(fSettings.size());
    std::unordered_map<std::string, size_t> demandIDs;
    for (const ARule& rule : fRules) {
        for (const ATerm& term : rule.terms) {
            // A new demand gets the number of demands known so far as its ID, and a repeated one
            // keeps its first ID.
            const size_t id = demandIDs.try_emplace(DemandBeside(rule, term), demandIDs.size()).first->second;
            const size_t count = fSettings[term.setting].values.GetCount();
            auto& byValue = demands[term.setting];
            byValue.resize(count);
            if (term.negated) {
                for (size_t value = 0; value < count; ++value) {
                    if (term.Matches(value)) byValue[value].push_back(id);
                }
            } else {
                for (const size_t value : term.values) {
                    // The place for values outside the list has no kind, so it is passed over.
                    if (value < count) byValue[value].push_back(id);
                }
            }
        }
    }

    fValueKinds.resize(fSettings.size());
    for (size_t setting = 0; setting < fSettings.size(); ++setting) {
        std::vector<size_t>& kinds = fValueKinds[setting];
        // Values of a setting that no rule names all stay in kind 0.
        kinds.assign(fSettings[setting].values.GetCount(), 0);
        std::map<std::vector<size_t>, size_t> kindOf;
        for (size_t value = 0; value < demands[setting].size(); ++value) {
            std::vector<size_t>& demand = demands[setting][value];
            // Sorted, so that 2, 0 and 0, 2 count as the same demands.
            std::ranges::sort(demand);
            kinds[value] = kindOf.try_emplace(std::move(demand), kindOf.size()).first->second;
        }
    }
}
