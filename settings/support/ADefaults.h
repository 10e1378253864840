// The user's defaults: what the driver remembers from one print dialog to the next.
#pragma once

#include <filesystem>
#include <string>

#include "support/ADictionary.h"

// Kept as the property list <XDG configuration folder>/torvel/<bundle identifier>.plist.
class ADefaults {
public:
    static ADefaults& Instance();

    // Names the store after the bundle, and has it loaded anew, since another dialog may have changed it.
    // Until then it is named after the plug-in's bundle.
    void Init(CFBundleRef bundle);

    bool IsInitialized() const { return fInitialized; }
    ADictionary& GetEntries() { return fEntries; }
    void SetModified() { fModified = true; }

    // A missing or damaged file is an empty store. So is one that cannot be read, which is then left alone until the
    // next Init. Standard error is told why it cannot be read once, not at every Load that finds the same.
    // Fails only when the user has no configuration folder.
    OSStatus Load();
    // For a new dialog: a file that still cannot be read or written is told of again.
    void TellFaultsAgain() {
        fToldFault.clear();
        fToldSaveFault.clear();
    }
    // Writes atomically, and only when the entries are marked as modified and differ from the file's. A damaged file,
    // one that was read whole and does not parse, is first set aside beside it as NAME.damaged, or NAME.damaged.2 and
    // so on when that is taken, so that the entries that it may still hold are not lost. A failure is answered at
    // every Save, and told on standard error once, as Load tells its own, until a Save succeeds.
    OSStatus Save();

private:
    // What Load found.
    enum class FileState { kReadOrMissing, kDamaged, kUnreadable };

    ADefaults() = default;

    std::filesystem::path GetFile() const;
    // Empty on success, else why the file is still in the way.
    std::string SetAsideIfDamaged(const std::filesystem::path& file);

    AQVString fDomain;
    ADictionary fEntries;
    ADictionary fEntriesInFile;
    bool fInitialized = false;
    bool fModified = false;
    FileState fFileState = FileState::kReadOrMissing;
    // Answers ioErr.
    OSStatus FailSave(const std::string& fault);

    // The last line that Load told, until a Load can read the file or finds none.
    std::string fToldFault;
    // The last line that Save told, until a Save succeeds.
    std::string fToldSaveFault;
};
