// The device tool answers with plain property lists where the platform's reader would read the same, and its text must
// be the platform's writer's, byte for byte: the plug-in reads both.
#include "PlainList.h"

#include <gtest/gtest.h>

#include <random>

#include "PlatformList.h"
#include "foundation/CFCollections.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFString.h"
#include "foundation/CFURL.h"
#include "support/TestSupport.h"

namespace {

// Null where the platform's reader refuses the document.
CFRef<CFTypeRef> PlatformRead(const std::string& xml) {
    // The explicit length hands over a document with a zero byte whole, where a C string would end
    // at it.
    const auto data = AdoptCF(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()), std::ssize(xml)));
    return AdoptCF(CFPropertyListCreateFromXMLData(nullptr, data.Get(), kCFPropertyListImmutable, nullptr));
}

// Empty where the platform's writer refuses the list, so that the result compares directly with
// plain::Write's, which is optional too.
std::optional<std::string> PlatformWrite(CFTypeRef list) {
    const auto text = AdoptCF(CFPropertyListCreateXMLData(nullptr, list));
    if (!text) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(text.Get())), CFDataGetLength(text.Get()));
}

// The arrays lie one within another: a count of 2 gives
// <plist><array><array></array></array></plist>.
std::string NestedArrays(int count) {
    std::string xml = "<plist>";
    for (int i = 0; i < count; ++i) xml += "<array>";
    for (int i = 0; i < count; ++i) xml += "</array>";
    return xml + "</plist>";
}

// One document and what the plain reader must do with it. Whether the platform reads it is not
// recorded here; the test asks the platform itself.
struct Case {
    std::string name;
    std::string xml;
    // Whether the plain reader must take it, rather than leave it to the platform.
    bool plain;
};

std::string Plist(const std::string& content) { return "<plist version=\"1.0\">" + content + "</plist>"; }

// Three groups: documents that the plain reader must take, those that it must leave although the
// platform may read them, and those that are no property lists. A new case needs only the right
// value of plain.
std::vector<Case> Cases() {
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    // Some cases stand at an exact limit: -9223372036854775808 is the least 64-bit integer and is
    // taken, while 9223372036854775808 is one above the greatest and is not. The zero byte's case
    // gives its length, 8 + 3 + 9 = 20, because the literal would otherwise end at the zero. The
    // literal with the foreign space is split before its 1, which would otherwise count as another
    // digit of the \xa0 escape.
    return {
        {"disc device", ReadFile(SourcePath("printers/devices/disc.plist")), true},
        {"full device", ReadFile(SourcePath("printers/devices/full.plist")), true},
        {"declaration and doctype",
         declaration + "\n<!DOCTYPE plist SYSTEM 'plist.dtd'>\n<!-- a -->" + Plist("<dict/>") + "\n<!-- b -->\n", true},
        {"declaration in single quotes, standalone",
         "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>" + Plist("<true/>"), true},
        {"empty values",
         Plist("<dict><key></key><string/><key>a</key><array/><key>b</key><dict></dict><key>c</key><string></string>"
               "<key>d</key><false></false><key>e</key><true> </true></dict>"),
         true},
        {"numbers",
         Plist("<array><integer>+7</integer><integer> -9223372036854775808\n</integer><integer>0</integer>"
               "<real>1.5</real><real>-0.0</real><real>1e300</real><real>+2.5e-7</real><real>12</real>"
               "</array>"),
         true},
        {"texts",
         Plist("<array><string>a > b \"c\" 'd'</string><string>tab\tline\nend</string>"
               "<string>\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbf\xbd\xc2\x85</string>"
               "<string>a<!-- between -->b</string><string> </string></array>"),
         true},
        {"attributes are passed over", Plist("<dict id=\"1\"><key a='x'>k</key><string b=\"y\" >v</string></dict>"),
         true},
        {"a later key replaces the value in its place",
         Plist("<dict><key>a</key><string>1</string><key>b</key><string>2</string><key>a</key><string>3</string>"
               "</dict>"),
         true},
        {"nested as deep as may be", NestedArrays(129), true},
        {"nested too deep", NestedArrays(130), false},

        // What the platform reads in its own way: entities, references, carriage returns, hexadecimal and data.
        {"entities", Plist("<string>&lt;&amp;&gt;&quot;&apos;&#13;&#x1F600;</string>"), false},
        {"carriage returns", Plist("<string>a\r\nb\rc</string>"), false},
        {"hexadecimal",
         Plist("<array><string encoding='utf-16-hex'>0041000d001b009bfffed800</string>"
               "<string encoding='utf-16-hex'>00e9</string></array>"),
         false},
        {"data",
         Plist("<array><data></data><data>YQ==</data><data>YWI=</data><data>YWJj</data><data> YWJj\nZA== "
               "</data></array>"),
         false},
        {"byte order mark", "\xef\xbb\xbf" + Plist("<true/>"), false},
        {"CDATA", Plist("<string><![CDATA[a<b]]></string>"), false},
        {"processing instruction", Plist("<?do it?><true/>"), false},
        {"internal subset", "<!DOCTYPE plist [<!ENTITY a \"b\">]>" + Plist("<string>&a;</string>"), false},
        {"namespace", Plist("<a:string xmlns:a='x'>v</a:string>"), false},
        {"declared version 1.1", "<?xml version=\"1.1\"?>" + Plist("<true/>"), false},
        {"declaration in another order", "<?xml encoding=\"UTF-8\" version=\"1.0\"?>" + Plist("<true/>"), false},
        {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Plist("<string>\xe9</string>"), false},

        // Not property lists, which both refuse.
        {"no plist", "<dict/>", false},
        {"nothing in the plist", Plist(""), false},
        {"two values", Plist("<true/><false/>"), false},
        {"text outside a value", Plist("x<true/>"), false},
        {"text after the root", Plist("<true/>") + "x", false},
        {"a second root", Plist("<true/>") + "<plist/>", false},
        {"unclosed", "<plist><dict>", false},
        {"crossed tags", Plist("<array><dict></array></dict>"), false},
        {"a date", Plist("<date>2026-01-01T00:00:00Z</date>"), false},
        {"a key without a value", Plist("<dict><key>a</key></dict>"), false},
        {"a value without a key", Plist("<dict><string>a</string></dict>"), false},
        {"an element inside a text", Plist("<string>a<b/></string>"), false},
        {"an element inside a boolean", Plist("<true><false/></true>"), false},
        {"malformed numbers", Plist("<array><integer>1x</integer></array>"), false},
        {"two numbers", Plist("<integer>1 2</integer>"), false},
        {"a sign twice", Plist("<integer>+-1</integer>"), false},
        {"an integer too large", Plist("<integer>9223372036854775808</integer>"), false},
        {"digits of another script", Plist("<integer>\xd9\xa1</integer>"), false},
        {"a space of another script",
         Plist("<integer>\xc2\xa0"
               "1</integer>"),
         false},
        {"a duplicate attribute", Plist("<string a='1' a='2'>v</string>"), false},
        {"a comment with two dashes", Plist("<!-- a -- b --><true/>"), false},
        {"]]> in a text", Plist("<string>a]]>b</string>"), false},
        {"a zero byte", Plist(std::string("<string>a\0b</string>", 20)), false},
        {"invalid UTF-8", Plist("<string>\xc3(</string>"), false},
        {"an overlong encoding", Plist("<string>\xc0\xbc</string>"), false},
        {"a surrogate in UTF-8", Plist("<string>\xed\xa0\x80</string>"), false},
        {"U+FFFE", Plist("<string>\xef\xbf\xbe</string>"), false},
        {"a control", Plist("<string>\x1b</string>"), false},
    };
}

// The plain reader never reads a document otherwise than the platform does, and the writer writes what the platform's
// writer writes of every list that the platform reads.
TEST(PlainList, ReadsAndWritesAsThePlatformDoes) {
    for (const Case& each : Cases()) {
        SCOPED_TRACE(each.name);
        const CFRef<CFTypeRef> platform = PlatformRead(each.xml);
        const std::optional<plain::Value> read = plain::Read(each.xml);
        // Checked both ways: taking a document meant for the platform is as wrong as declining a
        // plain one.
        EXPECT_EQ(read.has_value(), each.plain);
        if (read) {
            // What the plain reader takes, the platform must read as well; without its list there
            // is nothing to compare.
            ASSERT_TRUE(platform);
            // The two readers give different types, so their lists are compared by the text that
            // each side's writer makes of them.
            EXPECT_EQ(plain::Write(*read), PlatformWrite(platform.Get()));
        }
        if (platform) {
            // Tests the plain writer apart from the plain reader, so it also covers lists that
            // only the platform can read, such as those with entities or hexadecimal strings.
            // Documents that both refuse reach neither comparison.
            EXPECT_EQ(plain::Write(FromPlatform(platform.Get())), PlatformWrite(platform.Get()));
        }
    }
}

// The shipped devices, each changed a few bytes at a time in the places where XML is easy to get almost right: what the
// plain reader takes, the platform reads to the same list.
TEST(PlainList, ReadsNoAlmostPlainDocumentOtherwiseThanThePlatform) {
    // Picked byte by byte, not by character: the last five bytes belong to two characters, é and
    // U+FFFE, so that a change can also leave broken UTF-8.
    constexpr std::string_view kTricky = "<>/&;\"'!?-=[] \r\n\t#x0aZ\xc3\xa9\xef\xbf\xbe";
    // The seed is fixed and the numbers are reduced with %, not by a library's distribution, so
    // every run tries the same documents and a failure can be repeated.
    std::mt19937 random(38);
    // The two counts add up to 3000, 1500 for each device. Without them a reader that declined
    // everything would pass, as the loop compares only what is taken.
    int taken = 0;
    int declined = 0;
    for (const char* device : {"printers/devices/disc.plist", "printers/devices/full.plist"}) {
        const std::string original = ReadFile(SourcePath(device));
        for (int round = 0; round < 1500; ++round) {
            // Each round starts from the shipped text, so changes do not pile up from one round to
            // the next.
            std::string xml = original;
            // One to three changes.
            for (int change = 1 + int(random() % 3); change > 0; --change) {
                // At most nine bytes can be erased in a round, three in each of three changes, so
                // the text never becomes empty and the remainder stays defined.
                const size_t at = random() % xml.size();
                switch (random() % 3) {
                    // One to three bytes; near the end, erase stops at the last one.
                    case 0: xml.erase(at, 1 + random() % 3); break;
                    case 1: xml.insert(at, 1, kTricky[random() % kTricky.size()]); break;
                    // This may write the byte that is already there, so a round can leave the
                    // document as it was.
                    default: xml[at] = kTricky[random() % kTricky.size()]; break;
                }
            }
            const std::optional<plain::Value> read = plain::Read(xml);
            // Declining is never an error here, since the document is then the platform's to read.
            if (!read) {
                ++declined;
                continue;
            }
            ++taken;
            const CFRef<CFTypeRef> platform = PlatformRead(xml);
            // An assertion, so that the first difference ends the test with the one document that
            // shows it.
            ASSERT_TRUE(platform) << xml;
            ASSERT_EQ(plain::Write(*read), PlatformWrite(platform.Get())) << xml;
        }
    }
    // Both sides of the line are reached: many changes leave a plain document, many make one that is not.
    EXPECT_GT(taken, 300);
    EXPECT_GT(declined, 300);
}

TEST(PlainList, WritesNothingOfATreeTooDeepForThePlatform) {
    // The last depth that can be written and the first that cannot, the same limit as for reading
    // in the cases above.
    for (const int depth : {129, 130}) {
        // The innermost array is empty and counts as the first level, so the loop adds depth - 1
        // more around it.
        plain::Value plain{plain::Array()};
        auto platform = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        for (int level = 1; level < depth; ++level) {
            // The old value becomes the only element of the new one, so both trees grow from the
            // inside out.
            plain = plain::Value{plain::Array{plain}};
            // These callbacks make an array retain its values, so the inner array lives on in the
            // outer one when platform is replaced below.
            auto outer = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
            CFArrayAppendValue(outer.Get(), platform.Get());
            platform = std::move(outer);
        }
        // At 130 both sides are empty, which compares as equal.
        EXPECT_EQ(plain::Write(plain), PlatformWrite(platform.Get())) << depth;
        // Equality alone would also hold if both writers refused both depths, so the limit itself
        // is checked too.
        EXPECT_EQ(plain::Write(plain).has_value(), depth == 129);
    }
}

TEST(PlainList, EncodesAFileURLAsThePlatformDoesOrLeavesItToIt) {
    // Each path with whether plain::FileURL must encode it itself. In those that it takes, the
    // space is the only character that needs encoding; it leaves percent signs, reserved
    // characters, text beyond ASCII, a double slash at the start and relative paths to the
    // platform.
    for (const auto& [path, plain] : std::vector<std::pair<std::string, bool>>{{"/a b/c-d_e.f~g/H9.icc", true},
                                                                               {"/", true},
                                                                               {"/folder/", true},
                                                                               {"/\xc3\xa9", false},
                                                                               {"/a%20b", false},
                                                                               {"/a:b@c", false},
                                                                               {"/a?b#c", false},
                                                                               {"/a!$&'()*+,;=", false},
                                                                               {"//host/a", false},
                                                                               {"relative", false}}) {
        SCOPED_TRACE(path);
        const std::optional<std::string> url = plain::FileURL(path);
        // An empty result is the signal to leave the path to the platform, so a wrong guess in
        // either direction fails.
        EXPECT_EQ(url.has_value(), plain);
        if (url) {
            // Compared only where a URL was given, and with the same platform call that builds the
            // device tool tests' URIs.
            EXPECT_EQ(*url, CFStringGetUTF8(CFURLGetString(CFURLFromPath(path).Get())));
        }
    }
}

}  // namespace
