/*
 * Reads and sets the colour mode, colour options, grayscale and profile of a job, and takes over
 * the matching mode from a session. The setters with a decider go through Choose, which finds the
 * wanted value among the valid ones before it changes the setting. The list getters copy the
 * values out, and the two for colour modes then drop the ColorSync mode on systems that lack it.
 * ReadColorMatchingMode is the one method that takes its value from a ticket instead of from the
 * caller.
 */
#include "info/core/AColorInfo.h"

#include "plugin/SystemVersion.h"
#include "session/APrintSession.h"

// The messages of one setter, handed to Choose as a set. The header can do with a forward
// declaration because it uses the struct by reference alone.
struct ColorSetterTexts {
    const char* noJobSettings;
    const char* notFound;
    const char* unknownException;
};

namespace {

constexpr ColorSetterTexts kSetColorModeTexts{"No Job Settings object in AColorInfo::SetColorMode",
                                              "Value not found in AColorInfo::SetColorMode",
                                              "Caught unknown exception in AColorInfo::SetColorMode"};
constexpr ColorSetterTexts kSetColorOptionsTexts{"No Job Settings object in AColorInfo::SetColorOptions",
                                                 "Value not found in AColorInfo::SetColorOptions",
                                                 "Caught unknown exception in AColorInfo::SetColorOptions"};
constexpr ColorSetterTexts kSetGrayscaleOptionTexts{"No Job Settings object in AColorInfo::SetGrayscaleOption",
                                                    "Value not found in AColorInfo::SetGrayscaleOption",
                                                    "Caught unknown exception in AColorInfo::SetGrayscaleOption"};
constexpr ColorSetterTexts kSetColorSyncModeTexts{"No Job Settings object in AColorInfo::SetColorSyncMode",
                                                  "Value not found in AColorInfo::SetColorSyncMode",
                                                  "Caught unknown exception in AColorInfo::SetColorSyncMode"};

constexpr char kNoJobSettingsForGrayscale[] = "No info mgr in AColorInfo::GetGrayscaleOption";
constexpr char kBadGrayscaleList[] = "Invalid outGrayscaleOptions pointer.";

// Just these two releases count; any other answer of GetSystemRelease keeps the mode in the lists.
bool SystemLacksColorSyncMode() {
    const SInt32 release = GetSystemRelease(GetSystemVersion());
    return release == kSystem10_0 || release == kSystem10_1;
}

// Takes out the first match and leaves a list without the mode as it is. The test against end() is
// needed, since erasing end() is undefined.
void EraseColorSyncMode(std::vector<AColorModeValue>& modes) {
    if (const auto found = std::find(modes.begin(), modes.end(), kColorOption1); found != modes.end())
        modes.erase(found);
}

}  // namespace

// This template can be defined here, outside the header, because it is private and its callers are
// all in this file.
template <class T, class Choice>
void AColorInfo::Choose(SettingKey<T> key, const Choice& choice, AValidationDecider& decider,
                        const ColorSetterTexts& texts) {
    // The not-found exception below is meant to reach the caller as it is; unknownException is the
    // text for something thrown that is not a std::exception.
    InternalErrorUnless<std::exception>(texts.unknownException, [&] {
        RequireJobSettings(texts.noJobSettings);
        // Whether the choice is a code string or a number, the result has the setting's own type,
        // and that is what Change receives.
        const std::optional<T> value = FindValid(key, choice);
        // Thrown before Change is called, so a refused value leaves the setting as it was.
        if (!value) throw AQVNotFoundException(texts.notFound);
        Change(key, *value, decider);
    });
}

// Colour mode

AColorModeValue AColorInfo::GetColorMode() const { return ValueOf(Setting::kColorMode); }

// The assignment replaces whatever the caller's list held.
void AColorInfo::GetColorModes(std::vector<AColorModeValue>& outModes) const {
    RequireJobSettings("No info mgr in AColorInfo::GetColorModes");
    outModes = AllValues(Setting::kColorMode);
    if (SystemLacksColorSyncMode()) EraseColorSyncMode(outModes);
}

void AColorInfo::GetFilteredColorModeList(ValuePick<AColorModeValue>& outModes) const {
    RequireJobSettings("No info mgr in AColorInfo::GetFilteredColorModeList");
    AppendPick(Setting::kColorMode, outModes);
    if (!SystemLacksColorSyncMode()) return;
    EraseColorSyncMode(outModes.values);
    // Erasing may have removed the picked entry. With ColorSync, A and B in the list and ColorSync
    // picked, A and B remain and the pick moves to A. If ColorSync was the sole entry, the list is
    // now empty, front() would be undefined, and the pick stays.
    if (outModes.pick.GetValue() == kColorModeColorSync && !outModes.values.empty()) {
        outModes.pick = outModes.values.front();
    }
}

void AColorInfo::SetColorMode(const AQVString& code, AValidationDecider& decider) {
    Choose(Setting::kColorMode, code, decider, kSetColorModeTexts);
}

// Shares its texts with the overload for code strings, so a message does not tell which of the two
// was called.
void AColorInfo::SetColorMode(ColorOptions mode, AValidationDecider& decider) {
    Choose(Setting::kColorMode, mode, decider, kSetColorModeTexts);
}

bool AColorInfo::IsColorSyncModeAllowed() const {
    // With the switch off, the second question is not asked at all. The system release plays no
    // part in the answer.
    return IsPensSubmenuOn() && WouldBeValid(Setting::kColorMode, kColorOption1);
}

bool AColorInfo::ListsColorSyncMode() const {
    // Asks AllValues and not GetColorModes, which would hide the mode on 10.0 and 10.1 and so make
    // the answer depend on the system.
    const std::vector<AColorModeValue> modes = AllValues(Setting::kColorMode);
    return std::ranges::find(modes, kColorOption1) != modes.end();
}

bool AColorInfo::IsPensSubmenuOn() const { return Read(Setting::kPensSubmenu); }

// Colour options

bool AColorInfo::ColorOptionsSupported() const { return HasSetting(Setting::kColorOptions); }

AColorModeValue AColorInfo::GetColorOptions() const { return ValueOf(Setting::kColorOptions); }

void AColorInfo::SetColorOptions(const AQVString& code, AValidationDecider& decider) {
    Choose(Setting::kColorOptions, code, decider, kSetColorOptionsTexts);
}

void AColorInfo::SetColorOptions(ColorOptions options, AValidationDecider& decider) {
    Choose(Setting::kColorOptions, options, decider, kSetColorOptionsTexts);
}

// Grayscale

bool AColorInfo::GrayscaleSupported() const { return IsSettingEnabled(Setting::kGrayscale); }

// Asks whether the setting is available, where GrayscaleSupported asks whether it is enabled.
bool AColorInfo::GrayscaleOptionAvailable() const { return IsSettingAvailable(Setting::kGrayscale); }

void AColorInfo::GetGrayscaleOption(AGrayscaleValue* outValue) const {
    RequireArgument(outValue != nullptr, "Invalid outValue pointer.");
    *outValue = Read(Setting::kGrayscale, kNoJobSettingsForGrayscale);
}

void AColorInfo::GetGrayscaleOption(GrayscaleQuality* outValue) const {
    RequireArgument(outValue != nullptr, "Invalid _value pointer.");
    // ValueOf takes no message, so the job settings are checked here first, with the same text
    // that the other overload gives to Read.
    RequireJobSettings(kNoJobSettingsForGrayscale);
    *outValue = ValueOf(Setting::kGrayscale).GetValue();
}

void AColorInfo::GetGrayscaleModes(std::vector<AGrayscaleValue>& outModes) const {
    RequireJobSettings("No info mgr in AColorInfo::GetGrayscaleModes");
    outModes = AllValues(Setting::kGrayscale);
}

void AColorInfo::GetFilteredGrayscaleOptions(std::vector<AGrayscaleValue>* outGrayscaleOptions) const {
    // A list that already has entries is refused just like a null pointer, with the same message.
    // The pointer has to be tested first, before empty() is called through it.
    RequireArgument(outGrayscaleOptions && outGrayscaleOptions->empty(), kBadGrayscaleList);
    RequireJobSettings("No info mgr in AColorInfo::GetFilteredGrayscaleOptions");
    *outGrayscaleOptions = ValidValues(Setting::kGrayscale);
}

void AColorInfo::GetFilteredGrayscaleOptions(std::vector<GrayscaleQuality>* outGrayscaleOptions) const {
    // The caller's list must be checked here, because the overload called below sees just the
    // local list, which is empty and would pass.
    RequireArgument(outGrayscaleOptions && outGrayscaleOptions->empty(), kBadGrayscaleList);
    std::vector<AGrayscaleValue> options;
    GetFilteredGrayscaleOptions(&options);
    for (const AGrayscaleValue& option : options) outGrayscaleOptions->push_back(option.GetValue());
}

void AColorInfo::SetGrayscaleOption(const AQVString& code, AValidationDecider& decider) {
    Choose(Setting::kGrayscale, code, decider, kSetGrayscaleOptionTexts);
}

void AColorInfo::SetGrayscaleOption(GrayscaleQuality quality, AValidationDecider& decider) {
    Choose(Setting::kGrayscale, quality, decider, kSetGrayscaleOptionTexts);
}

void AColorInfo::GetGrayscaleConflictMessages(AMessageList& messages) const {
    GetConstraintMessages(Setting::kGrayscale, {}, messages);
}

// The quality is wrapped in AGrayscaleValue first, so that the variant holds the setting's own
// value type and not a bare enumeration.
void AColorInfo::GetGrayscaleOptionConflictMessages(GrayscaleQuality quality, AMessageList& messages) const {
    GetListedValueMessages(Setting::kGrayscale, AVariant(AGrayscaleValue(quality)), messages);
}

// Profile and colour matching

void AColorInfo::GetColorSyncProfileList(std::vector<AColorSyncProfileUnique>& outProfiles) const {
    RequireJobSettings("No Job Settings object in AColorInfo::GetColorSyncProfileList");
    outProfiles = AllValues(Setting::kColorProfile);
}

// Works on the colour profile, the setting that GetColorSyncProfileList lists, and not on the
// colour mode.
void AColorInfo::SetColorSyncMode(const AQVString& code, AValidationDecider& decider) {
    Choose(Setting::kColorProfile, code, decider, kSetColorSyncModeTexts);
}

void AColorInfo::ReadColorMatchingMode(const APrintSession& session) {
    // An error in the lookup or in the ticket ends the block before anything is stored, so the
    // setting keeps its value and the caller hears nothing of it.
    DiscardingAll([&] {
        ASetting& setting = Lookup(Setting::kColorMatchingMode);
        AVariant mode;
        session.GetPrintSettingsTicket().Get("AP_ColorMatchingMode", mode, setting.GetTypeTag());
        // An empty variant means that the ticket brought no choice; storing it would overwrite the
        // job's own value.
        if (!mode.IsEmpty()) StoreFromTicket(setting, mode);
    });
}
