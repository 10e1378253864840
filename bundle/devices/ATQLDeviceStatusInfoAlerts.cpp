// Putting the printer's state, and how it differs from what the job wants, into words.
#include "devices/ATQLDeviceStatusInfo.h"
#include "devices/ATQLEnginesInfo.h"
#include "devices/ATQLMediaInfo.h"
#include "plugin/Texts.h"

AlertSeverity SeverityFromName(const AQVString& name) { return LookupInTable(name, kSeverityTable); }

// The two steps exclude each other: a string is no array, so the loop finds nothing, and an array
// is no string, so the first step does nothing. The texts of an array are appended without a
// separator, so any space between them has to be in the texts.
void LocalizeAlertText(CFBundleRef bundle, CFTypeRef value, AQVString& outText) {
    outText.Clear();
    if (AQVString key; FromCFType(value, &key)) outText = key.Localize(bundle);
    for (const AQVString& key : AArray(CFCast<CFArrayRef>(value)).GetElements<AQVString>()) {
        outText.Append(key.Localize(bundle));
    }
}

ATQLAlertMessage ATQLDeviceStatusInfo::MakeAlert(AlertSeverity severity, const char* titleKey,
                                                 const char* messageKey) const {
    return ATQLAlertMessage::Localized(severity, titleKey, messageKey, fBundle);
}

ATQLAlertMessage ATQLDeviceStatusInfo::MakeServicesUnavailableAlert() const {
    return MakeAlert(kSeverityError, "status_services_unavailable", "device_unavailable");
}

ATQLAlertMessage ATQLDeviceStatusInfo::MakeMediaListUpdatedAlert() const {
    // These sentences are lookup keys as well, so rewording one changes what is looked up in the
    // bundle.
    return MakeAlert(kSeverityWarning, "The custom paper type list or ICC Profiles have been updated in the printer.",
                     "Launch the QV Printer Utility to synchronize.");
}

void ATQLDeviceStatusInfo::AddAlignmentAlert(ATQLAlertList& alerts) const {
    // Anything but a completed alignment raises the alert, including kJobStateNone, the state when
    // nothing has been reported.
    if (GetPrintheadAlignmentState() == kJobStateCompleted) return;
    alerts.push_back(MakeAlert(kSeverityError, "alignment_needed", "front_paned_guid_you"));
}

void ATQLDeviceStatusInfo::AddPaperAlerts(ATQLAlertList& alerts) const {
    const auto add = [&](AlertSeverity severity, const char* titleKey, const char* messageKey) {
        alerts.push_back(MakeAlert(severity, titleKey, messageKey));
    };

    // Also taken while the trays are not known. Beyond this line they are known, which
    // GetMediaInfo relies on.
    if (!HasLoadedMedia()) return add(kSeverityError, "Paper path out of paper.", "Load paper for next job.");
    AQVString loadedID;
    GetLoadedMedia(loadedID);
    // Some tray holds a medium, but the one the job prints from does not, or the printer has not
    // reported that tray.
    if (loadedID.IsEmpty()) return add(kSeverityError, "paper_source_mismatch", "verify_printer_setup");

    const JobMedium wanted = GetJobMedium();
    if (loadedID != wanted.id) alerts.push_back(MakeTypeMismatchAlert(wanted.name, loadedID));
    if (IsLoadedMediumTooSmall()) add(kSeverityError, "paper_size_mismatch", "verify_printer_setup");
    // A wrong type and a wrong size can both be reported, but calibration is looked up for the
    // loaded medium, so it matters to the job only when that is the medium wanted.
    if (loadedID != wanted.id) return;

    const JobState calibration = GetMediaColorLinearizationState();
    if (calibration == kJobStatePending) {
        add(kSeverityWarning, "paper_not_calibrated", "launch_utility_to_calibrate");
    } else if (calibration == kJobStateObsoleted) {
        add(kSeverityWarning, "paper_calibration_invalid", "launch_utility_to_calibrate");
    }
}

ATQLAlertMessage ATQLDeviceStatusInfo::MakeTypeMismatchAlert(const AQVString& wantedName,
                                                             const AQVString& loadedID) const {
    AQVString loadedName = GetPaperName(loadedID);
    // This fallback is localised below like a real name, so it is a key too.
    if (loadedName.IsEmpty()) loadedName = "Unknown";

    ATQLAlertMessage alert = MakeAlert(kSeverityError, "paper_type_mismatch", "paper_type_mismatch_description");
    // The localised title is a format that takes two strings, first the wanted name and then the
    // loaded one. A translation has to suit those arguments.
    alert.SetTitle(Formatted(alert.GetTitle(), wantedName.Localize(fBundle).GetCFString(),
                             loadedName.Localize(fBundle).GetCFString()));
    return alert;
}

// The ID is what gets compared with the loaded medium, and the name is for the user. A selected
// custom medium comes from its record, or from the custom setting's own value when no record is
// found. Otherwise the media type decides.
ATQLDeviceStatusInfo::JobMedium ATQLDeviceStatusInfo::GetJobMedium() const {
    const ATQLMediaInfo& media = GetMediaInfo();
    const bool isCustom = HasSetting(Setting::kCustomMedium) && media.IsCustomMediaSelected();
    if (const ACustomMediaType* record = isCustom ? media.FindSelectedCustomMedia() : nullptr) {
        return {record->GetMediaID(), record->GetPaperName()};
    }
    const APaperTypeUnique type = Read(isCustom ? Setting::kCustomMedium : Setting::kMediaType);
    return {type.GetID(), type.GetUserString()};
}

// Custom names take precedence over the driver's media types. The result is empty when neither
// knows the ID, and the caller then puts in its own word.
AQVString ATQLDeviceStatusInfo::GetPaperName(const AQVString& mediaID) const {
    if (AQVString name; GetMediaInfo().GetCustomMediaPaperName(mediaID, name)) return name;
    const auto types = AllValuesIfPresent(Setting::kMediaType);
    const auto type = std::ranges::find(types, mediaID, &APaperTypeUnique::GetID);
    return type != types.end() ? type->GetUserString() : AQVString();
}

// Asked only once trays are known, and those are requested only after Start has stored the registry.
const ATQLMediaInfo& ATQLDeviceStatusInfo::GetMediaInfo() const { return *fEnginesInfo->Find<ATQLMediaInfo>(); }

bool ATQLDeviceStatusInfo::IsLoadedMediumTooSmall() const {
    const APaperSizeUnique paper = Read(Setting::kPaperSize);
    float width = 0, length = 0;
    if (!GetLoadedMediaSize(width, length)) return false;
    // Only a shortage counts, so a larger medium passes. A paper 612 points wide on a medium of
    // 595 lacks 17, which is compared with the tolerance. A length of 0 means unknown and leaves
    // the width to decide alone.
    return paper.GetWidth() - width > kMediaWidthTolerance ||
           (length > 0 && paper.GetHeight() - length > kMediaLengthTolerance);
}
