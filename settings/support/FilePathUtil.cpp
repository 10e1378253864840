#include "support/FilePathUtil.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "foundation/CFURL.h"
#include "foundation/FileDescriptor.h"
#include "support/Exceptions.h"
#include "support/UserFolders.h"

namespace fs = std::filesystem;

namespace {

fs::path PathOf(CFURLRef url) {
    fs::path path = CFURLGetPath(url);
    if (path.empty()) throw AQVBadParameterException("The URL names no local file.");
    return path;
}

fs::file_status StatusOf(CFURLRef url) {
    std::error_code unreachable;
    return fs::symlink_status(PathOf(url), unreachable);
}

void ThrowIfRefused(std::error_code error, const std::string& action, const fs::path& path) {
    if (error) throw AQVException(ioErr, "Cannot " + action + " " + path.string() + ": " + error.message());
}

// Both answer the new item open, so that its mode can be set whatever its name has come to mean since.
FileDescriptor CreateFolder(const fs::path& path, mode_t permissions) {
    if (mkdir(path.c_str(), permissions) != 0) return {};
    return FileDescriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

FileDescriptor CreateFile(const fs::path& path, mode_t permissions) {
    return FileDescriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
}

}  // namespace

namespace FilePathUtil {

CFRef<CFURLRef> CreateURLForFileSystemPath(const AQVString& path, bool isDirectory) {
    if (path.IsEmpty()) throw AQVBadParameterException("The path is empty.");
    return AdoptCF(
        CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path.GetCFString(), kCFURLPOSIXPathStyle, isDirectory));
}

AQVString GetFileSystemPathForURL(CFURLRef url) { return AQVString(GetUTF8FileSystemPathForURL(url)); }

std::string GetUTF8FileSystemPathForURL(CFURLRef url) { return PathOf(url); }

CFRef<CFURLRef> SearchURLInDomainForType(SInt16 domain, OSType folderType, bool create) {
    const bool isDesktop = domain == kUserDomain && folderType == kDesktopFolderType;
    const fs::path folder = isDesktop ? GetUserDesktopFolder() : fs::path();
    if (folder.empty()) throw AQVNotFoundException("There is no such standard folder.");

    std::error_code error;
    if (create) fs::create_directories(folder, error);
    ThrowIfRefused(error, "create", folder);
    return CreateURLForFileSystemPath(folder.c_str(), true);
}

bool IsExistsAtURL(CFURLRef url) { return fs::exists(StatusOf(url)); }

bool IsFolderAtURL(CFURLRef url) { return fs::is_directory(StatusOf(url)); }

bool IsLinkToURL(CFURLRef url, CFURLRef target) {
    std::error_code notALink;
    return fs::read_symlink(PathOf(url), notALink) == PathOf(target);
}

void CreateAtURL(CFURLRef url, bool ignoreUmask, mode_t permissions) {
    const fs::path path = PathOf(url);
    const bool isFolder = CFStringGetView(CFURLGetString(url)).ends_with(u'/');
    const FileDescriptor item = isFolder ? CreateFolder(path, permissions) : CreateFile(path, permissions);
    if (!item || (ignoreUmask && fchmod(item.Get(), permissions) != 0)) {
        ThrowIfRefused({errno, std::generic_category()}, "create", path);
    }
}

void DeleteAtURL(CFURLRef url, bool withContents) {
    const fs::path path = PathOf(url);
    std::error_code error;
    if (withContents) {
        fs::remove_all(path, error);
    } else {
        fs::remove(path, error);
    }
    ThrowIfRefused(error, "delete", path);
}

}  // namespace FilePathUtil
