/*
 * Reads the range and default of each diameter once, at construction, and answers later questions
 * from lists fetched anew. AllValues gives the limits and tells a list from a span, while
 * GetTakenDiameters asks ValidValues, so its answer can be narrower. A key without values stops
 * the construction.
 */
#include "panes/discprinting/ADiscPrintingInfo.h"

ADiscPrintingInfo::ADiscPrintingInfo(AJobSettings* jobSettings) : ATorvelPdeInfo(jobSettings) {
    ReadLimits(Setting::kOuterDiameter, fMinOuterDiameter, fMaxOuterDiameter, fDefaultOuterDiameter);
    ReadLimits(Setting::kInnerDiameter, fMinInnerDiameter, fMaxInnerDiameter, fDefaultInnerDiameter);
    ReadLimits(Setting::kHubOuterDiameter, fMinHubOuterDiameter, fMaxHubOuterDiameter, fDefaultHubOuterDiameter);
    ReadLimits(Setting::kHubInnerDiameter, fMinHubInnerDiameter, fMaxHubInnerDiameter, fDefaultHubInnerDiameter);
    fDefaultPrintingOnHub = DefaultOf(Setting::kPrintOnHub);
}

void ADiscPrintingInfo::ReadLimits(SettingKey<UInt16> key, UInt16& outMin, UInt16& outMax, UInt16& outDefault) const {
    const std::vector<UInt16> diameters = AllValues(key);
    // Must come first: min and max are undefined for an empty range.
    RequireArgument(!diameters.empty(), "A disc diameter has no valid values.");
    outDefault = DefaultOf(key);
    outMin = std::ranges::min(diameters);
    outMax = std::ranges::max(diameters);
}

bool ADiscPrintingInfo::TakesPrintingOnHub(bool isOn) const {
    const std::vector<bool> values = AllValues(Setting::kPrintOnHub);
    return std::ranges::find(values, isOn) != values.end();
}

bool ADiscPrintingInfo::ListsDiameters(SettingKey<UInt16> key) const {
    // The values are distinct, so a span has one for each tenth.
    const std::vector<UInt16> diameters = AllValues(key);
    // For 200, 201 and 202 the size 3 equals 202 - 200 + 1, a span; 200 and 202 give 2 against 3,
    // a list.
    const auto [least, greatest] = std::ranges::minmax(diameters);
    return least == greatest || diameters.size() != size_t{greatest} - least + 1;
}

std::vector<UInt16> ADiscPrintingInfo::GetTakenDiameters(SettingKey<UInt16> key) const {
    std::vector<UInt16> diameters = ValidValues(key);
    std::ranges::sort(diameters);
    return diameters;
}
