// The system's version, for the behaviour that depends on it. Versions are binary-coded decimal: 0x1049 is 10.4.9.
#pragma once

#include "foundation/Gestalt.h"

// The first version of each release.
inline constexpr SInt32 kSystem10_0 = 0x1000;
inline constexpr SInt32 kSystem10_1 = 0x1010;
inline constexpr SInt32 kSystem10_2 = 0x1020;
inline constexpr SInt32 kSystem10_3 = 0x1030;
inline constexpr SInt32 kSystem10_4 = 0x1040;

// Asks the system anew, and answers `assumed` when it does not say.
inline SInt32 GetSystemVersion(SInt32 assumed = kSystem10_2) {
    SInt32 version = assumed;
    Gestalt(gestaltSystemVersion, &version);
    return version;
}

// The release that a version belongs to: kSystem10_4 for every 10.4.x.
constexpr SInt32 GetSystemRelease(SInt32 version) {
    constexpr SInt32 kReleaseMask = 0xFFF0;
    return version & kReleaseMask;
}

// The version tests of a control wrapper or a controller. Each object keeps the first answer that the system gives;
// until it gives one, it is no release at all.
class ASystemVersionCache {
public:
    bool IsSystem10_1() const { return IsRelease(kSystem10_1); }
    bool IsSystem10_2() const { return IsRelease(kSystem10_2); }
    bool IsSystem10_3() const { return IsRelease(kSystem10_3); }
    bool IsSystem10_4() const { return IsRelease(kSystem10_4); }

    bool IsRelease(SInt32 release) const {
        if (fVersion == kUnknown) fVersion = GetSystemVersion(kUnknown);
        return GetSystemRelease(fVersion) == release;
    }

private:
    static constexpr SInt32 kUnknown = 0;

    mutable SInt32 fVersion = kUnknown;
};
