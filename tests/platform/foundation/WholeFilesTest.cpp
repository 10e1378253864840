#include <sys/stat.h>

#include <algorithm>

#include "foundation/CFCollections.h"
#include "foundation/CFString.h"
#include "foundation/WholeFiles.h"
#include "support/FileFaults.h"
#include "support/TestSupport.h"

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
    for (const auto& [file, reason] : {Case{scratch / "fifo", "this is no regular file"},
                                       {"/dev/zero", "this is no regular file"},
                                       {scratch / "folder", "this is no regular file"},
                                       {large, "this file is larger than 4 MiB"},
                                       {scratch / "missing", "No such file or directory"}}) {
        CFRef<CFStringRef> error;
        EXPECT_FALSE(ReadWholeFile(file, error.Receive())) << file;
        EXPECT_EQ(Reason(error), file.string() + ": " + reason);
    }

    fs::resize_file(large, kLargestWholeFile);
    const auto whole = ReadWholeFile(large, nullptr);
    ASSERT_TRUE(whole);
    EXPECT_EQ(CFDataGetLength(whole.Get()), kLargestWholeFile);
    // A file that tells no size is read to its end.
    const auto status = ReadWholeFile("/proc/self/status", nullptr);
    ASSERT_TRUE(status);
    EXPECT_THAT(
        std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(status.Get())), CFDataGetLength(status.Get())),
        testing::StartsWith("Name:"));
}

TEST(WholeFiles, AWriteThatFailsPartWayLeavesTheOldFileAsItWas) {
    const ScratchFolder scratch;
    const fs::path file = scratch / "ticket.plist";
    WriteFile(file, "old");
    CFRef<CFStringRef> error;
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(WriteWholeFile(file, std::string(8000, 'n'), error.Receive()));
    }
    EXPECT_EQ(Reason(error), file.string() + ": File too large");
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_THAT(Names(scratch.Path()), ElementsAre("ticket.plist"));

    EXPECT_TRUE(WriteWholeFile(file, std::string(8000, 'n'), nullptr));
    EXPECT_EQ(ReadFile(file), std::string(8000, 'n'));
}

TEST(WholeFiles, AFullDiskLeavesTheOldFileAsItWas) {
    const SmallFileSystem disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a file system of its own needs root";
    const fs::path file = disk / "ticket.plist";
    WriteFile(file, "old");
    disk.Fill("filler");

    CFRef<CFStringRef> error;
    EXPECT_FALSE(WriteWholeFile(file, "new", error.Receive()));
    EXPECT_EQ(Reason(error), file.string() + ": No space left on device");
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

    const mode_t mask = umask(0);
    umask(mask);
    ASSERT_TRUE(WriteWholeFile(scratch / "fresh", "new", nullptr));
    EXPECT_EQ(fs::status(scratch / "fresh").permissions(), static_cast<fs::perms>(0666 & ~mask));

    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), S_IRUSR | S_IWUSR), 0);
    CFRef<CFStringRef> error;
    EXPECT_FALSE(WriteWholeFile(scratch / "fifo", "new", error.Receive()));
    EXPECT_EQ(Reason(error), (scratch / "fifo").string() + ": this is no regular file");
    EXPECT_TRUE(fs::is_fifo(scratch / "fifo"));
    EXPECT_THAT(Names(scratch.Path()), ElementsAre("fifo", "fresh", "kept", "link"));
}

}  // namespace
