/*
 * Checks strings, numbers, dictionaries, UUIDs, plug-in counts, URLs and the system version
 * against worked values. The tests do not depend on each other, but two kinds of state belong to
 * the whole process: the instance counts of plug-in factories and the answer of Gestalt. The tests
 * that change these put them back before they end. Text and number conversions also run under a
 * locale with a decimal comma, where a result must not change.
 */
#include <cmath>
#include <random>

#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/CFPlugIn.h"
#include "foundation/CFURL.h"
#include "foundation/Gestalt.h"
#include "support/TestSupport.h"

namespace {

// Takes over the reference and releases it after copying the text, so it is meant for results of
// Create functions and not for borrowed strings.
std::string Take(CFStringRef created) { return CFStringGetUTF8(AdoptCF(created).Get()); }

template <class... Arguments>
std::string Format(const char* format, Arguments... arguments) {
    return Take(CFStringCreateWithFormat(nullptr, nullptr, CFStringFromUTF8(format).Get(), arguments...));
}

TEST(Strings, DecodeTheirEncodingAndCompareByCodeUnit) {
    // The first byte is the length, so the string ends after three characters and the x is left
    // out.
    const unsigned char pascal[] = {3, 'a', 0x8A, 0xA8, 'x'};
    EXPECT_EQ(Take(CFStringCreateWithPascalString(nullptr, pascal, kCFStringEncodingMacRoman)), "aä®");
    EXPECT_EQ(CFStringGetView(CFSTR("\uFEFFä😀")), u"\uFEFFä😀");
    // A UTF-8 sequence that is cut off becomes the replacement character, and the text before it
    // is kept.
    EXPECT_EQ(CFStringGetView(CFStringFromUTF8("cut \xC3").Get()), u"cut \uFFFD");

    EXPECT_EQ(CFStringCompare(CFSTR("Z"), CFSTR("a"), 0), kCFCompareLessThan);
    // The emoji is stored as a surrogate pair that begins with 0xD83D, which is below 0xFFFD. By
    // code point, U+1F600 would come after it.
    EXPECT_EQ(CFStringCompare(CFSTR("\uFFFD"), CFSTR("😀"), 0), kCFCompareGreaterThan);
    EXPECT_EQ(CFStringCompare(nullptr, CFSTR(""), 0), kCFCompareEqualTo);
}

TEST(Strings, ConstantsAreSharedAndSurviveRelease) {
    // Releasing a constant must do nothing, since every user of the same text shares one object;
    // the next line compares the pointers.
    CFRelease(CFSTR("constant"));
    EXPECT_EQ(CFSTR("constant"), CFStringGetConstant("constant"));
    EXPECT_EQ(CFStringGetUTF8(CFSTR("constant")), "constant");
}

TEST(Strings, FormatWithAPointInAnyLocale) {
    const DecimalCommaLocale comma;
    // 117.96 rounds up to 118.0, and the argument that no specifier asks for is ignored.
    EXPECT_EQ(Format("%.1f mm, %d%%", 117.96, -3, "surplus"), "118.0 mm, -3%");
    // A null object writes nothing at all.
    EXPECT_EQ(Format("%@·%@%s", CFSTR("ä"), CFStringRef{}, "ö"), "ä·ö");
    // What a format produces is not read again as a format.
    EXPECT_EQ(Format("%%.%df", 2), "%.2f");
    // The stars take width 6 and precision 2 from the arguments, so 0.50 gets two spaces of
    // padding after the one in the format.
    EXPECT_EQ(Format("%04X %ld %*.*f", 0xABu, 1L << 40, 6, 2, 0.5), "00AB 1099511627776   0.50");
    // %n is copied as text and writes to no argument, and a percent sign at the end stands for
    // itself.
    EXPECT_EQ(Format("%n and 5%"), "%n and 5%");
}

TEST(Strings, ReadTheirLeadingNumberInAnyLocale) {
    const DecimalCommaLocale comma;
    struct Case {
        const char* text;
        SInt32 integer;
        double real;
    };
    // Reading stops at the first character that cannot continue a decimal number: "1,5" gives 1
    // even where the locale's decimal sign is a comma, and "0x10" gives 0. The integer stops at
    // its limit for 99999999999, while the real keeps the full value.
    for (auto [text, integer, real] :
         {Case{" -12.5mm", -12, -12.5}, Case{"+.5", 0, 0.5}, Case{"1,5", 1, 1}, Case{"", 0, 0}, Case{"-", 0, 0},
          Case{".", 0, 0}, Case{"nan", 0, 0}, Case{"0x10", 0, 0}, Case{"99999999999", INT32_MAX, 99999999999.0}}) {
        EXPECT_EQ(CFStringGetIntValue(CFStringFromUTF8(text).Get()), integer) << text;
        EXPECT_EQ(CFStringGetDoubleValue(CFStringFromUTF8(text).Get()), real) << text;
    }
}

TEST(Numbers, ConvertSaturatingAndTellWhetherExactly) {
    struct Case {
        double value;
        SInt32 stored;
        bool exact;
    };
    for (auto [value, expected, exact] : {Case{7, 7, true}, Case{-2.75, -2, false}, Case{1e300, INT32_MAX, false},
                                          Case{-INFINITY, INT32_MIN, false}, Case{NAN, 0, false}}) {
        // A value that none of the cases expects, so that a conversion that is not exact is seen
        // to store its result all the same, even the 0 for NaN.
        SInt32 stored = 99;
        EXPECT_EQ(CFNumberGetValue(CFNumberFromReal(value).Get(), kCFNumberSInt32Type, &stored), exact) << value;
        EXPECT_EQ(stored, expected) << value;
    }
    double real = 0;
    // A double has 53 bits of precision, so 2^63 - 1 is rounded to 2^63 and the conversion reports
    // that it is not exact.
    EXPECT_FALSE(CFNumberGetValue(CFNumberFromInteger(INT64_MAX).Get(), kCFNumberDoubleType, &real));
    EXPECT_EQ(real, 0x1p63);
    // Integers and reals are equal by value, but the number 1 is not the boolean true.
    EXPECT_TRUE(CFEqual(CFNumberFromInteger(1).Get(), CFNumberFromReal(1).Get()));
    EXPECT_FALSE(CFEqual(CFNumberFromInteger(1).Get(), CFBooleanFromBool(true)));
}

TEST(Dictionaries, AgreeWithAPlainListThroughGrowthRemovalAndCopying) {
    // A fixed seed repeats the same steps at every run.
    std::mt19937 random(1);
    for (const unsigned keyCount : {4, 12, 200}) {
        auto dictionary = AdoptCF(CFDictionaryCreateMutable(nullptr));
        // The model keeps insertion order: a new value for a known key stays in its place, and a
        // key that was removed goes to the end when it returns. The comparison after the loop
        // checks the order along with the values.
        std::vector<std::pair<std::string, int>> expected;
        for (int step = 0; step < 2000; ++step) {
            const std::string name = std::to_string(random() % keyCount);
            const auto key = CFStringFromUTF8(name);
            const auto known = std::ranges::find(expected, name, &std::pair<std::string, int>::first);
            ASSERT_EQ(CFDictionaryContainsKey(dictionary.Get(), key.Get()), known != expected.end());
            // About a third of the steps remove a key, which is often one that is not there.
            if (random() % 3 == 0) {
                CFDictionaryRemoveValue(dictionary.Get(), key.Get());
                if (known != expected.end()) expected.erase(known);
            } else {
                CFDictionarySetValue(dictionary.Get(), key.Get(), CFNumberFromInteger(step).Get());
                (known != expected.end() ? *known : expected.emplace_back()) = {name, step};
            }
            // The copy takes the original's place, so the steps that follow also test that a copy
            // can be changed.
            if (step % 100 == 0) dictionary = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, dictionary.Get()));
        }

        decltype(expected) actual;
        for (const CFStringRef key : CFDictionaryGetKeys(dictionary.Get())) {
            // Each entry starts at -1, which no step stores, so a value that could not be read
            // shows up as a difference.
            CFNumberGetValue(CFCast<CFNumberRef>(CFDictionaryGetValue(dictionary.Get(), key)), kCFNumberSInt32Type,
                             &actual.emplace_back(CFStringGetUTF8(key), -1).second);
        }
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(CFDictionaryGetCount(dictionary.Get()), std::ssize(expected));
    }
}

TEST(UUIDs, AreReadInEitherCaseAndWrittenInUpperCase) {
    const auto uuid = AdoptCF(CFUUIDCreateFromString(nullptr, CFSTR("0a000000-0000-0000-c000-0000000000ff")));
    EXPECT_EQ(Take(CFUUIDCreateString(nullptr, uuid.Get())), "0A000000-0000-0000-C000-0000000000FF");
    const CFUUIDBytes bytes = CFUUIDGetUUIDBytes(uuid.Get());
    EXPECT_THAT(bytes.bytes, testing::ElementsAre(0x0A, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0xFF));
    EXPECT_TRUE(CFEqual(uuid.Get(), CFUUIDGetConstantUUIDWithBytes(nullptr, bytes)));

    // Text that is too short or has one digit too many is refused, and not read as far as it goes.
    for (const char* text : {"", "0a000000", "0a000000-0000-0000-c000-0000000000ff0"}) {
        EXPECT_EQ(CFUUIDCreateFromString(nullptr, CFStringFromUTF8(text).Get()), nullptr) << text;
    }
}

TEST(PlugIns, CountInstancesByTheValueOfTheFactoryID) {
    const auto factory = AdoptCF(CFUUIDCreate(nullptr));
    const auto same = AdoptCF(CFUUIDCreateFromUUIDBytes(nullptr, CFUUIDGetUUIDBytes(factory.Get())));
    // Removing from a factory without instances must leave its count at zero. Were it to fall to
    // -1, the addition below would give 0 and not 1.
    CFPlugInRemoveInstanceForFactory(factory.Get());
    CFPlugInAddInstanceForFactory(factory.Get());
    EXPECT_EQ(CFPlugInGetInstanceCount(same.Get()), 1);
    EXPECT_EQ(CFPlugInGetInstanceCount(AdoptCF(CFUUIDCreate(nullptr)).Get()), 0);
    CFPlugInRemoveInstanceForFactory(same.Get());
    EXPECT_EQ(CFPlugInGetInstanceCount(factory.Get()), 0);
}

TEST(URLs, HaveAPathOnlyWhenTheyNameALocalFile) {
    // The path is decoded and loses its last slash, except for the root. Another host, another
    // scheme, an encoded zero byte and a broken escape all give an empty path.
    for (auto [text, path] : {std::pair{"file:///a%20b/c/", "/a b/c"},
                              {"file://localhost/a", "/a"},
                              {"/a/b", "/a/b"},
                              {"file:///", "/"},
                              {"file://far/a", ""},
                              {"http://localhost/a", ""},
                              {"", ""},
                              {"file:///a%00b", ""},
                              {"file:///a%zz", ""}}) {
        const auto url = AdoptCF(CFURLCreateWithString(nullptr, CFStringFromUTF8(text).Get(), nullptr));
        EXPECT_EQ(CFURLGetPath(url.Get()), path) << text;
    }
}

TEST(URLs, ReachFilesWithAwkwardNames) {
    const ScratchFolder scratch;
    // The %41 is part of the name. It has to be escaped in the URL, or reading it back would turn
    // it into an A.
    const auto folder = CFURLFromPath(scratch / "a b%41");
    const auto appended = AdoptCF(CFURLCreateCopyAppendingPathComponent(nullptr, folder.Get(), CFSTR("#ü?%42"), false));
    // Goes through the string form, so that the escapes are both written and read.
    const auto url = AdoptCF(CFURLCreateWithString(nullptr, CFURLGetString(appended.Get()), nullptr));
    CFRef<CFDataRef> data;
    SInt32 error = noErr;
    const auto read = [&](const CFRef<CFURLRef>& from) {
        return CFURLCreateDataAndPropertiesFromResource(nullptr, from.Get(), data.Receive(), nullptr, nullptr, &error);
    };
    EXPECT_FALSE(read(url));
    EXPECT_EQ(error, fnfErr);

    WriteFile(scratch / "a b%41/#ü?%42", "12345");
    EXPECT_TRUE(read(url));
    EXPECT_EQ(CFDataGetLength(data.Get()), 5);
    // A folder exists at this URL, but it has no data to read.
    EXPECT_FALSE(read(folder));
}

TEST(SystemVersion, CanBeMadeToFailLeavingTheOutputAlone) {
    SInt32 version = 1;
    // The setting holds for the whole process, so the default is put back below for other tests.
    SetGestaltSystemVersion(std::nullopt);
    EXPECT_EQ(Gestalt(gestaltSystemVersion, &version), gestaltUndefSelectorErr);
    EXPECT_EQ(version, 1);
    SetGestaltSystemVersion(kDefaultSystemVersion);
    EXPECT_EQ(Gestalt(gestaltSystemVersion, &version), noErr);
    EXPECT_EQ(version, 0x1049);
}

}  // namespace
