/*
 * Answers for the ten colour adjustments what range they have, what value is set, and whether they
 * can be used. The public methods mostly just name a setting key and a message and pass both to a
 * shared helper: GetRange, GetAdjustment or AdjustmentSupported. A rule for all sliders therefore
 * belongs in the helper. Two support tests, for saturation and for brightness in grayscale, are
 * written out because they follow rules of their own. The setters go straight to Change.
 */
#include "info/core/AColorInfo.h"

namespace {

// Used by both brightness tests, so GrayscaleBrightnessSupported also reports under the name
// BrightnessSupported.
constexpr char kNoJobSettingsForBrightness[] = "No Job Settings object in AColorInfo::BrightnessSupported";

}  // namespace

// One number serves all sliders: it is a setting of its own and takes no adjustment key.
short AColorInfo::GetColorSlidersNumberTickMarks() const {
    RequireJobSettings("No info mgr in AColorInfo::GetColorSlidersNumberTickMarks");
    return ValueOf(Setting::kSliderTickMarks);
}

// Ranges

void AColorInfo::GetMinMax(short& outMin, short& outMax, const ASetting* setting) {
    RequireArgument(setting != nullptr, "Invalid setting pointer.");
    // Starting from 0 and not from the first value is what keeps 0 inside the range. Values from
    // -50 to 50 give -50 and 50, values from 10 to 30 give 0 and 30, and a setting without valid
    // values gives 0 and 0.
    outMin = outMax = 0;
    // Just the value of each pair counts, and the order does not matter, since each number is
    // compared with both limits.
    for (const auto& [reference, value] : setting->GetAllValidValues()) {
        const short number = variant_cast<short>(value);
        outMin = std::min(outMin, number);
        outMax = std::max(outMax, number);
    }
}

void AColorInfo::GetRange(SettingKey<short> key, short& outMin, short& outMax, const char* noJobSettings) const {
    // Checked before the lookup, so that the message names the public method that was called.
    RequireJobSettings(noJobSettings);
    // The address of a reference is never null, so the argument check in GetMinMax matters just to
    // those who call it directly.
    GetMinMax(outMin, outMax, &Lookup(key));
}

// This method and the nine after it differ in nothing but key and message. Both have to be changed
// when one is copied for another slider.
void AColorInfo::GetMinMaxBlue(short& outMin, short& outMax) const {
    GetRange(Setting::kBlue, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxBlue");
}

void AColorInfo::GetMinMaxGreen(short& outMin, short& outMax) const {
    GetRange(Setting::kGreen, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxGreen");
}

void AColorInfo::GetMinMaxRed(short& outMin, short& outMax) const {
    GetRange(Setting::kRed, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxRed");
}

void AColorInfo::GetMinMaxBlack(short& outMin, short& outMax) const {
    GetRange(Setting::kBlack, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxBlack");
}

void AColorInfo::GetMinMaxYellow(short& outMin, short& outMax) const {
    GetRange(Setting::kYellow, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxYellow");
}

void AColorInfo::GetMinMaxMagenta(short& outMin, short& outMax) const {
    GetRange(Setting::kMagenta, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxMagenta");
}

void AColorInfo::GetMinMaxCyan(short& outMin, short& outMax) const {
    GetRange(Setting::kCyan, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxCyan");
}

void AColorInfo::GetMinMaxColorTone(short& outMin, short& outMax) const {
    GetRange(Setting::kColorTone, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxColorTone");
}

void AColorInfo::GetMinMaxBrightness(short& outMin, short& outMax) const {
    GetRange(Setting::kBrightness, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxBrightness");
}

void AColorInfo::GetMinMaxSaturation(short& outMin, short& outMax) const {
    GetRange(Setting::kSaturation, outMin, outMax, "No info mgr in AColorInfo::GetMinMaxSaturation");
}

// Values

void AColorInfo::GetAdjustment(SettingKey<short> key, short* outValue, const char* noJobSettings) const {
    // The pointer is checked before the job settings, so when both are missing the complaint is
    // about the pointer. Its text is the same for all ten getters; the one for the job settings
    // names the method.
    RequireArgument(outValue != nullptr, "Invalid _value pointer.");
    *outValue = Read(key, noJobSettings);
}

void AColorInfo::GetBlueAdjustment(short* outValue) const {
    GetAdjustment(Setting::kBlue, outValue, "No info mgr in AColorInfo::GetBlueAdjustment");
}

void AColorInfo::GetGreenAdjustment(short* outValue) const {
    GetAdjustment(Setting::kGreen, outValue, "No info mgr in AColorInfo::GetGreenAdjustment");
}

void AColorInfo::GetRedAdjustment(short* outValue) const {
    GetAdjustment(Setting::kRed, outValue, "No info mgr in AColorInfo::GetRedAdjustment");
}

void AColorInfo::GetBlackAdjustment(short* outValue) const {
    GetAdjustment(Setting::kBlack, outValue, "No info mgr in AColorInfo::GetBlackAdjustment");
}

void AColorInfo::GetYellowAdjustment(short* outValue) const {
    GetAdjustment(Setting::kYellow, outValue, "No info mgr in AColorInfo::GetYellowAdjustment");
}

void AColorInfo::GetMagentaAdjustment(short* outValue) const {
    GetAdjustment(Setting::kMagenta, outValue, "No info mgr in AColorInfo::GetMagentaAdjustment");
}

void AColorInfo::GetCyanAdjustment(short* outValue) const {
    GetAdjustment(Setting::kCyan, outValue, "No info mgr in AColorInfo::GetCyanAdjustment");
}

void AColorInfo::GetColorTone(short* outValue) const {
    GetAdjustment(Setting::kColorTone, outValue, "No info mgr in AColorInfo::GetColorTone");
}

void AColorInfo::GetBrightness(short* outValue) const {
    GetAdjustment(Setting::kBrightness, outValue, "No info mgr in AColorInfo::GetBrightness");
}

void AColorInfo::GetSaturation(short* outValue) const {
    GetAdjustment(Setting::kSaturation, outValue, "No info mgr in AColorInfo::GetSaturation");
}

// The ten setters pass no decider and do not look the value up among the valid ones first, as
// SetColorMode does through Choose. The limits to offer on a slider come from the matching
// GetMinMax method.
void AColorInfo::SetBlueAdjustment(short value) { Change(Setting::kBlue, value); }
void AColorInfo::SetGreenAdjustment(short value) { Change(Setting::kGreen, value); }
void AColorInfo::SetRedAdjustment(short value) { Change(Setting::kRed, value); }
void AColorInfo::SetBlackAdjustment(short value) { Change(Setting::kBlack, value); }
void AColorInfo::SetYellowAdjustment(short value) { Change(Setting::kYellow, value); }
void AColorInfo::SetMagentaAdjustment(short value) { Change(Setting::kMagenta, value); }
void AColorInfo::SetCyanAdjustment(short value) { Change(Setting::kCyan, value); }
void AColorInfo::SetColorTone(short value) { Change(Setting::kColorTone, value); }
void AColorInfo::SetBrightness(short value) { Change(Setting::kBrightness, value); }
void AColorInfo::SetSaturation(short value) { Change(Setting::kSaturation, value); }

// States

bool AColorInfo::AdjustmentSupported(SettingKey<short> key, const char* noJobSettings) const {
    RequireJobSettings(noJobSettings);
    // The second test supposes colour printing instead of looking at the job as it is, so a slider
    // that is disabled just because the job prints in grayscale still counts as supported. It is
    // skipped when the setting is unavailable.
    return !IsUnavailableState(StateOf(key)) && WouldBeEnabledInColor(key);
}

bool AColorInfo::BlueAdjustmentSupported() const {
    return AdjustmentSupported(Setting::kBlue, "No Job Settings object in AColorInfo::BlueAdjustmentSupported");
}

bool AColorInfo::GreenAdjustmentSupported() const {
    return AdjustmentSupported(Setting::kGreen, "No Job Settings object in AColorInfo::GreenAdjustmentSupported");
}

bool AColorInfo::RedAdjustmentSupported() const {
    return AdjustmentSupported(Setting::kRed, "No Job Settings object in AColorInfo::RedAdjustmentSupported");
}

bool AColorInfo::BlackAdjustmentSupported() const {
    return AdjustmentSupported(Setting::kBlack, "No Job Settings object in AColorInfo::BlackAdjustmentSupported");
}

bool AColorInfo::YellowAdjustmentSupported() const {
    return AdjustmentSupported(Setting::kYellow, "No Job Settings object in AColorInfo::YellowAdjustmentSupported");
}

bool AColorInfo::MagentaAdjustmentSupported() const {
    return AdjustmentSupported(Setting::kMagenta, "No Job Settings object in AColorInfo::MagentaAdjustmentSupported");
}

bool AColorInfo::CyanAdjustmentSupported() const {
    return AdjustmentSupported(Setting::kCyan, "No Job Settings object in AColorInfo::CyanAdjustmentSupported");
}

bool AColorInfo::ColorToneSupported() const {
    return AdjustmentSupported(Setting::kColorTone, "No Job Settings object in AColorInfo::ColorToneSupported");
}

// Speaks for colour printing alone; a caller that prints in grayscale needs
// GrayscaleBrightnessSupported.
bool AColorInfo::BrightnessSupported() const {
    return AdjustmentSupported(Setting::kBrightness, kNoJobSettingsForBrightness);
}

bool AColorInfo::SaturationSupported() const {
    RequireJobSettings("No Job Settings object in AColorInfo::SaturationSupported");
    // The same two tests as in AdjustmentSupported, but here an error while supposing colour
    // printing counts as not supported. StateOf stands outside that guard, so its errors still
    // reach the caller.
    return !IsUnavailableState(StateOf(Setting::kSaturation)) &&
           ValueOrOnAnyError(false, [&] { return WouldBeEnabledInColor(Setting::kSaturation); });
}

bool AColorInfo::GrayscaleBrightnessSupported() const {
    RequireJobSettings(kNoJobSettingsForBrightness);
    // Supposes two settings together, a colour mode and high-quality grayscale, each given by its
    // code name and a value. Unlike BrightnessSupported, it does not look at the present state of
    // the setting first.
    return WouldBeEnabled(Setting::kBrightness, {{Setting::kColorMode.CodeName(), AVariant(kColorOption2)},
                                                 {Setting::kGrayscale.CodeName(), AVariant(kGrayscaleHighQuality)}});
}

// These ten pass on IsSettingDisabled as it is, so a caller that switches a control on has to
// negate the answer. They describe the job as it stands, while the Supported methods suppose
// colour printing. For a job in grayscale, both this and BlueAdjustmentSupported can therefore be
// true.
bool AColorInfo::IsBlueAdjustmentEnabled() const { return IsSettingDisabled(Setting::kBlue); }
bool AColorInfo::IsGreenAdjustmentEnabled() const { return IsSettingDisabled(Setting::kGreen); }
bool AColorInfo::IsRedAdjustmentEnabled() const { return IsSettingDisabled(Setting::kRed); }
bool AColorInfo::IsBlackAdjustmentEnabled() const { return IsSettingDisabled(Setting::kBlack); }
bool AColorInfo::IsYellowAdjustmentEnabled() const { return IsSettingDisabled(Setting::kYellow); }
bool AColorInfo::IsMagentaAdjustmentEnabled() const { return IsSettingDisabled(Setting::kMagenta); }
bool AColorInfo::IsCyanAdjustmentEnabled() const { return IsSettingDisabled(Setting::kCyan); }
bool AColorInfo::IsColorToneEnabled() const { return IsSettingDisabled(Setting::kColorTone); }
bool AColorInfo::IsBrightnessEnabled() const { return IsSettingDisabled(Setting::kBrightness); }
bool AColorInfo::IsSaturationEnabled() const { return IsSettingDisabled(Setting::kSaturation); }
