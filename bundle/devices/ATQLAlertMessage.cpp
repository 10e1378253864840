/*
 * Turns an alert into a dictionary and back under one set of keys, and builds alerts from
 * localisation keys, so that the texts held are already translated.
 */
#include "devices/ATQLAlertMessage.h"

namespace {

constexpr char kSeverityKey[] = "Severity";
constexpr char kTitleKey[] = "Title";
constexpr char kMessageKey[] = "Message";

}  // namespace

ATQLAlertMessage::ATQLAlertMessage(const ADictionary& dictionary) {
    // Read as an unsigned long because that is how ToDictionary stores it. Without the entry, the
    // cast is skipped and the field keeps kSeverityNone.
    if (unsigned long severity = 0; dictionary.GetDataIfPresent(kSeverityKey, &severity)) {
        fSeverity = static_cast<AlertSeverity>(severity);
    }
    dictionary.GetDataIfPresent(kTitleKey, &fTitle);
    dictionary.GetDataIfPresent(kMessageKey, &fMessage);
}

ATQLAlertMessage ATQLAlertMessage::Localized(AlertSeverity severity, const AQVString& titleKey,
                                             const AQVString& messageKey, CFBundleRef bundle) {
    return {severity, titleKey.Localize(bundle), messageKey.Localize(bundle)};
}

ADictionary ATQLAlertMessage::ToDictionary() const {
    ADictionary dictionary;
    dictionary.SetData(kSeverityKey, static_cast<unsigned long>(fSeverity));
    dictionary.SetData(kTitleKey, fTitle);
    dictionary.SetData(kMessageKey, fMessage);
    return dictionary;
}
