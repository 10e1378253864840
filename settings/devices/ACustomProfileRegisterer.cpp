/*
 * Keeps one property list per printer that names its current colour profile. The constructor
 * settles the path, CanRecord checks the profile without writing, and SetCurrentProfile repeats
 * that check before it touches the disk. An empty path means that nothing can be recorded, and
 * CanRecord is where this is noticed.
 */
#include "devices/ACustomProfileRegisterer.h"

#include "foundation/CFCollections.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFURL.h"
#include "foundation/WholeFiles.h"
#include "support/UserFolders.h"

namespace fs = std::filesystem;

namespace {

// One path component, and a different one for every printer.
std::string RecordFileName(const AQVString& printerName) {
    // A printer named "A/B" gets "A%2FB.plist". The percent sign is escaped as well, or a printer
    // whose name is literally "A%2FB" would share that file. Bytes of multibyte UTF-8 characters
    // pass unchanged.
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string name;
    for (const unsigned char byte : printerName.ToUTF8()) {
        if (byte == '/' || byte == '%' || byte < ' ') {
            name += {'%', kHexDigits[byte / kHexDigits.size()], kHexDigits[byte % kHexDigits.size()]};
        } else {
            name += static_cast<char>(byte);
        }
    }
    return name + ".plist";
}

// An ICC header carries "acsp" in bytes 36 to 39, so the first 40 bytes are enough, and a shorter
// file is refused.
bool NamesICCProfile(const AQVString& url) {
    constexpr std::size_t kSignatureOffset = 36;
    constexpr std::string_view kSignature = "acsp";

    // A profile may be larger than any whole file that is read, and only its signature is asked.
    const fs::path file = CFURLGetPath(AdoptCF(CFURLCreateWithString(nullptr, url.GetCFString(), nullptr)).Get());
    const CFRef<CFDataRef> head = ReadFileHead(file, kSignatureOffset + kSignature.size(), nullptr);
    if (!head || std::size_t(CFDataGetLength(head.Get())) != kSignatureOffset + kSignature.size()) return false;
    // This view borrows the bytes of `head`, which must outlive it.
    const std::string_view bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(head.Get())),
                                 kSignatureOffset + kSignature.size());
    return bytes.substr(kSignatureOffset) == kSignature;
}

}  // namespace

AColorSyncProfileUnique::ACustomProfileRegisterer::ACustomProfileRegisterer(const AQVString& printerName) {
    const fs::path folder = GetUserConfigFolder();
    if (!folder.empty()) fRecordFile = folder / "torvel" / "profiles" / RecordFileName(printerName);
}

bool AColorSyncProfileUnique::ACustomProfileRegisterer::CanRecord(const AColorSyncProfileUnique& profile) const {
    return !fRecordFile.empty() && NamesICCProfile(profile.GetCustomProfileURL());
}

bool AColorSyncProfileUnique::ACustomProfileRegisterer::SetCurrentProfile(const AColorSyncProfileUnique& profile) {
    if (!CanRecord(profile)) return false;

    ADictionary record;
    record.SetData("ProfileID", profile.GetProfileID());
    record.SetData("URL", profile.GetCustomProfileURL());

    // Mostly the printer's jobs use the same profile.
    const auto stored = AdoptCF(CFPropertyListCreateFromFile(fRecordFile, nullptr));
    // An equal record needs no write, so the file is left untouched.
    if (CFEqual(stored.Get(), record.GetCFDictionary())) return true;

    std::error_code error;
    // With an error code the call reports failure without throwing, and a folder that already
    // exists is no error.
    fs::create_directories(fRecordFile.parent_path(), error);
    return !error && CFPropertyListWriteToFile(record.GetCFDictionary(), fRecordFile, nullptr);
}
