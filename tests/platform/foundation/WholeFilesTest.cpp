#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <random>
#include <thread>

#include "foundation/CFCollections.h"
#include "foundation/CFString.h"
#include "foundation/FileDescriptor.h"
#include "foundation/WholeFiles.h"
#include "support/FileFaults.h"
#include "support/TestSupport.h"

namespace {

// While set, a lock of a file that is open to write, as a write's new file is, takes effect a millisecond late: as
// on a slow file system, another write may find the new file before it is locked.
std::atomic<bool> gSlowLocks = false;

// While set, a write fails where its new file, which has a name by then, was to be renamed over the old one, and keeps
// it, with its name here: as a write that was killed there, it leaves the new file behind, which nothing holds.
std::string* gKeptNewFile = nullptr;

// While set, each sync of the folder named here notes what its file ticket.plist holds by then, and fails.
struct FolderSyncs {
    std::filesystem::path folder;
    std::vector<std::string> seen;
};
FolderSyncs* gFolderSyncs = nullptr;

}  // namespace

// The platform's calls of flock come here first.
extern "C" int flock(int descriptor, int operation) {
    static const auto next = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
    if (gSlowLocks && (fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_WRONLY) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return next(descriptor, operation);
}

// And their calls of renameat and unlinkat.
extern "C" int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName) {
    static const auto next =
        reinterpret_cast<int (*)(int, const char*, int, const char*)>(dlsym(RTLD_NEXT, "renameat"));
    if (gKeptNewFile) {
        *gKeptNewFile = oldName;
        errno = EIO;
        return -1;
    }
    return next(oldFolder, oldName, newFolder, newName);
}

extern "C" int fsync(int descriptor) {
    static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    struct stat synced {};
    struct stat folder {};
    if (gFolderSyncs && fstat(descriptor, &synced) == 0 && stat(gFolderSyncs->folder.c_str(), &folder) == 0 &&
        synced.st_dev == folder.st_dev && synced.st_ino == folder.st_ino) {
        gFolderSyncs->seen.push_back(ReadFile(gFolderSyncs->folder / "ticket.plist"));
        errno = EIO;
        return -1;
    }
    return next(descriptor);
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
    static const auto next = reinterpret_cast<int (*)(int, const char*, int)>(dlsym(RTLD_NEXT, "unlinkat"));
    if (gKeptNewFile && *gKeptNewFile == name) return 0;
    return next(folder, name, flags);
}

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::string Reason(const CFRef<CFStringRef>& error) { return error ? CFStringGetUTF8(error.Get()) : "no error"; }

TEST(WholeFiles, AreReadOnlyWhenRegularAndSmallAndWithoutWaiting) {
    const ScratchFolder scratch;
    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), S_IRUSR | S_IWUSR), 0);
    fs::create_directory(scratch / "folder");
    const fs::path large = scratch / "large";
    WriteFile(large, "");
    fs::resize_file(large, kLargestWholeFile + 1);

    struct Case {
        fs::path file;
        std::string reason;
    };
    for (const auto& [file, reason] : {Case{scratch / "fifo", "It is not a regular file."},
                                       {"/dev/zero", "It is not a regular file."},
                                       {scratch / "folder", "It is not a regular file."},
                                       {large, "It is larger than 4 MiB."},
                                       {scratch / "missing", "No such file or directory."}}) {
        CFRef<CFStringRef> error;
        EXPECT_FALSE(ReadWholeFile(file, error.Receive())) << file;
        EXPECT_EQ(Reason(error), file.string() + ": " + reason);
    }

    fs::resize_file(large, kLargestWholeFile);
    const auto whole = ReadWholeFile(large, nullptr);
    ASSERT_TRUE(whole);
    EXPECT_EQ(CFDataGetLength(whole.Get()), kLargestWholeFile);
    // A file that tells no size is read to its end.
    CFRef<CFStringRef> error;
    const auto status = ReadWholeFile("/proc/self/status", error.Receive());
    ASSERT_TRUE(status) << Reason(error);
    EXPECT_THAT(
        std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(status.Get())), CFDataGetLength(status.Get())),
        testing::StartsWith("Name:"));
}

// A reader of a file that may be left out takes only the kernel's "no such name" for its absence: a file that is
// there and cannot be read, for want of a descriptor above all, is a failure with its reason, and a reader that took it
// for an absent one would go on without it.
TEST(WholeFiles, OnlyAFileThatNothingNamesIsAbsent) {
    const ScratchFolder scratch;
    WriteFile(scratch / "file", "text");
    fs::create_directory(scratch / "folder");
    for (const auto& [file, reason] : {std::pair{scratch / "missing", ""},
                                       {scratch / "missing/below", ""},
                                       {scratch / "file/below", "Not a directory."},
                                       {scratch / "folder", "It is not a regular file."},
                                       {scratch / "file/", "Not a directory."}}) {
        CFRef<CFStringRef> error;
        EXPECT_FALSE(ReadWholeFileIfPresent(file, error.Receive())) << file;
        EXPECT_EQ(error ? Reason(error) : "", *reason ? file.string() + ": " + reason : "") << file;
    }
    EXPECT_TRUE(ReadWholeFileIfPresent(scratch / "file", nullptr));

    // Every descriptor that the limit allows is taken, so that the read finds none.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    std::vector<FileDescriptor> taken;
    {
        const rlimit tight{.rlim_cur = 64, .rlim_max = old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        for (FileDescriptor next(open("/dev/null", O_RDONLY | O_CLOEXEC)); next;
             next = FileDescriptor(open("/dev/null", O_RDONLY | O_CLOEXEC))) {
            taken.push_back(std::move(next));
        }
        CFRef<CFStringRef> error;
        EXPECT_FALSE(ReadWholeFileIfPresent(scratch / "file", error.Receive()));
        taken.clear();
        setrlimit(RLIMIT_NOFILE, &old);
        EXPECT_EQ(error ? Reason(error) : "", (scratch / "file").string() + ": Too many open files.");
    }

    // The first note until it is taken, and none after.
    TakeUnreadableFile();
    NoteUnreadableFile(scratch / "a", CFSTR("a: first"));
    NoteUnreadableFile(scratch / "b", CFSTR("b: second"));
    const std::optional<UnreadableFile> note = TakeUnreadableFile();
    ASSERT_TRUE(note);
    EXPECT_EQ(std::pair(note->file, note->text), std::pair(scratch / "a", std::string("a: first")));
    EXPECT_FALSE(TakeUnreadableFile());
}

TEST(WholeFiles, AWriteThatFailsPartWayLeavesTheOldFileAsItWas) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named while written" : "unnamed while written");
        NameNewFilesForTesting(named);
        const ScratchFolder scratch;
        const fs::path file = scratch / "ticket.plist";
        WriteFile(file, "old");
        CFRef<CFStringRef> error;
        {
            const FileSizeLimit limit(1000);
            EXPECT_FALSE(WriteWholeFile(file, std::string(8000, 'n'), error.Receive()));
        }
        EXPECT_EQ(Reason(error), file.string() + ": File too large.");
        EXPECT_EQ(ReadFile(file), "old");
        EXPECT_THAT(Names(scratch.Path()), ElementsAre("ticket.plist"));

        EXPECT_TRUE(WriteWholeFile(file, std::string(8000, 'n'), nullptr));
        EXPECT_EQ(ReadFile(file), std::string(8000, 'n'));
        NameNewFilesForTesting(false);
    }
}

TEST(WholeFiles, AFullDiskLeavesTheOldFileAsItWas) {
    const SmallFileSystem disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a file system of its own needs root";
    const fs::path file = disk / "ticket.plist";
    WriteFile(file, "old");
    disk.Fill("filler");

    CFRef<CFStringRef> error;
    EXPECT_FALSE(WriteWholeFile(file, "new", error.Receive()));
    EXPECT_EQ(Reason(error), file.string() + ": No space left on device.");
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_THAT(Names(disk.Path()), ElementsAre("filler", "ticket.plist"));

    fs::remove(disk / "filler");
    EXPECT_TRUE(WriteWholeFile(file, "new", nullptr));
    EXPECT_EQ(ReadFile(file), "new");
}

TEST(WholeFiles, ReplaceOnlyARegularFileAndKeepItsLinkAndPermissions) {
    const ScratchFolder scratch;
    const fs::path file = scratch / "kept";
    WriteFile(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("kept", scratch / "link");

    ASSERT_TRUE(WriteWholeFile(scratch / "link", "new", nullptr));
    EXPECT_TRUE(fs::is_symlink(scratch / "link"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only the permission bits: root that writes over a planted set-user-ID file would otherwise make one of its own.
    ASSERT_EQ(chmod(file.c_str(), 07777), 0);
    ASSERT_TRUE(WriteWholeFile(file, "newer", nullptr));
    EXPECT_EQ(ReadFile(file), "newer");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0777));

    const mode_t mask = umask(0);
    umask(mask);
    ASSERT_TRUE(WriteWholeFile(scratch / "fresh", "new", nullptr));
    EXPECT_EQ(fs::status(scratch / "fresh").permissions(), static_cast<fs::perms>(0666 & ~mask));

    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), S_IRUSR | S_IWUSR), 0);
    CFRef<CFStringRef> error;
    EXPECT_FALSE(WriteWholeFile(scratch / "fifo", "new", error.Receive()));
    EXPECT_EQ(Reason(error), (scratch / "fifo").string() + ": It is not a regular file.");
    EXPECT_TRUE(fs::is_fifo(scratch / "fifo"));
    EXPECT_THAT(Names(scratch.Path()), ElementsAre("fifo", "fresh", "kept", "link"));
}

// Root may write anything, so the refusals are those of a user without its rights.
TEST(WholeFiles, RefuseWhatTheUserMayNotReadOrWriteAndLeaveItAlone) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    const ScratchFolder scratch;
    fs::permissions(scratch.Path(), fs::perms(0755));
    fs::create_directory(scratch / "theirs");
    for (const char* name : {"read-only", "unreadable", "kept"}) WriteFile(scratch / "theirs" / name, "old");
    GiveToAnotherUser(scratch / "theirs");
    fs::permissions(scratch / "theirs/read-only", fs::perms(0444));
    fs::permissions(scratch / "theirs/unreadable", fs::perms::none);
    fs::create_directory(scratch / "closed");
    GiveToAnotherUser(scratch / "closed");
    fs::permissions(scratch / "closed", fs::perms(0555));

    struct Case {
        const char* file;
        bool readable, writable;
    };
    for (const auto& [file, readable, writable] :
         {Case{"theirs/kept", true, true}, Case{"theirs/read-only", true, false},
          Case{"theirs/unreadable", false, false}, Case{"closed/new", false, false}}) {
        SCOPED_TRACE(file);
        const fs::path path = scratch / file;
        const std::string denied = path.string() + ": " + std::strerror(EACCES) + ".";
        EXPECT_TRUE(SucceedsAsAnotherUser([&] {
            CFRef<CFStringRef> readError;
            CFRef<CFStringRef> writeError;
            const bool read = bool(ReadWholeFile(path, readError.Receive()));
            const bool written = WriteWholeFile(path, "new", writeError.Receive());
            return read == readable && written == writable &&
                   (readable || !fs::exists(path) || Reason(readError) == denied) &&
                   (writable || Reason(writeError) == denied);
        }));
        if (!writable && fs::exists(path)) {
            EXPECT_EQ(ReadFile(path), "old");
        }
    }
    EXPECT_EQ(fs::status(scratch / "theirs/read-only").permissions(), fs::perms(0444));
    EXPECT_THAT(Names(scratch / "closed"), testing::IsEmpty());
    EXPECT_THAT(Names(scratch / "theirs"), ElementsAre("kept", "read-only", "unreadable"));
}

TEST(WholeFiles, FollowALinkOnlyAsTheProtectedLinksRuleWould) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    const ScratchFolder scratch;
    fs::permissions(scratch.Path(), fs::perms(0755));
    const fs::path secret = scratch / "secret";
    WriteFile(secret, "the user's own");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const auto makeFolder = [&](const char* name, int mode, bool theirs) {
        fs::create_directory(scratch / name);
        fs::permissions(scratch / name, fs::perms(mode));
        if (theirs) GiveToAnotherUser(scratch / name);
    };
    makeFolder("shared", 01777, false);
    makeFolder("theirs", 01777, true);
    makeFolder("open", 0777, false);
    fs::create_directory(scratch / "real");

    struct Case {
        const char* link;
        const char* target;
        bool byAnotherUser;
        // What the reader and writer are asked for, below the link.
        const char* below;
        bool followed;
    };
    for (const auto& [link, target, byAnotherUser, below, followed] :
         {Case{"shared/ticket.plist", "../secret", true, "", false},
          {"shared/ticket.plist", "../secret", false, "", true},
          {"shared/ticket.plist", "chained", false, "", false},  // the user's link leads on to theirs
          {"theirs/ticket.plist", "../secret", true, "", true},
          {"open/ticket.plist", "../secret", true, "", true},
          {"shared/on-the-way", "../real", true, "ticket.plist", false}}) {
        const fs::path planted = scratch / link;
        const fs::path named = *below ? planted / below : planted;
        SCOPED_TRACE(named);
        const std::string chained = (scratch / "shared/chained").string();
        if (std::string(target) == "chained") {
            ASSERT_TRUE(SucceedsAsAnotherUser([&] { return symlink("../secret", chained.c_str()) == 0; }));
            fs::create_symlink(target, planted);
        } else if (byAnotherUser) {
            ASSERT_TRUE(SucceedsAsAnotherUser([&] { return symlink(target, planted.c_str()) == 0; }));
        } else {
            fs::create_symlink(target, planted);
        }
        WriteFile(scratch / "real/ticket.plist", "the user's own");

        CFRef<CFStringRef> readError;
        CFRef<CFStringRef> writeError;
        const auto read = ReadWholeFile(named, readError.Receive());
        const bool written = WriteWholeFile(named, "ticket", writeError.Receive());
        EXPECT_EQ(bool(read), followed);
        EXPECT_EQ(written, followed);
        const fs::path reached = *below ? scratch / "real" / below : secret;
        EXPECT_EQ(ReadFile(reached), followed ? "ticket" : "the user's own");
        EXPECT_TRUE(fs::is_symlink(planted));
        if (!followed) {
            const std::string refusal =
                named.string() +
                ": It is a link that another user made in a folder open to all, so it is not followed.";
            EXPECT_EQ(Reason(readError), refusal);
            EXPECT_EQ(Reason(writeError), refusal);
        }
        WriteFile(secret, "the user's own");
        fs::remove(planted);
        fs::remove(chained);
    }
}

// The folder is synced once the new file is in place, so that a power cut does not bring the old file back. If that
// fails, the write has still happened, and says so.
TEST(WholeFiles, SyncTheFolderOnceTheNewFileIsInPlace) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named while written" : "unnamed while written");
        NameNewFilesForTesting(named);
        const ScratchFolder scratch;
        const fs::path file = scratch / "ticket.plist";
        WriteFile(file, "old");
        FolderSyncs syncs{scratch.Path(), {}};
        gFolderSyncs = &syncs;
        CFRef<CFStringRef> error;
        EXPECT_TRUE(WriteWholeFile(file, "new", error.Receive())) << Reason(error);
        gFolderSyncs = nullptr;
        EXPECT_THAT(syncs.seen, ElementsAre("new"));
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_THAT(Names(scratch.Path()), ElementsAre("ticket.plist"));
        NameNewFilesForTesting(false);
    }
}

// The kernel's protected-regular rule, and its rule for FIFOs, as the protected-links rule is followed, whatever the
// system enforces: in a sticky folder that anybody may write, what another user made is not written over, unless that
// user owns the folder. Root passes every other refusal, so root writes here; the rule is only for writing.
TEST(WholeFiles, WriteOverAFileOnlyAsTheProtectedRegularRuleWould) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    const ScratchFolder scratch;
    fs::permissions(scratch.Path(), fs::perms(0755));
    for (const auto& [folder, mode] :
         {std::pair{"everyone", 01777}, {"theirs", 01777}, {"open", 0777}, {"group", 01770}}) {
        fs::create_directory(scratch / folder);
        fs::permissions(scratch / folder, fs::perms(mode));
    }
    ASSERT_EQ(lchown((scratch / "theirs").c_str(), kAnotherUser, kAnotherUser), 0);
    // The user's own link, in a folder that is not sticky, to where the file is: the rule is the last folder's.
    fs::create_symlink("../everyone/ticket.plist", scratch / "open/to-everyone");

    const std::string theirs =
        "It is a file that another user made in a folder open to all, so it is not written over.";
    const std::string fifo = "It is not a regular file.";
    struct Case {
        const char* file;
        bool byAnotherUser, isFifo;
        // Empty when it is written over.
        std::string refusal;
    };
    for (const auto& [file, byAnotherUser, isFifo, refusal] :
         {Case{"everyone/ticket.plist", true, false, theirs},
          {"everyone/ticket.plist", true, true, theirs},
          {"everyone/ticket.plist", false, false, ""},
          {"everyone/ticket.plist", false, true, fifo},
          {"open/to-everyone", true, false, theirs},
          {"theirs/ticket.plist", true, false, ""},  // the folder owner's
          {"theirs/ticket.plist", true, true, fifo},
          {"open/ticket.plist", true, false, ""},   // not sticky
          {"group/ticket.plist", true, false, ""},  // sticky, but open to its group only
          {"group/ticket.plist", true, true, fifo}}) {
        const fs::path named = scratch / file;
        const fs::path made = fs::is_symlink(named) ? scratch / "everyone/ticket.plist" : named;
        SCOPED_TRACE(named.string() + (byAnotherUser ? " of another user's" : " of the user's") +
                     (isFifo ? " FIFO" : " file"));
        if (isFifo) {
            ASSERT_EQ(mkfifo(made.c_str(), 0666), 0);
        } else {
            WriteFile(made, "theirs");
        }
        ASSERT_EQ(chmod(made.c_str(), 0666), 0);
        if (byAnotherUser) {
            ASSERT_EQ(lchown(made.c_str(), kAnotherUser, kAnotherUser), 0);
        }
        const std::vector<std::string> before = Names(made.parent_path());

        CFRef<CFStringRef> error;
        const bool written = WriteWholeFile(named, "root's", error.Receive());
        EXPECT_EQ(written, refusal.empty());
        struct stat status {};
        ASSERT_EQ(lstat(made.c_str(), &status), 0);
        if (written) {
            EXPECT_EQ(ReadFile(made), "root's");
        } else {
            EXPECT_EQ(Reason(error), named.string() + ": " + refusal);
            EXPECT_EQ(status.st_uid, byAnotherUser ? kAnotherUser : 0);
            EXPECT_EQ(status.st_mode & 07777, 0666);
            EXPECT_EQ(isFifo, S_ISFIFO(status.st_mode));
            if (!isFifo) {
                EXPECT_EQ(ReadFile(made), "theirs");
                EXPECT_TRUE(ReadWholeFile(named, nullptr));
            }
        }
        EXPECT_EQ(Names(made.parent_path()), before);
        fs::remove(made);
    }
}

bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (size_t next = at + 1; next < at + length; ++next) {
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

// Every name that the folder takes is written, whatever its length, and its new file's name fits too: where
// .NAME.writing-XXXXXXXXXX would not, NAME is cut short in it, and at a character. What a killed write of a long name
// left is removed by the next write of that name, and not by one of another long name that begins alike.
TEST(WholeFiles, WriteANameOfEveryLengthThatTheFolderTakes) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named while written" : "unnamed while written");
        NameNewFilesForTesting(named);
        const ScratchFolder scratch;
        const long longest = pathconf(scratch.Path().c_str(), _PC_NAME_MAX);
        ASSERT_GT(longest, 0);
        // Leaves a file beside the named one, which it answers.
        const auto killedWrite = [&](const fs::path& file) {
            const std::vector<std::string> before = Names(scratch.Path());
            std::string kept;
            gKeptNewFile = &kept;
            EXPECT_FALSE(WriteWholeFile(file, "killed", nullptr));
            gKeptNewFile = nullptr;
            std::vector<std::string> left;
            std::ranges::set_difference(Names(scratch.Path()), before, std::back_inserter(left));
            EXPECT_THAT(left, ElementsAre(kept));
            return kept;
        };
        for (long length = 1; length <= longest; ++length) {
            SCOPED_TRACE(length);
            // Two bytes to a character, from the first or the second: the cut may fall in the middle of one.
            std::string name = length % 2 ? "t" : "";
            while (static_cast<long>(name.size()) < length) name += "é";
            std::string alike = name;
            alike.back() = alike.back() == 't' ? 's' : '\xa8';  // è for é
            const fs::path file = scratch / name;
            CFRef<CFStringRef> error;
            ASSERT_TRUE(WriteWholeFile(file, "ticket", error.Receive())) << Reason(error);
            EXPECT_EQ(ReadFile(file), "ticket");
            ASSERT_THAT(Names(scratch.Path()), ElementsAre(name));

            const std::string left = killedWrite(file);
            ASSERT_FALSE(left.empty());
            EXPECT_LE(static_cast<long>(left.size()), longest) << left;
            EXPECT_TRUE(IsUtf8(left)) << left;
            const std::string leftOfAlike = killedWrite(scratch / alike);
            ASSERT_FALSE(leftOfAlike.empty());
            EXPECT_NE(left, leftOfAlike);
            ASSERT_TRUE(WriteWholeFile(file, "again", error.Receive())) << Reason(error);
            EXPECT_EQ(ReadFile(file), "again");
            std::vector<std::string> expected{name, leftOfAlike};
            std::ranges::sort(expected);
            EXPECT_EQ(Names(scratch.Path()), expected);
            ASSERT_TRUE(WriteWholeFile(scratch / alike, "alike", error.Receive())) << Reason(error);
            expected = {name, alike};
            std::ranges::sort(expected);
            EXPECT_EQ(Names(scratch.Path()), expected);
            fs::remove(file);
            fs::remove(scratch / alike);
        }
        NameNewFilesForTesting(false);
    }
}

// Only what bears the writer's mark, .NAME.writing- and ten letters or digits, is ever taken for what a write left.
TEST(WholeFiles, RemoveOnlyTheUsersOwnTemporariesOfTheFileThatNoWriteHolds) {
    const ScratchFolder scratch;
    const fs::path file = scratch / "ticket.plist";
    const std::vector<std::string> persons = {".ticket.plist.1",
                                              ".ticket.plist.2024",
                                              ".ticket.plist.",
                                              ".ticket.plist.writing-",
                                              ".ticket.plist.writing-abc",
                                              ".ticket.plist.writing-0123456789a",
                                              ".ticket.plist.writing-01234_6789",
                                              "ticket.plist.writing-0123456789",
                                              ".other.plist.writing-0123456789"};
    for (const std::string& name : persons) WriteFile(scratch / name, "the user's own");
    for (const char* name :
         {".ticket.plist.writing-Stale01234", ".ticket.plist.writing-HeldByOne9", ".ticket.plist.writing-OfAnother0"}) {
        WriteFile(scratch / name, "left");
    }
    // One that a write of another dialog holds, and one of another user's.
    const FileDescriptor held(open((scratch / ".ticket.plist.writing-HeldByOne9").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);
    const bool another = CanActAsAnotherUser();
    if (another) {
        ASSERT_EQ(lchown((scratch / ".ticket.plist.writing-OfAnother0").c_str(), kAnotherUser, kAnotherUser), 0);
    }

    ASSERT_TRUE(WriteWholeFile(file, "ticket", nullptr));
    std::vector<std::string> left = persons;
    left.insert(left.end(), {"ticket.plist", ".ticket.plist.writing-HeldByOne9"});
    if (another) left.emplace_back(".ticket.plist.writing-OfAnother0");
    std::ranges::sort(left);
    EXPECT_EQ(Names(scratch.Path()), left);
    EXPECT_EQ(ReadFile(file), "ticket");
    for (const std::string& name : persons) EXPECT_EQ(ReadFile(scratch / name), "the user's own") << name;
}

// Kills a writer at random moments, then writes once: the file is always whole, and nothing else is left.
TEST(WholeFiles, AKilledWriteLeavesNothingBeyondTheNextWrite) {
    const std::string first(200000, 'a');
    const std::string second(200000, 'b');
    std::mt19937 random(22);
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named while written" : "unnamed while written");
        NameNewFilesForTesting(named);
        const ScratchFolder scratch;
        const fs::path file = scratch / "ticket.plist";
        ASSERT_TRUE(WriteWholeFile(file, first, nullptr));
        int leftBehind = 0;
        constexpr int kKills = 60;
        for (int kill = 0; kill < kKills; ++kill) {
            // The writer says when its first write is done, so that every kill falls among its writes.
            int started[2];
            ASSERT_EQ(pipe(started), 0);
            const pid_t writer = fork();
            if (writer == 0) {
                for (int round = 0;; ++round) {
                    WriteWholeFile(file, round % 2 ? first : second, nullptr);
                    if (round == 0 && write(started[1], "w", 1) != 1) _exit(1);
                }
            }
            ASSERT_GT(writer, 0);
            const FileDescriptor startedRead(started[0]), startedWrite(started[1]);
            char signal = 0;
            ASSERT_EQ(read(startedRead.Get(), &signal, 1), 1);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
            ::kill(writer, SIGKILL);
            ASSERT_EQ(waitpid(writer, nullptr, 0), writer);

            const std::string content = ReadFile(file);
            ASSERT_TRUE(content == first || content == second) << "a file of " << content.size() << " bytes";
            leftBehind += Names(scratch.Path()).size() > 1;
            ASSERT_TRUE(WriteWholeFile(file, first, nullptr));
            ASSERT_THAT(Names(scratch.Path()), ElementsAre("ticket.plist"));
        }
        // A write under a name leaves something at many kills, so that the removal was tried; one without a name
        // leaves something only when the kill falls between the link and the rename.
        if (named) {
            EXPECT_GT(leftBehind, 0);
        }
        NameNewFilesForTesting(false);
    }
}

// On a file system without unnamed files, each write removes what earlier ones left: never what another write has
// just made and not yet locked.
TEST(WholeFiles, WritersOfOneFileWithNamedNewFilesNeverLoseTheirs) {
    NameNewFilesForTesting(true);
    gSlowLocks = true;
    const ScratchFolder scratch;
    const fs::path file = scratch / "ticket.plist";
    std::atomic<int> failed = 0;
    std::string reason;
    const auto write = [&](char letter) {
        for (int round = 0; round < 300; ++round) {
            CFRef<CFStringRef> error;
            if (!WriteWholeFile(file, std::string(100, letter), error.Receive()) && failed++ == 0) {
                reason = Reason(error);
            }
        }
    };
    std::thread other(write, 'a');
    write('b');
    other.join();
    gSlowLocks = false;
    NameNewFilesForTesting(false);
    EXPECT_EQ(failed, 0) << reason;
    EXPECT_THAT(Names(scratch.Path()), ElementsAre("ticket.plist"));
}

// What the kernel's open(2) answers for the path, to read or to write, as a reason: empty when it opens it.
std::string KernelsAnswer(const fs::path& path, bool write) {
    const int flags = write ? O_WRONLY | O_CREAT : O_RDONLY;
    const FileDescriptor opened(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
    return opened ? std::string() : std::string(std::strerror(errno)) + ".";
}

// A slash at the end names a folder, and 40 links are as many as are followed: each answer is the kernel's own.
TEST(WholeFiles, TakeAPathAsTheKernelDoes) {
    const ScratchFolder scratch;
    const fs::path file = scratch / "ticket.plist";
    fs::create_symlink("ticket.plist", scratch / "link-1");
    for (int link = 2; link <= 41; ++link) {
        fs::create_symlink("link-" + std::to_string(link - 1), scratch / ("link-" + std::to_string(link)));
    }
    fs::create_symlink("ticket.plist", scratch / "to-file");
    fs::create_symlink("ticket.plist/", scratch / "to-file-as-folder");
    fs::create_symlink("missing.plist", scratch / "to-missing");
    WriteFile(file, "old");
    const std::vector<std::string> before = Names(scratch.Path());

    for (const char* path :
         {"ticket.plist/", "missing.plist/", "to-file/", "to-file-as-folder", "to-missing/", "link-40", "link-41"}) {
        for (const bool write : {false, true}) {
            SCOPED_TRACE(std::string(write ? "writing " : "reading ") + path);
            const fs::path named = scratch / path;
            CFRef<CFStringRef> error;
            const bool done =
                write ? WriteWholeFile(named, "new", error.Receive()) : bool(ReadWholeFile(named, error.Receive()));
            const std::string kernel = KernelsAnswer(named, write);
            EXPECT_EQ(done, kernel.empty());
            if (!kernel.empty()) {
                EXPECT_EQ(Reason(error), named.string() + ": " + kernel);
            }
            EXPECT_EQ(ReadFile(file), done && write ? "new" : "old");
            EXPECT_EQ(Names(scratch.Path()), before);
            WriteFile(file, "old");
        }
    }
}

// A shell's <(...) is a link of /proc to a pipe, which no folder holds: it is refused as the pipe that it is, or read.
TEST(WholeFiles, TakeALinkOfProcToAPipeForThePipe) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);
    const fs::path path = "/dev/fd/" + std::to_string(reading.Get());
    const std::string refused = path.string() + ": It is not a regular file.";
    CFRef<CFStringRef> readError;
    CFRef<CFStringRef> writeError;
    EXPECT_FALSE(ReadWholeFile(path, readError.Receive()));
    EXPECT_EQ(Reason(readError), refused);
    EXPECT_FALSE(WriteWholeFile(path, "new", writeError.Receive()));
    EXPECT_EQ(Reason(writeError), refused);

    // A script may come so.
    ASSERT_EQ(write(writing.Get(), "print\n", 6), 6);
    writing = {};
    CFRef<CFStringRef> error;
    const FileDescriptor script = OpenToRead(path, error.Receive());
    ASSERT_TRUE(script) << Reason(error);
    char text[16] = {};
    EXPECT_EQ(read(script.Get(), text, sizeof text), 6);
    EXPECT_STREQ(text, "print\n");
}

}  // namespace
