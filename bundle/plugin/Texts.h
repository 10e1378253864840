// The texts that the panes make for the user: translations, formatted numbers and lines of the dialog's summary.
#pragma once

#include <type_traits>

#include "support/AQVString.h"

// The bundle's text for a key, or the key when it has none.
AQVString Localized(const AQVString& key);

// printf's conversions, with '.' as the decimal point in every locale.
template <class... Numbers>
requires(std::is_arithmetic_v<Numbers>&&...) AQVString Formatted(const AQVString& format, Numbers... numbers) {
    return {CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, format.GetCFString(), numbers...),
            kQVStringCategoryImmutable};
}

// Appends a title and its value together, so that the arrays stay in step. Only the title is localised.
void AppendSummaryLine(CFMutableArrayRef titles, CFMutableArrayRef values, const AQVString& titleKey,
                       const AQVString& value);
