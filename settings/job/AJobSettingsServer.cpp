/*
 * Each getter passes a typed key to one template, which finds the setting by code name at the time
 * of the call and converts its value to the key's type.
 */
#include "job/AJobSettingsServer.h"

#include "job/AJobSettings.h"

namespace {

template <class T>
T ValueOrZero(const AJobSettings& jobSettings, SettingKey<T> key) {
    const ASetting* setting = jobSettings.SettingFromCodeName(key.CodeName());
    return setting ? variant_cast<T>(setting->GetValue()) : T{};
}

}  // namespace

SInt32 AJobSettingsServer::GetAP_ColorMatchingMode() const {
    // The key's values are of type long, hence the narrowing.
    return static_cast<SInt32>(ValueOrZero(fJobSettings, Setting::kColorMatchingMode));
}

bool AJobSettingsServer::GetDumpRawImage() const { return ValueOrZero(fJobSettings, Setting::kDumpRawImage); }

bool AJobSettingsServer::GetDontSendPCLToDevice() const { return ValueOrZero(fJobSettings, Setting::kDontSendPCL); }
