/*
 * Every method here names one Setting and leaves the work to a helper inherited from
 * ATorvelPdeInfo, so the class keeps no state of its own. Getters go through Read, lists and picks
 * through the list helpers, and setters through Change, which receives the decider only where the
 * change is to be put to it. The message methods append their findings to a list that the caller
 * supplies.
 */
#include "info/media/APrintQualityInfo.h"

// The quality

void APrintQualityInfo::GetPrintQuality(AQualityValue* outQuality) const {
    // The pointer is checked before the setting is read, so a bad argument is reported ahead of
    // missing job settings.
    RequireArgument(outQuality != nullptr, "invalid print quality object.");
    *outQuality = Read(Setting::kPrintQuality, "No job settings object in APrintQualityInfo::GetPrintQuality");
}

void APrintQualityInfo::GetPrintQualityList(std::vector<AQualityValue>* outQualities) const {
    GetListInto(Setting::kPrintQuality, outQualities, "invalid print quality vector.",
                "No Job Settings object in APrintQualityInfo::GetPrintQualityList");
}

void APrintQualityInfo::GetPrintQualityValuePick(ValuePick<AQualityValue>* outPick) const {
    GetPickInto(Setting::kPrintQuality, outPick, "invalid print quality ValuePick.");
}

void APrintQualityInfo::SetPrintQuality(const AQualityValue& quality, AValidationDecider& decider) {
    Change(Setting::kPrintQuality, quality, decider);
}

void APrintQualityInfo::SetPrintQuality(PrintQualityMode mode, AValidationDecider& decider) {
    // FindValid turns the bare mode into the complete quality value, which the other overload then
    // sets through the decider. An empty result ends the call silently, before the decider is
    // involved.
    if (const auto quality = FindValid(Setting::kPrintQuality, mode)) SetPrintQuality(*quality, decider);
}

void APrintQualityInfo::GetPrintQualityConstraintMessages(AMessageList& messages) const {
    GetConstraintMessages(Setting::kPrintQuality, {}, messages);
}

void APrintQualityInfo::GetPrintQualityConstraintMessages(PrintQualityMode mode, AMessageList& messages) const {
    // A missing setting is the only failure that is reported.
    Lookup(Setting::kPrintQuality);
    // Lookup stands outside this wrapper because its result is dropped and only its failure
    // matters; moved inside, that failure would be swallowed with the rest.
    DiscardingAll([&] { GetListedValueMessages(Setting::kPrintQuality, AVariant(AQualityValue(mode)), messages); });
}

void APrintQualityInfo::GetBlackRenderResolution(PMResolution& outResolution) const {
    outResolution = Read(Setting::kBlackRenderResolution);
}

void APrintQualityInfo::GetColorInputResolution(PMResolution& outResolution) const {
    outResolution = Read(Setting::kColorInputResolution);
}

void APrintQualityInfo::GetColorOutput(AQVString& outText) const { outText = Read(Setting::kColorOutput); }

// The switches

bool APrintQualityInfo::QuietPrintingSupported() const { return IsSettingOffered(Setting::kQuietPrinting); }
bool APrintQualityInfo::GetQuietPrinting() const { return Read(Setting::kQuietPrinting); }
void APrintQualityInfo::SetQuietPrinting(bool isOn, AValidationDecider&) { Change(Setting::kQuietPrinting, isOn); }

bool APrintQualityInfo::QualityFlag65Supported() const { return IsSettingOffered(Setting::kMaximumDetail); }
bool APrintQualityInfo::GetQualityFlag65() const { return Read(Setting::kMaximumDetail); }
void APrintQualityInfo::SetQualityFlag65(bool isOn) { Change(Setting::kMaximumDetail, isOn); }

bool APrintQualityInfo::QualityFlag84Supported() const { return IsSettingOffered(Setting::kSecondQualitySwitch); }
bool APrintQualityInfo::GetQualityFlag84() const { return Read(Setting::kSecondQualitySwitch); }
void APrintQualityInfo::SetQualityFlag84(bool isOn) { Change(Setting::kSecondQualitySwitch, isOn); }

void APrintQualityInfo::GetQualityFlag84EnablingMessages(AMessageList& messages) const {
    GetEnablingMessages(Setting::kSecondQualitySwitch, messages);
}

// The preset

bool APrintQualityInfo::PrintQualityPresetSupported() const {
    // Any state but kStateUnsupported counts as supported. The switches and the gloss enhancer ask
    // IsSettingOffered instead, so the two tests must not be assumed to agree.
    return GetState(Setting::kQualityPreset) != kStateUnsupported;
}

// The preset leaves as a plain short but is set as a PrintQualityPreset, so a caller that writes
// back what it read has to cast it.
short APrintQualityInfo::GetPrintQualityPreset() const { return static_cast<short>(Read(Setting::kQualityPreset)); }

void APrintQualityInfo::SetPrintQualityPreset(PrintQualityPreset preset) { Change(Setting::kQualityPreset, preset); }

// The gloss enhancer

bool APrintQualityInfo::GlossEnhancerOptionSupported() const { return IsSettingOffered(Setting::kGlossEnhancer); }

bool APrintQualityInfo::IsGlossEnhancerOptionDisabled() const { return IsSettingDisabled(Setting::kGlossEnhancer); }

GlossEnhancerOption APrintQualityInfo::GetGlossEnhancerOption() const { return Read(Setting::kGlossEnhancer); }

void APrintQualityInfo::GetGlossEnhancerOptionList(std::vector<GlossEnhancerOption>& outOptions) const {
    // The assignment replaces the caller's vector, so nothing that it held before is kept.
    outOptions = AllValues(Setting::kGlossEnhancer);
}

void APrintQualityInfo::SetGlossEnhancerOption(GlossEnhancerOption option, AValidationDecider& decider) {
    Change(Setting::kGlossEnhancer, option, decider);
}

void APrintQualityInfo::GetGlossEnhancerOptionEnablingMessages(AMessageList& messages) const {
    GetEnablingMessages(Setting::kGlossEnhancer, messages);
}
