/*
 * Gives three on/off print options a getter and a setter each, where a getter goes through Read
 * and a setter through Change, with the decider passed along.
 */
#include "info/core/APrintOptionsInfo.h"

bool APrintOptionsInfo::GetResolutionEnhancement() const {
    return Read(Setting::kResolutionEnhancement,
                "No job settings object in APrintOptionsInfo::GetResolutionEnhancement");
}

void APrintOptionsInfo::SetResolutionEnhancement(bool isOn, AValidationDecider& decider) {
    Change(Setting::kResolutionEnhancement, isOn, decider);
}

bool APrintOptionsInfo::GetThriftMode() const {
    // ThriftMode is stored under kInkSaving, and the setter below has to use the same key for a
    // change to be read back.
    return Read(Setting::kInkSaving, "No job settings object in APrintOptionsInfo::GetThriftMode");
}

void APrintOptionsInfo::SetThriftMode(bool isOn, AValidationDecider& decider) {
    Change(Setting::kInkSaving, isOn, decider);
}

bool APrintOptionsInfo::GetLosslessCompression() const {
    return Read(Setting::kLosslessCompression, "No job settings object in APrintOptionsInfo::GetLosslessCompression");
}

void APrintOptionsInfo::SetLosslessCompression(bool isOn, AValidationDecider& decider) {
    Change(Setting::kLosslessCompression, isOn, decider);
}
