#include "toolbox/Alerts.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "foundation/CFRunLoop.h"
#include "foundation/QtStrings.h"
#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

struct AlertObject : QMessageBox {
    using QMessageBox::QMessageBox;
};

namespace {

constexpr std::pair<DialogItemIndex, QMessageBox::StandardButton> kButtons[] = {
    {kAlertStdAlertOKButton, QMessageBox::Ok},
    {kAlertStdAlertCancelButton, QMessageBox::Cancel},
    {kAlertStdAlertHelpButton, QMessageBox::Help},
};

QMessageBox::Icon IconOf(AlertType type) {
    switch (type) {
        case kAlertStopAlert: return QMessageBox::Critical;
        case kAlertNoteAlert: return QMessageBox::Information;
        case kAlertCautionAlert: return QMessageBox::Warning;
        default: return QMessageBox::NoIcon;
    }
}

// A menu that has just closed can still be the active window, and may be deleted, with its children, during the alert.
QWidget* FrontWindow() {
    QWidget* window = QApplication::activeWindow();
    while (window && window->windowType() == Qt::Popup) {
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    }
    return window;
}

void AddButton(QMessageBox& box, QMessageBox::StandardButton which, CFStringRef text) {
    QPushButton* button = box.addButton(which);
    button->setIcon({});
    if (text && text != kAlertDefaultOKText) button->setText(EscapeMnemonics(ToQString(text)));
}

void SetTexts(QMessageBox& box, const QString& title, const QString& text) {
    box.setText(title);
    box.setInformativeText(text);
    // The box's own text format does not reach its second label, and the texts may come from a device.
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (auto* heading = box.findChild<QLabel*>("qt_msgbox_label")) heading->setFont(SystemFont(false, true));
}

}  // namespace

OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* outParameters, UInt32 version) {
    if (!outParameters || version != kStdCFStringAlertVersionOne) return paramErr;
    *outParameters = {.version = version,
                      .movable = false,
                      .helpButton = false,
                      .defaultText = kAlertDefaultOKText,
                      .cancelText = nullptr,
                      .defaultButton = kAlertStdAlertOKButton,
                      .cancelButton = 0};
    return noErr;
}

OSStatus CreateStandardAlert(AlertType type, CFStringRef title, CFStringRef text,
                             const AlertStdCFStringAlertParamRec* parameters, DialogRef* outAlert) {
    if (!outAlert) return paramErr;
    *outAlert = nullptr;
    if (!title || !HasApplication()) return paramErr;
    AlertStdCFStringAlertParamRec defaults{};
    GetStandardAlertDefaultParams(&defaults, kStdCFStringAlertVersionOne);
    if (!parameters) parameters = &defaults;

    auto box = std::make_unique<AlertObject>(FrontWindow());
    // Without a title of its own, the box would show the name of the program's file.
    if (const QWidget* owner = box->parentWidget()) box->setWindowTitle(owner->windowTitle());
    box->setIcon(IconOf(type));
    SetTexts(*box, ToQString(title), ToQString(text));
    AddButton(*box, QMessageBox::Ok, parameters->defaultText);
    if (parameters->cancelText) AddButton(*box, QMessageBox::Cancel, parameters->cancelText);
    if (parameters->helpButton) AddButton(*box, QMessageBox::Help, nullptr);
    for (const auto& [item, button] : kButtons) {
        if (item == parameters->defaultButton) box->setDefaultButton(button);
        if (item == parameters->cancelButton) box->setEscapeButton(button);
    }
    *outAlert = box.release();
    return noErr;
}

OSStatus RunStandardAlert(DialogRef alert, std::nullptr_t, DialogItemIndex* outItemHit) {
    const std::unique_ptr<AlertObject> box(alert);
    if (!box || !outItemHit) return paramErr;
    const CFRunLoopModalScope modal;
    box->exec();

    // A box that was closed without any button must not count as consent.
    *outItemHit = kAlertStdAlertCancelButton;
    for (const auto& [item, button] : kButtons) {
        if (box->standardButton(box->clickedButton()) == button) *outItemHit = item;
    }
    return noErr;
}
