/*
 * Answers each question about a job with a fresh search over positions in the settings' value
 * lists. StartSearch gives every search the same ground: the job's positions, the model, the
 * forbidden combinations and the rules that heuristics derive from the job. Suppose,
 * HoldSessionSettings and Forbid change that ground, so they must come before the question that
 * they are to affect.
 */
#include "model/ASolver.h"

#include <functional>
#include <optional>

// The first listed value stands for the setting's type, so the list must not be empty. An unlisted
// value of that type is accepted, with the position after the last.
void ASolver::Suppose(size_t setting, const AVariant& value) {
    const AValueList& values = fModel.GetSettings()[setting].values;
    if (value.GetTypeName() != values[0].GetTypeName()) {
        ThrowBadCastException(value.GetTypeName(), values[0].GetTypeName());
    }
    fJob[setting] = values.Locate(value);
    // The weight keeps the setting out of FindSolution's moves; fSupposed keeps it from giving way
    // in StartSearchFor, which reads no weights.
    fWeights[setting] = kFixedWeight;
    fSupposed.set(setting);
}

void ASolver::Suppose(const ASolution& conditions) {
    for (const auto& [codeName, value] : conditions) {
        if (const auto setting = fModel.FindSetting(codeName)) Suppose(*setting, value);
    }
}

void ASolver::HoldSessionSettings() {
    const std::vector<ASettingModel>& settings = fModel.GetSettings();
    for (size_t setting = 0; setting < settings.size(); ++setting) {
        if (!settings[setting].fromSession) continue;
        fWeights[setting] = kFixedWeight;
        fSupposed.set(setting);
    }
}

Assignment ASolver::GetAssignment() const {
    Assignment assignment(fJob.size());
    std::ranges::transform(fJob, assignment.begin(), &AChoice::position);
    return assignment;
}

ASolution ASolver::FindSolution() const {
    const std::vector<size_t> movable = MovableSettingsFirmestFirst();
    SettingSet fixed = ~SettingSet();
    for (const size_t setting : movable) fixed.reset(setting);

    ARuleSearch search = StartSearch();
    search.Hold(fixed);
    if (!search.Solve()) throw ANoSolutionException(search.GetDeadEndLine());

    // The search always has a solution in hand, so a value that is part of it needs no other.
    const auto settle = [&](size_t setting, size_t value) {
        if (search.GetAssignment()[setting] != value) return search.SolveWith(setting, value);
        search.Hold(SettingSet().set(setting));
        return true;
    };

    std::vector<size_t> moved;
    // Each value that can stay is held before the next is tried, so a weaker setting cannot
    // displace a firmer one.
    for (const size_t setting : movable) {
        if (!settle(setting, fJob[setting].position)) moved.push_back(setting);
    }

    // Only settings that lost the job's value are reported, so a job without conflicts gives an
    // empty solution.
    ASolution solution;
    for (const size_t setting : moved) {
        const ASettingModel& model = fModel.GetSettings()[setting];
        size_t value = model.defaultPosition;
        // With default 2 in a list of four, the order is 2, 0, 1, 2, 3. It ends at the latest at
        // the value in the search's own solution, which settle accepts at once.
        for (size_t next = 0; !settle(setting, value); ++next) value = next;
        solution[model.codeName] = model.values[value];
    }
    return solution;
}

ARuleSearch ASolver::StartSearchFor(size_t setting) const {
    const std::vector<ASettingModel>& settings = fModel.GetSettings();
    SettingSet givingWay;
    for (size_t other = 0; other < settings.size(); ++other) {
        // The comparison is strict, so the setting itself and its equals in rank are held. Of
        // ranks 2, 1 and 0, only the last can give way to the middle one.
        givingWay[other] =
            settings[other].rank < settings[setting].rank && !fSupposed[other] && !settings[other].fromSession;
    }

    ARuleSearch search = StartSearch();
    search.Hold(~givingWay);
    search.LimitTo(fModel.GetConnected(setting, givingWay));
    return search;
}

std::vector<size_t> ASolver::FindValidValues(size_t setting) const {
    ARuleSearch search = StartSearchFor(setting);
    // One value of each kind answers for the others, unless a rule of this job alone tells them apart. So a long list
    // of media that the rules treat alike costs a search or two, not one for each.
    const std::vector<size_t>& kinds = fModel.GetValueKinds(setting);
    const bool byKind = !search.FurtherRulesName(setting);
    std::vector<std::optional<bool>> holds(byKind ? kinds.size() : 0);
    std::vector<size_t> valid;
    for (size_t value = 0; value < kinds.size(); ++value) {
        std::optional<bool> alone;
        // With kinds 0, 0, 1, 0 only positions 0 and 2 are searched, and 1 and 3 take the answer
        // of 0. Without kinds, `alone` starts empty each time, so every value is searched.
        std::optional<bool>& known = byKind ? holds[kinds[value]] : alone;
        if (!known) known = search.SolveWith(setting, value);
        if (*known) valid.push_back(value);
    }
    return valid;
}

bool ASolver::IsValidValue(size_t setting, size_t value) const {
    return value < fModel.GetSettings()[setting].values.GetCount() && StartSearchFor(setting).SolveWith(setting, value);
}

AHeuristicsList ASolver::FindHeuristicsAgainst(size_t setting) const {
    AHeuristicsList heuristics;
    for (const auto& heuristic : fModel.GetHeuristics()) {
        if (heuristic->ObjectsTo(setting, fJob)) heuristics.push_back(heuristic);
    }
    return heuristics;
}

ARuleSearch ASolver::StartSearch() const {
    std::vector<ARule> rules = fForbidden;
    for (const auto& heuristic : fModel.GetHeuristics()) heuristic->AppendRules(fModel.GetSettings(), fJob, rules);
    return {fModel, GetAssignment(), std::move(rules)};
}

std::vector<size_t> ASolver::MovableSettingsFirmestFirst() const {
    std::vector<size_t> movable;
    for (size_t setting = 0; setting < fWeights.size(); ++setting) {
        if (fWeights[setting] < kFixedWeight) movable.push_back(setting);
    }
    // Rank 1 with weight 0 comes before rank 0 with weight 3. Equal pairs keep the model's order.
    std::ranges::stable_sort(movable, std::greater(), [&](size_t setting) {
        return std::pair(fModel.GetSettings()[setting].rank, fWeights[setting]);
    });
    return movable;
}
