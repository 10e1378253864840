// What the stored trays and calibrations say about the job's paper source.
#include "devices/ATQLDeviceStatusInfo.h"
#include "foundation/CFNumber.h"

namespace {

constexpr char kNameKey[] = "Name";
constexpr char kLoadedMediaKey[] = "LoadedMedia";

// Leaves the output alone unless both the number and its unit are usable.
bool ReadSize(const ADictionary& tray, const char* key, float& outPoints) {
    const auto number = CFCast<CFNumberRef>(tray.Find(key));
    if (!number) return false;
    float size = 0;
    CFNumberGetValue(number, kCFNumberFloatType, &size);
    if (!ATQLDeviceStatusInfo::ApplySizeUnits(tray.GetDataOr<AQVString>("SizeUnits"), size)) return false;
    outPoints = size;
    return true;
}

// A state that is missing or has an unknown name becomes kJobStateNone, because the exception from
// the lookup ends here.
JobState ReadJobState(const ADictionary& states, const AQVString& key) {
    return ValueOr<AQVException>(kJobStateNone,
                                 [&] { return LookupInTable(states.GetDataOr<AQVString>(key), kJobStateTable); });
}

}  // namespace

bool ATQLDeviceStatusInfo::GetTrayNames(std::vector<AQVString>& outNames) const {
    outNames.clear();
    for (const ADictionary& tray : fTrays) {
        // Trays without a name are left out, so the list can be shorter than the number of trays.
        if (AQVString name; tray.GetDataIfPresent(kNameKey, &name)) outNames.push_back(name);
    }
    return true;
}

CFDictionaryRef ATQLDeviceStatusInfo::FindTray(const AQVString& name) const {
    const auto found = std::ranges::find_if(
        fTrays, [&](const ADictionary& tray) { return CFEqual(tray.Find(kNameKey), name.GetCFString()); });
    return found != fTrays.end() ? found->GetCFDictionary() : nullptr;
}

bool ATQLDeviceStatusInfo::GetTrayLoadedMedia(const AQVString& name, AQVString& outMediaID) const {
    return ADictionary(FindTray(name)).GetDataIfPresent(kLoadedMediaKey, &outMediaID);
}

bool ATQLDeviceStatusInfo::GetTrayMediaSize(const AQVString& name, float& outWidth, float& outLength) const {
    outWidth = outLength = 0;
    const ADictionary tray(FindTray(name));
    // The width is required and the length is not: without a usable length the answer is still
    // true and `outLength` stays 0, which IsLoadedMediumTooSmall takes as unknown.
    if (!ReadSize(tray, "MediaWidth", outWidth)) return false;
    ReadSize(tray, "MediaLength", outLength);
    return true;
}

// The job's setting may name a tray that the printer has not reported, so the name is handed out
// only if FindTray knows it. Otherwise `outName` is untouched.
bool ATQLDeviceStatusInfo::GetPaperSourceTrayName(AQVString& outName) const {
    const AQVString name = Read(Setting::kPaperSource).GetTrayName();
    if (!FindTray(name)) return false;
    outName = name;
    return true;
}

bool ATQLDeviceStatusInfo::ApplySizeUnits(const AQVString& units, float& value) {
    // An unknown unit raises before the product is assigned, so the value survives. With a factor
    // of 72, a size of 24 becomes 1728.
    return Discarding<AQVException>([&] { value *= LookupInTable(units, kSizeUnitsTable); });
}

// Looks at all trays, not just the job's. With a medium in another tray and none in the job's,
// this is true while GetLoadedMedia gives an empty ID.
bool ATQLDeviceStatusInfo::HasLoadedMedia() const {
    const auto isLoaded = [](const ADictionary& tray) { return CFCast<CFStringRef>(tray.Find(kLoadedMediaKey)); };
    return AreTraysKnown() && std::ranges::any_of(fTrays, isLoaded);
}

bool ATQLDeviceStatusInfo::GetLoadedMedia(AQVString& outMediaID) const {
    // Cleared before any test can fail, so AddPaperAlerts can judge by the empty ID and pass over
    // the returned value.
    outMediaID.Clear();
    AQVString tray;
    return AreTraysKnown() && GetPaperSourceTrayName(tray) && GetTrayLoadedMedia(tray, outMediaID);
}

bool ATQLDeviceStatusInfo::GetLoadedMediaSize(float& outWidth, float& outLength) const {
    outWidth = outLength = 0;
    AQVString tray;
    return AreTraysKnown() && GetPaperSourceTrayName(tray) && GetTrayMediaSize(tray, outWidth, outLength);
}

JobState ATQLDeviceStatusInfo::GetPrintheadAlignmentState() const {
    return ReadJobState(fCalibrations, "printheadAlignment");
}

JobState ATQLDeviceStatusInfo::GetMediaColorLinearizationState() const {
    AQVString mediaID;
    // Calibration states are filed by media ID, so without a loaded medium there is nothing to
    // look up. Reading the paper source may raise, and that too counts as unknown.
    if (!ValueOr<AQVException>(false, [&] { return GetLoadedMedia(mediaID); })) return kJobStateNone;
    return ReadJobState(fCalibrations.GetDataOr<ADictionary>("mediaColorLinearization"), mediaID);
}
