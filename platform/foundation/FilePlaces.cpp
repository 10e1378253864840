#include "foundation/FilePlaces.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "foundation/WholeFiles.h"

namespace fs = std::filesystem;

namespace files {

namespace {

// A reason, as a sentence that follows the file's name.
constexpr std::string_view kLinkOfAnotherUser =
    "It is a link that another user made in a folder open to all, so it is not followed.";

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

std::string TooLarge() {
    std::string reason = "It is larger than ";
    return reason.append(std::to_string(kLargestWholeFile >> 20)).append(" MiB.");
}

// Empty when the file may be read; otherwise why not.
std::string Refusal(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::string(kNoRegularFile);
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestWholeFile) return TooLarge();
    return {};
}

bool MayFollow(int folder, const struct stat& link) { return MayTrust(folder, link.st_uid); }

// Empty, with errno set, when the link cannot be read. The kernel follows no longer link either, and some file
// systems tell no size of their links.
std::string ReadLink(int folder, const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) {
        if (length >= 0) errno = ENAMETOOLONG;
        return {};
    }
    target.resize(static_cast<size_t>(length));
    return target;
}

bool EndsInSlash(const fs::path& path) { return path.native().ends_with('/'); }

// The links of /proc/PID/fd and their like read "pipe:[4711]", "socket:[4712]" or "anon_inode:[eventfd]" where what
// they lead to has no path: a shell's <(...) is such a pipe.
bool IsPathless(int folder, const std::string& target) {
    struct statfs system {};
    return !target.starts_with('/') && target.find(':') != std::string::npos && fstatfs(folder, &system) == 0 &&
           system.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

std::string SystemError(int code) { return std::string(std::strerror(code)) + "."; }
std::string LastSystemError() { return SystemError(errno); }

bool MayTrust(int folder, uid_t owner) {
    struct stat status {};
    if (fstat(folder, &status) != 0) return false;
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || owner == geteuid() || owner == status.st_uid;
}

std::string Place(const fs::path& file, PlacedFile& outPlace) {
    constexpr int kMostLinks = 40;
    std::deque<std::string> names;
    const auto walkAlso = [&names](const fs::path& path) {
        std::vector<std::string> more;
        for (const fs::path& name : path.relative_path()) {
            if (!name.empty()) more.push_back(name);
        }
        names.insert(names.begin(), more.begin(), more.end());
    };
    FileDescriptor folder(open(file.is_absolute() ? "/" : ".", kFolderFlags));
    if (!folder) return LastSystemError();
    walkAlso(file);
    if (names.empty()) names.emplace_back(file.empty() ? "" : ".");
    // Whether what the last name leads to must be a folder; a link there passes that on to the end of its target.
    bool folderOnly = EndsInSlash(file);

    for (int links = 0;;) {
        std::string name = std::move(names.front());
        names.pop_front();
        struct stat status {};
        if (fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !names.empty() || name.empty()) return LastSystemError();
            outPlace = {std::move(folder), std::move(name), std::nullopt, folderOnly};
            return {};
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMostLinks) return SystemError(ELOOP);
            if (!MayFollow(folder.Get(), status)) return std::string(kLinkOfAnotherUser);
            const std::string target = ReadLink(folder.Get(), name);
            if (target.empty()) return LastSystemError();
            if (IsPathless(folder.Get(), target)) {
                if (fstatat(folder.Get(), name.c_str(), &status, 0) != 0) return LastSystemError();
                if (!names.empty()) return SystemError(ENOTDIR);
                outPlace = {std::move(folder), std::move(name), status, folderOnly, true};
                return {};
            }
            if (names.empty()) folderOnly = folderOnly || EndsInSlash(target);
            if (target.starts_with('/')) folder = FileDescriptor(open("/", kFolderFlags));
            if (!folder) return LastSystemError();
            walkAlso(target);
            if (names.empty()) names.emplace_back(".");
            continue;
        }
        if (names.empty()) {
            outPlace = {std::move(folder), std::move(name), status, folderOnly};
            return {};
        }
        FileDescriptor next(openat(folder.Get(), name.c_str(), kFolderFlags | O_NOFOLLOW));
        if (!next) return LastSystemError();
        folder = std::move(next);
    }
}

std::string OpenPlaced(const fs::path& file, bool regularOnly, FileDescriptor& outDescriptor, struct stat& outStatus) {
    PlacedFile place;
    if (std::string reason = Place(file, place); !reason.empty()) return reason;
    if (!place.status) return SystemError(ENOENT);
    if (place.folderOnly && !S_ISDIR(place.status->st_mode)) return SystemError(ENOTDIR);
    if (regularOnly && !S_ISREG(place.status->st_mode)) return std::string(kNoRegularFile);
    const int waiting = regularOnly ? O_NONBLOCK : 0;
    // Only the kernel can follow a pathless link; any other is the end of the walk, and no link.
    const int following = place.pathless ? 0 : O_NOFOLLOW;
    outDescriptor = FileDescriptor(
        openat(place.folder.Get(), place.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | following | waiting));
    if (!outDescriptor) return LastSystemError();
    if (fstat(outDescriptor.Get(), &outStatus) != 0) return LastSystemError();
    if (regularOnly && !S_ISREG(outStatus.st_mode)) return std::string(kNoRegularFile);
    return {};
}

std::string ReadRegularBytes(const fs::path& file, std::optional<size_t> head, std::string& outBytes) {
    FileDescriptor descriptor;
    struct stat status {};
    if (std::string reason = OpenPlaced(file, true, descriptor, status); !reason.empty()) return reason;
    if (std::string refusal = head ? std::string() : Refusal(status); !refusal.empty()) return refusal;

    // One byte more than the bound shows a file that has grown since.
    const size_t most = head ? *head : kLargestWholeFile + 1;
    std::string bytes(std::min(static_cast<size_t>(status.st_size) + 1, most), '\0');
    size_t length = 0;
    while (length < most) {
        if (length == bytes.size()) bytes.resize(std::min(bytes.size() * 2, most));
        const ssize_t count = read(descriptor.Get(), bytes.data() + length, bytes.size() - length);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return LastSystemError();
        if (count == 0) break;
        length += static_cast<size_t>(count);
    }
    if (!head && length > kLargestWholeFile) return TooLarge();
    bytes.resize(length);
    outBytes = std::move(bytes);
    return {};
}

}  // namespace files
