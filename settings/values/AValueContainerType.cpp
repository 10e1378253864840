/*
 * Converts a code name and the variant beside it to and from a dictionary. Without a "value" entry
 * the variant stays empty.
 */
#include "values/AValueContainerType.h"

AValueContainerType::AValueContainerType(const ADictionary& dictionary) {
    dictionary.GetData("code", &fCodeName);
    if (AQVString text; dictionary.GetDataIfPresent("value", &text)) fValue = AVariant(text);
}

ADictionary AValueContainerType::GetDictionary() const {
    ADictionary dictionary;
    dictionary.SetData("code", fCodeName);
    // The temporary from ToCFType lives until the whole call ends, which keeps the pointer valid
    // during it.
    if (!fValue.IsEmpty()) dictionary.SetDataAsCFType("value", fValue.ToCFType().Get());
    return dictionary;
}
