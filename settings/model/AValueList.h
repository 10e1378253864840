// The values of a setting, in the model's order.
#pragma once

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "values/Variant.h"

// Stands for one value in a setting's list. References start at 1.
using ValueReference = unsigned long;
using AValueMap = std::map<ValueReference, AVariant>;

// A value, whole, with the position of the listed value that it equals.
struct AChoice {
    AVariant value;
    size_t position = 0;
};

// The position after the last stands for every value outside the list.
class AValueList {
public:
    static ValueReference ReferenceTo(size_t position) { return position + 1; }
    static size_t PositionOf(ValueReference reference) { return reference - 1; }

    void Append(const AVariant& value) {
        if (const AQVString* code = value.GetIdentifyingCode()) fPositionsByCode.emplace(*code, fValues.size());
        fByReference.emplace_hint(fByReference.end(), ReferenceTo(fValues.size()), value);
        fValues.push_back(value);
    }

    size_t GetCount() const { return fValues.size(); }
    const AVariant& operator[](size_t position) const { return fValues[position]; }
    const AValueMap& GetMap() const { return fByReference; }
    // Null for a reference that names no value.
    const AVariant* Find(ValueReference reference) const {
        return reference >= 1 && reference <= fValues.size() ? &fValues[PositionOf(reference)] : nullptr;
    }

    AChoice ChoiceAt(size_t position) const { return {fValues[position], position}; }
    // The first listed value that equals `value`; a value known by its code alone is found without a search.
    AChoice Locate(const AVariant& value) const {
        if (const AQVString* code = value.GetIdentifyingCode(); code && !fPositionsByCode.empty()) {
            const auto found = fPositionsByCode.find(*code);
            const bool listed = found != fPositionsByCode.end() && fValues[found->second] == value;
            return {value, listed ? found->second : GetCount()};
        }
        return {value, static_cast<size_t>(std::ranges::find(fValues, value) - fValues.begin())};
    }
    bool Lists(const AChoice& choice) const { return choice.position < GetCount(); }

private:
    std::vector<AVariant> fValues;
    AValueMap fByReference;
    // Of the values that GetIdentifyingCode names, the first with each code.
    std::unordered_map<AQVString, size_t> fPositionsByCode;
};
