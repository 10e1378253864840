/*
 * Builds the URLs of the dump folders, their desktop links and the files inside, and makes, opens
 * or deletes these items. Folder, link and file names all pass through ItemInFolder, so an unknown
 * kind, whose folder name is empty, is refused there. Making a link or a file makes its folder
 * first, and the deleting functions check what lies at a name before they touch it. A caller that
 * may have to undo its work calls FindDumpFolderItems before anything is made and gives the result
 * to TakeBackDumpFolder.
 */
#include "panes/driverinfo/DumpFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/CFURL.h"
#include "support/Exceptions.h"
#include "support/FilePathUtil.h"
#include "support/UserFolders.h"

namespace {

// Open to others, since the printing system writes the dumps under an account of its own, and sticky as /tmp is, so
// that nobody else can delete or replace them.
constexpr mode_t kFolderPermissions = 01777;
constexpr mode_t kFilePermissions = 0774;

CFRef<CFURLRef> ItemInFolder(const CFRef<CFURLRef>& folder, const AQVString& name, bool isDirectory) {
    // ".." would lead out of the folder and "a/b" to an item further down.
    if (name.IsEmpty() || name == "." || name == ".." || name.Find(u'/') != AQVString::kNotFound) {
        throw AQVBadParameterException("\"" + name.ToUTF8() + "\" is no name for a dump.");
    }
    return AdoptCF(
        CFURLCreateCopyAppendingPathComponent(kCFAllocatorDefault, folder.Get(), name.GetCFString(), isDirectory));
}

void CreateUnlessPresent(CFURLRef url, mode_t permissions) {
    // An item that is already there keeps its permissions, and its kind is not looked at here.
    if (!FilePathUtil::IsExistsAtURL(url)) FilePathUtil::CreateAtURL(url, true, permissions);
}

// Not a link to one: the folder itself, and made by this user.
bool IsOwnFolderAtURL(CFURLRef url) {
    struct stat status {};
    // lstat reports on a link itself, where stat would report on the folder behind it, so a link
    // fails S_ISDIR. For a missing item lstat fails, and the answer is false too, which makes the
    // deleting functions skip it.
    return lstat(FilePathUtil::GetUTF8FileSystemPathForURL(url).c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid();
}

}  // namespace

AQVString GetDumpFolderName(DumpFolderKind kind) {
    switch (kind) {
        case kPCLDumpFolder: return "qvpcldump";
        case kRawDumpFolder: return "qvrawdump";
    }
    return {};
}

CFRef<CFURLRef> GetDumpFolderURL(DumpFolderKind kind, bool create) {
    const auto parent = FilePathUtil::CreateURLForFileSystemPath(GetTemporaryFolder().c_str(), true);
    auto folder = ItemInFolder(parent, GetDumpFolderName(kind), true);
    if (create) {
        CreateUnlessPresent(folder.Get(), kFolderPermissions);
        // Comes after the creation, since CreateUnlessPresent accepts whatever already has the
        // name. Without `create` the URL is returned unchecked, so DeleteDumpFolder and
        // TakeBackDumpFolder run this test themselves.
        if (!IsOwnFolderAtURL(folder.Get())) {
            throw AQVException(kPMGeneralError,
                               FilePathUtil::GetUTF8FileSystemPathForURL(folder.Get()) + " is not a folder of ours.");
        }
    }
    return folder;
}

CFRef<CFURLRef> GetDumpFolderLinkURL(DumpFolderKind kind, bool create) {
    const auto desktop = FilePathUtil::SearchURLInDomainForType(kUserDomain, kDesktopFolderType, true);
    auto link = ItemInFolder(desktop, GetDumpFolderName(kind), false);
    if (create) {
        std::error_code ignored;
        // The target argument makes the folder, and an exception from that does reach the caller.
        // Just the failure to make the link ends in `ignored`.
        std::filesystem::create_directory_symlink(
            FilePathUtil::GetUTF8FileSystemPathForURL(GetDumpFolderURL(kind, true).Get()),
            FilePathUtil::GetUTF8FileSystemPathForURL(link.Get()), ignored);
    }
    return link;
}

CFRef<CFURLRef> GetDumpFileURL(DumpFolderKind kind, const AQVString& fileName, bool create) {
    auto file = ItemInFolder(GetDumpFolderURL(kind, create), fileName, false);
    if (create) CreateUnlessPresent(file.Get(), kFilePermissions);
    return file;
}

FileDescriptor OpenDumpFile(DumpFolderKind kind, const AQVString& fileName, mode_t permissions) {
    // Called for its effects, so the URL is dropped: it checks the file name, which openat uses
    // below, and the owner of the folder.
    GetDumpFileURL(kind, fileName, true);

    // In two steps, since O_NOFOLLOW guards only the last name of a path.
    const AQVString folderPath = FilePathUtil::GetFileSystemPathForURL(GetDumpFolderURL(kind, false).Get());
    const FileDescriptor folder(open(folderPath.GetCString(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return {};
    // With mode 0, a file that openat has to make gives no access to others until fchmod sets the
    // permissions. Unlike a mode given to open, those are not cut by the umask, and they also
    // apply to a file that was already there.
    FileDescriptor file(
        openat(folder.Get(), fileName.GetCString(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0));
    if (file) fchmod(file.Get(), permissions);
    return file;
}

void DeleteDumpFolder(DumpFolderKind kind) {
    const auto folder = GetDumpFolderURL(kind, false);
    const auto link = GetDumpFolderLinkURL(kind, false);
    if (FilePathUtil::IsLinkToURL(link.Get(), folder.Get())) FilePathUtil::DeleteAtURL(link.Get(), false);
    if (IsOwnFolderAtURL(folder.Get())) FilePathUtil::DeleteAtURL(folder.Get(), true);
}

DumpFolderItems FindDumpFolderItems(DumpFolderKind kind) {
    return {.hadFolder = FilePathUtil::IsExistsAtURL(GetDumpFolderURL(kind, false).Get()),
            .hadLink = FilePathUtil::IsExistsAtURL(GetDumpFolderLinkURL(kind, false).Get())};
}

void TakeBackDumpFolder(DumpFolderKind kind, DumpFolderItems before) {
    const auto folder = GetDumpFolderURL(kind, false);
    const auto link = GetDumpFolderLinkURL(kind, false);
    // With hadFolder true and hadLink false, for example, the link is deleted and the older folder
    // stays with its dumps.
    if (!before.hadLink && FilePathUtil::IsLinkToURL(link.Get(), folder.Get()))
        FilePathUtil::DeleteAtURL(link.Get(), false);
    if (!before.hadFolder && IsOwnFolderAtURL(folder.Get())) FilePathUtil::DeleteAtURL(folder.Get(), true);
}
