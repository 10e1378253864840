// One setting of a job: its value, the values that it could take, and how firmly it holds on to the one it has.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <optional>
#include <vector>

#include "job/Heuristics.h"
#include "job/Solution.h"
#include "model/AValueList.h"
#include "support/Exceptions.h"

class AJobSettings;
class ASolver;
struct ASettingModel;

template <class T>
struct ValuePick {
    std::vector<T> values;
    T pick{};
};

// Belongs to its AJobSettings. The unnamed flags are part of the driver's calling convention and change nothing here.
class ASetting : boost::noncopyable {
public:
    // `position` is the setting's place in the printer's model.
    ASetting(const AJobSettings& owner, std::shared_ptr<const ASettingModel> model, size_t position);
    virtual ~ASetting();

    const AQVString& GetCodeName() const;
    const AQVString& GetUserName() const;
    // The name of the values' type, as ATypeInfo::GetName gives it.
    AQVString GetTypeTag() const;

    virtual AVariant GetValue() const;
    AVariant GetDefaultValue() const;
    // Stores the value whole, even when it conflicts, and changes nothing else. Raises AQVException for a value of
    // another type, and for one outside the list unless the setting is open.
    virtual void SetValue(const AVariant& value, bool, bool);

    // A value on trial: IsValid judges it in place of the setting's own, and nothing else sees it.
    void SetTempValue(const AVariant& value);
    void ClearTempValue();
    // Whether the value is among GetValidValues, or is one that an open setting takes beyond its list.
    bool IsValid() const;
    // Gives a setting that is not valid the pick of GetValidValues.
    void MakeValid(bool);

    UInt32 GetWeight() const;
    void SetWeight(UInt32 weight);
    // The weight of a value that was read from a ticket.
    UInt32 GetTicketWeight() const;

    // Every value, in the model's order.
    const AValueMap& GetAllValidValues() const;
    // Those that can hold if only lower-ranked settings give way. The pick is the current value when it is among them.
    ValuePick<ValueReference> GetValidValues() const;
    // The same, were the settings of `conditions` held at those values. Any that the printer lacks are passed over.
    virtual ValuePick<ValueReference> GetValidValues(const ASolution& conditions) const;
    // Whether GetValidValues() lists the reference, found without trying the other values.
    virtual bool IsValidReference(ValueReference reference) const;
    // The listed values that are not valid.
    std::vector<AVariant> GetInvalidValues() const;

    // The first listed value that `matches` accepts. Raises AQVNotFoundException when there is none.
    template <class T, class Predicate>
    AVariant FindMatchingValue(Predicate matches) const {
        for (const auto& [reference, value] : GetAllValidValues()) {
            if (matches(variant_cast<T>(value))) return value;
        }
        throw AQVNotFoundException("ASetting::FindMatchingValue: no matching values.");
    }

    // The reference of the listed value that equals `value`; none when the list lacks it.
    std::optional<ValueReference> FindValueReference(const AVariant& value) const;
    // These raise AQVNotFoundException for a value or reference that is not in the list.
    ValueReference MakeValueReferenceNoAdd(const AVariant& value) const;
    AVariant ResolveValueReference(ValueReference reference) const;
    ValuePick<AVariant> ResolveValueReferencePick(const ValuePick<ValueReference>& references) const;

    // What other settings would have to become for this one to take `value`. Changes nothing; raises
    // AQVNotFoundException when there is no way.
    virtual void FindSolution(const AVariant& value, ASolution& outSolution, AHeuristicsList& outHeuristics) const;
    // The same for the value that it has, which it answers.
    AVariant FindSolution(ASolution& outSolution, AHeuristicsList& outHeuristics) const;

    // The setting whose value is this one's EnabledState, as the model's rules have it now. Never null.
    ASetting* GetEnabledStateSetting(bool);

    const ATicketHeuristicsList& GetReadFromJobTicketHeuristics() const;

protected:
    // For a setting that is derived from the model's, and has no place among them.
    static constexpr size_t kNoPosition = SIZE_MAX;

    ASolver MakeSolver() const;
    std::string Describe(const char* failure) const;

private:
    friend class AJobSettings;

    struct State {
        AChoice choice;
        AVariant tempValue{};
        UInt32 weight = 0;
    };

    // These two raise AQVBadParameterException for a value that the setting does not take.
    AChoice Accept(const AVariant& value) const;
    void TakeFromTicket(const AVariant& value);

    bool CanHold(const AVariant& value) const;
    void Reset();

    const AJobSettings& fOwner;
    std::shared_ptr<const ASettingModel> fModel;
    size_t fPosition;
    State fState;
    std::unique_ptr<ASetting> fEnabledState;
};
