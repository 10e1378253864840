// Little arrows that edit a number with a fraction, together with a text field of the same pane. The value follows what
// is typed there, and each such change reaches the pane as a hit of the arrows.
#pragma once

#include <limits>
#include <optional>
#include <utility>

#include "controls/ALittleArrowsControl.h"
#include "controls/ATextEditControl.h"

class AStepEditControl : public ALittleArrowsControl, public ATextEditDelegate {
public:
    ~AStepEditControl() override;

    // Makes the field accept only numbers, with as many integer digits as the limits have now, and tells it that these
    // arrows step it: assistive technology hears a spin button, and Up and Down press the arrows. Null detaches it.
    void AttachTextEdit(ATextEditControl* textEdit);

    float GetFloatValue() const { return fValue; }
    // Ignores a value outside the limits, and rewrites the field's text either way.
    void SetFloatValue(float value);
    // Neither tests the value nor touches the text.
    virtual void StoreFloatValue(float value) { fValue = value; }

    void SetIncrement(float increment);
    float GetIncrement() const { return fIncrement; }
    void SetFloatMinimum(float minimum);
    float GetFloatMinimum() const { return fMinimum; }
    void SetFloatMaximum(float maximum);
    float GetFloatMaximum() const { return fMaximum; }
    // The least and greatest values that the arrows step to and that assistive technology hears, which are the limits
    // unless this says other. What is typed and what is set keep to the limits alone.
    void SetStepRange(float least, float greatest);
    // How many digits follow the decimal point.
    void SetDigits(UInt16 digits);

    // The same three numbers as integers, truncated and saturated. Setting one leaves the text alone.
    SInt32 GetValue() const override;
    void SetValue(SInt32 value) override { fValue = static_cast<float>(value); }
    SInt32 GetMaximum() const override;
    void SetMaximum(SInt32 maximum) override { SetFloatMaximum(static_cast<float>(maximum)); }
    SInt32 GetMinimum() const override;
    void SetMinimum(SInt32 minimum) override { SetFloatMinimum(static_cast<float>(minimum)); }

    // These reach the text field.
    void SetVisible(bool visible, bool redraw) override;
    void SetEnabled(bool enabled) override;
    void SetText(const AQVString& text) override;

    // Sends the container a hit that names the arrows.
    void NotifyChange();

protected:
    OSStatus OnArrowHit(EventHandlerCallRef call, EventRef event) override;

    OSStatus OnKeyInput(ATextEditControl& textEdit, EventRef event, const AQVString& candidate) override;
    OSStatus OnPaste(ATextEditControl& textEdit, EventRef event, const AQVString& candidate) override;
    OSStatus OnCut(ATextEditControl& textEdit, EventRef event, const AQVString& candidate) override;
    OSStatus OnClear(ATextEditControl& textEdit, EventRef event) override;
    OSStatus OnSetFocusPart(ATextEditControl& textEdit, EventRef event) override;

private:
    bool IsWithinLimits(float value) const { return fMinimum <= value && value <= fMaximum; }
    std::pair<float, float> StepRange() const { return fStepRange.value_or(std::pair{fMinimum, fMaximum}); }
    bool IsBeyond(float value, float limit, bool upward) const;
    OSStatus AcceptEdit(float value);
    OSStatus AcceptEditWithinLimits(float value);
    void ShowValue();
    void ShowStepper() const;

    // Counted, as the pane may release the field before the arrows.
    ACreatableRef<ATextEditControl> fTextEdit;
    float fValue = 0;
    float fMaximum = std::numeric_limits<float>::max();
    float fMinimum = std::numeric_limits<float>::lowest();
    float fIncrement = 1;
    UInt16 fDigits = 0;
    std::optional<std::pair<float, float>> fStepRange;
};
