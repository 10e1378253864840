#include <sys/stat.h>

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

    text.Replace(text.Find("%s"), 2, "12 cm").Erase(text.Find(u':'), 1).Append("!");

    EXPECT_STREQ(text.GetCString(), "Größe 12 cm!");
    EXPECT_EQ(original, "Größe: %s");
    EXPECT_EQ(text.Find(u'G', 1), AQVString::kNotFound);
    EXPECT_THROW(text[text.GetLength()], AQVBadParameterException);
    EXPECT_THROW(text.Erase(text.GetLength() + 1, 1), AQVBadParameterException);
}

TEST(ADictionary, AMissLeavesTheOutputAlone) {
    ADictionary dictionary;
    dictionary.SetData("text", "seven");
    dictionary.SetData("large", 70000L);
    dictionary.SetData("fraction", 1.5);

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
    Defaults() { fDefaults.Init(nullptr); }

    OSStatus Store(const char* text) {
        fDefaults.GetEntries().SetData("pens", text);
        fDefaults.SetModified();
        return fDefaults.Save();
    }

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
    EXPECT_EQ(Store("photo"), noErr);
    EXPECT_FALSE(fs::exists(fFile));
    EXPECT_EQ(Store("black"), noErr);
    EXPECT_TRUE(fs::exists(fFile));
}

TEST_F(Defaults, ADamagedFileIsAnEmptyStore) {
    for (const char* content : {"", "<plist><dict><key>pens", "<plist><string>pens</string></plist>"}) {
        WriteFile(fFile, content);
        EXPECT_EQ(fDefaults.Load(), noErr) << content;
        EXPECT_EQ(fDefaults.GetEntries().GetCount(), 0U) << content;
    }
}

TEST_F(Defaults, ADamagedFileIsSetAsideBeforeItIsReplaced) {
    const fs::path damaged = fFile.string() + ".damaged";
    for (const char* content : {"", "<plist><dict><key>pens", "<plist><array/></plist>"}) {
        WriteFile(fFile, content);
        ASSERT_EQ(fDefaults.Load(), noErr) << content;
        ASSERT_EQ(Store("photo"), noErr) << content;
        EXPECT_EQ(ReadFile(damaged), content);
        ASSERT_EQ(fDefaults.Load(), noErr);
        EXPECT_TRUE(fDefaults.GetEntries().ContainsKey("pens")) << content;
    }

    // One that is no file at all is passed over without waiting for it, and is set aside likewise.
    fs::remove(fFile);
    ASSERT_EQ(mkfifo(fFile.c_str(), S_IRUSR | S_IWUSR), 0);
    ASSERT_EQ(fDefaults.Load(), noErr);
    EXPECT_EQ(fDefaults.GetEntries().GetCount(), 0U);
    ASSERT_EQ(Store("black"), noErr);
    EXPECT_TRUE(fs::is_fifo(damaged));

    fs::remove(damaged);
    ASSERT_EQ(fDefaults.Load(), noErr);
    ASSERT_EQ(Store("photo"), noErr);
    EXPECT_FALSE(fs::exists(damaged));
}

TEST_F(Defaults, AFailedWriteIsReportedLeavesTheFileAndIsTriedAgain) {
    ASSERT_EQ(fDefaults.Load(), noErr);
    ASSERT_EQ(Store("photo"), noErr);
    const std::string stored = ReadFile(fFile);
    {
        const FileSizeLimit limit(stored.size());
        EXPECT_EQ(Store("a longer text than the one that is stored"), ioErr);
    }
    EXPECT_EQ(ReadFile(fFile), stored);

    EXPECT_EQ(fDefaults.Save(), noErr);
    ASSERT_EQ(fDefaults.Load(), noErr);
    EXPECT_EQ(fDefaults.GetEntries().GetDataOr<AQVString>("pens"), "a longer text than the one that is stored");
}

TEST_F(Defaults, AFolderThatCannotBeMadeIsReported) {
    WriteFile(fFile.parent_path(), "a file in the folder's place");
    ASSERT_EQ(fDefaults.Load(), noErr);
    EXPECT_EQ(Store("photo"), ioErr);
}
