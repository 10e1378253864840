// One thing to tell the user about the printer or its media. Its texts are final: they have been localised.
#pragma once

#include <vector>

#include "devices/NameTables.h"
#include "support/ADictionary.h"

class ATQLAlertMessage {
public:
    ATQLAlertMessage() = default;
    ATQLAlertMessage(AlertSeverity severity, const AQVString& title, const AQVString& message)
        : fSeverity(severity), fTitle(title), fMessage(message) {}
    // Reads what ToDictionary writes. A missing entry leaves its field empty.
    explicit ATQLAlertMessage(const ADictionary& dictionary);

    static ATQLAlertMessage Localized(AlertSeverity severity, const AQVString& titleKey, const AQVString& messageKey,
                                      CFBundleRef bundle);

    AlertSeverity GetSeverity() const { return fSeverity; }
    const AQVString& GetTitle() const { return fTitle; }
    // Mostly what the user should do about it.
    const AQVString& GetMessage() const { return fMessage; }
    void SetTitle(const AQVString& title) { fTitle = title; }
    void SetMessage(const AQVString& message) { fMessage = message; }

    ADictionary ToDictionary() const;

    bool operator==(const ATQLAlertMessage&) const = default;

private:
    AlertSeverity fSeverity = kSeverityNone;
    AQVString fTitle;
    AQVString fMessage;
};

using ATQLAlertList = std::vector<ATQLAlertMessage>;
