// The controls that step through a range of numbers: the slider and the little arrows.
#pragma once

#include <QSlider>

#include "toolbox/internal/ControlObject.h"

class Slider : public WidgetControl<QSlider> {
public:
    Slider(SInt32 value, SInt32 minimum, SInt32 maximum, int tickMarks);
    explicit Slider(const NibWidget& nib);

private:
    bool HasRange() const override { return true; }
    void ShowValue() override;
    void Resized() override;
    void OnMoved(int value);

    int fTickMarks;
};

// Two buttons, named "up" and "down", which assistive technology knows by what they step: "Increase Outer Diameter".
// Stepping the value is left to whoever handles their hits.
class LittleArrows : public WidgetControl<QWidget> {
public:
    explicit LittleArrows(const NibWidget& nib);

    // Clicks the arrow of kControlUpButtonPart or kControlDownButtonPart, as the mouse would: nothing happens while the
    // arrows are hidden or disabled. The arrows may have been disposed of when it returns.
    void Press(ControlPartCode part);

private:
    bool HasRange() const override { return true; }
    void ShowAccessibleName(const QString& name) override;
    void AddArrow(const char* name, Qt::ArrowType arrow, ControlPartCode part);
};
