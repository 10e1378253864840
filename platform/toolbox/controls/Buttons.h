// Push buttons, check boxes, radio and bevel buttons, and the group that keeps one radio button on.
#pragma once

#include <QAbstractButton>

#include "toolbox/internal/ControlObject.h"

class Button : public ControlObject {
public:
    UInt32 Features() const override { return 0; }
    OSStatus AccessData(const DataAccess& access) override;

protected:
    Button(std::unique_ptr<QAbstractButton> view, const NibWidget& nib);

    QAbstractButton& GetView() const { return static_cast<QAbstractButton&>(Widget()); }

    virtual void OnClick() = 0;
    bool HasRange() const override { return GetView().isCheckable(); }
    void ShowValue() override;
    void ShowTitle() override;
};

class PushButton : public Button {
public:
    explicit PushButton(const NibWidget& nib);

private:
    void OnClick() override { Hit(kControlButtonPart); }
};

class CheckBox : public Button {
public:
    explicit CheckBox(const NibWidget& nib);

private:
    void OnClick() override;
};

// Inside a radio group, the hit is the group's.
class RadioButton : public Button {
public:
    explicit RadioButton(const NibWidget& nib);

protected:
    using Button::Button;

private:
    void OnClick() override;
    bool FilterInput(QEvent& event) override;
};

class BevelButton : public RadioButton {
public:
    explicit BevelButton(const NibWidget& nib);
};

// Its value is the position, from 1, of the button that is on; 0 for none.
class RadioGroup : public ControlObject {
public:
    explicit RadioGroup(const NibWidget& nib);

    std::vector<RadioButton*> Buttons() const;
    void ChildValueChanged(ControlObject& child) override;

private:
    bool HasRange() const override { return true; }
    void ShowValue() override;
    void ChildrenChanged() override;
    const QWidget& HelpSpace() const override { return Widget(); }

    bool fUpdatingButtons = false;
};
