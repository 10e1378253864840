/*
 * Converts a media type to and from a dictionary. Category and vendor are optional both ways:
 * empty ones are not written and absent ones stay empty.
 */
#include "values/APaperTypeUnique.h"

APaperTypeUnique::APaperTypeUnique(const ADictionary& dictionary) : ATorvelValueTypeUnique(dictionary) {
    ReadOptional(dictionary, "category", &fCategory);
    ReadOptional(dictionary, "vendor", &fVendor);
}

ADictionary APaperTypeUnique::GetDictionary() const {
    ADictionary dictionary = ATorvelValueTypeUnique::GetDictionary();
    WriteUnlessEmpty(dictionary, "category", fCategory);
    WriteUnlessEmpty(dictionary, "vendor", fVendor);
    return dictionary;
}
