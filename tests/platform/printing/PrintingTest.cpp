/*
 * Drives print tickets and print sessions through their C calls. The ticket tests set typed,
 * locked and nested items and take them through a property list and back. The session tests write
 * a TOML model into a scratch folder, open a session on it, and look at the printer, the page
 * setup and the tickets that come of it, or at the error text if it does not open. The last
 * fixture builds on the session one and puts single characters beyond ASCII into the same model to
 * compare names and parse errors.
 */
#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/CFPropertyList.h"
#include "foundation/Internal.h"
#include "printing/ModelFile.h"
#include "printing/PMPageFormat.h"
#include "printing/PMPrintSession.h"
#include "printing/PMTicketKeys.h"
#include "printing/TomlText.h"
#include "support/TestSupport.h"

namespace {

const CFStringRef kDriver = CFSTR("driver");
const CFStringRef kOther = CFSTR("other");
const CFStringRef kKey = CFSTR("key");

// The getter passed in fixes Value, so a call names the type through the function alone. A getter
// that fails is reported with its key and yields a zero value, and the test goes on.
template <class Value>
Value Read(OSStatus (*get)(PMTicketRef, UInt32, UInt32, CFStringRef, Value*), PMTicketRef ticket, CFStringRef key) {
    Value value{};
    EXPECT_EQ(get(ticket, kPMTopLevel, kPMTopLevel, key, &value), noErr) << CFStringGetUTF8(key);
    return value;
}

// Wraps `body` in a plist with one dictionary, so an empty body gives an empty dictionary. The
// result cannot be changed, as the options are 0.
CFRef<CFTypeRef> Parse(const std::string& body) {
    const auto xml = DataFromBytes("<plist><dict>" + body + "</dict></plist>");
    auto list = AdoptCF(CFPropertyListCreateFromXMLData(nullptr, xml.Get(), 0, nullptr));
    EXPECT_TRUE(list) << body;
    return list;
}

class Tickets : public testing::Test {
protected:
    const CFRef<PMTicketRef> fOwned = AdoptCF(PMTicketCreate());
    // Borrowed from fOwned, which has to be declared first because members are initialised in the
    // order of their declaration.
    const PMTicketRef fTicket = fOwned.Get();
};

TEST_F(Tickets, LeaveTheDestinationAloneForAMissingItemOrAnotherType) {
    SInt32 value = 7;
    EXPECT_EQ(PMTicketGetSInt32(fTicket, kPMTopLevel, kPMTopLevel, kKey, &value), kPMKeyNotFound);
    // The key now exists but holds an unsigned 1. The signed getter refuses it by its type,
    // although the value would fit.
    PMTicketSetUInt32(fTicket, kDriver, kKey, 1, false);
    EXPECT_EQ(PMTicketGetSInt32(fTicket, kPMTopLevel, kPMTopLevel, kKey, &value), kPMInvalidType);
    EXPECT_EQ(value, 7);

    // A bare CFNumber takes the place of the typed item, and the signed getter reads it.
    PMTicketSetItem(fTicket, kDriver, kKey, CFNumberFromInteger(-1).Get(), false);
    EXPECT_EQ(Read(PMTicketGetSInt32, fTicket, kKey), -1);
}

TEST_F(Tickets, LetOnlyItsOwnerChangeALockedItem) {
    PMTicketSetSInt32(fTicket, kDriver, kKey, 1, true);
    EXPECT_EQ(PMTicketSetSInt32(fTicket, kOther, kKey, 2, false), kPMItemIsLocked);
    EXPECT_EQ(PMTicketDeleteItem(fTicket, kOther, kKey), kPMItemIsLocked);
    EXPECT_EQ(Read(PMTicketGetSInt32, fTicket, kKey), 1);

    // The owner sets the item again without a lock, which also lifts the old one; that is why the
    // other client can delete it next. The second deletion shows that the first took effect.
    EXPECT_EQ(PMTicketSetSInt32(fTicket, kDriver, kKey, 3, false), noErr);
    EXPECT_EQ(PMTicketDeleteItem(fTicket, kOther, kKey), noErr);
    EXPECT_EQ(PMTicketDeleteItem(fTicket, kOther, kKey), kPMKeyNotFound);
}

TEST_F(Tickets, ShareASubTicketButNeverHoldThemselves) {
    const auto inner = AdoptCF(PMTicketCreate());
    PMTicketSetTicket(fTicket, kDriver, kKey, inner.Get(), false);
    EXPECT_EQ(Read(PMTicketGetTicket, fTicket, kKey), inner.Get());
    // `inner` already sits in fTicket, so taking fTicket in would close a ring of tickets that
    // hold each other.
    EXPECT_EQ(PMTicketSetTicket(inner.Get(), kDriver, kKey, fTicket, false), kPMInvalidParameter);
}

TEST_F(Tickets, ComeBackFromAFileWithTypesLocksAndOptions) {
    // Under a locale that writes 0,1 for 0.1, the numbers must still reach the file in a form that
    // reads back. The rectangle's -0.1 and 340.2 have no exact binary value, so comparing for
    // equality also asks for enough digits.
    const DecimalCommaLocale comma;
    const PMRect rect{-0.1, 2, 340.2, 4};
    const auto inner = AdoptCF(PMTicketCreate());
    // A dictionary of the client's own that uses a key of the saved form, Item.Value. It must come
    // back as it is and not be unwrapped into the string "mine".
    const auto lookalike = Parse("<key>Item.Value</key><string>mine</string>");
    PMTicketSetPMRect(inner.Get(), kDriver, kKey, rect, false);
    PMTicketSetTicket(fTicket, kDriver, CFSTR("inner"), inner.Get(), false);
    // An unsigned 1 and a double of 2 could pass for plain integers by their values; each has to
    // come back under its own type.
    PMTicketSetUInt32(fTicket, kDriver, CFSTR("unsigned"), 1, false);
    PMTicketSetDouble(fTicket, kDriver, CFSTR("whole"), 2, false);
    PMTicketSetBoolean(fTicket, kDriver, CFSTR("locked"), true, true);
    PMTicketSetItem(fTicket, kDriver, CFSTR("lookalike"), lookalike.Get(), false);
    PMTicketSetItem(fTicket, kDriver, kPMPPDDictKey, Parse("").Get(), false);
    CFDictionarySetValue(PMTicketGetPPDDict(fTicket), kKey, CFSTR("saved"));

    const ScratchFolder scratch;
    const auto saved = AdoptCF(PMTicketCreatePropertyList(fTicket));
    // Taken out after the property list was made: that list must hold a copy of the options, since
    // the restored ticket is expected to have the entry.
    CFDictionaryRemoveValue(PMTicketGetPPDDict(fTicket), kKey);
    ASSERT_TRUE(CFPropertyListWriteToFile(saved.Get(), scratch / "ticket", nullptr));
    const auto list = AdoptCF(CFPropertyListCreateFromFile(scratch / "ticket", nullptr));
    const auto copy = AdoptCF(PMTicketCreateFromPropertyList(list.Get()));

    EXPECT_EQ(Read(PMTicketGetPMRect, Read(PMTicketGetTicket, copy.Get(), CFSTR("inner")), kKey), rect);
    EXPECT_EQ(Read(PMTicketGetUInt32, copy.Get(), CFSTR("unsigned")), 1);
    EXPECT_EQ(Read(PMTicketGetDouble, copy.Get(), CFSTR("whole")), 2);
    EXPECT_TRUE(Read(PMTicketGetBoolean, copy.Get(), CFSTR("locked")));
    // The lock has come back together with its owner: another client is refused and the driver is
    // not.
    EXPECT_EQ(PMTicketDeleteItem(copy.Get(), kOther, CFSTR("locked")), kPMItemIsLocked);
    EXPECT_EQ(PMTicketDeleteItem(copy.Get(), kDriver, CFSTR("locked")), noErr);
    CFRef<CFTypeRef> item;
    PMTicketCopyItem(copy.Get(), CFSTR("lookalike"), item.Receive());
    EXPECT_TRUE(CFEqual(item.Get(), lookalike.Get()));
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(PMTicketGetPPDDict(copy.Get()), kKey), CFSTR("saved")));

    // The opposite direction: changing the restored ticket's options must not reach the property
    // list that it was made from.
    CFDictionaryRemoveValue(PMTicketGetPPDDict(copy.Get()), kKey);
    EXPECT_TRUE(CFEqual(list.Get(), saved.Get()));
}

TEST_F(Tickets, KeepPlainEntriesPlainAndPassOverDamagedOnes) {
    // One entry of each plain kind, among them an integer too large for 32 bits and an array
    // inside a dictionary. None has the wrapped form, so each has to pass through unchanged.
    const std::string plain =
        "<key>i</key><integer>-1</integer><key>r</key><real>1</real><key>s</key><string/><key>b</key><false/>"
        "<key>wide</key><integer>5000000000</integer><key>d</key><dict><key>a</key><array/></dict>";
    // Builds an entry in the saved form of a typed item. An empty `value` leaves Item.Value out
    // altogether.
    const auto wrapped = [](const std::string& type, const std::string& value) {
        return "<key>bad</key><dict><key>Item.Type</key><string>" + type + "</string>" +
               (value.empty() ? "" : "<key>Item.Value</key>" + value) + "</dict>";
    };
    // In turn: a negative unsigned number, a type without a value, a ticket that is no dictionary,
    // a rectangle with one number, an unknown type, and options that are no dictionary. Each must
    // be dropped alone, so that saving the ticket again gives just the plain entries.
    for (const std::string& damaged :
         {wrapped("UInt32", "<integer>-1</integer>"), wrapped("UInt32", ""), wrapped("Ticket", "<true/>"),
          wrapped("Rect", "<array><real>1</real></array>"), wrapped("Colour", "<true/>"),
          std::string("<key>PrintSettings.PPDOptions</key><true/>")}) {
        const auto ticket = AdoptCF(PMTicketCreateFromPropertyList(Parse(damaged + plain).Get()));
        EXPECT_TRUE(CFEqual(AdoptCF(PMTicketCreatePropertyList(ticket.Get())).Get(), Parse(plain).Get())) << damaged;
    }
    EXPECT_EQ(PMTicketCreateFromPropertyList(CFSTR("no dictionary")), nullptr);
}

constexpr std::string_view kModel = R"([printer]
name = "Kavimo DiscJet 200"
version = "1.4.2"
device = "my devices/disc.plist"
paper = "tray"
[papers.tray]
size = [340.5, 400]
margins = [1, 2, 4, 8]
[papers.mini]
name = "Mini Disc"
size = [226.8, 226.8]
)";

class Sessions : public testing::Test {
protected:
    // Without settings the session provides a ticket of its own. On failure the result is null and
    // the reason is in fError.
    CFRef<PMPrintSession> Open(PMTicketRef settings = nullptr) {
        return AdoptCF(PMSessionCreate(fModel, settings, fError.Receive()));
    }

    const ScratchFolder fScratch;
    // Relative to the current folder, so a session has to work out absolute paths itself. It
    // depends on fScratch, which must therefore be declared before it.
    const std::filesystem::path fModel = std::filesystem::relative(fScratch / "models/disc.toml");
    CFRef<CFStringRef> fError;
};

TEST_F(Sessions, DescribeThePrinterAndStartOnItsDefaultPaper) {
    const DecimalCommaLocale comma;
    WriteFile(fModel, kModel);
    const auto session = Open();
    ASSERT_TRUE(session) << CFStringGetUTF8(fError.Get());
    const PMPrinter& printer = PMSessionGetPrinter(session.Get());
    EXPECT_EQ(printer.name, "Kavimo DiscJet 200");
    // The model gives no kind, which leaves it empty and is no error.
    EXPECT_EQ(printer.kind, "");
    EXPECT_EQ(printer.version, "1.4.2");
    // The device's path is resolved against the model's folder, not the current one, and its space
    // is escaped as %20.
    EXPECT_EQ(printer.deviceURI, "file://" + absolute(fModel).parent_path().string() + "/my%20devices/disc.plist");

    const PMTicketRef format = PMSessionGetPageFormatTicket(session.Get());
    EXPECT_EQ(Read(PMTicketGetUInt32, format, kPMPageOrientationKey), kPMPortrait);
    EXPECT_EQ(Read(PMTicketGetDouble, format, kPMPageScalingKey), 1);
    const PMTicketRef paper = Read(PMTicketGetTicket, format, kPMPaperInfoTicketKey);
    EXPECT_EQ(CFStringGetUTF8(Read(PMTicketGetCFString, paper, kPMPaperNameKey)), "tray");
    // The origin is the corner of the printable area, and the margins are top, left, bottom,
    // right. The height is 400 - 1 - 4 = 395 and the width 340.5 - 2 - 8 = 330.5. The whole paper
    // seen from that origin starts at -1 and -2 and ends at 400 - 1 = 399 and 340.5 - 2 = 338.5.
    EXPECT_EQ(Read(PMTicketGetPMRect, paper, kPMPageRectKey), (PMRect{0, 0, 395, 330.5}));
    EXPECT_EQ(Read(PMTicketGetPMRect, paper, kPMPaperRectKey), (PMRect{-1, -2, 399, 338.5}));
}

TEST_F(Sessions, ChangeThePageFormatOnlyToWhatThePrinterCanTake) {
    WriteFile(fModel, kModel);
    const auto session = Open();
    const std::vector<PMPaper>& papers = PMSessionGetPrinter(session.Get()).papers;
    // The tray comes first although a toml::table is walked in the order of its keys, where "mini"
    // would precede "tray".
    ASSERT_EQ(papers.size(), 2U);
    EXPECT_EQ(papers[0].name, "tray");  // A paper without a name is shown by its key.
    EXPECT_EQ(papers[1].name, "Mini Disc");
    EXPECT_EQ(PMSessionGetPageSetup(session.Get()), (PMPageSetup{.paper = "tray"}));

    // A page setup has its scale in percent and the ticket has it as a factor, so 10 becomes 0.1.
    // 10 is also the smallest scale accepted.
    const PMPageSetup mini{.paper = "mini", .orientation = kPMReverseLandscape, .scale = 10};
    ASSERT_EQ(PMSessionSetPageSetup(session.Get(), mini), noErr);
    const PMTicketRef format = PMSessionGetPageFormatTicket(session.Get());
    EXPECT_EQ(Read(PMTicketGetUInt32, format, kPMPageOrientationKey), kPMReverseLandscape);
    EXPECT_EQ(Read(PMTicketGetDouble, format, kPMPageScalingKey), 0.1);
    const PMTicketRef paper = Read(PMTicketGetTicket, format, kPMPaperInfoTicketKey);
    EXPECT_EQ(CFStringGetUTF8(Read(PMTicketGetCFString, paper, kPMPaperNameKey)), "mini");
    EXPECT_EQ(Read(PMTicketGetPMRect, paper, kPMPaperRectKey), (PMRect{0, 0, 226.8, 226.8}));

    // A paper is chosen by its key, so the displayed name "Mini Disc" is refused. 9.9 and 400.1
    // lie just outside the range, and NaN needs care because both comparisons with the limits are
    // false for it. After each refusal the whole setup must still be the earlier one, including
    // the parts that were valid in the request.
    for (const PMPageSetup& refused :
         {PMPageSetup{.paper = "Mini Disc"}, PMPageSetup{.paper = "tray", .orientation = PMOrientation{5}},
          PMPageSetup{.paper = "tray", .scale = 9.9}, PMPageSetup{.paper = "tray", .scale = 400.1},
          PMPageSetup{.paper = "tray", .scale = std::nan("")}}) {
        EXPECT_EQ(PMSessionSetPageSetup(session.Get(), refused), kPMInvalidParameter) << refused.paper;
        EXPECT_EQ(PMSessionGetPageSetup(session.Get()), mini);
    }
    const PMPageSetup largest{.paper = "tray", .scale = 400};
    ASSERT_EQ(PMSessionSetPageSetup(session.Get(), largest), noErr);
    // `format` was fetched before this change, so the session must update its ticket in place and
    // not swap it for another.
    EXPECT_EQ(Read(PMTicketGetDouble, format, kPMPageScalingKey), 4);
    EXPECT_EQ(PMSessionGetPageSetup(session.Get()), largest);
}

TEST_F(Sessions, RestoreTheSavedPartsOfAPageFormatThatThePrinterCanTake) {
    WriteFile(fModel, kModel);
    const auto saved = Open();
    ASSERT_EQ(PMSessionSetPageSetup(saved.Get(), {.paper = "mini", .orientation = kPMLandscape, .scale = 75}), noErr);
    // Borrowed from `saved`, which has to stay open for as long as the ticket is used below.
    const PMTicketRef format = PMSessionGetPageFormatTicket(saved.Get());

    // Each call opens a fresh session on the printer's defaults, so what differs from them comes
    // from `format` as it is at that moment.
    const auto restored = [&] {
        const auto session = Open();
        PMSessionRestorePageFormat(session.Get(), format);
        return PMSessionGetPageSetup(session.Get());
    };
    EXPECT_EQ(restored(), (PMPageSetup{.paper = "mini", .orientation = kPMLandscape, .scale = 75}));

    // A part that is damaged or unknown here gives way to the printer's own.
    PMTicketSetUInt32(format, nullptr, kPMPageOrientationKey, 0x10001, false);
    // A factor of 40 would be 4000 percent, past the limit of 400. The paper is still good and is
    // kept, while orientation and scale fall back.
    PMTicketSetDouble(format, nullptr, kPMPageScalingKey, 40, false);
    EXPECT_EQ(restored(), (PMPageSetup{.paper = "mini"}));
    PMTicketSetDouble(format, nullptr, kPMPageScalingKey, 2, false);
    // Now the paper is missing and the scale is valid again, so the default tray is combined with
    // 200 percent. The orientation is still the bad one.
    PMTicketDeleteItem(format, nullptr, kPMPaperInfoTicketKey);
    EXPECT_EQ(restored(), (PMPageSetup{.paper = "tray", .scale = 200}));
    // A session that restores nothing starts on the defaults: the earlier restores changed only
    // their own sessions.
    EXPECT_EQ(PMSessionGetPageSetup(Open().Get()), (PMPageSetup{.paper = "tray"}));
}

TEST_F(Sessions, KeepTheGivenSettingsAndTheirOptions) {
    WriteFile(fModel, kModel);
    // The session is a temporary that ends with this statement; retaining the ticket is what keeps
    // it alive.
    const auto settings = CFRef<PMTicketRef>::Retain(PMSessionGetPrintSettingsTicket(Open().Get()));
    CFDictionarySetValue(PMTicketGetPPDDict(settings.Get()), kKey, CFSTR("kept"));
    // The session must use the very ticket it was given, not a copy, and opening on it must not
    // empty its options.
    EXPECT_EQ(PMSessionGetPrintSettingsTicket(Open(settings.Get()).Get()), settings.Get());
    EXPECT_TRUE(CFDictionaryContainsKey(PMTicketGetPPDDict(settings.Get()), kKey));
}

// The model is parsed once for both its readers, whichever path names it, but never kept past a change of its text.
TEST_F(Sessions, ParseTheModelOnceByAnyPathButAnewOnceItHasChanged) {
    WriteFile(fModel, kModel);
    std::filesystem::create_symlink(absolute(fModel), fScratch / "linked.toml");
    // Only the address is compared later. The same address for another path means that the same
    // parsed table was handed out.
    const toml::table* first = nullptr;
    ASSERT_TRUE(ModelFile::Read(
        fModel, [&](const toml::table& table) { first = &table; }, nullptr));
    for (const std::filesystem::path& samePath :
         {absolute(fModel), fScratch / "models/../models/disc.toml", fScratch / "linked.toml"}) {
        const toml::table* again = nullptr;
        ASSERT_TRUE(ModelFile::Read(
            samePath, [&](const toml::table& table) { again = &table; }, nullptr));
        EXPECT_EQ(again, first) << samePath;
    }

    EXPECT_EQ(PMSessionGetPrinter(Open().Get()).name, "Kavimo DiscJet 200");
    std::string renamed(kModel);
    // "200" and "300" are equally long, so the size of the file cannot reveal the change.
    renamed.replace(renamed.find("200"), 3, "300");
    WriteFile(fModel, renamed);
    EXPECT_EQ(PMSessionGetPrinter(Open().Get()).name, "Kavimo DiscJet 300");
}

TEST_F(Sessions, RefuseABadModelNamingFileAndLine) {
    // No model has been written yet. The error names the file as the caller gave it, and has no
    // line.
    EXPECT_FALSE(Open());
    EXPECT_THAT(CFStringGetUTF8(fError.Get()), testing::StartsWith(fModel.string() + ": "));

    struct Case {
        std::string_view right, wrong, error;
    };
    for (auto [right, wrong, error] : {
             Case{"[printer]", "[scanner]", ": there is no [printer] table"},
             Case{"name", "title", ":1: \"name\" is missing"},
             Case{"\"1.4.2\"", "1.4.2", ":3: "},
             Case{"\"1.4.2\"", "1.4", ":3: \"version\" must be a string"},
             Case{"\"tray\"", "\"roll\"", ":5: there is no paper \"roll\""},
             Case{"340.5, ", "", ":7: \"size\" must be 2 numbers"},
             Case{"340.5", "nan", ":7: \"size\" must be 2 numbers"},
             Case{"340.5", "0", ":7: the paper has no area"},
             Case{"[1,", "[-1,", ":8: \"margins\" must be 4 numbers"},
             Case{"[1,", "[396,", ":8: the margins leave nothing to print on"},
         }) {
        WriteFile(fModel, std::string(kModel).replace(kModel.find(right), right.size(), wrong));
        EXPECT_FALSE(Open()) << wrong;
        EXPECT_THAT(CFStringGetUTF8(fError.Get()), testing::StartsWith(fModel.string() + std::string(error)));
    }
}

// Debian 12's toml++ 3.3.0 looks a character from U+00A0 up in blocks of 0x3FA to answer whether it is whitespace, and
// reaches undefined behaviour for the characters of the blocks whose bit is clear in its mask and that no case of its
// switch answers (0, 11 and 63), but U+00A0, U+3000 and U+FEFF. Each of them is read as later releases read it, alike
// in both builds, in each place where the question is asked.
class TextBeyondASCII : public Sessions {
protected:
    static std::vector<std::string> Unanswered() {
        std::vector<std::string> characters;
        // Block 0 covers U+00A0 to U+0499, block 11 U+2C5E to U+3057, and block 63 starts at
        // U+FB26 and is cut off at U+FEFF.
        for (const char32_t block : {0, 11, 63}) {
            const char32_t first = 0xA0 + block * 0x3FA;
            for (char32_t character = first; character < first + 0x3FA && character <= 0xFEFF; ++character) {
                if (character == 0xA0 || character == 0x3000 || character == 0xFEFF) continue;
                // Encodes by hand: two bytes below U+0800, else three, which is enough up to
                // U+FEFF. U+00E9 becomes C3 A9, and U+3042 becomes E3 81 82.
                const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
                characters.push_back(
                    character < 0x800 ? std::string{byte(0xC0 | character >> 6), byte(0x80 | (character & 0x3F))}
                                      : std::string{byte(0xE0 | character >> 12), byte(0x80 | (character >> 6 & 0x3F)),
                                                    byte(0x80 | (character & 0x3F))});
            }
        }
        return characters;
    }

    // Each 'é' of `text` as `character`.
    static std::string As(std::string_view text, const std::string& character) {
        std::string changed(text);
        // The search goes on behind the inserted character. `character` may itself be é, and
        // starting at the same place again would then find it for ever.
        for (size_t at = changed.find("é"); at != std::string::npos; at = changed.find("é", at + character.size())) {
            changed.replace(at, std::string_view("é").size(), character);
        }
        return changed;
    }

    // The error after the file's name, or else the printer's name, as the model's reader has them.
    static std::string Outcome(const std::string& model) {
        // Parses the text directly, without a file or a session, which keeps it cheap enough to
        // run for each character. `text` stands outside the try block because the handler still
        // needs it to put the error into the file's own terms.
        const TomlText text(model);
        try {
            return text.Parse()["printer"]["name"].value_or("");
        } catch (const toml::parse_error& error) {
            return ':' + std::to_string(error.source().begin.line) + ": " +
                   text.Describe(std::string(error.description()));
        }
    }
};

TEST_F(TextBeyondASCII, ReadAsLaterReleasesOfTheParserDoWhereverItAsksForWhitespace) {
    struct Case {
        std::string_view right, wrong;
        // The error after the file's name, or else the printer's name.
        std::string_view outcome;
    };
    // é belongs to this list as well, so each case runs for it both through a session and through
    // Outcome, against the same expected text.
    const std::vector<std::string> unanswered = Unanswered();
    for (auto [right, wrong, outcome] : {
             Case{"version", "vérsion", ":3: Error while parsing key-value pair: expected '=', saw 'é'"},
             {"version", "é",
              ":3: Error while parsing root table: expected keys, tables, whitespace or comments, saw 'é'"},
             {"\"1.4.2\"", "\"1.4.2\" é",
              ":3: Error while parsing key-value pair: expected a comment or whitespace, saw 'é'"},
             {"\"1.4.2\"", "é", ":3: Error while parsing value: could not determine value type"},
             {"[papers.mini]", "[papers.méni]", ":9: Error while parsing table header: expected ']', saw 'é'"},
             {"[papers.mini]", "[é]",
              ":9: Error while parsing key: expected bare key starting character or string delimiter, saw 'é'"},
             // As the file has it where the parser quotes a key, which records the two characters after a quote twice.
             {"[papers.mini]", "[papers.\"mé\"]\n[papers.\"mé\"]",
              ":10: Error while parsing table header: cannot redefine existing table 'papers.\"mémé\"'"},
             {"\"tray\"", "tré", ":5: Error while parsing boolean: expected 'true', saw 'tré'"},
             {"\"1.4.2\"", "1é", ":3: Error while parsing decimal integer: expected digit, saw 'é'"},
             {"340.5", "340.5é", ":7: Error while parsing floating-point: expected decimal digit, saw 'é'"},
             {"\"1.4.2\"", "1979-05-27é", ":3: Error while parsing date: expected value-terminator, saw 'é'"},
             {"\"1.4.2\"", "1979-05-27 07:32:00é", ":3: Error while parsing time: expected '.', saw 'é'"},
             {"\"1.4.2\"", R"("""1.4\é""")", R"(:3: Error while parsing string: unknown escape sequence '\é')"},
             {"\"1.4.2\"", R"("""1.4 \ é""")",
              ":3: Error while parsing string: line-ending backslashes must be the last non-whitespace character on "
              "the "
              "line"},
             {"\"1.4.2\"", R"("1.4\u00é9")",
              ":3: Error while parsing unicode scalar sequence: expected hex digit, saw 'é'"},
             // Allowed in comments and strings, also where a backslash continues a string on the next line.
             {"[papers.tray]", "[papers.tray] # pour le plateau é disques", "Kavimo DiscJet 200"},
             {"\"Kavimo DiscJet 200\"", "\"Kavimo DiscJet 200 é\"", "Kavimo DiscJet 200 é"},
             {"\"Kavimo DiscJet 200\"", "'Kavimo DiscJet 200 é'", "Kavimo DiscJet 200 é"},
             {"\"Kavimo DiscJet 200\"", "\"\"\"Kavimo DiscJet 200 \\\n    éいう\"\"\"", "Kavimo DiscJet 200 éいう"},
             {"\"Kavimo DiscJet 200\"", "\"\"\"Kavimo DiscJet 200 \\\n\né\"\"\"", "Kavimo DiscJet 200 é"},
         }) {
        SCOPED_TRACE(wrong);
        // Only the replacement goes through As; the rest of the model is ASCII.
        const auto model = [&](const std::string& character) {
            return std::string(kModel).replace(kModel.find(right), right.size(), As(wrong, character));
        };
        WriteFile(fModel, model("é"));
        const auto session = Open();
        // A leading colon marks an expected error; the names expected here do not begin with one.
        // The error is compared in full, with nothing allowed after it.
        if (outcome.starts_with(':')) {
            EXPECT_FALSE(session);
            EXPECT_EQ(CFStringGetUTF8(fError.Get()), fModel.string() + std::string(outcome));
        } else {
            ASSERT_TRUE(session) << CFStringGetUTF8(fError.Get());
            EXPECT_EQ(PMSessionGetPrinter(session.Get()).name, outcome);
        }
        for (const std::string& character : unanswered) {
            // The expected text is changed in the same way, since the parser's messages quote the
            // character. The first character that differs ends the test.
            ASSERT_EQ(Outcome(model(character)), As(outcome, character)) << character;
        }
    }
}

// The parser decodes its input in blocks of 32 bytes and meets invalid UTF-8 as it decodes the block that holds it, so
// which of two errors it names depends on where the blocks begin. A file with such a character names the error that
// the file would with as many bytes of ASCII in its place, wherever the blocks begin.
TEST_F(TextBeyondASCII, NameTheErrorOfTheFileWhereItIsAlsoNotUTF8) {
    std::set<std::string> outcomes;
    for (const auto& [character, ascii] : {std::pair("é", "ab"), std::pair("あ", "abc")}) {
        // 32 lengths of the comment move the rest of the text through each position in a block.
        for (size_t padding = 0; padding < 32; ++padding) {
            const auto model = [&](std::string_view written) {
                return "[printer] #" + std::string(padding, ' ') + "\nname = \"\"\"Kavimo \\\n" + std::string(written) +
                       "\"\"\"\nversion = \"1.4.2\" x # \xFF\n";
            };
            const std::string outcome = Outcome(model(ascii));
            EXPECT_EQ(Outcome(model(character)), outcome) << character << padding;
            outcomes.insert(outcome);
        }
    }
    // Both errors must have turned up, which shows that the paddings did reach both sides of a
    // block's start.
    EXPECT_EQ(outcomes, (std::set<std::string>{":4: Encountered invalid utf-8 sequence",
                                               ":4: Error while parsing key-value pair: expected a comment or "
                                               "whitespace, saw 'x'"}));
}

}  // namespace
