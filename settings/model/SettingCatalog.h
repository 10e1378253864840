// What is the same about a setting on every printer: its names, its type and where its value comes from.
#pragma once

#include <span>

#include "job/SettingKeys.h"

struct SettingKind {
    enum Trait {
        kOrdinary,
        kFromSession,
        // The model may ask for long in place of short.
        kShortOrLong,
    };

    template <class T>
    constexpr SettingKind(SettingKey<T> key, const char* codeName, const char* userName, Trait trait = kOrdinary)
        : index(key.index), codeName(codeName), userName(userName), trait(trait), makeValue([] {
              return AVariant(T{});
          }) {}

    UInt32 index;
    const char* codeName;
    const char* userName;
    Trait trait;
    // Any value of the setting's type.
    AVariant (*makeValue)();
};

// In the order of kSettingCodeNames.
std::span<const SettingKind> AllSettingKinds();
