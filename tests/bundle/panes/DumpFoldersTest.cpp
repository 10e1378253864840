/*
 * Checks where the folders for raw and PCL dumps and the desktop links to them lie, and how they
 * and their files are made, opened and refused. The fixture points the temporary folder at a
 * scratch folder and gives the user a private home, so the tests can look at modes and contents
 * there with std::filesystem. The mask, the environment and the override belong to the whole
 * process, so what a test sets also holds for the code that it calls.
 */
#include <sys/stat.h>

#include <functional>

#include "foundation/CFURL.h"
#include "panes/driverinfo/DumpFolders.h"
#include "support/Exceptions.h"
#include "support/HangGuard.h"
#include "support/TestSupport.h"
#include "support/UserFolders.h"

namespace fs = std::filesystem;

namespace {

class DumpFolders : public testing::Test {
protected:
    DumpFolders() {
        fs::create_directory(fScratch / "tmp");
        SetTemporaryFolderForTesting(fScratch / "tmp");
    }
    ~DumpFolders() override {
        // An empty path takes the override away. Both it and the mask outlast the fixture, so they
        // have to be put back for whatever runs next in the process.
        SetTemporaryFolderForTesting({});
        umask(fPreviousMask);
    }

    static fs::perms ModeOf(const fs::path& path) { return fs::status(path).permissions(); }

    PrivateHome fHome;
    ScratchFolder fScratch;
    fs::path fFolder = fScratch / "tmp/qvpcldump";
    // umask returns the mask that it replaces, so this sets 077 and keeps the old one for the
    // destructor. Under 077 a file created with 0777 gets 0700, so a wider mode in a test must
    // have been set apart from the creation.
    mode_t fPreviousMask = umask(077);
};

// That is where the printing system looks, whatever the dialog's environment says.
TEST_F(DumpFolders, LieInTmp) {
    SetTemporaryFolderForTesting({});
    // A path whose percent sign and space a URL has to escape, a relative one and an empty one; an
    // unset variable follows below.
    for (const std::string& temporary : {(fScratch / "100% tmp/").string(), std::string("relative"), std::string()}) {
        setenv("TMPDIR", temporary.c_str(), 1);
        EXPECT_EQ(CFURLGetPath(GetDumpFolderURL(kRawDumpFolder, false).Get()), "/tmp/qvrawdump") << temporary;
    }
    unsetenv("TMPDIR");
    EXPECT_EQ(CFURLGetPath(GetDumpFolderURL(kPCLDumpFolder, false).Get()), "/tmp/qvpcldump");
}

TEST_F(DumpFolders, TheLinkLiesOnTheDesktopThatTheUserFoldersName) {
    const fs::path home = GetHomeFolder();
    // In turn: a commented entry does not count, blanks before the name and escaped quotes are
    // accepted, $HOME/ alone is the home folder, an absolute path is taken as it is, and $HOMELESS
    // is not read as $HOME, which leaves the usual desktop.
    const std::pair<std::string, fs::path> cases[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n#XDG_DESKTOP_DIR=\"$HOME/Old\"", home / "Desktop"},
        {R"(  XDG_DESKTOP_DIR="$HOME/Área de \"trabalho\"")", home / "Área de \"trabalho\""},
        {R"(XDG_DESKTOP_DIR="$HOME/")", home},
        {"XDG_DESKTOP_DIR=\"" + (fScratch / "a/desk").string() + "\"", fScratch / "a/desk"},
        {R"(XDG_DESKTOP_DIR="$HOMELESS/desk")", home / "Desktop"}};
    for (const auto& [entries, desktop] : cases) {
        SCOPED_TRACE(entries);
        WriteFile(GetUserConfigFolder() / "user-dirs.dirs", entries);
        EXPECT_EQ(CFURLGetPath(GetDumpFolderLinkURL(kPCLDumpFolder, false).Get()).lexically_normal(),
                  desktop / "qvpcldump");
        EXPECT_TRUE(fs::is_directory(desktop));
    }
    EXPECT_FALSE(fs::exists(fFolder));
}

// Nothing waits for a FIFO or fills the memory from /dev/zero: the usual desktop is taken.
TEST_F(DumpFolders, AUserFoldersListThatCannotBeReadCountsAsMissing) {
    const HangGuard guard;
    const fs::path list = GetUserConfigFolder() / "user-dirs.dirs";
    fs::create_directories(list.parent_path());
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(list.c_str(), S_IRUSR | S_IWUSR), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", list); }},
        {"a folder", [&] { fs::create_directory(list); }}};
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        // This removes a link itself and not its target, so /dev/zero stays.
        fs::remove_all(list);
        make();
        EXPECT_EQ(CFURLGetPath(GetDumpFolderLinkURL(kPCLDumpFolder, false).Get()),
                  GetHomeFolder() / "Desktop/qvpcldump");
    }
}

// Root may write on any desktop, so only another user meets one that is not theirs. The desktop holds only the link:
// one that the user may not write gets none, and the folder is made all the same; a desktop that cannot even be made
// refuses the folder before it is made.
TEST_F(DumpFolders, ADesktopThatTheUserMayNotWriteGetsNoLink) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    // The other user has to pass through the scratch folder to reach tmp and home.
    fs::permissions(fScratch.Path(), fs::perms(0755));
    GiveToAnotherUser(fScratch / "tmp");
    const fs::path home = fScratch / "home";
    const auto atHome = [&] {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    };

    fs::create_directory(home);
    GiveToAnotherUser(home);
    fs::create_directory(home / "Desktop");
    fs::permissions(home / "Desktop", fs::perms(0755));
    EXPECT_TRUE(SucceedsAsAnotherUser([&] {
        atHome();
        const auto link = GetDumpFolderLinkURL(kPCLDumpFolder, true);
        // symlink_status looks at the link itself, so a link that leads nowhere would count as
        // existing too.
        return CFURLGetPath(link.Get()) == home / "Desktop/qvpcldump" &&
               !fs::exists(fs::symlink_status(home / "Desktop/qvpcldump")) && fs::is_directory(fFolder);
    }));
    EXPECT_TRUE(fs::is_empty(home / "Desktop"));

    fs::remove_all(home);
    fs::create_directory(home);
    fs::permissions(home, fs::perms(0755));
    EXPECT_TRUE(SucceedsAsAnotherUser([&] {
        atHome();
        try {
            GetDumpFolderLinkURL(kRawDumpFolder, true);
        } catch (const AQVException&) {
            return !fs::exists(fScratch / "tmp/qvrawdump");
        }
        return false;
    }));
    EXPECT_TRUE(fs::is_empty(home));
}

TEST_F(DumpFolders, AFolderThatExistsKeepsItsMode) {
    fs::create_directory(fFolder);
    GetDumpFolderLinkURL(kPCLDumpFolder, true);
    EXPECT_EQ(ModeOf(fFolder), fs::perms::owner_all);
}

TEST_F(DumpFolders, AFileIsMadeEmptiedAndGivenItsModeWhateverTheUmask) {
    const fs::path file = fFolder / "qvdebug.pcl";
    EXPECT_EQ(CFURLGetPath(GetDumpFileURL(kPCLDumpFolder, kPCLDumpFileName, true).Get()), file);
    EXPECT_EQ(ModeOf(file), fs::perms{0774});

    // Longer than the new text: if the file were not emptied, three bytes written over it would
    // leave "newearlier dump".
    WriteFile(file, "an earlier dump");
    const FileDescriptor dump = OpenDumpFile(kPCLDumpFolder, kPCLDumpFileName, 0664);
    EXPECT_EQ(write(dump.Get(), "new", 3), 3);
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ModeOf(file), fs::perms{0664});
}

TEST_F(DumpFolders, OpeningAFileNeverLeadsOutOfTheFolder) {
    WriteFile(fScratch / "letter", "mine");
    fs::create_directory(fFolder);
    // One link leads to a file, the other to nothing, where an open that creates files would make
    // one outside the folder.
    for (const char* target : {"letter", "nowhere"}) {
        fs::create_symlink(fScratch / target, fFolder / target);
        EXPECT_FALSE(OpenDumpFile(kPCLDumpFolder, target, 0777)) << target;
    }
    for (const char* name : {"../outside", "a/b", "..", ".", ""}) {
        EXPECT_THROW(OpenDumpFile(kPCLDumpFolder, name, 0777), AQVBadParameterException) << name;
    }
    fs::create_directory_symlink(fScratch.Path(), fScratch / "tmp/qvrawdump");
    EXPECT_THROW(OpenDumpFile(kRawDumpFolder, "letter", 0777), AQVException);

    EXPECT_EQ(ReadFile(fScratch / "letter"), "mine");
    EXPECT_EQ(ModeOf(fScratch / "letter"), fs::perms{0600});
    EXPECT_FALSE(fs::exists(fScratch / "nowhere"));
}

TEST_F(DumpFolders, AnUnknownKindDoesNotStandForTheTemporaryFolderItself) {
    // An empty name joined to the temporary folder gives that folder itself, so the delete has to
    // throw instead.
    const auto unknown = static_cast<DumpFolderKind>(2);
    EXPECT_EQ(GetDumpFolderName(unknown), "");
    EXPECT_THROW(DeleteDumpFolder(unknown), AQVBadParameterException);
}

}  // namespace
