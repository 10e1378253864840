#include "support/ADefaults.h"

#include "foundation/CFPropertyList.h"
#include "support/BundlePaths.h"
#include "support/UserFolders.h"

namespace {

AQVString DomainOf(CFBundleRef bundle) {
    AQVString domain = "defaults";
    if (bundle) ADictionary(CFBundleGetInfoDictionary(bundle)).GetDataIfPresent("CFBundleIdentifier", &domain);
    return domain;
}

}  // namespace

ADefaults& ADefaults::Instance() {
    static ADefaults instance;
    return instance;
}

void ADefaults::Init(CFBundleRef bundle) {
    fDomain = DomainOf(bundle);
    fInitialized = false;
}

std::filesystem::path ADefaults::GetFile() const {
    const std::filesystem::path folder = GetUserConfigFolder();
    const AQVString domain = fDomain.IsEmpty() ? DomainOf(GetPDEBundle()) : fDomain;
    return folder.empty() ? folder : folder / "torvel" / (domain.ToUTF8() + ".plist");
}

OSStatus ADefaults::Load() {
    const std::filesystem::path file = GetFile();
    if (file.empty()) return fnfErr;

    std::error_code unknown;
    const bool exists = std::filesystem::status(file, unknown).type() != std::filesystem::file_type::not_found;
    const auto root = AdoptCF(exists ? CFPropertyListCreateFromFile(file, nullptr) : nullptr);
    const auto entries = CFCast<CFDictionaryRef>(root.Get());
    fEntries = fEntriesInFile = ADictionary(entries);
    fFileDamaged = exists && !entries;
    fInitialized = true;
    fModified = false;
    return noErr;
}

OSStatus ADefaults::Save() {
    if (fModified && fEntries != fEntriesInFile) {
        const std::filesystem::path file = GetFile();
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error || !SetAsideIfDamaged(file)) return ioErr;
        if (!CFPropertyListWriteToFile(fEntries.GetCFDictionary(), file, nullptr)) return ioErr;
        fEntriesInFile = fEntries;
    }
    fModified = false;
    return noErr;
}

bool ADefaults::SetAsideIfDamaged(const std::filesystem::path& file) {
    if (!fFileDamaged) return true;
    std::filesystem::path damaged = file;
    damaged += ".damaged";
    std::error_code error;
    std::filesystem::rename(file, damaged, error);
    // One that has gone meanwhile needs no place to go.
    if (error && error != std::errc::no_such_file_or_directory) return false;
    fFileDamaged = false;
    return true;
}
