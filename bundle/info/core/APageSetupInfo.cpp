/*
 * Answers paper-size and width-sensor requests through the setting helpers of the base class.
 */
#include "info/core/APageSetupInfo.h"

void APageSetupInfo::GetPaperSize(APaperSizeUnique* outPaperSize) const {
    GetValueInto(Setting::kPaperSize, outPaperSize, "Invalid _paperSize pointer.");
}

void APageSetupInfo::GetMediaSizeList(std::vector<APaperSizeUnique>* outSizes) const {
    GetListInto(Setting::kMediaSize, outSizes, "Invalid _mediaSizeList.",
                "No Job Settings object in APageSetupInfo::GetMediaSizeList");
}

bool APageSetupInfo::AutoMediaWidthSensorSupported() const {
    const EnabledState state = GetState(Setting::kAutoMediaWidthSensor);
    // Any state but these two counts as supported, whether or not the setting can be changed at
    // the moment.
    return state != kStateUnavailable && state != kStateUnsupported;
}

bool APageSetupInfo::IsAutoMediaWidthSensorEnabled() const { return IsSettingDisabled(Setting::kAutoMediaWidthSensor); }

void APageSetupInfo::GetAutoMediaWidthSensor(bool* outIsOn) const {
    // A null pointer is refused, while absent job settings give false, because && stops before
    // ValueOf runs.
    RequireArgument(outIsOn != nullptr, "Invalid oAutoMediaWidthSensor pointer.");
    *outIsOn = GetJobSettings() && ValueOf(Setting::kAutoMediaWidthSensor);
}

void APageSetupInfo::SetAutoMediaWidthSensor(bool isOn, AValidationDecider& decider) {
    Change(Setting::kAutoMediaWidthSensor, isOn, decider);
}
