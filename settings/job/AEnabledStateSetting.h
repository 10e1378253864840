// The enabled state of a setting, as a setting of its own. Its value follows from the others, and cannot be set.
#pragma once

#include "job/ASetting.h"

class AEnabledStateSetting : public ASetting {
public:
    AEnabledStateSetting(const AJobSettings& owner, const ASettingModel& subject);

    AVariant GetValue() const override;
    void SetValue(const AVariant& value, bool, bool) override;

    // The one state that the subject has under these conditions.
    ValuePick<ValueReference> GetValidValues(const ASolution& conditions) const override;
    bool IsValidReference(ValueReference reference) const override;

    // The rules say when a setting is not enabled, so there are ways only to kStateEnabled and to the present state.
    void FindSolution(const AVariant& value, ASolution& outSolution, AHeuristicsList& outHeuristics) const override;

private:
    AVariant StateUnder(const ASolution& conditions) const;

    const ASettingModel& fSubject;
};
