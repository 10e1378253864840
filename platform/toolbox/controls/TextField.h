// The text field. Its text changes only through events that its handlers have seen first, so it keeps Qt's own ways of
// editing (undo, word deletion, drops, the middle button, input methods) away from the widget.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "toolbox/internal/ControlObject.h"

class QInputMethodEvent;

class TextField : public WidgetControl<QLineEdit> {
public:
    explicit TextField(const NibWidget& nib);

    OSStatus AccessData(const DataAccess& access) override;

private:
    QMargins Frame() const override;
    OSStatus HandleEvent(EventObject& event) override;
    bool FilterInput(QEvent& event) override;

    bool FilterKey(QKeyEvent& key);
    void OfferInputMethod(const QInputMethodEvent& input);
    void OfferCharacters(const QString& text);
    OSStatus Offer(UInt32 kind, QStringView text);
    void OpenEditMenu(QPoint globalPosition);

    OSStatus ApplyText(EventObject& event);
    OSStatus ApplyCommand(EventObject& event);
    ControlEditTextSelectionRec Selection() const;
    void Select(ControlEditTextSelectionRec selection);

    QPointer<QMenu> fEditMenu;
};
