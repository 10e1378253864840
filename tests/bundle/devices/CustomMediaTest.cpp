/*
 * Follows a custom paper from the printer's list through the dialog and the ticket to the colour
 * profile that is recorded for the printer. The fixture's tool stands in for the program that
 * lists the media, so tests can choose its answers, count its runs or keep it from ending. A
 * choice counts in stages: it is written to the ticket, read back by a newly opened dialog, and
 * its profile is recorded only once the job is printed. Other tests use the recording, the search
 * for a paper's origin and the paper's defaults directly.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include "DevicesFixture.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFURL.h"
#include "foundation/ChildReaper.h"
#include "info/core/TicketItems.h"
#include "support/FileFaults.h"
#include "support/HangGuard.h"
#include "support/UserFolders.h"

namespace {

namespace fs = std::filesystem;
using namespace plist;
using testing::ElementsAre;
using testing::IsEmpty;

// The URL is a temporary that ends with this statement, so its string has to be retained to
// outlive it.
AQVString ProfileURL(const fs::path& file) { return AQVString::Retain(CFURLGetString(CFURLFromPath(file).Get())); }

AQVString ShippedProfile(const std::string& name) {
    // The canonical path is absolute and free of links. It also throws when the file does not
    // exist, so a mistyped name shows up here and not as a difference between two URLs.
    return ProfileURL(fs::canonical(SourcePath("printers/profiles/" + name + ".icc")));
}

fs::path RecordFolder() { return GetUserConfigFolder() / "torvel/profiles"; }

// Empty when there is no record.
AQVString RegisteredURL(const std::string& fileName = "Kavimo Studio 900.plist") {
    const auto record = AdoptCF(CFPropertyListCreateFromFile(RecordFolder() / fileName, nullptr));
    return ADictionary(CFCast<CFDictionaryRef>(record.Get())).GetDataOr<AQVString>("URL");
}

// Refuses whatever else would have to change, so a choice that depends on other settings fails
// instead of adjusting them.
struct DeciderNo final : AValidationDecider {
    bool Decide(const ASolution&) override { return false; }
};

class CustomMedia : public DevicesFixture {
protected:
    // Opens a dialog on a ticket that selects the medium.
    void OpenWith(const AQVString& mediaID) {
        // The first dialog only puts the choice into the ticket. The second one has to find the
        // medium from the ticket alone, which is the case that these tests are about.
        Open();
        ChooseCustomMedium(mediaID);
        WriteToTicket();
        Open();
    }

    void OpenAndLoad() {
        Open();
        Media().LoadMediaList();
    }

    // As the dialog's terminate after a print: the last write's profile is recorded.
    void RecordPrintedJob() const { Manager().RecordPrintedJob(); }

    size_t CountMediaRuns() const {
        // The action comes last on the command line, so its ending tells the runs that ask for
        // media from others.
        return std::ranges::count_if(fTool.Runs(), [](const std::string& run) { return run.ends_with("GetMedia"); });
    }

    SInt32 TicketProfileID() const { return GetTicketItem<SInt32>(Manager().GetTicket(), kPMColorSyncProfileIDKey); }

    ATQLAlertList ProfileAlerts() const {
        ATQLAlertList alerts;
        Media().AddMissingProfileAlert(alerts);
        return alerts;
    }

    DeciderNo fNo;
};

TEST_F(CustomMedia, ATicketKeepsAMediumThatThePrinterListsAndGetsItsProfile) {
    OpenWith("9001");
    EXPECT_THAT(fTool.Runs().back(), testing::MatchesRegex("-uri file:///.*/full.plist -action GetMedia"));
    ASSERT_TRUE(Media().IsCustomMediaSelected());
    EXPECT_EQ(Media().GetCurrentMedia()->GetPaperName(), "Gallery Satin");
    EXPECT_EQ(Media().GetMediumListVersion(), "12");

    struct Case {
        const char* gloss;
        SInt32 profileID;
        const char* profile;
        size_t alerts;
    };
    Choose(Setting::kMediaType, "photo-glossy");
    // Holds what the previous round recorded, and starts empty because nothing has been printed
    // yet. Each round first expects the old record after its write and then the new one after the
    // print.
    AQVString recorded;
    // The gloss setting picks the profile: off takes 101 and whole-page 102. With inked-area the
    // ticket gets 101 as well, but an alert comes with it.
    for (const auto& [gloss, profileID, profile, alerts] :
         {Case{"off", 101, "photo", 0}, {"whole-page", 102, "disc", 0}, {"inked-area", 101, "photo", 1}}) {
        SCOPED_TRACE(gloss);
        Choose(Setting::kGlossEnhancer, gloss);
        WriteToTicket();
        EXPECT_EQ(TicketProfileID(), profileID);
        EXPECT_EQ(ValueOf(Setting::kColorProfile).GetCustomProfileURL(), ShippedProfile(profile));
        EXPECT_EQ(ProfileAlerts().size(), alerts);
        // A write is no print: the dialog may yet be cancelled.
        EXPECT_EQ(RegisteredURL(), recorded);
        RecordPrintedJob();
        recorded = ShippedProfile(profile);
        EXPECT_EQ(RegisteredURL(), recorded);
    }
}

TEST_F(CustomMedia, ThePrinterIsAskedOnceAndOnlyForATicketWithACustomMedium) {
    OpenWith("9001");
    // Reading and writing the same ticket again uses the list that is already there, so the count
    // stays at 1.
    ReadFromTicket();
    WriteToTicket();
    EXPECT_EQ(CountMediaRuns(), 1U);

    // The list belongs to a printer. After the switch the medium is not found, and reading the
    // ticket asks the new printer, which makes the second run.
    SwitchToPrinter("Another");
    EXPECT_FALSE(Media().FindSelectedCustomMedia());
    ReadFromTicket();
    EXPECT_EQ(CountMediaRuns(), 2U);

    // The reload asks a third time, and since no medium of this name is in the list, the selection
    // falls back to none.
    ChooseCustomMedium("gone");
    Media().ReloadMediaList();
    EXPECT_EQ(CountMediaRuns(), 3U);
    EXPECT_EQ(CodeOf(Setting::kCustomMedium), "not-customized");

    // When the printer does not offer custom media, even a ticket that names one starts no run, so
    // the count stays at 3.
    fModel->Change("custom-medium", "state = 'unavailable'");
    OpenWith("9001");
    EXPECT_THAT(Media().GetCustomMediaList(), IsEmpty());
    EXPECT_EQ(CountMediaRuns(), 3U);
}

TEST_F(CustomMedia, ABadAnswerDropsTheMediumAndStopsNoPrinting) {
    // Every answer goes through a whole round of writing and opening. Whether or not the medium is
    // kept, the ticket must still be written without an exception, as otherwise a bad answer would
    // stop the printing.
    for (const auto& [name, bytes, keeps] : GoodAndBadMediaAnswers()) {
        SCOPED_TRACE(name);
        fTool.Answer(bytes);
        OpenWith(kListedMedium);
        EXPECT_EQ(CodeOf(Setting::kCustomMedium), keeps ? "customized" : "not-customized");
        EXPECT_NO_THROW(WriteToTicket());
    }

    fTool.Use(nullptr);
    OpenWith(kListedMedium);
    EXPECT_EQ(CodeOf(Setting::kCustomMedium), "not-customized");
}

TEST_F(CustomMedia, ASilentToolLosesTheMediumAndALingeringOneIsNotAwaited) {
    // Ends the test if a wait goes on for too long, so that a dialog stuck on the tool shows as a
    // failure.
    const HangGuard guard;
    ShortenPatience();
    fTool.Use(ScratchTool::kNeverAnswers);
    OpenWith(kListedMedium);
    EXPECT_EQ(CodeOf(Setting::kCustomMedium), "not-customized");
    // Nor does the silent one outlive the question. Under load it can take longer to go than the grace after the last
    // signal, and it is then abandoned, to be reaped once it has gone: so this waits for its end.
    EXPECT_TRUE(fTool.AwaitEnd());

    // Longer than the guard's patience, so that a wait for the tool's end fails the test.
    ShortenPatience({std::chrono::hours(1), std::chrono::milliseconds(200)});
    const auto answers = GoodAndBadMediaAnswers();
    // This tool answers and then goes on running. The answer has to be used at once, as the check
    // below finds the medium chosen while the tool has not yet ended.
    fTool.Answer(answers.front().bytes, true);
    OpenWith(kListedMedium);
    EXPECT_EQ(CodeOf(Setting::kCustomMedium), "customized");
    // The ID is noted now because the fixture's last ID changes with the next tool, and the final
    // check needs this one.
    const pid_t lingering = fTool.LastID();
    EXPECT_FALSE(fTool.HasEnded());

    fTool.StopLingering();
    ASSERT_TRUE(fTool.AwaitEnd());
    fTool.Use(ScratchTool::kReal);
    Open();
    // The next tool's start hands the ended one on to be reaped, on a thread of the platform's.
    AwaitEndingChildren();
    // With WNOHANG, waitpid gives 0 for a child that is still running and its ID for one that has
    // ended but was not collected. Only -1 shows that it has already been reaped.
    EXPECT_EQ(waitpid(lingering, nullptr, WNOHANG), -1);
}

TEST_F(CustomMedia, TheProfileStaysWithoutColorSyncOrAUsableOne) {
    const auto withProfile = [](const char* id, const fs::path& file) {
        return Medium(id, "1001", {{"Profiles", Array(Dict({{"ProfileID", 101}, {"File", file.string()}}))}});
    };
    // One medium has a usable profile, one has none, one names a file that is not there, and one
    // names a file that exists but is no profile.
    UseDevice({{"Medias", Array(withProfile("good", SourcePath("printers/profiles/photo.icc")), Medium("none", "1001"),
                                withProfile("missing", "missing.icc"), withProfile("no ICC", "device.plist"))}});
    OpenAndLoad();
    // The first row has a good profile but not the colorsync mode; the other three have the mode
    // but no usable profile. Either way the ticket keeps profile 1 and nothing is recorded, even
    // after a print.
    for (const auto& [mediaID, colorMode] :
         {std::pair{"good", "color"}, {"none", "colorsync"}, {"missing", "colorsync"}, {"no ICC", "colorsync"}}) {
        ChooseCustomMedium(mediaID);
        Choose(Setting::kColorMode, colorMode);
        WriteToTicket();
        RecordPrintedJob();
        EXPECT_EQ(TicketProfileID(), 1) << mediaID;
        EXPECT_EQ(RegisteredURL(), "");
    }

    ChooseCustomMedium("none");
    // The warning depends on the colour mode as well: the same medium raises it with colorsync and
    // not with color.
    EXPECT_THAT(ProfileAlerts(),
                ElementsAre(Alert(kSeverityWarning, "no_profile_for_custom_paper", "launch_utility_to_add_profile")));
    Choose(Setting::kColorMode, "color");
    EXPECT_THAT(ProfileAlerts(), IsEmpty());
}

TEST_F(CustomMedia, OneOfThePrintersOwnMediaIsRegisteredAndChangesNoSetting) {
    OpenAndLoad();
    Choose(Setting::kMediaType, "photo-matte");
    // The write alone records nothing. After the print the profile of the printer's own paper is
    // on record, while the ticket's profile stays at 1.
    WriteToTicket();
    EXPECT_EQ(RegisteredURL(), "");
    RecordPrintedJob();
    EXPECT_EQ(RegisteredURL(), ShippedProfile("photo"));
    EXPECT_EQ(TicketProfileID(), 1);
}

TEST_F(CustomMedia, APrintersNameCannotSteerItsRecord) {
    using Registerer = AColorSyncProfileUnique::ACustomProfileRegisterer;
    AColorSyncProfileUnique profile;
    profile.SetCustomProfileURL(ShippedProfile("disc"));
    // The name becomes a single file name: a slash turns into %2F, and a percent sign into %25, so
    // that "/root" and "%2Froot" do not share a record. Two dots need no change, since with the
    // ending they are the ordinary name "...plist". The explicit length of 3 keeps the zero
    // character, at which a C string would end.
    for (const auto& [printer, file] : {std::pair<std::string_view, const char*>{"../../up", "..%2F..%2Fup.plist"},
                                        {"/root", "%2Froot.plist"},
                                        {"%2Froot", "%252Froot.plist"},
                                        {"..", "...plist"},
                                        {{"a\0b", 3}, "a%00b.plist"}}) {
        EXPECT_TRUE(Registerer(AQVString(printer)).SetCurrentProfile(profile));
        EXPECT_EQ(RegisteredURL(file), ShippedProfile("disc")) << file;
    }

    // With a plain file where the folder should be, no record can be made, and the call has to say
    // so by its result.
    fs::remove_all(RecordFolder());
    WriteFile(RecordFolder(), "a file in the folder's place");
    EXPECT_FALSE(Registerer("Printer").SetCurrentProfile(profile));
}

// Only the signature is read, so a profile far larger than any whole file that is read still counts.
TEST_F(CustomMedia, AProfileIsKnownByItsSignatureWhateverItsSize) {
    using Registerer = AColorSyncProfileUnique::ACustomProfileRegisterer;
    const ScratchFolder scratch;
    const std::string photo = ReadFile(SourcePath("printers/profiles/photo.icc"));
    WriteFile(scratch / "large.icc", photo);
    // Grows the file to 64 MiB behind an intact header, which must not stop it from counting as a
    // profile.
    fs::resize_file(scratch / "large.icc", std::uintmax_t{64} << 20);
    // An ICC profile has its signature in bytes 36 to 39. 39 bytes end just before the last of
    // them, and the next file is whole but has other letters in that place.
    WriteFile(scratch / "short.icc", photo.substr(0, 39));
    WriteFile(scratch / "unsigned.icc", std::string(photo).replace(36, 4, "nope"));
    // Opening a fifo for reading blocks until somebody writes to it, and nobody does here. It has
    // to be refused without such a wait.
    ASSERT_EQ(mkfifo((scratch / "fifo.icc").c_str(), S_IRUSR | S_IWUSR), 0);

    for (const auto& [name, isProfile] :
         {std::pair{"large.icc", true}, {"short.icc", false}, {"unsigned.icc", false}, {"fifo.icc", false}}) {
        AColorSyncProfileUnique profile;
        profile.SetCustomProfileURL(ProfileURL(scratch / name));
        EXPECT_EQ(Registerer("Printer").SetCurrentProfile(profile), isProfile) << name;
    }
}

TEST_F(CustomMedia, ARecordThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    using Registerer = AColorSyncProfileUnique::ACustomProfileRegisterer;
    AColorSyncProfileUnique photo;
    photo.SetCustomProfileURL(ShippedProfile("photo"));
    AColorSyncProfileUnique disc;
    disc.SetCustomProfileURL(ShippedProfile("disc"));
    ASSERT_TRUE(Registerer("Printer").SetCurrentProfile(photo));
    const fs::path record = RecordFolder() / "Printer.plist";
    const std::string stored = ReadFile(record);
    {
        // Half the size of the present record is too little for the new one, so the write fails
        // part of the way through. The limit ends with this block and does not affect the steps
        // after it.
        const FileSizeLimit limit(stored.size() / 2);
        EXPECT_FALSE(Registerer("Printer").SetCurrentProfile(disc));
    }
    // The old record must be there byte for byte: writing straight over it would have left it cut
    // short.
    EXPECT_EQ(ReadFile(record), stored);

    // Nor does one that is no file hold the dialog up.
    fs::remove(record);
    ASSERT_EQ(mkfifo(record.c_str(), S_IRUSR | S_IWUSR), 0);
    EXPECT_FALSE(Registerer("Printer").SetCurrentProfile(disc));
    // The fifo is still there, so the failed attempt neither waited on it nor put a file in its
    // place.
    EXPECT_TRUE(fs::is_fifo(record));
}

TEST_F(CustomMedia, OriginsAreFollowedToAMediaTypeAndCirclesEnd) {
    // grandchild leads through child to the printer's own type 2001, and child is listed twice
    // with different origins. self, a and b go round in circles. into reaches the circle from
    // outside, so a search that only watched for its own starting point would go on forever.
    // orphan names an origin that leads to no type.
    UseDevice({{"Medias", Array(Medium("grandchild", "child"), Medium("child", "2001"), Medium("child", "2002"),
                                Medium("self", "self"), Medium("a", "b"), Medium("b", "a"), Medium("into", "a"),
                                Medium("orphan", "77"))}});
    OpenAndLoad();
    // The entry that is already there shows that the call adds to the list and does not replace
    // it.
    std::vector<AQVString> ids{"before"};
    Media().GetCustomMediaIDsWithAnalogue(ids);
    EXPECT_THAT(ids, ElementsAre("before", "grandchild", "child", "child"));

    APaperTypeUnique analogue;
    Media().GetFactoryAnalogue("grandchild", analogue);
    EXPECT_EQ(analogue.GetCodeString(), "cd");
    // A listed medium without a type at its end is reported as not found, while an ID that is no
    // custom medium, such as the type 2001 below, counts as a bad parameter.
    EXPECT_THAT([&] { Media().GetFactoryAnalogue("into", analogue); },
                Raises<AQVNotFoundException>("Can not find factory analogue"));
    EXPECT_THAT([&] { Media().GetFactoryAnalogue("2001", analogue); },
                Raises<AQVBadParameterException>("Given custom media ID is invalid"));
    EXPECT_FALSE(Media().SelectCustomMedia("orphan", fYes));
    EXPECT_FALSE(Media().IsCustomMediaSelected());
}

TEST_F(CustomMedia, ChoosingAMediumBringsItsTypeAndDefaults) {
    // Collects type, quality, maximum detail and gloss in this order, so one comparison shows
    // everything that a choice brings with it.
    const auto chosen = [&] {
        return std::vector{CodeOf(Setting::kMediaType), CodeOf(Setting::kPrintQuality), CodeOf(Setting::kMaximumDetail),
                           CodeOf(Setting::kGlossEnhancer)};
    };
    OpenAndLoad();
    ASSERT_TRUE(Media().SelectFactoryMedia("photo-glossy", fYes));
    EXPECT_THAT(chosen(), ElementsAre("photo-glossy", "best", "true", "inked-area"));
    // Going back to plain paper also takes back the quality, detail and gloss that the photo paper
    // had brought.
    ASSERT_TRUE(Media().SelectFactoryMedia("plain", fYes));
    EXPECT_THAT(chosen(), ElementsAre("plain", "normal", "false", "off"));

    // A disc would switch two-sided printing off.
    EXPECT_FALSE(Media().SelectFactoryMedia("cd", fNo));
    // The refusal must leave the former type in place and not a half-made change.
    EXPECT_EQ(CodeOf(Setting::kMediaType), "plain");

    ASSERT_TRUE(Media().SelectCustomMedia("9001", fYes));
    EXPECT_THAT(chosen(), ElementsAre("photo-glossy", "maximum-dpi", "true", "whole-page"));
    // The name and the ID are the medium's own, but the code is the general "customized" that
    // every custom selection here shows, so only the ID tells two of them apart.
    const APaperTypeUnique custom = ValueOf(Setting::kCustomMedium);
    EXPECT_THAT((std::array{custom.GetUserString(), custom.GetCodeString(), custom.GetID(), custom.GetCategory()}),
                ElementsAre("Gallery Satin", "customized", "9001", "customized"));

    // 1001 is an ID that media use as their origin, not a custom medium. An unknown ID throws,
    // whereas a listed medium without a type, like orphan above, only returns false.
    EXPECT_THAT([&] { Media().SelectCustomMedia("1001", fYes); },
                Raises<AQVBadParameterException>("Can not find custom media with given ID"));
}

TEST_F(CustomMedia, DefaultsAnswerForTheQualityOrElseTheLastSettingTried) {
    struct Case {
        const char *quality, *maxDetail, *gloss;
        bool accepted;
        const char* qualityAfterwards;
    };
    // Maximum detail at draft quality, and gloss on plain paper, need other changes, which the decider refuses.
    for (const auto& [quality, maxDetail, gloss, accepted, qualityAfterwards] :
         {Case{"DRAFT", "ON", "", false, "draft"},
          {"DRAFT", "ON", "OFF", true, "draft"},
          {"BEST", "ON", "FULLPAGE", false, "best"},
          {"MAXIMUMDPI", "on", "fullpage", true, "normal"}}) {
        // The first row is refused for its detail, yet the draft quality stays. In the second the
        // same detail is followed by a gloss of OFF that succeeds, and the answer is true. In the
        // last row the quality remains normal and the answer is true all the same, so true does
        // not prove that the quality was taken.
        ADictionary description;
        description.SetData("MediaID", "A");
        description.SetData("QualityDefault", quality);
        description.SetData("MaxDetailDefault", maxDetail);
        description.SetData("GlossEnhancementDefault", gloss);
        // Opened anew for each row, so that the best quality of the third does not show up in the
        // fourth, which expects normal.
        Open();
        EXPECT_EQ(Media().ApplyMediaDefaults(ACustomMediaType(description), fNo), accepted) << quality << gloss;
        EXPECT_EQ(CodeOf(Setting::kPrintQuality), qualityAfterwards);
    }
}

TEST_F(CustomMedia, ASettingThatThePrinterLacksHasNoValues) {
    // The medium brings defaults for all three of these settings. They have nowhere to go on such
    // a printer, and choosing the medium must still succeed.
    fModel->Remove("print-quality").Remove("maximum-detail").Remove("gloss-enhancer");
    OpenAndLoad();
    EXPECT_TRUE(Media().SelectCustomMedia("9001", fYes));

    // Every sync writes the medium to the ticket, so a printer without media types is refused as a whole.
    fModel->Remove("media-type");
    EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<AQVException>(testing::HasSubstr(R"("media-type", which)")));
}

TEST(MediaNames, AValueWithoutANameLeavesTheOutputAlone) {
    // Filled by the first call with ON. Both failing calls get the same string, so the last check
    // would notice if either had cleared or overwritten it.
    AQVString name;
    EXPECT_TRUE(ATQLMediaInfo::GetOnOffName(1, name));
    EXPECT_FALSE(ATQLMediaInfo::GetOnOffName(-1, name));
    EXPECT_FALSE(ATQLMediaInfo::GetGlossEnhancerName(GlossEnhancerOption(3), name));
    EXPECT_EQ(name, "ON");
}

}  // namespace
