/*
 * Looks settings up by code name, asks what a value would bring about, and changes a setting
 * together with those that must follow it. Queries try a value as a temporary one and clear it
 * afterwards. A change stores its value first and then seeks a solution for the rest; it ends with
 * that solution applied and the user's weight set, or with the old value and weight put back. The
 * message methods run the same kind of search and pass its result to the constraint interpreter.
 */
#include "info/core/ATorvelPdeInfo.h"

#include "info/core/AConstraintInterpreter.h"
#include "support/ScopeGuards.h"

namespace {

// The weight of a value that the user has chosen.
constexpr UInt32 kChosenWeight = 20;

// Whether the value can hold if only settings of a lower rank give way, the question that a popup asks of each item.
bool IsValidNow(ASetting& setting, const AVariant& value) {
    // A listed value is judged through its reference, with no need for a trial.
    if (const std::optional<ValueReference> reference = setting.FindValueReference(value)) {
        return setting.IsValidReference(*reference);
    }
    // Outside the list, which an open setting may take.
    setting.SetTempValue(value);
    // Clears the trial value on every way out, also when IsValid raises; otherwise it would
    // outlast the question.
    const ScopeExit endTrial([&] { setting.ClearTempValue(); });
    return setting.IsValid();
}

// False when the setting has no value of this type to go back to, or refuses the new one, or the value is not valid
// now: every path that changes a setting asks what the popups ask before they offer a value.
bool TryToStore(ASetting& setting, const AVariant& value, const AVariant& typeDefault, bool storeFlag) {
    const AVariant oldValue = setting.GetValue();
    // An empty value has no type to compare with. The setting takes the type's default, and the
    // caller hears false because its own value was not stored.
    if (oldValue.IsEmpty()) {
        setting.SetValue(typeDefault, true, true);
        return false;
    }
    // Types are compared by name, and a mismatch leaves the setting untouched.
    if (oldValue.GetTypeName() != value.GetTypeName()) return false;

    try {
        if (!IsValidNow(setting, value)) return false;
        setting.SetValue(value, true, storeFlag);
        return true;
    } catch (const AQVException&) {
        // SetValue may have raised after the setting had begun to change, so the old value is
        // stored again before the refusal is reported.
        setting.SetValue(oldValue, true, true);
        return false;
    } catch (...) {
        throw AQVInternalException("Unknown exception in ATorvelPdeInfo::Validate");
    }
}

}  // namespace

ASetting& LookupSetting(AJobSettings& jobSettings, SettingIndex key) {
    ASetting* setting = jobSettings.SettingFromCodeName(key.CodeName());
    if (!setting) throw AQVBadParameterException("The printer has no setting \"" + key.CodeName().ToUTF8() + "\".");
    return *setting;
}

bool IsSwitchedOn(const AJobSettings& jobSettings, const AQVString& codeName) {
    return ValueOr<AQVException>(false, [&] { return variant_cast<bool>(jobSettings.GetSettingValue(codeName)); });
}

ATorvelPdeInfo::ATorvelPdeInfo(AJobSettings* jobSettings) : fJobSettings(jobSettings) {
    RequireJobSettings("NULL Job Settings parameter in ATorvelPdeInfo constructor");
}

void ATorvelPdeInfo::RequireJobSettings(const char* message) const {
    if (!fJobSettings) throw AQVInternalException(message);
}

void ATorvelPdeInfo::RequireArgument(bool isGood, const char* message) {
    if (!isGood) throw AQVBadParameterException(message);
}

// Values and states

ValuePick<AVariant> ATorvelPdeInfo::ValidPick(SettingIndex key) const {
    const ASetting& setting = Lookup(key);
    // The solver answers in references; callers want the values themselves, for the list and for
    // the pick.
    return setting.ResolveValueReferencePick(setting.GetValidValues());
}

bool ATorvelPdeInfo::IsValidValue(ASetting& setting, const AVariant& value) {
    // Goes by a trial value even for a listed one, unlike IsValidNow, which asks the list first.
    setting.SetTempValue(value);
    const ScopeExit endTrial([&] { setting.ClearTempValue(); });
    return setting.IsValid();
}

EnabledState ATorvelPdeInfo::StateOf(SettingIndex key) const {
    // A setting's enabled state is itself held by a setting, so it can be read, solved and
    // explained like any other.
    return variant_cast<EnabledState>(Lookup(key).GetEnabledStateSetting(true)->GetValue());
}

bool ATorvelPdeInfo::WouldBeEnabled(SettingIndex key, const ASolution& conditions) const {
    const ASetting& stateSetting = *Lookup(key).GetEnabledStateSetting(true);
    const std::vector<ValueReference> states = stateSetting.GetValidValues(conditions).values;
    // Only the first state that the conditions allow counts: a list of locked, then enabled, gives
    // false. An empty list gives false too.
    return !states.empty() &&
           variant_cast<EnabledState>(stateSetting.ResolveValueReference(states.front())) == kStateEnabled;
}

bool ATorvelPdeInfo::WouldBeEnabledInColor(SettingIndex key) const {
    return WouldBeEnabled(key, {{Setting::kColorMode.CodeName(), AVariant(kColorOption0)}});
}

// Solutions and their messages

void ATorvelPdeInfo::FindSettingSolution(SettingIndex key, const AVariant& value, ASolution& outSolution,
                                         AHeuristicsList& outHeuristics) const {
    Lookup(key).FindSolution(value, outSolution, outHeuristics);
}

AVariant ATorvelPdeInfo::FindSettingSolution(SettingIndex key, ASolution& outSolution,
                                             AHeuristicsList& outHeuristics) const {
    return Lookup(key).FindSolution(outSolution, outHeuristics);
}

void ATorvelPdeInfo::FindEnabledStateSolution(SettingIndex key, AQVString& outCodeName, ASolution& outSolution,
                                              AHeuristicsList& outHeuristics) const {
    const ASetting& stateSetting = *Lookup(key).GetEnabledStateSetting(true);
    // The solution belongs to the state setting, so the caller needs that setting's code name, not
    // the key's, to have it interpreted.
    outCodeName = stateSetting.GetCodeName();
    stateSetting.FindSolution(AVariant(kStateEnabled), outSolution, outHeuristics);
}

void ATorvelPdeInfo::GetConstraintMessages(SettingIndex key, const AVariant& value, AMessageList& messages) const {
    if (!fConstraintInterpreter) return;
    ASolution solution;
    AHeuristicsList heuristics;
    AVariant explained = value;
    // Without a value, the search itself supplies the one to explain; with a value, the search is
    // for that one.
    if (value.IsEmpty()) {
        explained = FindSettingSolution(key, solution, heuristics);
    } else {
        FindSettingSolution(key, value, solution, heuristics);
    }
    fConstraintInterpreter->Interpret(key.CodeName(), explained, solution, heuristics, messages);
}

void ATorvelPdeInfo::GetListedValueMessages(SettingIndex key, const AVariant& probe, AMessageList& messages) const {
    const ASetting& setting = Lookup(key);
    Discarding<AQVException>([&] {
        // The probe may carry only a code, so the setting's own full value is what gets explained.
        // A library exception on the way ends the query quietly.
        GetConstraintMessages(key, setting.ResolveValueReference(setting.MakeValueReferenceNoAdd(probe)), messages);
    });
}

void ATorvelPdeInfo::GetEnablingMessages(SettingIndex key, AMessageList& messages) const {
    if (!fConstraintInterpreter) return;
    AQVString codeName;
    ASolution solution;
    AHeuristicsList heuristics;
    FindEnabledStateSolution(key, codeName, solution, heuristics);
    fConstraintInterpreter->Interpret(codeName, AVariant(kStateEnabled), solution, heuristics, messages);
}

// The change protocol

bool ATorvelPdeInfo::ValidateVariant(const AQVString& codeName, const AVariant& value, const AVariant& typeDefault,
                                     AValidationDecider& decider, bool storeFlag) {
    return InternalErrorUnless<std::exception>("Unknown exception caught in ATorvelPdeInfo::Validate", [&] {
        RequireJobSettings("No Job Settings object in ATorvelPdeInfo::Validate");
        ASetting* setting = fJobSettings->SettingFromCodeName(codeName);
        RequireArgument(setting != nullptr, "Invalid codename passed to ATorvelPdeInfo::Validate");

        // Both must be read before TryToStore touches the setting, since the undo below depends on
        // them.
        const AVariant oldValue = setting->GetValue();
        const UInt32 oldWeight = setting->GetWeight();
        // A refusal ends the change before the undo guard exists, so a type default that
        // TryToStore has put into an empty setting stays there.
        if (!TryToStore(*setting, value, typeDefault, storeFlag)) return false;

        // A value that nobody has confirmed must not stay, whether the decider refuses it or something raises.
        ScopeExit undo([&] {
            // The guard may run while another exception is unwinding, so errors from storing the
            // old value are swallowed, and the weight is still put back.
            DiscardingAll([&] { setting->SetValue(oldValue, true, true); });
            setting->SetWeight(oldWeight);
        });
        // Holds the new value firm during the search, so that the solution is sought among the
        // other settings.
        setting->SetWeight(kFixedWeight);
        // What the print session gives, such as the page setup's paper, no pane's change moves.
        if (const ASolution solution = fJobSettings->FindSolutionSparingSession(); !solution.empty()) {
            // Returning here leaves the undo armed, which brings back the old value and weight.
            if (!decider.Decide(solution)) return false;
            fJobSettings->ApplySolution(solution, true, false);
        }
        // Dismissed only once the solution is applied, so an exception from ApplySolution still
        // undoes the change. The fixed weight was for the search alone and now gives way to 20.
        undo.Dismiss();
        setting->SetWeight(kChosenWeight);
        return true;
    });
}
