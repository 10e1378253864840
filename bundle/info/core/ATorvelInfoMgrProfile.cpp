/*
 * Carries the colour profile choice between the job settings and the print ticket. Reading turns
 * the ticket's profile ID into one of the setting's values, preferring the ID among the PPD
 * options to the one in the ticket item. Writing puts the setting's ID into both places, after the
 * colour mode has had its say. In both directions an ID of zero stands for no profile.
 */
#include "info/core/ATorvelInfoMgr.h"
#include "info/core/ATorvelPdeInfo.h"
#include "info/core/TicketItems.h"
#include "job/AJobSettingsServer.h"
#include "plugin/SystemVersion.h"

namespace {

constexpr SInt32 kNoProfileID = 0;
constexpr SInt32 kGrayProfileID = 2;

// The colour matching mode of an application that matches colours itself.
constexpr SInt32 kApplicationColorMatching = 3;

// The profile's ID among the ticket's PPD options, in decimal.
CFStringRef ProfileOptionKey() { return CFSTR("QELICCProfileId"); }

bool ApplicationMatchesColors(const AJobSettings& jobSettings) {
    return AJobSettingsServer(jobSettings).GetAP_ColorMatchingMode() == kApplicationColorMatching;
}

SInt32 ReadProfileOption(const ATicket& ticket, SInt32 fallback) {
    const CFTypeRef option = CFDictionaryGetValue(ticket.GetPPDDict(), ProfileOptionKey());
    // The fallback serves only when the option is absent. Text that does not begin with a number
    // reads as 0.
    return option ? CFStringGetIntValue(CFCast<CFStringRef>(option)) : fallback;
}

void WriteProfileOption(ATicket& ticket, SInt32 profileID) {
    const CFMutableDictionaryRef options = ticket.GetPPDDict();
    if (!options) return;
    // Zero removes the option instead of storing "0", so a later read falls back to the ticket
    // item. An ID of 2 is stored as the text "2".
    if (profileID == kNoProfileID) {
        CFDictionaryRemoveValue(options, ProfileOptionKey());
    } else {
        CFDictionarySetValue(options, ProfileOptionKey(), CFStringFromUTF8(std::to_string(profileID)).Get());
    }
}

AVariant FindProfileOrDefault(const ASetting& setting, SInt32 profileID) {
    // The probe carries nothing but the ID, which is all that the comparison needs. If no value
    // matches, the setting's default is the answer.
    AColorSyncProfileUnique wanted;
    wanted.SetProfileID(profileID);
    const auto isWanted = [&](const AColorSyncProfileUnique& profile) { return CompareProfilesByID(profile, wanted); };
    return ValueOr<AQVNotFoundException>(setting.GetDefaultValue(),
                                         [&] { return setting.FindMatchingValue<AColorSyncProfileUnique>(isWanted); });
}

}  // namespace

void ATorvelInfoMgr::ReadColorSyncProfile(ATorvelTicketUnique& ticket) {
    ASetting& setting = LookupSetting(*GetJobSettings(), Setting::kColorProfile);
    // A custom profile that the setting already holds stays, whatever the ticket says.
    if (variant_cast<AColorSyncProfileUnique>(setting.GetValue()).IsCustom()) return;

    const auto profileID = GetTicketItem<SInt32>(ticket, kPMColorSyncProfileIDKey);
    // The ticket item alone decides this, before the PPD option is looked at: with an item of 0
    // and an option of "5", the setting is reset.
    if (profileID == kNoProfileID || ApplicationMatchesColors(*GetJobSettings())) {
        ResetSetting(setting);
    } else if (const AVariant profile = FindProfileOrDefault(setting, ReadProfileOption(ticket, profileID));
               !profile.IsEmpty()) {
        setting.SetValue(profile, false, true);
    }
}

void ATorvelInfoMgr::WriteColorSyncProfile() {
    const auto valueOf = [this]<class T>(SettingKey<T> key) {
        return variant_cast<T>(LookupSetting(*GetJobSettings(), key).GetValue());
    };
    SInt32 profileID = valueOf(Setting::kColorProfile).GetProfileID();
    const AColorModeValue colorMode = valueOf(Setting::kColorMode);

    const bool hasColorMatchingMode = GetSystemVersion() >= kSystem10_4;
    if (hasColorMatchingMode) {
        // May set profileID to zero, so it has to come before both writes below.
        CheckColorMatchingMode(colorMode, profileID);
    } else if (colorMode.GetValue() == kColorModeApplicationManaged) {
        profileID = kNoProfileID;
    }

    WriteProfileOption(fTicket, profileID);
    SetTicketItem(fTicket, kPMColorSyncProfileIDKey, profileID);
    if (!hasColorMatchingMode) {
        // Only the grey profile's ID gives the grey model; every other ID, zero included, gives
        // RGB.
        SetTicketItem<SInt32>(fTicket, kPMColorSpaceModelKey,
                              profileID == kGrayProfileID ? kPMGrayColorSpaceModel : kPMRGBColorSpaceModel);
    }
}

void ATorvelInfoMgr::CheckColorMatchingMode(const AColorModeValue& colorMode, SInt32& profileID) const {
    // An application that manages colour but does not match colours itself gets no profile. If it
    // does match them, the ID stays as it was.
    if (colorMode.GetValue() == kColorModeApplicationManaged && !ApplicationMatchesColors(*GetJobSettings())) {
        profileID = kNoProfileID;
    }
}
