// A colour profile. Its code string is the profile's URL, except for the custom one, whose URL comes from the printer.
#pragma once

#include "values/ATorvelValueTypeUnique.h"

// As a dictionary it adds "profile-id", "custom" and "custom-url".
class AColorSyncProfileUnique : public ATorvelValueTypeUnique {
public:
    class ACustomProfileRegisterer;

    AColorSyncProfileUnique() = default;
    explicit AColorSyncProfileUnique(const ADictionary& dictionary);

    SInt32 GetProfileID() const { return fProfileID; }
    void SetProfileID(SInt32 id) { fProfileID = id; }

    bool IsCustom() const { return fCustom; }
    const AQVString& GetCustomProfileURL() const { return fCustomURL; }
    void SetCustomProfileURL(const AQVString& url) { fCustomURL = url; }

    ADictionary GetDictionary() const override;

    bool operator==(const AColorSyncProfileUnique& other) const { return GetCodeString() == other.GetCodeString(); }

private:
    SInt32 fProfileID = 0;
    bool fCustom = false;
    AQVString fCustomURL;
};

inline bool CompareProfilesByID(const AColorSyncProfileUnique& a, const AColorSyncProfileUnique& b) {
    return a.GetProfileID() == b.GetProfileID();
}
