#include "foundation/WholeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "foundation/FileDescriptor.h"
#include "foundation/FilePlaces.h"
#include "foundation/Internal.h"

namespace fs = std::filesystem;
using files::kNoRegularFile;
using files::LastSystemError;
using files::MayTrust;
using files::OpenPlaced;
using files::Place;
using files::PlacedFile;
using files::SystemError;

namespace {

// A reason, as a sentence that follows the file's name.
constexpr std::string_view kFileOfAnotherUser =
    "It is a file that another user made in a folder open to all, so it is not written over.";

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

// Another user could otherwise make the file before this one writes it, with a mode that lets them rewrite what this
// user has written and reads back later. Only what an open would write into is refused, not what it would only read.
bool MayWriteOver(int folder, const struct stat& file) {
    return !(S_ISREG(file.st_mode) || S_ISFIFO(file.st_mode)) || MayTrust(folder, file.st_uid);
}

// As the kernel says that nothing has the name, the last one or one on the way. A name on the way that is no folder,
// or a trailing slash after a file, is refused as the kernel refuses it, not taken for an absent file.
bool SaysAbsent(std::string_view reason) { return reason == SystemError(ENOENT); }

// The first `head` bytes of a regular file of any size, or else the whole of one of at most kLargestWholeFile. One
// that is absent is no failure where it is `optional`.
CFRef<CFDataRef> ReadRegularFile(const fs::path& file, std::optional<size_t> head, CFStringRef* outError,
                                 bool optional = false) {
    std::string bytes;
    if (std::string reason = files::ReadRegularBytes(file, head, bytes); !reason.empty()) {
        if (!optional || !SaysAbsent(reason)) ReportError(outError, DescribeFileError(file, 0, reason));
        return {};
    }
    return DataFromBytes(bytes);
}

bool gNamedForTesting = false;

// Linking in a file that was made without a name takes /proc.
bool HasUnnamedFiles() {
    static const bool hasProc = access("/proc/self/fd", X_OK) == 0;
    return hasProc && !gNamedForTesting;
}

// While it has a name, the new file is .NAME.writing-XXXXXXXXXX beside the file NAME, with ten letters or digits that
// are new for each write. No person names a file so, and only files so named are ever taken for what a write left.
constexpr std::string_view kTemporaryMark = ".writing-";
constexpr size_t kTemporaryLetters = 10;
constexpr std::string_view kLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Where that would be longer than the folder takes a name, NAME in it is cut short, at a character, and followed by ~
// and eight letters or digits of a hash of the whole name, so that long names that begin alike keep theirs apart.
constexpr size_t kHashLetters = 8;

// The NAME of the file's temporaries: the name itself wherever they fit.
std::string TemporaryStem(int folder, const std::string& name) {
    const long reported = fpathconf(folder, _PC_NAME_MAX);
    const size_t longest = reported > 0 ? std::min(static_cast<size_t>(reported), size_t{NAME_MAX}) : NAME_MAX;
    const size_t added = 1 + kTemporaryMark.size() + kTemporaryLetters;
    if (name.size() + added <= longest) return name;
    size_t kept = longest > added + 1 + kHashLetters ? longest - added - 1 - kHashLetters : 0;
    // A byte of the form 10xxxxxx goes on a character of UTF-8 that began before it.
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
    // FNV-1a, which stays the same from one build to the next, as the names of what a killed write left must.
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    std::string stem = name.substr(0, kept).append("~");
    for (size_t letter = 0; letter < kHashLetters; ++letter, hash /= kLetters.size()) {
        stem += kLetters[hash % kLetters.size()];
    }
    return stem;
}

std::string TemporaryName(const std::string& stem, std::random_device& entropy) {
    std::uint64_t random = (std::uint64_t{entropy()} << 32) | entropy();
    std::string temporary = std::string(".").append(stem).append(kTemporaryMark);
    for (size_t letter = 0; letter < kTemporaryLetters; ++letter, random /= kLetters.size()) {
        temporary += kLetters[random % kLetters.size()];
    }
    return temporary;
}

bool IsTemporaryName(std::string_view candidate, const std::string& stem) {
    if (!candidate.starts_with('.')) return false;
    candidate.remove_prefix(1);
    if (!candidate.starts_with(stem)) return false;
    candidate.remove_prefix(stem.size());
    if (!candidate.starts_with(kTemporaryMark)) return false;
    candidate.remove_prefix(kTemporaryMark.size());
    return candidate.size() == kTemporaryLetters &&
           std::ranges::all_of(candidate, [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

// Whether `name` in the folder is still the file open at `descriptor`.
bool StillNamed(int folder, const char* name, int descriptor) {
    struct stat named {};
    struct stat opened {};
    return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(descriptor, &opened) == 0 &&
           named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
}

// What a write that was killed left of its new file: ours, and held by no write. Nothing here can fail the write.
void RemoveStaleTemporaries(int folder, const std::string& stem) {
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(listed), closedir);
    if (!listing) {
        close(listed);
        return;
    }
    while (const dirent* entry = readdir(listing.get())) {
        if (!IsTemporaryName(entry->d_name, stem)) continue;
        struct stat named {};
        if (fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != geteuid()) {
            continue;
        }
        // Held, the file stays where it is: a write renames its own only while it holds it.
        const FileDescriptor stale(openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!stale || flock(stale.Get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(folder, entry->d_name, stale.Get())) {
            continue;
        }
        unlinkat(folder, entry->d_name, 0);
    }
}

// A new, empty file beside the one that it is to replace, which it is renamed over once complete. It is locked for
// as long as it exists, so that other writes of the same file leave it alone.
class Replacement {
public:
    // `replaces` says whether the commit gives it the old file's mode; `stem` is the name's in its temporaries.
    Replacement(int folder, std::string name, std::string stem, bool replaces)
        : fFolder(folder), fName(std::move(name)), fStem(std::move(stem)) {
        if (HasUnnamedFiles()) {
            fFile = FileDescriptor(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
            // Some file systems have no unnamed files.
            if (!fFile && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return;
            // Nobody else can have it yet.
            if (fFile && flock(fFile.Get(), LOCK_EX | LOCK_NB) != 0) fFile = {};
        }
        if (!fFile) MakeNamed(replaces ? 0600 : 0666);
    }
    ~Replacement() {
        if (!fTemporaryName.empty()) unlinkat(fFolder, fTemporaryName.c_str(), 0);
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // False, with errno set, when the file could not be made.
    explicit operator bool() const { return bool(fFile); }
    int Descriptor() const { return fFile.Get(); }

    // Syncs and closes the file, where some file systems report a write that failed after all, gives it `mode`
    // unless that is empty, and renames it over the old file. Answers false with errno set.
    bool Commit(std::optional<mode_t> mode) {
        // A file system that cannot sync loses nothing by it.
        const bool synced = fsync(fFile.Get()) == 0 || errno == EINVAL;
        const int syncError = errno;
        // The lock goes with the last descriptor of the file, which stays open until the rename.
        const FileDescriptor holding(fcntl(fFile.Get(), F_DUPFD_CLOEXEC, 0));
        if (!holding || close(std::exchange(fFile, {}).Release()) != 0) return false;
        if (!synced) {
            errno = syncError;
            return false;
        }
        if (mode && fchmod(holding.Get(), *mode) != 0) return false;
        if (fTemporaryName.empty() && !LinkIn(holding.Get())) return false;
        if (renameat(fFolder, fTemporaryName.c_str(), fFolder, fName.c_str()) != 0) return false;
        fTemporaryName.clear();
        SyncFolder();
        return true;
    }

private:
    static constexpr int kAttempts = 100;

    // The rename reaches the disk with the folder, after the new file has: until then a power cut may bring the old
    // file back. When the folder cannot be synced, or opened to be (it may not be readable), the write has not failed
    // all the same: the new file is in place, where answering false would say that the old one still is, and whichever
    // of the two a power cut leaves is whole.
    void SyncFolder() const {
        const FileDescriptor listed(openat(fFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (listed) fsync(listed.Get());
    }

    // One that is to have the old file's mode is the user's alone until then, since it may be read while it is
    // written. Until it is locked, another write may take it for one that a killed write left, and remove it: so once
    // it is held, it must still be at its name, or another is made.
    void MakeNamed(mode_t mode) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string name = TemporaryName(fStem, fEntropy);
            FileDescriptor made(openat(fFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (!made && errno == EEXIST) continue;
            if (!made) return;
            if (flock(made.Get(), LOCK_EX | LOCK_NB) == 0) {
                if (!StillNamed(fFolder, name.c_str(), made.Get())) continue;
                fFile = std::move(made);
                fTemporaryName = std::move(name);
                return;
            }
            // Held by the write that is removing it.
            if (errno == EWOULDBLOCK) continue;
            const int lockError = errno;
            unlinkat(fFolder, name.c_str(), 0);
            errno = lockError;
            return;
        }
        errno = EEXIST;
    }

    bool LinkIn(int file) {
        const std::string self = "/proc/self/fd/" + std::to_string(file);
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string name = TemporaryName(fStem, fEntropy);
            if (linkat(AT_FDCWD, self.c_str(), fFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                fTemporaryName = std::move(name);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    int fFolder;
    std::string fName;
    std::string fStem;
    FileDescriptor fFile;
    std::string fTemporaryName;
    std::random_device fEntropy;
};

}  // namespace

CFRef<CFDataRef> ReadWholeFile(const fs::path& file, CFStringRef* outError) {
    return ReadRegularFile(file, std::nullopt, outError);
}

CFRef<CFDataRef> ReadWholeFileIfPresent(const fs::path& file, CFStringRef* outError) {
    return ReadRegularFile(file, std::nullopt, outError, true);
}

namespace {

struct UnreadableNote {
    std::mutex mutex;
    std::optional<UnreadableFile> first;
    // A note that had no memory for its text.
    bool unnamed = false;
};

UnreadableNote& Unreadable() {
    static const Immortal<UnreadableNote> note;
    return *note;
}

}  // namespace

void NoteUnreadableFile(const fs::path& file, CFStringRef text) noexcept {
    try {
        UnreadableFile note{file, text ? CFStringGetUTF8(text) : DescribeFileError(file, 0, "It cannot be read.")};
        const std::lock_guard lock(Unreadable().mutex);
        if (!Unreadable().first) Unreadable().first = std::move(note);
    } catch (const std::exception&) {
        const std::lock_guard lock(Unreadable().mutex);
        Unreadable().unnamed = true;
    }
}

std::optional<UnreadableFile> TakeUnreadableFile() noexcept {
    const std::lock_guard lock(Unreadable().mutex);
    const bool unnamed = std::exchange(Unreadable().unnamed, false);
    if (Unreadable().first || !unnamed) return std::exchange(Unreadable().first, std::nullopt);
    try {
        return UnreadableFile{{}, "A file that is needed could not be read: " + SystemError(ENOMEM)};
    } catch (const std::exception&) {
        return UnreadableFile{};
    }
}

CFRef<CFDataRef> ReadFileHead(const fs::path& file, std::size_t length, CFStringRef* outError) {
    return ReadRegularFile(file, length, outError);
}

FileDescriptor OpenToRead(const fs::path& file, CFStringRef* outError) {
    FileDescriptor descriptor;
    struct stat status {};
    if (std::string reason = OpenPlaced(file, false, descriptor, status); !reason.empty()) {
        ReportError(outError, DescribeFileError(file, 0, reason));
    }
    return descriptor;
}

bool WriteWholeFile(const fs::path& file, std::string_view bytes, CFStringRef* outError) {
    const auto fail = [&](const std::string& reason) {
        ReportError(outError, DescribeFileError(file, 0, reason));
        return false;
    };
    PlacedFile place;
    if (std::string reason = Place(file, place); !reason.empty()) return fail(reason);
    const int folder = place.folder.Get();
    std::optional<mode_t> mode;
    // The kernel opens no folder to write, nor makes a file of a name that ends in a slash.
    if (place.folderOnly) return fail(SystemError(EISDIR));
    if (place.status) {
        // The kernel asks this before it asks what the file is.
        if (!MayWriteOver(folder, *place.status)) return fail(std::string(kFileOfAnotherUser));
        if (!S_ISREG(place.status->st_mode)) return fail(std::string(kNoRegularFile));
        if (faccessat(folder, place.name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) return fail(LastSystemError());
        // Its permissions only: a set-user-ID bit of another user's file would otherwise go to a file of this one's.
        mode = place.status->st_mode & 0777;
    }

    const std::string stem = TemporaryStem(folder, place.name);
    RemoveStaleTemporaries(folder, stem);
    Replacement replacement(folder, place.name, stem, mode.has_value());
    if (!replacement) return fail(LastSystemError());
    if (!WriteAll(replacement.Descriptor(), bytes) || !replacement.Commit(mode)) return fail(LastSystemError());
    return true;
}

void NameNewFilesForTesting(bool named) { gNamedForTesting = named; }
