#include "controls/AStepEditControl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "plugin/Texts.h"
#include "toolbox/Desktop.h"

namespace {

ACRControl::AClassFactory<AStepEditControl> gFactory("sted");

// Truncates toward zero and saturates; what is not a number gives 0.
SInt32 ToInteger(float value) {
    using Limits = std::numeric_limits<SInt32>;
    return std::isnan(value) ? 0 : static_cast<SInt32>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

UInt32 CountDigits(SInt32 number) { return static_cast<UInt32>(std::to_string(std::abs(SInt64{number})).size()); }

// The beginning of a number, such as "-", reads as 0.
float ReadNumber(const AQVString& text) { return static_cast<float>(CFStringGetDoubleValue(text.GetCFString())); }

AQVString FormatValue(float value, int digits) {
    if (digits == 0) return Formatted("%d", ToInteger(value));
    return Formatted(Formatted("%%.%df", digits), double{value});
}

// The double nearest to the float's shortest decimal form, so that 0.1F is heard as 0.1 and not as 0.100000001.
double ToDecimal(float value) {
    std::array<char, 32> text{};
    const char* end = std::to_chars(text.begin(), text.end(), value).ptr;
    double decimal = value;
    std::from_chars(text.data(), end, decimal);
    return decimal;
}

// The field's control, unless it has gone with its parent or its window and another may have been given its address,
// as the wrapper's destructor checks too.
ControlRef ControlOf(const ATextEditControl& textEdit) {
    ControlRef control = textEdit.GetControlRef();
    return AControl::FromControlRef(control) == &textEdit ? control : nullptr;
}

// A field that is told of no arrows is a plain one again.
void ForgetStepper(const ATextEditControl& textEdit) {
    const ControlEditTextStepperRec none{};
    if (ControlRef control = ControlOf(textEdit)) {
        SetControlData(control, kControlEntireControl, kControlEditTextStepperTag, sizeof none, &none);
    }
}

}  // namespace

AStepEditControl::~AStepEditControl() {
    if (!fTextEdit) return;
    fTextEdit->SetDelegate(nullptr);
    ForgetStepper(*fTextEdit);
}

void AStepEditControl::AttachTextEdit(ATextEditControl* textEdit) {
    if (textEdit == fTextEdit.Get()) return;
    if (fTextEdit) {
        fTextEdit->SetDelegate(nullptr);
        ForgetStepper(*fTextEdit);
    }
    fTextEdit = ACreatableRef<ATextEditControl>::Retain(textEdit);
    if (!fTextEdit) return;

    fTextEdit->SetDelegate(this);
    fTextEdit->SetMaxIntegerDigits(std::max(CountDigits(GetMinimum()), CountDigits(GetMaximum())));
    fTextEdit->SetValidation(true);
    fTextEdit->SetMaxFractionDigits(fDigits);
    ShowStepper();
    ShowValue();
}

void AStepEditControl::SetIncrement(float increment) {
    fIncrement = increment;
    ShowStepper();
}

void AStepEditControl::SetFloatMinimum(float minimum) {
    fMinimum = minimum;
    ShowStepper();
}

void AStepEditControl::SetFloatMaximum(float maximum) {
    fMaximum = maximum;
    ShowStepper();
}

void AStepEditControl::SetStepRange(float least, float greatest) {
    fStepRange.emplace(least, greatest);
    ShowStepper();
}

// A range or step that the field cannot take leaves it a plain field, which is no reason to fail.
void AStepEditControl::ShowStepper() const {
    ControlRef field = fTextEdit ? ControlOf(*fTextEdit) : nullptr;
    if (!field) return;
    const auto [least, greatest] = StepRange();
    const ControlEditTextStepperRec stepper{GetControlRef(), ToDecimal(least), ToDecimal(greatest),
                                            ToDecimal(fIncrement)};
    if (SetControlData(field, kControlEntireControl, kControlEditTextStepperTag, sizeof stepper, &stepper) != noErr) {
        ForgetStepper(*fTextEdit);
    }
}

void AStepEditControl::SetFloatValue(float value) {
    if (IsWithinLimits(value)) fValue = value;
    ShowValue();
}

void AStepEditControl::SetDigits(UInt16 digits) {
    fDigits = digits;
    if (fTextEdit) fTextEdit->SetMaxFractionDigits(digits);
    ShowValue();
}

void AStepEditControl::ShowValue() {
    if (fTextEdit) SetText(FormatValue(fValue, fDigits));
}

SInt32 AStepEditControl::GetValue() const { return ToInteger(fValue); }

SInt32 AStepEditControl::GetMaximum() const { return ToInteger(fMaximum); }

SInt32 AStepEditControl::GetMinimum() const { return ToInteger(fMinimum); }

void AStepEditControl::SetVisible(bool visible, bool redraw) {
    ALittleArrowsControl::SetVisible(visible, redraw);
    if (fTextEdit) fTextEdit->SetVisible(visible, redraw);
}

void AStepEditControl::SetEnabled(bool enabled) {
    ALittleArrowsControl::SetEnabled(enabled);
    if (fTextEdit) fTextEdit->SetEnabled(enabled);
}

void AStepEditControl::SetText(const AQVString& text) {
    if (fTextEdit) fTextEdit->SetText(text);
}

void AStepEditControl::NotifyChange() { ControlCast<AControl>(GetControlContainer()).SendHit(this); }

// The arrows keep to the range that assistive technology is told of. A step that wraps around carries its overshoot
// over to the other end.
OSStatus AStepEditControl::OnArrowHit(EventHandlerCallRef, EventRef event) {
    const ControlPartCode part = GetHitPart(event);
    const auto [least, greatest] = StepRange();
    float value = fValue;
    if (part == kControlUpButtonPart) {
        value += fIncrement;
        if (IsBeyond(value, greatest, true)) {
            if (!GetWrapAround()) return eventNotHandledErr;
            value = least + (value - greatest);
        }
    } else if (part == kControlDownButtonPart) {
        value -= fIncrement;
        if (IsBeyond(value, least, false)) {
            if (!GetWrapAround()) return eventNotHandledErr;
            value = greatest - (least - value);
        }
    }
    SetFloatValue(value);
    return eventNotHandledErr;
}

// Compared as the field shows both, so that tenths added up in floats still reach a limit of whole tenths: 119.9 and
// 0.1 may make a little more than 120.
bool AStepEditControl::IsBeyond(float value, float limit, bool upward) const {
    const double scale = std::pow(10.0, fDigits);
    const double shown = std::round(double{value} * scale);
    const double bound = std::round(double{limit} * scale);
    return std::isnan(shown) || (upward ? shown > bound : shown < bound);
}

// The text stays as the user makes it, until the focus changes.
OSStatus AStepEditControl::AcceptEdit(float value) {
    StoreFloatValue(value);
    NotifyChange();
    return eventNotHandledErr;
}

OSStatus AStepEditControl::AcceptEditWithinLimits(float value) {
    if (IsWithinLimits(value)) return AcceptEdit(value);
    SysBeep(0);
    return noErr;
}

OSStatus AStepEditControl::OnKeyInput(ATextEditControl&, EventRef, const AQVString& candidate) {
    return AcceptEditWithinLimits(ReadNumber(candidate));
}

OSStatus AStepEditControl::OnPaste(ATextEditControl&, EventRef, const AQVString& candidate) {
    return AcceptEditWithinLimits(ReadNumber(candidate));
}

OSStatus AStepEditControl::OnCut(ATextEditControl&, EventRef, const AQVString& candidate) {
    return AcceptEdit(ReadNumber(candidate));
}

OSStatus AStepEditControl::OnClear(ATextEditControl& textEdit, EventRef) {
    return AcceptEdit(ReadNumber(textEdit.GetTextReplacingSelection({})));
}

OSStatus AStepEditControl::OnSetFocusPart(ATextEditControl&, EventRef) {
    ShowValue();
    return eventNotHandledErr;
}
