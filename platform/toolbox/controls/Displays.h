// The controls that only show something: static text, icon, chasing arrows and separator.
#pragma once

#include <QLabel>
#include <QProgressBar>

#include "toolbox/internal/ControlObject.h"

// A label names the controls that follow it on its row, or the one right below it, to assistive technology. One that
// ends in a colon is tied to a static text right after it, as a form's label is to its value: "Driver Name:".
class StaticText : public WidgetControl<QLabel> {
public:
    explicit StaticText(const NibWidget& nib);

    // Ties each control embedded in `container` to its label among the others.
    static void TieLabels(const ControlObject& container);
    OSStatus AccessData(const DataAccess& access) override;

private:
    void Name(ControlObject& control);
    void Label(StaticText& value);
    void SetText(const QString& text);
    void ShowAlignment(Qt::Alignment horizontal) override;

    std::vector<std::weak_ptr<ControlObject>> fNamed;
    // A value keeps its own text for its name: only the relation ties it to the label.
    std::weak_ptr<ControlObject> fValue;
};

// A click is a hit when the hit test answers a part.
class Icon : public WidgetControl<QLabel> {
public:
    explicit Icon(const NibWidget& nib);

    OSStatus AccessData(const DataAccess& access) override;

private:
    OSStatus HandleEvent(EventObject& event) override;
    bool FilterInput(QEvent& event) override;
};

// A busy bar, which runs from the start.
class ChasingArrows : public WidgetControl<QProgressBar> {
public:
    explicit ChasingArrows(const NibWidget& nib);

    UInt32 Features() const override { return kControlIdlesWithTimer; }
    OSStatus AccessData(const DataAccess& access) override;

private:
    void SetAnimating(bool animating);
};

class Separator : public WidgetControl<QFrame> {
public:
    explicit Separator(const NibWidget& nib);

private:
    void Resized() override;
};
