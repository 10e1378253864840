// A slider that accepts a negative minimum: the control itself holds all three numbers shifted up to start at 0.
#pragma once

#include "controls/AControl.h"

class ASliderControl : public AControl {
public:
    SInt32 GetValue() const override;
    void SetValue(SInt32 value) override;
    SInt32 GetMaximum() const override;
    void SetMaximum(SInt32 maximum) override;
    SInt32 GetMinimum() const override;
    void SetMinimum(SInt32 minimum) override;

    // Replaces the control by a new one, as tick marks are fixed at creation. A failure leaves the old one, silently.
    void SetTickMarkNumber(UInt16 count) noexcept;

protected:
    void Setup() override;

private:
    SInt32 ToRaw(SInt32 logical) const;
    SInt32 ToLogical(SInt32 raw) const;
    void Recreate(UInt16 tickMarks);

    SInt64 fValueOffset = 0;
};
