// A media type. Its ID is the printer's media ID.
#pragma once

#include "values/ATorvelValueTypeUnique.h"

// As a dictionary it adds "category" and "vendor".
class APaperTypeUnique : public ATorvelValueTypeUnique {
public:
    APaperTypeUnique() = default;
    explicit APaperTypeUnique(const ADictionary& dictionary);

    const AQVString& GetCategory() const { return fCategory; }
    const AQVString& GetVendor() const { return fVendor; }
    void SetCategory(const AQVString& category) { fCategory = category; }

    ADictionary GetDictionary() const override;

    bool operator==(const APaperTypeUnique& other) const { return GetCodeString() == other.GetCodeString(); }

private:
    AQVString fCategory;
    AQVString fVendor;
};
