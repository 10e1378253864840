// How each kind of value is converted and put into words. For Variant.cpp alone.
#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "support/Exceptions.h"
#include "values/ATorvelValueTypeUnique.h"

namespace ValueTraits {

template <class T>
concept Enumeration = std::is_enum_v<T>;

// Having GetDictionary is enough, which lets in AValueContainerType although it has no user string
// and does not derive from ATorvelValueTypeUnique.
template <class T>
concept Record = requires(const T& value) {
    value.GetDictionary();
};

template <class T>
concept RecordWithTexts = std::derived_from<T, ATorvelValueTypeUnique>;

// Records whose code string alone makes them equal. An enumerated one is also equal to one with its number.
template <class T>
concept IdentifiedByCode = RecordWithTexts<T> && !requires(const T& value) {
    value.GetValue();
};

// Empty for a type without a table.
template <class T>
inline constexpr std::span<const char* const> kStrings{};

// The type's name is pasted into that of its table, DuplexMode giving kDuplexModeStrings, so a new
// table has to follow that pattern.
#define STRING_TABLE(T)                                         \
    template <>                                                 \
    inline constexpr std::span<const char* const> kStrings<T> { \
        k##T##Strings                                           \
    }
// An enumeration missing from this list keeps the empty table: ReadAttribute then accepts no text
// for it, and it has no code string unless CodeString is overloaded, as for EnabledState.
STRING_TABLE(DuplexMode);
STRING_TABLE(EdgeControlOptions);
STRING_TABLE(FociviaOptions);
STRING_TABLE(GlossEnhancerOption);
STRING_TABLE(ImageEnhancementLevel);
STRING_TABLE(LayoutMode);
STRING_TABLE(OptimizationOptions);
STRING_TABLE(PrintQualityPreset);
STRING_TABLE(QELOrientation);
STRING_TABLE(RedEyeOptions);
STRING_TABLE(SimpleImageEnhancementLevel);
#undef STRING_TABLE

// Writing

template <class T>
CFRef<CFTypeRef> Write(const T& value) {
    if constexpr (Enumeration<T>) {
        // Stored by number, so renumbering an enumeration would change the meaning of data already
        // written.
        return ToCFType(static_cast<long>(value));
    } else if constexpr (Record<T>) {
        return ToCFType(value.GetDictionary());
    } else {
        return ToCFType(value);
    }
}

// Being more specialised, this overload wins for enumerated values. Their GetDictionary is
// inherited from the base, which knows nothing of the number.
template <class T>
CFRef<CFTypeRef> Write(const AEnumeratedValueType<T>& value) {
    ADictionary dictionary = value.GetDictionary();
    dictionary.SetData("number", static_cast<long>(value.GetValue()));
    return ToCFType(dictionary);
}

// Reading. A failure answers false and keeps the value.

template <class T>
bool Read(CFTypeRef object, T& value) {
    if constexpr (Enumeration<T>) {
        SInt32 number = 0;
        if (!FromCFType(object, &number)) return false;
        // The number is not checked against the named values, so later steps have to cope with one
        // that has no name.
        value = static_cast<T>(number);
        return true;
    } else if constexpr (Record<T>) {
        const auto dictionary = CFCast<CFDictionaryRef>(object);
        // The record is built in full before it is assigned, so a missing code or an entry of the
        // wrong type leaves the old value untouched.
        return dictionary && Discarding<AQVNotFoundException>([&] { value = T(ADictionary(dictionary)); });
    } else {
        return FromCFType(object, &value);
    }
}

template <class T>
bool Read(CFTypeRef object, AEnumeratedValueType<T>& value) {
    T number{};
    if (!Read(CFDictionaryGetValue(CFCast<CFDictionaryRef>(object), CFSTR("number")), number)) return false;
    // Read as the base class, this replaces the texts alone. The number is read before and set
    // after, so texts that cannot be read leave the whole value as it was.
    if (!Read<ATorvelValueTypeUnique>(object, value)) return false;
    value.SetValue(number);
    return true;
}

template <class T>
bool ReadAttribute(CFTypeRef object, T& value) {
    if constexpr (Enumeration<T>) {
        // The position in the table is the number: "automatic" makes a DuplexMode of 2. Text that
        // the table lacks fails at once, while an object that does not convert to text goes on to
        // Read, which tries it as a number.
        if (std::string code; FromCFType(object, &code)) {
            const auto found = std::ranges::find(kStrings<T>, code);
            if (found == kStrings<T>.end()) return false;
            value = static_cast<T>(found - kStrings<T>.begin());
            return true;
        }
    } else if constexpr (std::same_as<T, short> || std::same_as<T, unsigned short>) {
        long number = 0;
        if (!FromCFType(object, &number)) return false;
        value = static_cast<T>(number);
        return true;
    }
    return Read(object, value);
}

// Texts. Nothing, for a value that has none.

template <class T>
std::optional<AQVString> CodeString(const T& value) {
    if constexpr (Enumeration<T>) {
        // The unsigned cast lets one comparison reject both ends, since -1 becomes 4294967295. An
        // empty table rejects every number.
        if (static_cast<UInt32>(value) >= kStrings<T>.size()) return std::nullopt;
        return kStrings<T>[value];
    } else if constexpr (RecordWithTexts<T>) {
        return value.GetCodeString();
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::same_as<T, short> || std::same_as<T, long>) {
        return AQVString(std::to_string(value));
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, AQVString>) {
        return AQVString(value);
    } else {
        // Reached by int, unsigned short, PMResolution and AValueContainerType, among others, so
        // HasCodeString is false for them.
        return std::nullopt;
    }
}

// A plain function is preferred to the template, so states get their names here. Their numbers are
// bit patterns, which could not index a table.
inline std::optional<AQVString> CodeString(EnabledState state) {
    switch (state) {
        case kStateEnabled: return "enabled";
        case kStateLocked: return "locked";
        case kStateUnsupported: return "unsupported";
        case kStateUnavailableLocked: return "unavailable-locked";
        case kStateUnavailable: return "unavailable";
    }
    // Read casts numbers unchecked, so a state may match none of the cases.
    return std::nullopt;
}

template <class T>
std::optional<AQVString> UserString(const T& value) {
    if constexpr (RecordWithTexts<T>) {
        return value.GetUserString();
    } else if constexpr (std::same_as<T, EnabledState>) {
        return std::nullopt;
    } else {
        // Values without a text for display fall back on the code string: a DuplexMode of 1 gives
        // "manual" for both.
        return CodeString(value);
    }
}

}  // namespace ValueTraits
