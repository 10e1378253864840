// The base of every Info object, a facade over one area of a dialog's job settings: the protocol by which a setting
// is changed, and the few patterns that nearly all Info operations follow.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "info/core/AValidationDecider.h"
#include "job/AJobSettings.h"
#include "support/Exceptions.h"

class AConstraintInterpreter;

using AMessageList = std::vector<AQVString>;

// Raises AQVBadParameterException for a setting that the printer does not have.
ASetting& LookupSetting(AJobSettings& jobSettings, SettingIndex key);

// False also for a setting that the printer does not have, or that is no switch.
bool IsSwitchedOn(const AJobSettings& jobSettings, const AQVString& codeName);

// Gives the setting its default value. No other setting follows.
inline void ResetSetting(ASetting& setting) { setting.SetValue(setting.GetDefaultValue(), false, true); }

// Stores a value that came from a ticket, with the weight that such a value has.
inline void StoreFromTicket(ASetting& setting, const AVariant& value, bool firstFlag = true, bool secondFlag = true) {
    setting.SetValue(value, firstFlag, secondFlag);
    setting.SetWeight(setting.GetTicketWeight());
}

class ATorvelPdeInfo {
public:
    // The job settings and the interpreter belong to the info manager.
    explicit ATorvelPdeInfo(AJobSettings* jobSettings);
    ATorvelPdeInfo(const ATorvelPdeInfo&) = delete;
    ATorvelPdeInfo& operator=(const ATorvelPdeInfo&) = delete;
    virtual ~ATorvelPdeInfo() = default;

    AJobSettings* GetJobSettings() const { return fJobSettings; }
    // For an Info that outlasts the manager whose settings it was made with, and serves the next one.
    void SetJobSettings(AJobSettings* jobSettings) { fJobSettings = jobSettings; }
    AConstraintInterpreter* GetConstraintInterpreter() const { return fConstraintInterpreter; }
    void SetConstraintInterpreter(AConstraintInterpreter* interpreter) { fConstraintInterpreter = interpreter; }

    bool HasSetting(SettingIndex key) const { return fJobSettings->SettingFromCodeName(key.CodeName()) != nullptr; }
    // Raises AQVBadParameterException for a setting that the printer does not have.
    ASetting& Lookup(SettingIndex key) const { return LookupSetting(*fJobSettings, key); }

    // These raise AQVNotFoundException for a setting that the printer does not have.
    EnabledState GetState(SettingIndex key) const { return fJobSettings->GetSettingEnabledState(key.CodeName()); }
    bool IsSettingEnabled(SettingIndex key) const { return GetState(key) == kStateEnabled; }
    bool IsSettingDisabled(SettingIndex key) const { return GetState(key) == kStateLocked; }
    bool IsSettingAvailable(SettingIndex key) const { return GetState(key) != kStateUnavailable; }
    template <class T>
    T Read(SettingKey<T> key) const {
        return variant_cast<T>(fJobSettings->GetSettingValue(key.CodeName()));
    }

    // As IsSettingAvailable, but false for a setting that cannot be examined.
    bool IsSettingOffered(SettingIndex key) const {
        return ValueOrOnAnyError(false, [&] { return IsSettingAvailable(key); });
    }

    // Whether the setting could take the value now. Changes nothing.
    template <class T>
    bool WouldBeValid(SettingKey<T> key, const std::type_identity_t<T>& value) const {
        return IsValidValue(Lookup(key), AVariant(value));
    }

    // Whether a click on the switch's box could change it now: the setting is not locked, and its other value is valid
    // now. A box offers only that, as a popup enables only the values that are valid now.
    bool CanToggle(SettingKey<bool> key) const { return !IsSettingDisabled(key) && WouldBeValid(key, !Read(key)); }

    void FindSettingSolution(SettingIndex key, const AVariant& value, ASolution& outSolution,
                             AHeuristicsList& outHeuristics) const;
    AVariant FindSettingSolution(SettingIndex key, ASolution& outSolution, AHeuristicsList& outHeuristics) const;
    void FindEnabledStateSolution(SettingIndex key, AQVString& outCodeName, ASolution& outSolution,
                                  AHeuristicsList& outHeuristics) const;

    // Append what it would bring about to give the setting a value (its own when `value` is empty), or to enable it.
    // Without a constraint interpreter they append nothing.
    void GetConstraintMessages(SettingIndex key, const AVariant& value, AMessageList& messages) const;
    void GetEnablingMessages(SettingIndex key, AMessageList& messages) const;

    // The change protocol: stores the value, finds what must follow it, asks the decider, and applies or undoes.
    // Answers whether the value stayed. `storeFlag` is the second flag of the ASetting::SetValue that stores it.
    template <class T>
    bool Validate(const AQVString& codeName, const T& value, AValidationDecider& decider, bool storeFlag) {
        return ValidateVariant(codeName, AVariant(value), AVariant(T{}), decider, storeFlag);
    }

protected:
    // Raises AQVInternalException with the operation's own text.
    void RequireJobSettings(const char* message) const;
    // Raises AQVBadParameterException with the operation's own text.
    static void RequireArgument(bool isGood, const char* message);

    template <class T>
    static void AppendValues(const std::vector<AVariant>& values, std::vector<T>& out) {
        out.reserve(out.size() + values.size());
        for (const AVariant& value : values) out.push_back(variant_cast<T>(value));
    }

    // As Read, but through Lookup.
    template <class T>
    T ValueOf(SettingKey<T> key) const {
        return variant_cast<T>(Lookup(key).GetValue());
    }

    template <class T>
    T DefaultOf(SettingKey<T> key) const {
        return variant_cast<T>(Lookup(key).GetDefaultValue());
    }

    // As Read, with the operation's own text for missing job settings.
    template <class T>
    T Read(SettingKey<T> key, const char* noJobSettings) const {
        RequireJobSettings(noJobSettings);
        return Read(key);
    }

    // Every value of the setting, in the library's order.
    template <class T>
    std::vector<T> AllValues(SettingKey<T> key) const {
        const AValueMap& all = Lookup(key).GetAllValidValues();
        std::vector<T> values;
        values.reserve(all.size());
        for (const auto& [reference, value] : all) values.push_back(variant_cast<T>(value));
        return values;
    }
    template <class T>
    std::vector<T> AllValuesIfPresent(SettingKey<T> key) const {
        return HasSetting(key) ? AllValues(key) : std::vector<T>();
    }

    // The values that are valid now, and the pick among them.
    ValuePick<AVariant> ValidPick(SettingIndex key) const;
    template <class T>
    std::vector<T> ValidValues(SettingKey<T> key) const {
        std::vector<T> values;
        AppendValues(ValidPick(key).values, values);
        return values;
    }

    template <class T>
    void AppendPick(SettingKey<T> key, ValuePick<T>& out) const {
        const ValuePick<AVariant> valid = ValidPick(key);
        AppendValues(valid.values, out.values);
        out.pick = variant_cast<T>(valid.pick);
    }

    // The first value that is valid now and has this code string, or this number.
    template <class T>
    std::optional<T> FindValid(SettingKey<T> key, const AQVString& code) const {
        T probe;
        probe.SetCodeString(code);
        const AVariant wanted(probe);
        if (!wanted.GetIdentifyingCode()) return FindValidBy(key, &T::GetCodeString, code);
        // A value that its code alone identifies is the only one with that code, and the list finds it at once.
        const ASetting& setting = Lookup(key);
        const std::optional<ValueReference> reference = setting.FindValueReference(wanted);
        if (!reference || !setting.IsValidReference(*reference)) return std::nullopt;
        return variant_cast<T>(setting.ResolveValueReference(*reference));
    }
    template <class Number>
    auto FindValid(SettingKey<AEnumeratedValueType<Number>> key, Number number) const {
        return FindValidBy(key, &AEnumeratedValueType<Number>::GetValue, number);
    }

    // The same for any property of a value. Only the values that have it are tried, and only the one found is made
    // whole: a long list is neither searched by the solver value by value nor copied text by text.
    template <class T, class Getter, class Wanted>
    std::optional<T> FindValidBy(SettingKey<T> key, Getter getter, const Wanted& wanted) const {
        const ASetting& setting = Lookup(key);
        for (const auto& [reference, value] : setting.GetAllValidValues()) {
            if (std::invoke(getter, variant_ref<T>(value)) == wanted && setting.IsValidReference(reference)) {
                return variant_cast<T>(value);
            }
        }
        return std::nullopt;
    }

    // The state that the setting's enabled-state setting holds, and whether that would be kStateEnabled if other
    // settings had the given values.
    EnabledState StateOf(SettingIndex key) const;
    bool WouldBeEnabled(SettingIndex key, const ASolution& conditions) const;
    bool WouldBeEnabledInColor(SettingIndex key) const;
    static bool IsUnavailableState(EnabledState state) { return (state & kStateUnavailableBit) != 0; }

    // Constraint query for the setting's own value that equals `probe`. Without one it appends nothing.
    void GetListedValueMessages(SettingIndex key, const AVariant& probe, AMessageList& messages) const;
    template <class T>
    void GetMessagesByCode(SettingKey<T> key, const AQVString& code, AMessageList& messages) const {
        T probe;
        probe.SetCodeString(code);
        GetListedValueMessages(key, AVariant(probe), messages);
    }

    // Value getter. A narrower `Out` receives the low bits.
    template <class T, class Out>
    void GetValueInto(SettingKey<T> key, Out* out, const char* badPointer) const {
        RequireArgument(out != nullptr, badPointer);
        if (fJobSettings) *out = static_cast<Out>(ValueOf(key));
    }

    // List getter, which wants an empty vector.
    template <class T>
    void GetListInto(SettingKey<T> key, std::vector<T>* out, const char* badVector, const char* noJobSettings) const {
        RequireArgument(out && out->empty(), badVector);
        RequireJobSettings(noJobSettings);
        *out = AllValues(key);
    }

    // Pick getter, which wants an empty list.
    template <class T>
    void GetPickInto(SettingKey<T> key, ValuePick<T>* out, const char* badPick) const {
        RequireArgument(out && out->values.empty(), badPick);
        if (fJobSettings) AppendPick(key, *out);
    }

    // Validated setter; the form without a decider agrees to every solution.
    template <class T>
    bool Change(SettingKey<T> key, const std::type_identity_t<T>& value, AValidationDecider& decider,
                bool storeFlag = true) {
        return Validate<T>(key.CodeName(), value, decider, storeFlag);
    }
    template <class T>
    bool Change(SettingKey<T> key, const std::type_identity_t<T>& value) {
        AValidationDeciderYes yes;
        return Change(key, value, yes);
    }

    // Direct setter: no weight, no solution, no decider.
    template <class T>
    void Store(SettingKey<T> key, const std::type_identity_t<T>& value) {
        Lookup(key).SetValue(AVariant(value), false, true);
    }

private:
    static bool IsValidValue(ASetting& setting, const AVariant& value);
    bool ValidateVariant(const AQVString& codeName, const AVariant& value, const AVariant& typeDefault,
                         AValidationDecider& decider, bool storeFlag);

    AJobSettings* fJobSettings;
    AConstraintInterpreter* fConstraintInterpreter = nullptr;
};
