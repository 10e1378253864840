/*
 * Builds a small plug-in bundle in a scratch folder and checks the bundle functions against it:
 * object identity, localized texts, resource lookup, and the loading and unloading of a module.
 * The fixture writes only Info.plist, so each test adds the strings, resources or module it needs
 * before the call that is to find them. The language comes from environment variables, which
 * belong to the whole process and not to one test.
 */
#include "foundation/CFBundle.h"
#include "foundation/CFCollections.h"
#include "foundation/CFString.h"
#include "foundation/CFURL.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class Bundles : public testing::Test {
protected:
    Bundles() {
        WriteFile(fContents / "Info.plist",
                  "<plist><dict><key>CFBundleIdentifier</key><string>org.example.sample</string>"
                  "<key>CFBundleExecutable</key><string>Sample</string></dict></plist>");
    }
    // The environment outlives the fixture, so a later test in the same process would otherwise
    // start with the languages of the last case.
    ~Bundles() override { SetLanguage("", "C.UTF-8", ""); }

    // LC_MESSAGES ranks between LC_ALL and LANG, so one inherited from the shell could decide the
    // language in LANG's place.
    static void SetLanguage(const char* language, const char* all, const char* lang) {
        setenv("LANGUAGE", language, 1);
        setenv("LC_ALL", all, 1);
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang, 1);
    }

    static CFRef<CFBundleRef> Open(const fs::path& folder) {
        return AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(folder).Get()));
    }
    CFRef<CFBundleRef> Open() const { return Open(fContents.parent_path()); }

    void WriteStrings(const std::string& language, std::string_view text) const {
        WriteFile(fContents / "Resources" / (language + ".lproj") / "Localizable.strings", text);
    }

    static std::string Localized(const CFRef<CFBundleRef>& bundle, const char* key) {
        return CFStringGetUTF8(AdoptCF(CFBundleCopyLocalizedString(bundle.Get(), CFStringFromUTF8(key).Get())).Get());
    }

    const ScratchFolder fScratch;
    // Canonical, because found resources are compared with it as plain paths. Only the scratch
    // folder goes through canonical, which needs an existing path; the bundle's folders come with
    // the first WriteFile.
    const fs::path fContents = fs::canonical(fScratch.Path()) / "Sample.plugin/Contents";
};

TEST_F(Bundles, AreOneObjectForAFolderWhileAnybodyHoldsIt) {
    fs::create_directory_symlink(fContents.parent_path(), fScratch / "link");
    {
        // Holds the object to the end of this block, so opening the folder again through the link
        // has to give the same pointer.
        const auto bundle = Open();
        EXPECT_EQ(Open(fScratch / "link").Get(), bundle.Get());
        EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("org.example.sample")), bundle.Get());
    }
    // The lookup by identifier keeps no bundle alive: with the last reference gone it finds
    // nothing.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("org.example.sample")), nullptr);
    EXPECT_FALSE(Open(fContents / "Info.plist"));

    // A root that is an array still makes a bundle, with an empty dictionary instead of none. The
    // earlier object is gone, so the changed file is read.
    WriteFile(fContents / "Info.plist", "<plist><array><true/></array></plist>");
    const auto damaged = Open();
    ASSERT_NE(CFBundleGetInfoDictionary(damaged.Get()), nullptr);
    EXPECT_EQ(CFDictionaryGetCount(CFBundleGetInfoDictionary(damaged.Get())), 0);
}

TEST_F(Bundles, TakeEachTextFromTheBestLanguageThatHasIt) {
    WriteStrings("en", R"("a" = "en"; "b" = "en"; "c" = "en";)");
    WriteStrings("de", R"("a" = "de"; "b" = "de";)");
    WriteStrings("de_AT", R"("a" = "AT";)");
    struct Case {
        // The answers for the keys a, b, c and d in turn. No language has d, so the key itself
        // comes back.
        const char *language, *all, *lang, *texts;
    };
    // In the first case de_AT has only a, de supplies b and en supplies c. In the second, LC_ALL
    // outranks LANG, leaving en; in the third, LANGUAGE outranks LC_ALL, and fr, which has no
    // strings, is passed over for de.
    for (auto [language, all, lang, texts] :
         {Case{"", "", "de_AT.UTF-8", "AT de en d"}, Case{"", "C", "de_AT", "en en en d"},
          Case{"fr:de", "en_US", "", "de de en d"}, Case{"", "de_DE@euro", "", "de de en d"}}) {
        SetLanguage(language, all, lang);
        // A new bundle for each case, since one that has read its strings would go on answering
        // from them.
        const auto bundle = Open();
        std::string found = Localized(bundle, "a");
        for (const char* key : {"b", "c", "d"}) found += ' ' + Localized(bundle, key);
        EXPECT_EQ(found, texts);
    }
}

TEST_F(Bundles, ReadTheirStringsOnceOnFirstUsePassingOverDamage) {
    const auto bundle = Open();
    // Written after the bundle was opened, so the strings must be read at the first lookup. The
    // entry without an equals sign is skipped up to its semicolon, and the last text ends in a
    // backslash without a closing quote.
    WriteStrings("en",
                 "\uFEFF"
                 R"(/* "hidden" = "no"; */ "say \"ä\"" = "a\n\\\U00E4 // b"; // remark
        "damaged" "no";
        "after" =
            "yes";
        "cut" = "no\)");
    EXPECT_EQ(Localized(bundle, "say \"ä\""), "a\n\\ä // b");
    // Emptying the file shows that the next lookup is answered from what was read before.
    WriteStrings("en", "");
    EXPECT_EQ(Localized(bundle, "after"), "yes");
    for (const char* key : {"hidden", "damaged", "cut"}) EXPECT_EQ(Localized(bundle, key), key);
}

TEST_F(Bundles, FindResourcesOnlyAmongTheirOwn) {
    const fs::path resources = fContents / "Resources";
    for (const char* file : {"a.ui", "en.lproj/a.ui", "en.lproj/Images/b.png"}) WriteFile(resources / file, "");
    const auto find = [&](CFStringRef name, CFStringRef type, CFStringRef folder) {
        return CFURLGetPath(AdoptCF(CFBundleCopyResourceURL(Open().Get(), name, type, folder)).Get());
    };
    EXPECT_EQ(find(CFSTR("a"), CFSTR("ui"), nullptr), resources / "a.ui");
    EXPECT_EQ(find(CFSTR("b.png"), nullptr, CFSTR("Images")), resources / "en.lproj/Images/b.png");
    // In turn: a file that lies in a subfolder not asked for, no name at all, a path that climbs
    // out to an existing file, and the path of a file elsewhere.
    for (const char* name : {"b.png", "", "../Info.plist", SAMPLE_MODULE}) {
        EXPECT_EQ(find(CFStringFromUTF8(name).Get(), nullptr, nullptr), "") << name;
    }
}

TEST_F(Bundles, LoadAModuleThatFindsTheSameBundleAndUnloadIt) {
    auto bundle = Open();
    CFRef<CFStringRef> error;
    // The module is not there yet. The same object loads it further down, so a failed attempt must
    // not be remembered.
    EXPECT_FALSE(CFBundleLoadExecutable(bundle.Get(), error.Receive()));
    EXPECT_THAT(CFStringGetUTF8(error.Get()), testing::HasSubstr("Linux/Sample"));

    fs::create_directory(fContents / "Linux");
    fs::copy_file(SAMPLE_MODULE, fContents / "Linux/Sample");
    ASSERT_TRUE(CFBundleLoadExecutable(bundle.Get()));
    const auto entry = [&](CFStringRef name) { return CFBundleGetFunctionPointerForName(bundle.Get(), name); };
    EXPECT_EQ(reinterpret_cast<CFBundleRef (*)()>(entry(CFSTR("OwnBundle")))(), bundle.Get());
    const CFStringRef constant = reinterpret_cast<CFStringRef (*)()>(entry(CFSTR("OwnConstant")))();
    // The address of this literal lies in the test program, which belongs to no bundle.
    EXPECT_EQ(CFBundleCreateForAddress(SAMPLE_MODULE), nullptr);

    CFBundleUnloadExecutable(bundle.Get());
    EXPECT_EQ(entry(CFSTR("OwnBundle")), nullptr);
    // The string was fetched while the module was loaded and must stay readable after the
    // unloading.
    EXPECT_EQ(CFStringGetUTF8(constant), "made by the module");
    // Drops the test's reference; the lookup then shows that loading and unloading left none
    // behind.
    bundle = {};
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("org.example.sample")), nullptr);
}

}  // namespace
