// A code name with one value inside, for a setting whose content the user supplies (the account).
#pragma once

#include "values/Variant.h"

// Compared by code name. As a dictionary: "code" and, unless it is empty, "value", which is read back as a string.
class AValueContainerType {
public:
    AValueContainerType() = default;
    explicit AValueContainerType(const ADictionary& dictionary);

    const AQVString& GetCodeName() const { return fCodeName; }
    void SetCodeName(const AQVString& codeName) { fCodeName = codeName; }
    const AVariant& GetValue() const { return fValue; }
    void SetValue(const AVariant& value) { fValue = value; }

    ADictionary GetDictionary() const;

    bool operator==(const AValueContainerType& other) const { return fCodeName == other.fCodeName; }
    bool operator<(const AValueContainerType& other) const { return fCodeName < other.fCodeName; }

private:
    AQVString fCodeName;
    AVariant fValue;
};
