// The standard alert, the bundle's only way to talk to the user outside its panes.
#pragma once

#include "support/AQVString.h"
#include "toolbox/Alerts.h"

class MessageBox {
public:
    // Flags. There is always an OK button; kOKButton lets it carry the caller's text.
    static constexpr UInt32 kOKButton = 1;
    static constexpr UInt32 kCancelButton = 2;
    static constexpr UInt32 kHelpButton = 4;

    // Waits for a button, and answers kAlertStdAlertOKButton, kAlertStdAlertCancelButton or kAlertStdAlertHelpButton.
    // The texts are shown as they are. A button without one has the system's.
    static DialogItemIndex DisplayMessage(const AQVString* title, const AQVString* message, AlertType type,
                                          UInt32 flags, const AQVString* defaultText = nullptr,
                                          const AQVString* cancelText = nullptr);
};
