/*
 * Presents the enabled state of another setting as a setting that can be asked but not set. The
 * value is never stored: GetValue, GetValidValues and IsValidReference each work it out through
 * StateUnder, from the job as it stands at the call. FindSolution goes the other way and looks for
 * changes that lead to a state.
 */
#include "job/AEnabledStateSetting.h"

#include <algorithm>

#include "model/ASolver.h"

namespace {

// The values are all the enabled states, and the default is the state that the subject has when no
// rule applies.
std::shared_ptr<const ASettingModel> MakeStateModel(const ASettingModel& subject) {
    auto model = std::make_shared<ASettingModel>();
    model->codeName = subject.codeName + "-enabled-state";
    model->userName = subject.userName;
    for (const EnabledState state : kEnabledStates) model->values.Append(AVariant(state));
    model->defaultPosition = model->values.Locate(AVariant(subject.stateOtherwise)).position;
    return model;
}

}  // namespace

// There is no position because this setting is not in the job's list. The subject is held by
// reference and must outlive this object.
AEnabledStateSetting::AEnabledStateSetting(const AJobSettings& owner, const ASettingModel& subject)
    : ASetting(owner, MakeStateModel(subject), kNoPosition), fSubject(subject) {}

AVariant AEnabledStateSetting::GetValue() const { return StateUnder({}); }

void AEnabledStateSetting::SetValue(const AVariant&, bool, bool) {
    throw AQVBadParameterException(Describe("No value can be set"));
}

bool AEnabledStateSetting::IsValidReference(ValueReference reference) const {
    // The search needs a sorted list, which a list of one value always is.
    return std::ranges::binary_search(GetValidValues({}).values, reference);
}

ValuePick<ValueReference> AEnabledStateSetting::GetValidValues(const ASolution& conditions) const {
    const ValueReference state = MakeValueReferenceNoAdd(StateUnder(conditions));
    return {{state}, state};
}

void AEnabledStateSetting::FindSolution(const AVariant& value, ASolution& outSolution,
                                        AHeuristicsList& outHeuristics) const {
    // A subject that is enabled by default becomes enabled once no rule's condition holds, so each
    // condition is forbidden. This is tested first, so it also handles a subject that is enabled
    // already.
    if (value == AVariant(kStateEnabled) && fSubject.stateOtherwise == kStateEnabled) {
        ASolver solver = MakeSolver();
        for (const AStateRule& rule : fSubject.stateRules) solver.Forbid(rule.condition);
        outSolution = solver.FindSolution();
    } else if (value == GetValue()) {
        // The subject is in this state now, so nothing has to change.
        outSolution.clear();
    } else {
        throw AQVNotFoundException(Describe("The state is out of reach"));
    }
    outHeuristics.clear();
}

AVariant AEnabledStateSetting::StateUnder(const ASolution& conditions) const {
    ASolver solver = MakeSolver();
    solver.Suppose(conditions);
    return AVariant(fSubject.GetState(solver.GetAssignment()));
}
