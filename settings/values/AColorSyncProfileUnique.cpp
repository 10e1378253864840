/*
 * Carries a colour profile to and from a dictionary. The base class handles the texts and insists
 * on "code", while the entries added here keep their defaults when they are absent.
 */
#include "values/AColorSyncProfileUnique.h"

AColorSyncProfileUnique::AColorSyncProfileUnique(const ADictionary& dictionary) : ATorvelValueTypeUnique(dictionary) {
    ReadOptional(dictionary, "profile-id", &fProfileID);
    ReadOptional(dictionary, "custom", &fCustom);
    ReadOptional(dictionary, "custom-url", &fCustomURL);
}

ADictionary AColorSyncProfileUnique::GetDictionary() const {
    ADictionary dictionary = ATorvelValueTypeUnique::GetDictionary();
    dictionary.SetData("profile-id", fProfileID);
    dictionary.SetData("custom", fCustom);
    WriteUnlessEmpty(dictionary, "custom-url", fCustomURL);
    return dictionary;
}
