#include "support/ADefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "foundation/CFPropertyList.h"
#include "foundation/StandardError.h"
#include "foundation/WholeFiles.h"
#include "support/BundlePaths.h"
#include "support/UserFolders.h"

namespace fs = std::filesystem;

namespace {

AQVString DomainOf(CFBundleRef bundle) {
    AQVString domain = "defaults";
    if (bundle) ADictionary(CFBundleGetInfoDictionary(bundle)).GetDataIfPresent("CFBundleIdentifier", &domain);
    return domain;
}

// The text of the error that a platform call filled in, which it adopts.
std::string TakeError(CFStringRef error) {
    const auto adopted = CFRef<CFStringRef>::Adopt(error);
    return error ? CFStringGetUTF8(error) : std::string("Unknown error.");
}

// As the platform's file errors read: the name, and a sentence.
std::string Described(const fs::path& file, const std::string& reason) { return file.string() + ": " + reason + "."; }

// Tells `line` on standard error unless it is the last one told, which it then becomes: a fault that each read or
// save meets again is told once.
void TellOnce(std::string line, std::string& told) {
    if (line == told) return;
    TellOnStandardError(line);
    told = std::move(line);
}

// Moves `file` to `damaged` unless something is there already. False with errno set.
bool MoveWithoutReplacing(const fs::path& file, const fs::path& damaged) {
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, damaged.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot rename so still links without replacing.
    return link(file.c_str(), damaged.c_str()) == 0 && unlink(file.c_str()) == 0;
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

fs::path ADefaults::GetFile() const {
    const fs::path folder = GetUserConfigFolder();
    const AQVString domain = fDomain.IsEmpty() ? DomainOf(GetPDEBundle()) : fDomain;
    return folder.empty() ? folder : folder / "torvel" / (domain.ToUTF8() + ".plist");
}

OSStatus ADefaults::Load() {
    const fs::path file = GetFile();
    if (file.empty()) return fnfErr;

    CFStringRef error = nullptr;
    const CFRef<CFDataRef> xml = ReadWholeFile(file, &error);
    const std::string readError = TakeError(error);
    std::error_code unknown;
    const bool missing = !xml && fs::status(file, unknown).type() == fs::file_type::not_found;
    const auto root = AdoptCF(xml ? CFPropertyListCreateFromXMLData(nullptr, xml.Get(), 0, nullptr) : nullptr);
    const auto entries = CFCast<CFDictionaryRef>(root.Get());

    // A file that could not be read may well be sound, so it is neither taken for damaged nor written over.
    fFileState = missing || entries ? FileState::kReadOrMissing : xml ? FileState::kDamaged : FileState::kUnreadable;
    if (fFileState != FileState::kUnreadable) {
        fToldFault.clear();
    } else {
        TellOnce(readError + " The remembered settings are neither used nor saved this time.", fToldFault);
    }
    fEntries = fEntriesInFile = ADictionary(entries);
    fInitialized = true;
    fModified = false;
    return noErr;
}

OSStatus ADefaults::Save() {
    if (fModified && fEntries != fEntriesInFile) {
        if (fFileState == FileState::kUnreadable) return ioErr;
        const fs::path file = GetFile();
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) return FailSave(Described(file.parent_path(), error.message()));
        if (std::string fault = SetAsideIfDamaged(file); !fault.empty()) return FailSave(fault);
        CFStringRef writeError = nullptr;
        if (!CFPropertyListWriteToFile(fEntries.GetCFDictionary(), file, &writeError)) {
            return FailSave(TakeError(writeError));
        }
        fEntriesInFile = fEntries;
        fToldSaveFault.clear();
    }
    fModified = false;
    return noErr;
}

// Each choice of pens saves, so a folder that is in the way would otherwise be told of at every choice.
OSStatus ADefaults::FailSave(const std::string& fault) {
    TellOnce(fault + " The remembered settings are not saved.", fToldSaveFault);
    return ioErr;
}

std::string ADefaults::SetAsideIfDamaged(const fs::path& file) {
    if (fFileState != FileState::kDamaged) return {};
    // Enough for every damaged file that a user would keep; the earlier ones are never replaced.
    constexpr int kMostDamagedFiles = 100;
    std::string fault;
    for (int number = 1; number <= kMostDamagedFiles; ++number) {
        fs::path damaged = file;
        damaged += number == 1 ? std::string(".damaged") : ".damaged." + std::to_string(number);
        if (MoveWithoutReplacing(file, damaged) || errno == ENOENT) {
            // One that has gone meanwhile needs no place to go.
            fFileState = FileState::kReadOrMissing;
            return {};
        }
        fault = Described(damaged, std::strerror(errno));
        if (errno != EEXIST) break;
    }
    return fault;
}
