/*
 * Tests the support types: strings, dictionaries and buffers that must not share changes with
 * their copies, and above all the store of remembered settings. The Defaults fixture drives that
 * single store through Load, a changed entry and Save, with its file under a private home. The
 * tests then spoil the file, its folder or the process limits, and check three things: the status,
 * what is left on disk, and how often a fault is told on standard error. Because the store
 * outlives each test, the fixture resets it first.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>

#include "foundation/WholeFiles.h"
#include "support/ABuffer.h"
#include "support/ADefaults.h"
#include "support/Exceptions.h"
#include "support/FileFaults.h"
#include "support/TestSupport.h"
#include "support/UserFolders.h"

namespace fs = std::filesystem;

TEST(AQVString, EditsByUTF16UnitAndLeavesCopiesAlone) {
    const AQVString original = "Größe: %s";
    AQVString text = original;
    EXPECT_STREQ(text.GetCString(), "Größe: %s");

    // "%s" is found at unit 7 and the colon at unit 5, although ö and ß take two bytes each in
    // UTF-8. The colon lies before the replaced part, so its position still holds after the
    // Replace.
    text.Replace(text.Find("%s"), 2, "12 cm").Erase(text.Find(u':'), 1).Append("!");

    EXPECT_STREQ(text.GetCString(), "Größe 12 cm!");
    EXPECT_EQ(original, "Größe: %s");
    // The only G is at position 0, before the start of this search.
    EXPECT_EQ(text.Find(u'G', 1), AQVString::kNotFound);
    EXPECT_THROW(text[text.GetLength()], AQVBadParameterException);
    EXPECT_THROW(text.Erase(text.GetLength() + 1, 1), AQVBadParameterException);
}

TEST(ADictionary, AMissLeavesTheOutputAlone) {
    ADictionary dictionary;
    dictionary.SetData("text", "seven");
    dictionary.SetData("large", 70000L);
    dictionary.SetData("fraction", 1.5);

    // The four ways to miss: no such key, a text, a number beyond the range of a short (70000 is
    // more than 32767) and a number with a fraction.
    for (const char* key : {"absent", "text", "large", "fraction"}) {
        short number = 7;
        EXPECT_FALSE(dictionary.GetDataIfPresent(key, &number)) << key;
        EXPECT_THROW(dictionary.GetData(key, &number), AQVNotFoundException) << key;
        EXPECT_EQ(number, 7) << key;
    }
}

TEST(ADictionary, CopiesAreIndependentAndItCanBeReadIntoItself) {
    ADictionary inner;
    inner.SetData("depth", 2L);
    ADictionary outer;
    outer.SetData("inner", inner);
    inner.Delete("depth");

    // The value read lies inside the dictionary that it overwrites, so it has to outlive the old
    // content of outer.
    outer.GetData("inner", &outer);

    EXPECT_TRUE(outer.ContainsKey("depth"));
    EXPECT_FALSE(inner.ContainsKey("depth"));
}

TEST(ABuffer, IsCopiedBeforeItIsWritten) {
    ABuffer first(2);
    first.writable_data()[0] = 1;
    ABuffer second = first;

    second.writable_data()[1] = 2;

    EXPECT_THAT(std::vector(first.data(), first.data() + 2), testing::ElementsAre(1, 0));
    EXPECT_THAT(std::vector(second.data(), second.data() + 2), testing::ElementsAre(1, 2));
}

class Defaults : public testing::Test {
protected:
    // The store is one instance for the whole process, so entries and told faults of an earlier
    // test would otherwise carry over.
    Defaults() {
        fDefaults.Init(nullptr);
        fDefaults.TellFaultsAgain();
    }

    // Changes the one entry that these tests use and returns the status of the save.
    OSStatus Store(const char* text) {
        fDefaults.GetEntries().SetData("pens", text);
        fDefaults.SetModified();
        return fDefaults.Save();
    }

    // Members are initialised in this order: the private home has to be in place before fFile asks
    // for the config folder.
    PrivateHome fHome;
    ADefaults& fDefaults = ADefaults::Instance();
    fs::path fFile = GetUserConfigFolder() / "torvel/defaults.plist";
};

TEST_F(Defaults, AreWrittenOnlyWhenChanged) {
    ASSERT_EQ(fDefaults.Load(), noErr);
    ASSERT_EQ(Store("photo"), noErr);
    ASSERT_EQ(fDefaults.Load(), noErr);
    EXPECT_TRUE(fDefaults.GetEntries().ContainsKey("pens"));

    fs::remove(fFile);
    // Marking the store as modified is not enough for a write: the entries equal what was loaded,
    // so the removed file does not come back. The next store differs and creates it.
    EXPECT_EQ(Store("photo"), noErr);
    EXPECT_FALSE(fs::exists(fFile));
    EXPECT_EQ(Store("black"), noErr);
    EXPECT_TRUE(fs::exists(fFile));
}

TEST_F(Defaults, ADamagedFileIsAnEmptyStore) {
    // An empty file, one that is cut off, and a sound property list whose root is not a
    // dictionary.
    for (const char* content : {"", "<plist><dict><key>pens", "<plist><string>pens</string></plist>"}) {
        WriteFile(fFile, content);
        EXPECT_EQ(fDefaults.Load(), noErr) << content;
        EXPECT_EQ(fDefaults.GetEntries().GetCount(), 0U) << content;
    }
}

TEST_F(Defaults, ADamagedFileIsSetAsideBeforeItIsReplacedAndNoEarlierOneIsReplaced) {
    const fs::path damaged = fFile.string() + ".damaged";
    // A name that is taken, by a folder too, is passed over.
    fs::create_directories(damaged.string() + ".2");
    struct Case {
        const char* content;
        fs::path setAside;
    };
    // The cases build on each other. The first takes ".damaged"; the second finds that name and
    // the folder ".damaged.2" taken and gets ".3"; the third gets ".4". Changing their order
    // changes the expected names.
    for (const auto& [content, setAside] : {Case{"", damaged},
                                            {"<plist><dict><key>pens", damaged.string() + ".3"},
                                            {"<plist><array/></plist>", damaged.string() + ".4"}}) {
        WriteFile(fFile, content);
        ASSERT_EQ(fDefaults.Load(), noErr) << content;
        ASSERT_EQ(Store("photo"), noErr) << content;
        EXPECT_EQ(ReadFile(setAside), content);
        ASSERT_EQ(fDefaults.Load(), noErr);
        EXPECT_TRUE(fDefaults.GetEntries().ContainsKey("pens")) << content;
    }
    EXPECT_EQ(ReadFile(damaged), "");
    EXPECT_TRUE(fs::is_empty(damaged.string() + ".2"));
}

namespace {

// Until it goes out of scope, this process cannot open another file: every descriptor that it may have is taken.
class NoSpareDescriptors {
public:
    NoSpareDescriptors() {
        getrlimit(RLIMIT_NOFILE, &fOld);
        // dup returns the lowest free descriptor, so all below it are in use. With 0, 1 and 2 open
        // it returns 3, and a limit of 3 allows no descriptor above 2. Files that are already open
        // keep working.
        const int lowestFree = dup(0);
        close(lowestFree);
        // The hard limit stays as it was; a process without privileges could not raise it again in
        // the destructor.
        const rlimit limit{.rlim_cur = static_cast<rlim_t>(lowestFree), .rlim_max = fOld.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    ~NoSpareDescriptors() { setrlimit(RLIMIT_NOFILE, &fOld); }
    NoSpareDescriptors(const NoSpareDescriptors&) = delete;
    NoSpareDescriptors& operator=(const NoSpareDescriptors&) = delete;

private:
    rlimit fOld{};
};

}  // namespace

// A sound file may be one that cannot be read this time: it is not taken for a damaged one, and not written over.
TEST_F(Defaults, AFileThatCannotBeReadIsLeftAloneAndNamed) {
    const fs::path damaged = fFile.string() + ".damaged";
    ASSERT_EQ(fDefaults.Load(), noErr);
    ASSERT_EQ(Store("photo"), noErr);
    const std::string stored = ReadFile(fFile);
    const fs::path aside = fs::path(fFile) += ".aside";

    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::string reason;
    };
    // Moves the sound file aside and lets make put something else in its place. The end of each
    // pass moves it back.
    const auto replaceBy = [&](auto&& make) {
        fs::rename(fFile, aside);
        make();
    };
    // The FIFO and the folder give the same reason for the same file. The second is told only
    // because the successful load at the end of the first pass ends the earlier fault.
    for (const auto& [what, spoil, reason] :
         {Case{"a FIFO", [&] { replaceBy([&] { ASSERT_EQ(mkfifo(fFile.c_str(), S_IRUSR | S_IWUSR), 0); }); },
               "It is not a regular file."},
          Case{"a folder", [&] { replaceBy([&] { fs::create_directory(fFile); }); }, "It is not a regular file."},
          Case{"a file far too large",
               [&] {
                   // One byte more than the largest size that is read. The file starts with sound
                   // content, so only its size can be the reason to refuse it.
                   replaceBy([&] {
                       WriteFile(fFile, stored);
                       fs::resize_file(fFile, kLargestWholeFile + 1);
                   });
               },
               "It is larger than 4 MiB."},
          Case{"no descriptor to spare", [] {}, std::string(std::strerror(EMFILE)) + "."}}) {
        SCOPED_TRACE(what);
        spoil();
        const fs::file_status before = fs::status(fFile);
        // The capture needs a file of its own, so it begins before the descriptors run out and is
        // read after the inner block has given them back.
        testing::internal::CaptureStderr();
        {
            // The limit applies only to the case whose reason is EMFILE. The object cannot be
            // copied or moved; this works because make_optional builds it in place.
            const std::optional<NoSpareDescriptors> none =
                reason.starts_with(std::strerror(EMFILE)) ? std::make_optional<NoSpareDescriptors>() : std::nullopt;
            // Told once, however often it is read.
            for (int read = 0; read < 2; ++read) {
                ASSERT_EQ(fDefaults.Load(), noErr);
                EXPECT_EQ(fDefaults.GetEntries().GetCount(), 0U);
                EXPECT_EQ(Store("black"), ioErr);
                // A save that failed stays due, so saving again without a new change fails again
                // instead of reporting success.
                EXPECT_EQ(fDefaults.Save(), ioErr);
            }
        }
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_THAT(told, testing::StartsWith(fFile.string() + ": " + reason + " The remembered settings"));
        EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
        // Until a new dialog begins.
        testing::internal::CaptureStderr();
        fDefaults.TellFaultsAgain();
        {
            const std::optional<NoSpareDescriptors> none =
                reason.starts_with(std::strerror(EMFILE)) ? std::make_optional<NoSpareDescriptors>() : std::nullopt;
            ASSERT_EQ(fDefaults.Load(), noErr);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), told);
        EXPECT_EQ(fs::status(fFile).type(), before.type());
        EXPECT_FALSE(fs::exists(damaged));

        // In the descriptor case nothing was moved aside, and the stored file never left its
        // place.
        if (fs::exists(aside)) {
            fs::remove_all(fFile);
            fs::rename(aside, fFile);
        }
        EXPECT_EQ(ReadFile(fFile), stored);
        // Read whole, it ends what was told: the same fault later is new.
        ASSERT_EQ(fDefaults.Load(), noErr);
    }
    // Starting afresh shows what the disk holds: "black" was refused every time, so "photo" is
    // still there.
    fDefaults.Init(nullptr);
    ASSERT_EQ(fDefaults.Load(), noErr);
    EXPECT_EQ(fDefaults.GetEntries().GetDataOr<AQVString>("pens"), "photo");
}

TEST_F(Defaults, AFileThatTheUserMayNotReadIsLeftAlone) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    ASSERT_EQ(fDefaults.Load(), noErr);
    ASSERT_EQ(Store("photo"), noErr);
    const std::string stored = ReadFile(fFile);
    GiveToAnotherUser(GetHomeFolder());
    // Without any permission bits not even the owner can open the file for reading.
    ASSERT_EQ(chmod(fFile.c_str(), 0), 0);

    EXPECT_TRUE(SucceedsAsAnotherUser([&] {
        return fDefaults.Load() == noErr && fDefaults.GetEntries().GetCount() == 0 && Store("black") == ioErr;
    }));
    EXPECT_EQ(fs::status(fFile).permissions(), fs::perms::none);
    EXPECT_FALSE(fs::exists(fFile.string() + ".damaged"));
    EXPECT_EQ(ReadFile(fFile), stored);
}

TEST_F(Defaults, AFailedWriteIsReportedLeavesTheFileAndIsTriedAgain) {
    ASSERT_EQ(fDefaults.Load(), noErr);
    ASSERT_EQ(Store("photo"), noErr);
    const std::string stored = ReadFile(fFile);
    testing::internal::CaptureStderr();
    {
        // The new text is longer than "photo", so the new file passes the limit while the old one
        // just fits. The line on standard error is captured in a file as well and has to stay
        // within the same limit.
        const FileSizeLimit limit(stored.size());
        EXPECT_EQ(Store("a longer text than the one that is stored"), ioErr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              fFile.string() + ": " + std::strerror(EFBIG) + ". The remembered settings are not saved.\n");
    EXPECT_EQ(ReadFile(fFile), stored);

    // Nothing is marked as modified again here: the failed save has to remember by itself that the
    // entries are still unsaved.
    EXPECT_EQ(fDefaults.Save(), noErr);
    ASSERT_EQ(fDefaults.Load(), noErr);
    EXPECT_EQ(fDefaults.GetEntries().GetDataOr<AQVString>("pens"), "a longer text than the one that is stored");
}

// Each choice of pens saves: whichever step of a save fails, its line comes once, however often the same save fails
// again, and again after a save that succeeds or in a new dialog.
TEST_F(Defaults, EachFaultOfASaveIsToldOnceUntilASaveSucceedsOrANewDialog) {
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
        std::string line;
    };
    const std::string notSaved = " The remembered settings are not saved.\n";
    const fs::path folder = fFile.parent_path();
    const std::string damagedHundred = fFile.string() + ".damaged.100";
    // Longer than the lines on standard error, which the limit on the file size bounds as well.
    std::optional<FileSizeLimit> limit;
    // The 8192 spaces take every save past the 4096 bytes of the last case, while the expected
    // line stays far below them.
    const auto store = [this](const std::string& pens) { return Store((pens + std::string(8192, ' ')).c_str()); };
    const Case cases[] = {
        {"a file in the folder's place",
         [&] {
             fs::remove_all(folder);
             WriteFile(folder, "a file");
         },
         [&] { fs::remove(folder); }, folder.string() + ": " + std::strerror(ENOTDIR) + "." + notSaved},
        {"a damaged file that cannot be set aside",
         [&] {
             WriteFile(fFile, "damaged");
             WriteFile(fFile.string() + ".damaged", "");
             // Together with ".damaged" this takes 100 names. The search for a free one ends at
             // ".damaged.100", which is the name in the expected line.
             for (int number = 2; number <= 100; ++number)
                 WriteFile(fFile.string() + ".damaged." + std::to_string(number), "");
         },
         [&] { fs::remove_all(folder); }, damagedHundred + ": " + std::strerror(EEXIST) + "." + notSaved},
        {"a write beyond the size limit", [&] { limit.emplace(4096); }, [&] { limit.reset(); },
         fFile.string() + ": " + std::strerror(EFBIG) + "." + notSaved},
    };
    for (const auto& [name, block, unblock, line] : cases) {
        SCOPED_TRACE(name);
        // Each case begins without a folder and with nothing told, whatever the one before left
        // behind.
        fs::remove_all(folder);
        fDefaults.TellFaultsAgain();
        block();
        ASSERT_EQ(fDefaults.Load(), noErr);
        testing::internal::CaptureStderr();
        EXPECT_EQ(store("photo"), ioErr);
        EXPECT_EQ(store("black"), ioErr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line);

        unblock();
        ASSERT_EQ(fDefaults.Load(), noErr);
        testing::internal::CaptureStderr();
        EXPECT_EQ(store("photo"), noErr);
        // The same fault comes back after a save that succeeded, so it counts as new. The load
        // that follows lets the store notice the changed files.
        block();
        ASSERT_EQ(fDefaults.Load(), noErr);
        EXPECT_EQ(store("black"), ioErr);
        EXPECT_EQ(store("white"), ioErr);
        fDefaults.TellFaultsAgain();
        EXPECT_EQ(store("blue"), ioErr);
        unblock();
        // One line is for "black" and one for "blue", after the new dialog; "white" repeats a told
        // fault. The loads inside the capture have to stay silent, or the text would not match.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line);
    }
}

TEST_F(Defaults, AFolderThatCannotBeMadeIsReported) {
    // Loading treats this as a store without entries; only the save fails, and it names the folder
    // rather than the file.
    WriteFile(fFile.parent_path(), "a file in the folder's place");
    ASSERT_EQ(fDefaults.Load(), noErr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Store("photo"), ioErr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::StartsWith(fFile.parent_path().string() + ": "));
}
