/*
 * Reads and changes the simple enhancement level, tells whether automatic enhancement can be
 * offered, and puts six other settings' values back to their defaults. The resets share one
 * template, which takes the value type from the setting's key, so a further reset needs just its
 * key.
 */
#include "info/media/AImagingInfo.h"

bool AImagingInfo::SimpleImageEnhancementLevelSupported() const {
    return IsSettingOffered(Setting::kSimpleEnhancement);
}

bool AImagingInfo::IsSimpleImageEnhancementLevelEnabled() const {
    return !IsSettingDisabled(Setting::kSimpleEnhancement);
}

short AImagingInfo::GetSimpleImageEnhancementLevel() const {
    return static_cast<short>(Read(Setting::kSimpleEnhancement));
}

void AImagingInfo::GetSimpleImageEnhancementLevelList(std::vector<SimpleImageEnhancementLevel>& outLevels) const {
    outLevels = AllValues(Setting::kSimpleEnhancement);
}

void AImagingInfo::SetSimpleImageEnhancementLevel(short level) {
    Change(Setting::kSimpleEnhancement, static_cast<SimpleImageEnhancementLevel>(level));
}

bool AImagingInfo::AutomaticImageEnhancementSupported() const {
    RequireJobSettings("No Job Settings object in AImagingInfo::AutomaticImageEnhancementSupported");
    // An unavailable setting is answered by its state alone; the question about colour is put only
    // after that.
    return !IsUnavailableState(StateOf(Setting::kAutoImageEnhancement)) &&
           WouldBeEnabledInColor(Setting::kAutoImageEnhancement);
}

// Like every single value of this Info, the default passes through 16 bits.
template <class T>
void AImagingInfo::ResetToDefault(SettingKey<T> key) {
    // The default comes as a variant, so it is cast to the key's own type T first, then narrowed,
    // and cast back to T for Change.
    const auto value = static_cast<short>(variant_cast<T>(GetJobSettings()->GetSettingDefaultValue(key.CodeName())));
    Change(key, static_cast<T>(value));
}

void AImagingInfo::ResetFociviaOptions() { ResetToDefault(Setting::kFocivia); }
void AImagingInfo::ResetRedEyeOptions() { ResetToDefault(Setting::kRedEye); }
void AImagingInfo::ResetEnhancementLevel22() { ResetToDefault(Setting::kEnhancementLevel22); }
void AImagingInfo::ResetEnhancementLevel23() { ResetToDefault(Setting::kEnhancementLevel23); }
void AImagingInfo::ResetEnhancementLevel26() { ResetToDefault(Setting::kEnhancementLevel26); }
void AImagingInfo::ResetEnhancementLevel27() { ResetToDefault(Setting::kEnhancementLevel27); }
