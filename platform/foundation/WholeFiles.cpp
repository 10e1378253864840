#include "foundation/WholeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FileDescriptor.h"
#include "foundation/Internal.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNoRegularFile = "this is no regular file";

std::string LastSystemError() { return std::strerror(errno); }

std::string TooLarge() {
    std::string reason = "this file is larger than ";
    return reason.append(std::to_string(kLargestWholeFile >> 20)).append(" MiB");
}

// Empty when the file may be read; otherwise why not.
std::string Refusal(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::string(kNoRegularFile);
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestWholeFile) return TooLarge();
    return {};
}

// Answers false with errno set, or true once `bytes` have all gone to the descriptor.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The file that a chain of symbolic links ends in, whether it exists or not.
fs::path FollowLinks(fs::path file) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    for (int links = 0; links < kMostLinks && fs::is_symlink(fs::symlink_status(file, error)); ++links) {
        const fs::path target = fs::read_symlink(file, error);
        if (error) break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// A new, empty file beside the one that it is to replace, removed again unless it is renamed over that one.
class Replacement {
public:
    explicit Replacement(const fs::path& file) {
        constexpr int kAttempts = 100;
        std::random_device entropy;
        for (int attempt = 0; attempt < kAttempts && fDescriptor < 0; ++attempt) {
            std::string name = ".";
            name.append(file.filename().string()).append(".").append(std::to_string(entropy()));
            fPath = file.parent_path() / name;
            fDescriptor = open(fPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fDescriptor < 0 && errno != EEXIST) break;
        }
        if (fDescriptor < 0) fPath.clear();
    }
    ~Replacement() {
        if (fDescriptor >= 0) close(fDescriptor);
        if (!fPath.empty()) unlink(fPath.c_str());
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // False, with errno set, when the file could not be made.
    explicit operator bool() const { return fDescriptor >= 0; }
    int Descriptor() const { return fDescriptor; }

    // Syncs and closes the file, where some file systems report a write that failed after all, and renames it over
    // `file`. Answers false with errno set.
    bool Commit(const fs::path& file) {
        const int descriptor = std::exchange(fDescriptor, -1);
        // A file system that cannot sync loses nothing by it.
        const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
        const int syncError = errno;
        if (close(descriptor) != 0) return false;
        if (!synced) {
            errno = syncError;
            return false;
        }
        if (rename(fPath.c_str(), file.c_str()) != 0) return false;
        fPath.clear();
        return true;
    }

private:
    fs::path fPath;
    int fDescriptor = -1;
};

}  // namespace

CFRef<CFDataRef> ReadWholeFile(const fs::path& file, CFStringRef* outError) {
    const auto fail = [&](const std::string& reason) {
        ReportError(outError, DescribeFileError(file, 0, reason));
        return CFRef<CFDataRef>();
    };
    // Opening a device can itself do something, so only what looks like a regular file is opened, and without
    // waiting, in case it has been exchanged for a FIFO since.
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return fail(LastSystemError());
    if (std::string refusal = Refusal(status); !refusal.empty()) return fail(refusal);
    const FileDescriptor descriptor(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!descriptor) return fail(LastSystemError());
    if (fstat(descriptor.Get(), &status) != 0) return fail(LastSystemError());
    if (std::string refusal = Refusal(status); !refusal.empty()) return fail(refusal);

    // One byte more than the bound shows a file that has grown since.
    std::vector<char> bytes(static_cast<size_t>(status.st_size) + 1);
    size_t length = 0;
    while (true) {
        if (length == bytes.size()) {
            if (length > kLargestWholeFile) return fail(TooLarge());
            bytes.resize(std::min<size_t>(bytes.size() * 2, kLargestWholeFile + 1));
        }
        const ssize_t count = read(descriptor.Get(), bytes.data() + length, bytes.size() - length);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return fail(LastSystemError());
        if (count == 0) break;
        length += static_cast<size_t>(count);
    }
    return DataFromBytes({bytes.data(), length});
}

bool WriteWholeFile(const fs::path& file, std::string_view bytes, CFStringRef* outError) {
    const auto fail = [&](const std::string& reason) {
        ReportError(outError, DescribeFileError(file, 0, reason));
        return false;
    };
    const fs::path target = FollowLinks(file);
    struct stat old {};
    const bool replaces = stat(target.c_str(), &old) == 0;
    if (!replaces && errno != ENOENT) return fail(LastSystemError());
    if (replaces && !S_ISREG(old.st_mode)) return fail(std::string(kNoRegularFile));
    if (replaces && access(target.c_str(), W_OK) != 0) return fail(LastSystemError());

    Replacement replacement(target);
    if (!replacement) return fail(LastSystemError());
    if (replaces && fchmod(replacement.Descriptor(), old.st_mode & 07777) != 0) return fail(LastSystemError());
    if (!WriteAll(replacement.Descriptor(), bytes) || !replacement.Commit(target)) return fail(LastSystemError());
    return true;
}
