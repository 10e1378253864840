/*
 * Keeps a setting's current choice and works out what it could become. A value comes in as a
 * variant, is located in the model's value list, and is stored if the model takes it. Whether a
 * listed value is valid is a separate question, put to a fresh solver from the owner on each call,
 * so a stored value can be invalid until MakeValid replaces it. Answers about valid values are
 * references, which stand for positions in the list and are resolved back to values through the
 * model.
 */
#include "job/ASetting.h"

#include "job/AEnabledStateSetting.h"
#include "job/AJobSettings.h"
#include "model/ASolver.h"

namespace {

// Above a default's, and below that of a value that the user chose.
constexpr UInt32 kTicketWeight = 10;

}  // namespace

// The first state is read from the member fModel, since the parameter has been moved from; fModel
// must therefore stay declared before fState.
ASetting::ASetting(const AJobSettings& owner, std::shared_ptr<const ASettingModel> model, size_t position)
    : fOwner(owner), fModel(std::move(model)), fPosition(position), fState{fModel->GetDefault()} {}

ASetting::~ASetting() = default;

const AQVString& ASetting::GetCodeName() const { return fModel->codeName; }
const AQVString& ASetting::GetUserName() const { return fModel->userName; }
AQVString ASetting::GetTypeTag() const { return GetDefaultValue().GetTypeName().GetName(); }

AVariant ASetting::GetValue() const { return fState.choice.value; }
AVariant ASetting::GetDefaultValue() const { return fModel->GetDefault().value; }
// Accept raises before the assignment, so a refused value leaves the former choice in place.
void ASetting::SetValue(const AVariant& value, bool, bool) { fState.choice = Accept(value); }

void ASetting::SetTempValue(const AVariant& value) { fState.tempValue = value; }
void ASetting::ClearTempValue() { fState.tempValue = {}; }

// An empty variant means that no value is on trial.
bool ASetting::IsValid() const { return CanHold(fState.tempValue.IsEmpty() ? GetValue() : fState.tempValue); }

void ASetting::MakeValid(bool) {
    if (CanHold(GetValue())) return;
    const ValuePick<ValueReference> valid = GetValidValues();
    // If no listed value can hold, the setting keeps the value that it has.
    if (!valid.values.empty()) SetValue(ResolveValueReference(valid.pick), false, false);
}

UInt32 ASetting::GetWeight() const { return fState.weight; }
void ASetting::SetWeight(UInt32 weight) { fState.weight = weight; }
UInt32 ASetting::GetTicketWeight() const { return kTicketWeight; }

const AValueMap& ASetting::GetAllValidValues() const { return fModel->values.GetMap(); }

ValuePick<ValueReference> ASetting::GetValidValues() const { return GetValidValues({}); }

ValuePick<ValueReference> ASetting::GetValidValues(const ASolution& conditions) const {
    ASolver solver = MakeSolver();
    solver.Suppose(conditions);
    const std::vector<size_t> valid = solver.FindValidValues(fPosition);

    // An open setting's value may lie outside the list and then has no position there, so the
    // default stands in for it.
    const size_t current = fModel->values.Lists(fState.choice) ? fState.choice.position : fModel->defaultPosition;
    const auto isValid = [&](size_t position) { return std::ranges::binary_search(valid, position); };
    size_t pick = current;
    // Prefers the current value, then the default, then the first valid one. With 1 and 3 valid
    // and 2 current, a default of 3 is picked, but a default of 0 gives way to 1. If nothing is
    // valid the pick stays as it was, so check that the values are not empty before relying on it.
    if (!valid.empty() && !isValid(current))
        pick = isValid(fModel->defaultPosition) ? fModel->defaultPosition : valid[0];

    ValuePick<ValueReference> references{std::vector<ValueReference>(valid.size()), AValueList::ReferenceTo(pick)};
    std::ranges::transform(valid, references.values.begin(), AValueList::ReferenceTo);
    return references;
}

bool ASetting::IsValidReference(ValueReference reference) const {
    // The list is checked first, so that only a listed reference is turned into a position for the
    // solver.
    return fModel->values.Find(reference) && MakeSolver().IsValidValue(fPosition, AValueList::PositionOf(reference));
}

std::vector<AVariant> ASetting::GetInvalidValues() const {
    const std::vector<ValueReference> valid = GetValidValues().values;
    std::vector<AVariant> invalid;
    for (const auto& [reference, value] : GetAllValidValues()) {
        // The binary search needs the references to sort in the same order as the positions that
        // they were made from.
        if (!std::ranges::binary_search(valid, reference)) invalid.push_back(value);
    }
    return invalid;
}

std::optional<ValueReference> ASetting::FindValueReference(const AVariant& value) const {
    // Locate answers even for a value that the list lacks, so its position counts only once Lists
    // has confirmed it.
    const AChoice choice = fModel->values.Locate(value);
    if (!fModel->values.Lists(choice)) return std::nullopt;
    return AValueList::ReferenceTo(choice.position);
}

ValueReference ASetting::MakeValueReferenceNoAdd(const AVariant& value) const {
    const auto reference = FindValueReference(value);
    if (!reference) throw AQVNotFoundException(Describe("The value is not listed"));
    return *reference;
}

AVariant ASetting::ResolveValueReference(ValueReference reference) const {
    const AVariant* value = fModel->values.Find(reference);
    if (!value) throw AQVNotFoundException(Describe("Unknown value reference"));
    return *value;
}

ValuePick<AVariant> ASetting::ResolveValueReferencePick(const ValuePick<ValueReference>& references) const {
    // The pick is resolved even when there are no values, so an unknown pick raises in that case
    // too.
    ValuePick<AVariant> resolved{{}, ResolveValueReference(references.pick)};
    resolved.values.reserve(references.values.size());
    for (const ValueReference reference : references.values)
        resolved.values.push_back(ResolveValueReference(reference));
    return resolved;
}

void ASetting::FindSolution(const AVariant& value, ASolution& outSolution, AHeuristicsList& outHeuristics) const {
    if (!fModel->Takes(fModel->values.Locate(value))) throw AQVNotFoundException(Describe("The value is not possible"));
    ASolver solver = MakeSolver();
    solver.Suppose(fPosition, value);
    // If the search raises, outHeuristics has not been touched yet.
    outSolution = solver.FindSolution();
    outHeuristics = solver.FindHeuristicsAgainst(fPosition);
}

AVariant ASetting::FindSolution(ASolution& outSolution, AHeuristicsList& outHeuristics) const {
    const AVariant value = GetValue();
    FindSolution(value, outSolution, outHeuristics);
    return value;
}

ASetting* ASetting::GetEnabledStateSetting(bool) {
    // Made at the first request and kept, so later calls answer the same object. It stays owned by
    // this setting.
    if (!fEnabledState) fEnabledState = std::make_unique<AEnabledStateSetting>(fOwner, *fModel);
    return fEnabledState.get();
}

const ATicketHeuristicsList& ASetting::GetReadFromJobTicketHeuristics() const { return fModel->ticketHeuristics; }

ASolver ASetting::MakeSolver() const { return fOwner.MakeSolver(); }

std::string ASetting::Describe(const char* failure) const {
    // The parentheses make the right side a std::string first; two character pointers could not be
    // added.
    return failure + (" for setting " + GetCodeName().ToUTF8());
}

AChoice ASetting::Accept(const AVariant& value) const {
    AChoice choice = fModel->values.Locate(value);
    if (!fModel->Takes(choice)) throw AQVBadParameterException(Describe("The value is not possible"));
    return choice;
}

bool ASetting::CanHold(const AVariant& value) const {
    const AChoice choice = fModel->values.Locate(value);
    // A value outside the list has no position for the solver to judge, so the model alone
    // decides.
    if (!fModel->values.Lists(choice)) return fModel->Takes(choice);
    return std::ranges::binary_search(GetValidValues().values, AValueList::ReferenceTo(choice.position));
}

// The members that are not named fall back to their initializers, so this also drops the value on
// trial and sets the weight to 0.
void ASetting::Reset() { fState = {fModel->GetDefault()}; }

void ASetting::TakeFromTicket(const AVariant& value) {
    // Unless the setting is open, Accept lets only listed values through, so the position is good
    // for ChoiceAt below.
    const AChoice choice = Accept(value);
    // A ticket may be old or edited, so its texts count only where the model cannot know them.
    fState.choice = fModel->open ? choice : fModel->values.ChoiceAt(choice.position);
    fState.weight = kTicketWeight;
}
