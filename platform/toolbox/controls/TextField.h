// The text field. Its text changes only through events that its handlers have seen first, so it keeps Qt's own ways of
// editing (undo, word deletion, drops, the middle button, input methods) away from the widget. Little arrows may step
// its number: then it is a spin button to assistive technology, Up and Down press the arrows, and Page Up and Page Down
// press them ten times.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "toolbox/internal/ControlObject.h"

class QInputMethodEvent;
class TextFieldView;

class TextField : public WidgetControl<QLineEdit> {
public:
    explicit TextField(const NibWidget& nib);

    OSStatus AccessData(const DataAccess& access) override;

private:
    QMargins Frame() const override;
    OSStatus HandleEvent(EventObject& event) override;
    bool FilterInput(QEvent& event) override;

    bool FilterKey(QKeyEvent& key);
    void StepPage(ControlPartCode part);
    void OfferInputMethod(const QInputMethodEvent& input);
    void OfferCharacters(const QString& text);
    OSStatus Offer(UInt32 kind, QStringView text);
    void OpenEditMenu(QPoint globalPosition);

    OSStatus ApplyText(EventObject& event);
    OSStatus ApplyCommand(EventObject& event);
    ControlEditTextSelectionRec Selection() const;
    void Select(ControlEditTextSelectionRec selection);

    TextFieldView& View() const;
    ControlEditTextStepperRec Stepper() const;
    OSStatus SetStepper(const ControlEditTextStepperRec& stepper);
    void AnnounceValue();

    QPointer<QMenu> fEditMenu;
};
