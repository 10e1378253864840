/*
 * Switches the reading flag on when built and puts the earlier value back when destroyed.
 */
#include "info/core/ASizeInfoReadingLocker.h"

#include "job/AJobSettings.h"
#include "support/Exceptions.h"

ASizeInfoReadingLocker::ASizeInfoReadingLocker(AJobSettings* jobSettings) {
    if (!jobSettings) return;
    DiscardingAll([&] {
        fSetting = jobSettings->SettingFromCodeName(Setting::kReadingTicket.CodeName());
        if (!fSetting) return;
        // Saving the old value lets lockers nest: an inner one saves true and restores true.
        fSavedValue = variant_cast<bool>(fSetting->GetValue());
        fSetting->SetValue(AVariant(true), false, true);
    });
}

ASizeInfoReadingLocker::~ASizeInfoReadingLocker() {
    if (fSetting) DiscardingAll([&] { fSetting->SetValue(AVariant(fSavedValue), false, true); });
}
