/*
 * Builds a standard alert from the caller's texts and flags, runs it until the user answers, and
 * reduces the answer to one of three buttons. Missing texts and toolbox failures are raised as
 * exceptions.
 */
#include "plugin/MessageBox.h"

#include "support/Exceptions.h"

DialogItemIndex MessageBox::DisplayMessage(const AQVString* title, const AQVString* message, AlertType type,
                                           UInt32 flags, const AQVString* defaultText, const AQVString* cancelText) {
    if (!title || !message) {
        throw AQVBadParameterException("Invalid title and message strings parameters in MessageBox::DisplayMessage!");
    }

    AlertStdCFStringAlertParamRec parameters{};
    GetStandardAlertDefaultParams(&parameters, kStdCFStringAlertVersionOne);
    parameters.movable = true;
    parameters.helpButton = (flags & kHelpButton) != 0;
    // The caller's text needs both the flag and a string; otherwise the defaults fetched above
    // stay. Flags of 5 with a text, for example, give an OK button with that text and a help
    // button, but no cancel button.
    if ((flags & kOKButton) && defaultText) {
        parameters.defaultText = defaultText->GetCFString();
        parameters.defaultButton = kAlertStdAlertOKButton;
    }
    if (flags & kCancelButton) {
        parameters.cancelText = cancelText ? cancelText->GetCFString() : kAlertDefaultCancelText;
        parameters.cancelButton = kAlertStdAlertCancelButton;
    }

    DialogRef alert = nullptr;
    const OSStatus status =
        CreateStandardAlert(type, title->GetCFString(), message->GetCFString(), &parameters, &alert);
    if (status != noErr || !alert) {
        throw AQVException(status, "Can not create standart alert in MessageBox::DisplayMessage!");
    }

    DialogItemIndex hit = 0;
    ThrowIfError(RunStandardAlert(alert, nullptr, &hit), "StandardAlert failed in MessageBox::DisplayMessage");
    // Whatever is neither cancel nor help counts as OK, so callers have three cases to handle.
    return hit == kAlertStdAlertCancelButton || hit == kAlertStdAlertHelpButton ? hit : kAlertStdAlertOKButton;
}
