/*
 * Converts a paper source to and from a dictionary and decides whether it takes a given paper
 * size. The decision measures the whole paper, not the printable page, against a range kept in a
 * rectangle: left and right bound the width, top and bottom the height.
 */
#include "values/APaperSourceUnique.h"

APaperSourceUnique::APaperSourceUnique(const ADictionary& dictionary) : ATorvelValueTypeUnique(dictionary) {
    ReadOptional(dictionary, "size-range", &fSizeRange);
    ReadOptional(dictionary, "custom-sizes", &fCustomSizes);
    ReadOptional(dictionary, "always-selectable", &fAlwaysSelectable);
    ReadOptional(dictionary, "tray", &fTrayName);
    ReadOptional(dictionary, "alert-title", &fAlertTitle);
    ReadOptional(dictionary, "alert-body", &fAlertBody);
    ReadOptional(dictionary, "alert-placeholder", &fAlertPlaceholder);
}

bool APaperSourceUnique::SupportsPaperSize(const APaperSizeUnique& size) const {
    constexpr double kTolerance = 1.0;
    const auto within = [](double length, double least, double greatest) {
        // The slack applies at both ends, limits included: a range of 216 to 612 takes 215 and 613
        // but not 614.
        return least - kTolerance <= length && length <= greatest + kTolerance;
    };
    // Taking custom sizes does not lift the range, so a custom size has to pass both tests.
    return (fCustomSizes || !size.IsCustom()) && within(size.GetWidth(), fSizeRange.left, fSizeRange.right) &&
           within(size.GetHeight(), fSizeRange.top, fSizeRange.bottom);
}

ADictionary APaperSourceUnique::GetDictionary() const {
    ADictionary dictionary = ATorvelValueTypeUnique::GetDictionary();
    dictionary.SetData("size-range", fSizeRange);
    dictionary.SetData("custom-sizes", fCustomSizes);
    dictionary.SetData("always-selectable", fAlwaysSelectable);
    WriteUnlessEmpty(dictionary, "tray", fTrayName);
    WriteUnlessEmpty(dictionary, "alert-title", fAlertTitle);
    WriteUnlessEmpty(dictionary, "alert-body", fAlertBody);
    WriteUnlessEmpty(dictionary, "alert-placeholder", fAlertPlaceholder);
    return dictionary;
}
