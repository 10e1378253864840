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

    const auto root = AdoptCF(CFPropertyListCreateFromFile(file, nullptr));
    fEntries = fEntriesInFile = ADictionary(CFCast<CFDictionaryRef>(root.Get()));
    fInitialized = true;
    fModified = false;
    return noErr;
}

OSStatus ADefaults::Save() {
    if (fModified && fEntries != fEntriesInFile) {
        const std::filesystem::path file = GetFile();
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error || !CFPropertyListWriteToFile(fEntries.GetCFDictionary(), file, nullptr)) return ioErr;
        fEntriesInFile = fEntries;
    }
    fModified = false;
    return noErr;
}
