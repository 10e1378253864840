// Records which of the profiles that a printer has supplied is the current one, for the printing side to pick up.
#pragma once

#include <filesystem>

#include "values/AColorSyncProfileUnique.h"

// The record is the property list <XDG configuration folder>/torvel/profiles/<printer name>.plist, with the profile's
// "ProfileID" and "URL". In the file name '/', '%' and control characters are percent-escaped.
class AColorSyncProfileUnique::ACustomProfileRegisterer {
public:
    explicit ACustomProfileRegisterer(const AQVString& printerName);

    // Whether SetCurrentProfile can take the profile: the user has a configuration folder, and the profile's custom
    // URL names a local ICC profile. Writes nothing.
    bool CanRecord(const AColorSyncProfileUnique& profile) const;
    // Writes the record, for a job that is printed. Answers false, and keeps the old record, when the profile cannot be
    // recorded or the record cannot be written.
    bool SetCurrentProfile(const AColorSyncProfileUnique& profile);

private:
    // Empty when the user has no configuration folder.
    std::filesystem::path fRecordFile;
};
