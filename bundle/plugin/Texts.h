// The texts that the bundle makes for the user: translations, formatted numbers and lines of the dialog's summary.
#pragma once

#include <type_traits>

#include "support/AQVString.h"

// The bundle's text for a key, or the key when it has none.
AQVString Localized(const AQVString& key);

template <class T>
concept FormatArgument = std::is_arithmetic_v<T> || std::is_same_v<T, CFStringRef>;

// printf's conversions, with '.' as the decimal point in every locale, and %@ for a string.
AQVString Formatted(const AQVString& format, FormatArgument auto... arguments) {
    return {CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, format.GetCFString(), arguments...),
            kQVStringCategoryImmutable};
}

// Appends a title and its value together, so that the arrays stay in step. Only the title is localised.
void AppendSummaryLine(CFMutableArrayRef titles, CFMutableArrayRef values, const AQVString& titleKey,
                       const AQVString& value);
