/*
 * Writes property lists as XML, reads them back and checks that nothing is lost on the way, and
 * that malformed text is refused with the line at fault. Parse and Written are the two directions
 * in memory, and the last test goes through files. Only the first test fixes the exact text of the
 * writer; the later round trips compare values or bits, so the form of the text may change as long
 * as the reader understands it.
 */
#include <bit>
#include <cmath>
#include <random>

#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/CFPropertyList.h"
#include "foundation/Internal.h"
#include "foundation/PropertyListFormat.h"
#include "support/TestSupport.h"

namespace {

using namespace std::literals;
using testing::StartsWith;

// The result is null when the text is refused. A caller that passes outError owns the string it
// receives, which is why the tests hand in Receive() of a reference.
CFRef<CFTypeRef> Parse(std::string_view xml, CFStringRef* outError = nullptr) {
    return AdoptCF(CFPropertyListCreateFromXMLData(nullptr, DataFromBytes(xml).Get(), 0, outError));
}

std::string Written(CFTypeRef list) {
    // BytesOf looks into the data object, which goes at the end of this statement, so the bytes
    // are copied before that.
    return std::string(BytesOf(AdoptCF(CFPropertyListCreateXMLData(nullptr, list)).Get()));
}

TEST(PropertyLists, ReadWhatPeopleWriteAndWriteItPlainly) {
    const DecimalCommaLocale comma;
    // Blanks around the integer and inside the data are dropped, and plain text, CDATA and a
    // character reference join into one string.
    const auto list = Parse(R"(<?xml version="1.0"?>
        <!DOCTYPE plist SYSTEM "PropertyList.dtd">
        <plist><dict> <!-- a remark -->
            <key>z</key> <string>a &amp; <![CDATA[<b>]]>&#228;</string>
            <key>a</key> <array><integer> -9223372036854775808 </integer><real>+0.125</real><true/><dict/></array>
            <key>m</key> <data> AAH/
                                AA== </data>
        </dict></plist>)");
    // The keys stay in the order z, a, m in which they were read. CDATA comes back as escaped
    // text, and +0.125 loses its sign.
    EXPECT_EQ(Written(list.Get()), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
	<dict>
		<key>z</key>
		<string>a &amp; &lt;b&gt;ä</string>
		<key>a</key>
		<array>
			<integer>-9223372036854775808</integer>
			<real>0.125</real>
			<true/>
			<dict/>
		</array>
		<key>m</key>
		<data>AAH/AA==</data>
	</dict>
</plist>
)");
}

TEST(PropertyLists, KeepEveryStringAsKeyAndAsValue) {
    // Among these are control characters, lone surrogates and a zero byte, which XML 1.0 cannot
    // hold as characters, and carriage returns, which a parser turns into line feeds unless they
    // are escaped. The s suffix keeps the text after the zero byte.
    std::vector<std::u16string> texts = {
        u"",        u" ",          u" \t\n ", u"\r",      u"a\r\nb\r", u"]]>&#13;\"'", u"a\0b"s,
        u"\x1b[0m", u"\xD800 low", u"\xDC00", u"\uFEFFx", u"\uFFFE",   u"\uFFFF",      u"😀\U0001FFFF\U0010FFFF"};
    // Refers into the vector, so nothing may be added to texts while it is in use.
    std::u16string& allPrintable = texts.emplace_back();
    // Ends at 0xFFFD, the last unit that XML 1.0 allows. With 0xFFFF as the bound, the 16-bit
    // counter would wrap around and the loop would not end.
    for (char16_t unit = u' '; unit <= 0xFFFD; ++unit) {
        if (unit < 0xD800 || unit > 0xDFFF) allPrintable += unit;
    }
    for (size_t index = 0; index < texts.size(); ++index) {
        const auto string =
            AdoptCF(CFStringCreateWithCharacters(nullptr, texts[index].data(), std::ssize(texts[index])));
        const auto dictionary = AdoptCF(CFDictionaryCreateMutable(nullptr));
        // The same string serves as key and as value, so one comparison covers both.
        CFDictionarySetValue(dictionary.Get(), string.Get(), string.Get());
        EXPECT_TRUE(CFEqual(Parse(Written(dictionary.Get())).Get(), dictionary.Get())) << "text " << index;
    }
}

TEST(PropertyLists, KeepEveryRealBitForBit) {
    const DecimalCommaLocale comma;
    std::vector<double> reals = {0.1, 3, -0.0, 5e-324, -1.7976931348623157e308, INFINITY, -INFINITY, NAN};
    // Random bit patterns reach every range of exponents, which evenly spread values would not.
    // Random NaNs are left out, because text does not carry their spare bits; the plain NAN above
    // is kept.
    for (std::mt19937_64 random(1); reals.size() < 200;) {
        if (const auto real = std::bit_cast<double>(random()); !std::isnan(real)) reals.push_back(real);
    }
    for (const double real : reals) {
        const auto read = Parse(Written(CFNumberFromReal(real).Get()));
        double value = 1;
        CFNumberGetValue(CFCast<CFNumberRef>(read.Get()), kCFNumberDoubleType, &value);
        // A whole number such as 3 must come back as a real and not as an integer.
        EXPECT_TRUE(CFNumberIsFloatType(CFCast<CFNumberRef>(read.Get())));
        // Compares bits, since NaN is not equal to itself and -0.0 is equal to 0.0.
        EXPECT_EQ(std::bit_cast<UInt64>(value), std::bit_cast<UInt64>(real)) << real;
    }
}

TEST(PropertyLists, RefuseWhatIsMalformedAndNameTheLine) {
    std::string deep;
    // So many open arrays must end in an error and not exhaust the stack.
    for (int level = 0; level < 100'000; ++level) deep += "<array>";
    // These are wrong as whole documents: no root, the wrong root, something after it, a cut end,
    // or an entity, which is refused whether it is declared inside the document or left to an
    // external DTD.
    std::vector<std::string> documents = {"",
                                          "garbage",
                                          "<dict/>",
                                          "<plist><true/></plist><more/>",
                                          "<plist><string>cut",
                                          "<!DOCTYPE plist [<!ENTITY e 'x'>]><plist><string>&e;</string></plist>",
                                          "<!DOCTYPE plist SYSTEM 'a.dtd'><plist><string>&e;</string></plist>"};
    // These are wrong inside a root that is sound. The integer 9223372036854775808 is one above
    // the largest of 64 bits, and 004 is not a whole UTF-16 unit in hexadecimal.
    for (const char* body :
         {"", "<true/><true/>", "<true>x</true>", "<thing/>", "<array>x</array>", "<string><b/></string>",
          "<string>\xFF</string>", "<string encoding='utf-16-hex'>004</string>", "<integer/>", "<integer>1.5</integer>",
          "<integer>9223372036854775808</integer>", "<real>1,5</real>", "<data>*</data>", "<dict><key>k</key></dict>",
          "<dict><true/><true/></dict>", deep.c_str()}) {
        documents.push_back("<plist>"s + body + "</plist>");
    }
    for (const std::string& document : documents) {
        CFRef<CFStringRef> error;
        EXPECT_FALSE(Parse(document, error.Receive())) << document.substr(0, 80);
        EXPECT_THAT(CFStringGetUTF8(error.Get()), StartsWith("line 1: ")) << document.substr(0, 80);
    }
}

// What the writer writes at the deepest nesting the reader reads back, and neither goes one level further.
TEST(PropertyLists, WriteAndReadTheSameDeepestNesting) {
    struct Case {
        int levels;
        bool kept;
    };
    for (const auto& [levels, kept] :
         {Case{kDeepestNesting - 1, true}, Case{kDeepestNesting, true}, Case{kDeepestNesting + 1, false}}) {
        SCOPED_TRACE(levels);
        // Arrays and dictionaries in turn around a leaf, so that the leaf is `levels` below the root.
        CFRef<CFTypeRef> list = CFRef<CFTypeRef>::Retain(CFBooleanFromBool(true));
        // Grows by the same steps as the list, so that the reader is tested with text that did not
        // come from the writer.
        std::string document = "<true/>";
        for (int level = 0; level < levels; ++level) {
            // Three levels, for example, give an array in a dictionary in an array. Each container
            // holds the list before it, which lets `list` move on to the new one.
            if (level % 2 == 0) {
                const auto array = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
                CFArrayAppendValue(array.Get(), list.Get());
                list = CFRef<CFTypeRef>::Retain(array.Get());
                document = "<array>" + document + "</array>";
            } else {
                const auto dictionary = AdoptCF(CFDictionaryCreateMutable(nullptr));
                CFDictionarySetValue(dictionary.Get(), CFSTR("k"), list.Get());
                list = CFRef<CFTypeRef>::Retain(dictionary.Get());
                document = "<dict><key>k</key>" + document + "</dict>";
            }
        }
        const auto written = AdoptCF(CFPropertyListCreateXMLData(nullptr, list.Get()));
        // Beyond the limit the writer gives null and not a shortened document.
        EXPECT_EQ(bool(written), kept);
        if (written) {
            EXPECT_TRUE(CFEqual(Parse(BytesOf(written.Get())).Get(), list.Get()));
        }
        EXPECT_EQ(bool(Parse("<plist>" + document + "</plist>")), kept);
    }
}

TEST(PropertyLists, AFailedWriteLeavesTheFileAndErrorsNameIt) {
    const ScratchFolder scratch;
    const std::string file = scratch / "list.plist";
    CFRef<CFStringRef> error;
    ASSERT_TRUE(CFPropertyListWriteToFile(CFSTR("kept"), file, nullptr));

    const auto endless = AdoptCF(CFDictionaryCreateMutable(nullptr));
    // A dictionary that contains itself has no deepest level, so the write must give up, and
    // without touching the file.
    CFDictionarySetValue(endless.Get(), CFSTR("self"), endless.Get());
    EXPECT_FALSE(CFPropertyListWriteToFile(endless.Get(), file, nullptr));
    // The dictionary holds a reference to itself, and would not be freed while this entry remains.
    CFDictionaryRemoveValue(endless.Get(), CFSTR("self"));
    EXPECT_FALSE(CFPropertyListWriteToFile(nullptr, file, nullptr));
    EXPECT_TRUE(CFEqual(AdoptCF(CFPropertyListCreateFromFile(file, nullptr)).Get(), CFSTR("kept")));

    // The parent of this path is a regular file, so it cannot be written, and the reason begins
    // with the path that was asked for.
    EXPECT_FALSE(CFPropertyListWriteToFile(CFSTR(""), file + "/below", error.Receive()));
    EXPECT_THAT(CFStringGetUTF8(error.Get()), StartsWith(file + "/below: "));
    WriteFile(file, "<plist>\n<real>x</real></plist>");
    EXPECT_EQ(CFPropertyListCreateFromFile(file, error.Receive()), nullptr);
    EXPECT_EQ(CFStringGetUTF8(error.Get()), file + ":2: This is not a valid property list: malformed number.");
}

}  // namespace
