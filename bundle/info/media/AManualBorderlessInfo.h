// Manual borderless printing: its switch, its two amounts and its paper size.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

// Only the state tests raise: a failed read answers a fallback, and a failed change changes nothing.
class AManualBorderlessInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    bool IsBorderlessSwitchEnabled() const;
    bool GetBorderlessSwitch() const;
    void SetBorderlessSwitch(bool isOn, AValidationDecider& decider);

    short GetFirstAmount() const;

    bool SecondAmountSupported() const;
    bool IsSecondAmountEnabled() const;
    short GetSecondAmount() const;
    void SetSecondAmount(short amount, AValidationDecider& decider);

    bool IsCustomPaperSize() const;

private:
    bool HoldsShorts(SettingIndex key) const;
    short GetAmount(SettingIndex key, short fallback) const;
};
