/*
 * Translates between the numbers that callers use and the raw ones in the control: setters add
 * fValueOffset and getters subtract it. SetMinimum chooses the offset and rewrites the three
 * numbers to match. Recreate builds a new control from the callers' numbers, and Setup then shifts
 * them again.
 */
#include "controls/ASliderControl.h"

#include <algorithm>
#include <limits>

namespace {

ACRControl::AClassFactory<ASliderControl> gFactory("sldr");

SInt32 Saturate(SInt64 number) {
    using Limits = std::numeric_limits<SInt32>;
    return static_cast<SInt32>(std::clamp<SInt64>(number, Limits::min(), Limits::max()));
}

}  // namespace

// The offset is 64 bits wide, so the sum cannot overflow before it is saturated.
SInt32 ASliderControl::ToRaw(SInt32 logical) const { return Saturate(logical + fValueOffset); }

SInt32 ASliderControl::ToLogical(SInt32 raw) const { return Saturate(raw - fValueOffset); }

SInt32 ASliderControl::GetValue() const { return ToLogical(AControl::GetValue()); }

void ASliderControl::SetValue(SInt32 value) { AControl::SetValue(ToRaw(value)); }

SInt32 ASliderControl::GetMaximum() const { return ToLogical(AControl::GetMaximum()); }

void ASliderControl::SetMaximum(SInt32 maximum) { AControl::SetMaximum(ToRaw(maximum)); }

SInt32 ASliderControl::GetMinimum() const { return ToLogical(AControl::GetMinimum()); }

void ASliderControl::SetMinimum(SInt32 minimum) {
    // Both are read before the offset changes, since the getters would otherwise subtract the new
    // offset from numbers stored with the old one.
    const SInt32 maximum = GetMaximum();
    const SInt32 value = GetValue();
    // With a minimum of -10, a maximum of 20 and a value of 5, the offset is 10 and the control
    // holds 0, 30 and 15. A minimum of 0 or more gives no offset.
    fValueOffset = std::max<SInt64>(-SInt64{minimum}, 0);
    SetMaximum(maximum);
    AControl::SetMinimum(ToRaw(minimum));
    SetValue(value);
}

void ASliderControl::Setup() {
    AControl::Setup();
    // A control that has just been attached holds its numbers unshifted.
    fValueOffset = 0;
    SetMinimum(GetMinimum());
}

void ASliderControl::SetTickMarkNumber(UInt16 count) noexcept {
    DiscardingAll([&] { Recreate(count); });
}

void ASliderControl::Recreate(UInt16 tickMarks) {
    const Rect bounds = GetBounds();
    ControlRef created = nullptr;
    ThrowIfError(CreateSliderControl(GetWindow(), &bounds, GetValue(), GetMinimum(), GetMaximum(),
                                     kControlSliderPointsDownOrRight, tickMarks, true, nullptr, &created),
                 "Can not create new slider control in ASliderControl::SetTickMarkNumber!");
    // Owns the new control until Attach takes it over, so a failure to embed it disposes of it and
    // leaves the old one attached.
    OwnedControl replacement(created);
    ThrowIfError(EmbedControl(created, GetControlContainer()->GetControlRef()),
                 "Can not embed slider control in ASliderControl::Create");

    // Keeps the old control alive while its command and ID are copied, and disposes of it on
    // return, when the new one is already attached.
    const OwnedControl old(GetControlRef());
    UInt32 commandID = 0;
    GetControlCommandID(old.get(), &commandID);
    SetControlCommandID(created, commandID);
    ControlID id{};
    GetControlID(old.get(), &id);
    SetControlID(created, &id);

    Attach(replacement.release());
    Setup();
}
