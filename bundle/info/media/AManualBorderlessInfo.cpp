/*
 * Reads and changes the borderless switch and the second amount, and reads the first amount and
 * whether the paper size is custom. Reads and changes run inside wrappers that hold back
 * exceptions, while the tests of state call the base class directly. An amount may be held as a
 * short or as a long, so both the reading and the writing ask HoldsShorts first.
 */
#include "info/media/AManualBorderlessInfo.h"

namespace {

constexpr short kFallbackFirstAmount = 0;
constexpr short kFallbackSecondAmount = 4;

}  // namespace

bool AManualBorderlessInfo::IsBorderlessSwitchEnabled() const { return IsSettingEnabled(Setting::kBorderless); }

bool AManualBorderlessInfo::GetBorderlessSwitch() const {
    return ValueOrOnAnyError(false, [&] { return ValueOf(Setting::kBorderless); });
}

void AManualBorderlessInfo::SetBorderlessSwitch(bool isOn, AValidationDecider& decider) {
    // Neither a refusal nor a failure is reported; a caller that must know reads the switch again.
    DiscardingAll([&] { Change(Setting::kBorderless, isOn, decider); });
}

short AManualBorderlessInfo::GetFirstAmount() const {
    return GetAmount(Setting::kBorderlessAmount, kFallbackFirstAmount);
}

bool AManualBorderlessInfo::SecondAmountSupported() const {
    return IsSettingAvailable(Setting::kSecondBorderlessAmount);
}

bool AManualBorderlessInfo::IsSecondAmountEnabled() const { return IsSettingEnabled(Setting::kSecondBorderlessAmount); }

short AManualBorderlessInfo::GetSecondAmount() const {
    return GetAmount(Setting::kSecondBorderlessAmount, kFallbackSecondAmount);
}

void AManualBorderlessInfo::SetSecondAmount(short amount, AValidationDecider& decider) {
    constexpr SettingIndex key = Setting::kSecondBorderlessAmount;
    DiscardingAll([&] {
        // The amount is validated in the type that the setting holds, just as GetAmount reads it.
        if (HoldsShorts(key)) {
            Validate<short>(key.CodeName(), amount, decider, true);
        } else {
            Validate<long>(key.CodeName(), amount, decider, true);
        }
    });
}

bool AManualBorderlessInfo::IsCustomPaperSize() const {
    return ValueOrOnAnyError(false, [&] { return ValueOf(Setting::kBorderlessPaperSize) == kCustomPaperSize; });
}

bool AManualBorderlessInfo::HoldsShorts(SettingIndex key) const {
    return Lookup(key).GetTypeTag() == ATypeNameHolder<short>::GetTypeName().GetName();
}

short AManualBorderlessInfo::GetAmount(SettingIndex key, short fallback) const {
    return ValueOrOnAnyError(fallback, [&] {
        // The lookup is inside the wrapper, so that a failed one gives the fallback too: 4 for the
        // second amount.
        const AVariant amount = Lookup(key).GetValue();
        return HoldsShorts(key) ? variant_cast<short>(amount) : static_cast<short>(variant_cast<long>(amount));
    });
}
