/*
 * Follows the manager through its life and its settings through the print ticket. A manager
 * belongs to a window. It reads the print settings and the page format when it is created, and its
 * changes reach the next dialog only after WriteToTicket. Tests that prepare the page format
 * therefore call StartSession, edit it, and only then CreateManager, where the others just call
 * Open. The system version is set before either, because it decides what is read and written.
 */
#include "InfoTest.h"
#include "info/core/AColorInfo.h"
#include "info/core/APageSetupInfo.h"
#include "info/core/ASizeInfoReadingLocker.h"
#include "info/core/TicketItems.h"
#include "info/media/AAccountingInfo.h"
#include "info/media/APaperTypeInfo.h"
#include "panes/driverinfo/ADriverVersionInfo.h"

namespace {

// The digits are read as hexadecimal, so 0x1039 is 10.3.9. Each constant stands for a late version
// of its release; the tests of exact limits spell out their own numbers.
constexpr SInt32 k10_2 = 0x1028, k10_3 = 0x1039, k10_4 = 0x1049;

class InfoManager : public InfoTest {
protected:
    static CFStringRef System() { return CFSTR("system"); }

    // The last argument leaves the item unlocked, so the code under test can still overwrite it.
    void SetItem(CFStringRef key, SInt32 value) {
        PMTicketSetSInt32(fPrintSettings.Get(), System(), key, value, false);
    }

    template <class T>
    std::optional<T> Item(CFStringRef key) const {
        // An item that the ticket lacks makes the read throw, and that becomes an empty optional.
        // Tests can so compare a missing item like any other value.
        return ValueOr<AQVException>(std::optional<T>(),
                                     [&] { return GetTicketItem<T>(ATicket(fPrintSettings.Get()), key); });
    }

    // The PPD option that holds the profile's ID; empty when there is none.
    std::string ProfileOption() const {
        AQVString text;
        ADictionary(PMTicketGetPPDDict(fPrintSettings.Get())).GetDataIfPresent("QELICCProfileId", &text);
        return text.ToUTF8();
    }

    // The setter takes a code while the tests think in numbers, so the ID is looked up in the list
    // first. It has to be one that the printer lists, as the result of the search is used
    // directly.
    void ChooseProfile(SInt32 id) {
        std::vector<AColorSyncProfileUnique> profiles;
        Manager().GetColorInfo()->GetColorSyncProfileList(profiles);
        const auto found = std::ranges::find(profiles, id, &AColorSyncProfileUnique::GetProfileID);
        Manager().GetColorInfo()->SetColorSyncMode(found->GetCodeString(), fYes);
    }
};

// The manager is looked up by window, so closing the dialog has to remove it. Two models are
// opened one after the other to show that the second window state owes nothing to the first.
TEST_F(InfoManager, IsKeptByWindowUntilItIsReleased) {
    for (const auto& [model, version] : {std::pair{"full", "2.0.1"}, {"disc", "1.4.2"}}) {
        UseModel(model);
        Open();
        AQVString text;
        Manager().GetDriverVersionInfo()->GetDriverVersion(text);
        EXPECT_EQ(text, version);
        EXPECT_TRUE(ValueOf(Setting::kDialogIsOpen));

        // This change is never written to the ticket. If creating or initialising again made a new
        // manager or read the ticket anew, the mirror image would be off afterwards.
        Manager().GetPaperTypeInfo()->SetMirrorImage(true);
        CreateManager();
        APrintSession session(fSession);
        Manager().Initialize(session);
        EXPECT_TRUE(ValueOf(Setting::kMirrorImage));

        Close();
        EXPECT_FALSE(ATorvelInfoMgr::Exists(fWindow));
        // After the release the access throws, and does not quietly create another manager.
        EXPECT_THAT([&] { Manager(); }, Raises<AQVNotReadyException>("Invalid ATorvelInfoMgr."));
    }
}

// The scaling item has to go between StartSession, which provides the page format, and
// CreateManager, which reads it. The window must not be left with a half initialised manager that
// the next access would find.
TEST_F(InfoManager, AFailedInitialisationLeavesNoManager) {
    StartSession();
    PMTicketDeleteItem(PageFormat(), System(), kPMPageScalingKey);
    EXPECT_THROW(CreateManager(), AQVException);
    EXPECT_FALSE(ATorvelInfoMgr::Exists(fWindow));
}

// The constraints need the job settings, so asking for them first is refused. The settings can be
// handed over once; even the same pointer is refused a second time.
TEST_F(InfoManager, IsSetUpInOrderAndOnce) {
    ATorvelInfoMgr manager(nullptr, nullptr);
    EXPECT_THAT([&] { manager.InitConstraints(); },
                Raises<AQVNotReadyException>("JobSettings is not initialized yet."));
    const boost::shared_ptr<AJobSettings> jobSettings(new AJobSettings(true));
    manager.SetJobSettingsPtr(jobSettings);
    EXPECT_THAT([&] { manager.SetJobSettingsPtr(jobSettings); },
                Raises<AQVInternalException>("SetJobSettingsPtr already called for this object."));
}

// Three dialogs share one ticket. The second goes back from photo-matte to plain, and that step
// has to be written too, or the third would still open with photo-matte. The item for copies and
// the Staple option belong to others and must survive both rounds of writing.
TEST_F(InfoManager, AChangeAndItsReversalBothReachTheNextDialog) {
    SetItem(CFSTR("org.example.copies"), 3);
    Open();
    CFDictionarySetValue(PMTicketGetPPDDict(fPrintSettings.Get()), CFSTR("Staple"), CFSTR("None"));
    Manager().GetPaperTypeInfo()->SetPaperType("photo-matte", fYes);
    Manager().GetAccountingInfo()->SetAccountId("4711");
    WriteToTicket();

    Open();
    EXPECT_EQ(CodeOf(Setting::kMediaType), "photo-matte");
    Manager().GetPaperTypeInfo()->SetPaperType("plain", fYes);
    Manager().GetAccountingInfo()->SetAccountId("4712");
    WriteToTicket();

    Open();
    EXPECT_EQ(CodeOf(Setting::kMediaType), "plain");
    EXPECT_EQ(Manager().GetAccountingInfo()->GetAccountId(), "4712");
    EXPECT_EQ(Item<SInt32>(CFSTR("org.example.copies")), 3);
    EXPECT_TRUE(CFDictionaryContainsKey(PMTicketGetPPDDict(fPrintSettings.Get()), CFSTR("Staple")));
}

// Nobody chose duplex off here: it follows from the disc medium that the dialog opens with. After
// the change to plain it stays off, and it has to be written like a choice of the user for the
// next dialog to show it.
TEST_F(InfoManager, AValueThatTheFirstSolutionChoseReachesTheNextDialog) {
    fModel->Change("media-type", "default = 'cd'");
    Open();
    Manager().GetPaperTypeInfo()->SetPaperType("plain", fYes);
    // The rest proves nothing unless the first solution turned duplex off, so the test stops here
    // otherwise.
    ASSERT_EQ(ValueOf(Setting::kDuplex), kDuplexOff);
    WriteToTicket();

    Open();
    EXPECT_EQ(CodeOf(Setting::kMediaType), "plain");
    EXPECT_EQ(ValueOf(Setting::kDuplex), kDuplexOff);
}

TEST_F(InfoManager, ReadingDropsUnwrittenChangesAndSolvesTheTicketsConflicts) {
    Open();
    Manager().GetPaperTypeInfo()->SetMirrorImage(true);
    APaperTypeUnique disc;
    disc.SetCodeString("cd");
    // Goes into the ticket past the manager, which is how a conflict arises that no setter has
    // solved. Only the code is filled in, and that is enough for the value to be recognised.
    ATicketSettingsContainer(Manager().GetTicket()).Write("media-type", AVariant(disc));
    ReadFromTicket();

    EXPECT_FALSE(ValueOf(Setting::kMirrorImage));
    EXPECT_EQ(CodeOf(Setting::kMediaType), "cd");
    // The ticket's medium wins, and duplex, which cannot be had with it, gives way.
    EXPECT_EQ(ValueOf(Setting::kDuplex), kDuplexOff);
}

TEST_F(InfoManager, TheReadingFlagLastsAsLongAsItsLocker) {
    Open();
    EXPECT_FALSE(ValueOf(Setting::kReadingTicket));
    {
        // The inner locker ends first and must not clear the flag, as the outer one is still
        // reading.
        const ASizeInfoReadingLocker outer(Manager().GetJobSettings());
        { const ASizeInfoReadingLocker inner(Manager().GetJobSettings()); }
        EXPECT_TRUE(ValueOf(Setting::kReadingTicket));
    }
    EXPECT_FALSE(ValueOf(Setting::kReadingTicket));

    // A printer without this setting has to open all the same.
    fModel->Remove("reading-ticket");
    EXPECT_NO_THROW(Open());
}

TEST_F(InfoManager, WritesWhatEachSystemVersionNeeds) {
    // The printer's ID is written on 10.2 only, and only for a printer with a name. The page
    // format data is written on 10.2 and 10.3, and the color space model up to 10.3. An unknown
    // version is treated like 10.2.
    struct Case {
        std::optional<SInt32> version;
        bool printerID, pageFormatData, colorSpaceModel;
        const char* printer = "Kavimo Studio 900";
    };
    for (const Case& c :
         {Case{0x1004, false, false, true}, Case{0x1015, false, false, true}, Case{k10_2, true, true, true},
          Case{k10_2, false, true, true, ""}, Case{std::nullopt, true, true, true}, Case{k10_3, false, true, true},
          Case{k10_4, false, false, false},
          // Each release from its first version to its last.
          Case{0x1019, false, false, true}, Case{0x1020, true, true, true}, Case{0x1029, true, true, true},
          Case{0x1030, false, true, true}, Case{0x1040, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.version.value_or(0) << " '" << c.printer << "'");
        SetGestaltSystemVersion(c.version);
        // A fresh ticket for each round; otherwise an item written in the round before would pass
        // for one written now.
        fPrintSettings = AdoptCF(PMTicketCreate());
        StartSession();
        // The system knows printers without a name, which no model file describes.
        const_cast<PMPrinter&>(PMSessionGetPrinter(fSession.Get())).name = c.printer;
        PMTicketSetUInt32(PageFormat(), System(), kPMPageOrientationKey, kPMLandscape, false);
        PMTicketSetDouble(PageFormat(), System(), kPMPageScalingKey, 0.5, false);
        CreateManager();
        WriteToTicket();

        const auto printer = Item<CFStringRef>(CFSTR("QELDestinationPrinterID"));
        // For a printer without a name the item must be missing altogether, not present with an
        // empty text.
        EXPECT_EQ(printer ? std::optional(CFStringGetUTF8(*printer)) : std::nullopt,
                  c.printerID ? std::optional<std::string>(c.printer) : std::nullopt);
        EXPECT_EQ(Item<SInt32>(kPMColorSpaceModelKey).has_value(), c.colorSpaceModel);

        // Scaling and orientation are what was put into the page format above, where landscape is
        // 2. The paper is the one that the page format starts with.
        ADictionary expected;
        expected.SetData("Scaling", 0.5);
        expected.SetData("PaperName", "letter");
        expected.SetData("PageOrientation", 2);
        CFRef<CFTypeRef> data;
        PMTicketCopyItem(fPrintSettings.Get(), CFSTR("QELPageFormatData"), data.Receive());
        EXPECT_TRUE(CFEqual(data.Get(), c.pageFormatData ? expected.GetCFDictionary() : nullptr));
    }
}

// On 10.3 an application managed mode writes profile 0 whatever was chosen. On 10.4 the outcome
// depends on the matching mode in the ticket: with 3 the chosen profile is written, with 1 it is
// 0. The color space follows the mode, gray for grayscale and otherwise RGB, and is left out on
// 10.4.
TEST_F(InfoManager, WritesTheProfileUnlessTheColourModeRulesItOut) {
    struct Case {
        SInt32 version;
        ColorOptions mode;
        SInt32 matchingMode, chosenID, writtenID;
        std::optional<SInt32> colorSpaceModel;
    };
    for (const Case& c : {Case{k10_3, kColorModeColorSync, 0, 3, 3, kPMRGBColorSpaceModel},
                          Case{k10_3, kColorModeApplicationManaged, 3, 3, 0, kPMRGBColorSpaceModel},
                          Case{k10_3, kColorModeGrayscale, 0, 2, 2, kPMGrayColorSpaceModel},
                          Case{k10_4, kColorModeApplicationManaged, 3, 3, 3, {}},
                          Case{k10_4, kColorModeApplicationManaged, 1, 3, 0, {}}}) {
        SCOPED_TRACE(testing::Message() << c.version << " mode " << c.mode << " matching " << c.matchingMode);
        SetGestaltSystemVersion(c.version);
        // The rounds share one ticket, and 10.4 writes no color space. Without this, the last two
        // cases would find the gray one of the third.
        PMTicketDeleteItem(fPrintSettings.Get(), System(), kPMColorSpaceModelKey);
        SetItem(CFSTR("AP_ColorMatchingMode"), c.matchingMode);
        Open();
        Manager().GetColorInfo()->SetColorMode(c.mode, fYes);
        ChooseProfile(c.chosenID);
        WriteToTicket();

        EXPECT_EQ(Item<SInt32>(kPMColorSyncProfileIDKey), c.writtenID);
        // The option repeats the ID as text, and there is none where the ID is 0.
        EXPECT_EQ(ProfileOption(), c.writtenID ? std::to_string(c.writtenID) : "");
        EXPECT_EQ(Item<SInt32>(kPMColorSpaceModelKey), c.colorSpaceModel);
    }
}

// The option beats the system's item, and the item beats what the manager wrote. Both give way to
// the default profile when the item is 0 or unknown, when the option is no number, or when the
// matching mode is 3. A custom profile, here 100, is kept against both of them.
TEST_F(InfoManager, ReadsTheProfileThatTheTicketNames) {
    constexpr SInt32 kDefault = 1, kCustom = 100;
    struct Case {
        const char* why;
        SInt32 writtenID, systemID;
        const char* option;
        SInt32 matchingMode, expectedID;
    };
    for (const Case& c : {Case{"the system's item", 2, 3, nullptr, 0, 3}, Case{"the option wins", 2, 3, "4", 0, 4},
                          Case{"no profile", 2, 0, "4", 0, kDefault}, Case{"unknown", 2, 9, nullptr, 0, kDefault},
                          Case{"no number", 2, 3, "x", 0, kDefault}, Case{"application", 2, 3, "3", 3, kDefault},
                          Case{"a custom profile stays", kCustom, 3, "3", 0, kCustom}}) {
        SCOPED_TRACE(c.why);
        Open();
        // A regular write comes first, and the ticket is then altered as if somebody else had
        // edited it. The chosen number is thus the one that loses wherever another source counts.
        ChooseProfile(c.writtenID);
        WriteToTicket();
        SetItem(kPMColorSyncProfileIDKey, c.systemID);
        SetItem(CFSTR("AP_ColorMatchingMode"), c.matchingMode);
        const CFMutableDictionaryRef options = PMTicketGetPPDDict(fPrintSettings.Get());
        // The write above has left its own option here. It has to go, or the cases without an
        // option would be read as cases with one.
        CFDictionaryRemoveValue(options, CFSTR("QELICCProfileId"));
        if (c.option) CFDictionarySetValue(options, CFSTR("QELICCProfileId"), CFStringFromUTF8(c.option).Get());

        Open();
        EXPECT_EQ(ValueOf(Setting::kColorProfile).GetProfileID(), c.expectedID);
    }
}

class PageSetup : public InfoManager {
protected:
    // A paper without a name is a custom one.
    struct Paper {
        const char* name;
        double width, height;
        PMRect margins{};
    };

    // Origin is the corner of the printable area, so the paper reaches into negative coordinates
    // by its top and left margins. For the A4 below, the page is {0, 0, 797, 577} and the paper
    // {-9, -9, 833, 586}. The ticket can be a page format or the print settings, which may hold a
    // paper of their own.
    static void SetPaper(PMTicketRef ticket, const Paper& paper) {
        const auto info = AdoptCF(PMTicketCreate());
        const auto [top, left, bottom, right] = paper.margins;
        PMTicketSetCFString(info.Get(), System(), kPMPaperNameKey, CFStringFromUTF8(paper.name).Get(), false);
        PMTicketSetPMRect(info.Get(), System(), kPMPaperRectKey, {-top, -left, paper.height - top, paper.width - left},
                          false);
        PMTicketSetPMRect(info.Get(), System(), kPMPageRectKey,
                          {0, 0, paper.height - top - bottom, paper.width - left - right}, false);
        PMTicketSetBoolean(info.Get(), System(), kPMIsCustomPaperKey, *paper.name == '\0', false);
        PMTicketSetTicket(ticket, System(), kPMPaperInfoTicketKey, info.Get(), false);
    }

    // Paper and orientation are put in after the session has provided its page format and before
    // the manager reads it. Changed any later, they would not count for this dialog.
    void OpenOn(const Paper& paper, UInt32 orientation = kPMPortrait) {
        StartSession();
        SetPaper(PageFormat(), paper);
        PMTicketSetUInt32(PageFormat(), System(), kPMPageOrientationKey, orientation, false);
        CreateManager();
    }

    APageSetupInfo& Info() const { return *Manager().GetPageSetupInfo(); }

    const Paper kA4{"a4", 595, 842, {9, 9, 36, 9}};
};

// One page format has to fill three paper settings and two orientation settings, on releases that
// handle paper in different ways.
TEST_F(PageSetup, ThePageFormatSurvivesTheFirstResetAndTicketRead) {
    for (const SInt32 version : {k10_3, k10_4}) {
        SCOPED_TRACE(version);
        SetGestaltSystemVersion(version);
        OpenOn(kA4, kPMLandscape);
        for (const SettingIndex key : {Setting::kMediaSize, Setting::kPaperSize, Setting::kBorderlessPaperSize}) {
            EXPECT_EQ(CodeOf(key), "a4");
        }
        EXPECT_EQ(Info().GetOrientation(), kPMLandscape);
        EXPECT_EQ(CodeOf(Setting::kPageOrientation), "landscape");
        EXPECT_EQ(CodeOf(Setting::kPrintOrientation), "landscape");
    }
}

TEST_F(PageSetup, AnOrientationOutsideTheFourIsRefused) {
    OpenOn(kA4, 9);
    EXPECT_EQ(CodeOf(Setting::kPageOrientation), "portrait");
    // The order matters: 3 is reverse portrait and is taken, and each later number lies outside 1
    // to 4, so the accepted one has to stay. In the page format above, 9 had nothing before it and
    // became portrait.
    for (const SInt32 orientation : {3, 0, 5, -1}) {
        SetItem(kPMPrintOrientationKey, orientation);
        Manager().UpdatePageSetupFromTicket();
        EXPECT_EQ(CodeOf(Setting::kPrintOrientation), "reverse-portrait") << orientation;
    }
}

// Both added papers are 500 by 700 and differ only in their margins, given as top, left, bottom,
// right. Against margins of 20 all round, one is off by 20 at the top and the other by 10 on each
// side, which makes 20 both times.
TEST_F(PageSetup, ACustomSizeBecomesTheListedSizeThatFitsBest) {
    fModel->Add(
        "[papers.panorama-top]\nname = 'Panorama (top)'\nsize = [500, 700]\nmargins = [0, 20, 20, 20]\n"
        "[papers.panorama-sides]\nname = 'Panorama (sides)'\nsize = [500, 700]\nmargins = [20, 10, 20, 10]");
    struct Case {
        SInt32 version;
        Paper paper;
        const char* expected;
    };
    // A size may be a little off: 613 by 791 still counts as letter, which is 612 by 792, but
    // 613.5 is too wide and stays custom. The margins then decide between a paper and its
    // borderless twin.
    for (const Case& c :
         {Case{k10_4, {"", 613, 791, {10, 20, 40, 20}}, "letter"},
          Case{k10_4, {"", 612, 792, {10, 20, 30, 20}}, "letter-borderless"}, Case{k10_3, {"", 595, 842}, "a4"},
          Case{k10_4, {"", 613.5, 792, {9, 9, 9, 9}}, "custom"}, Case{k10_2, {"", 595, 842}, "custom-borderless"},
          // The two fit equally well, and the first of them by name wins.
          Case{k10_4, {"", 500, 700, {20, 20, 20, 20}}, "panorama-sides"},
          // 10.3 is the first release that looks for a listed size.
          Case{0x1029, {"", 595, 842}, "custom-borderless"}, Case{0x1030, {"", 595, 842}, "a4"}}) {
        SetGestaltSystemVersion(c.version);
        OpenOn(c.paper);
        EXPECT_EQ(Info().GetTicketPaperSize().GetCodeString(), c.expected);
        EXPECT_EQ(CodeOf(Setting::kPaperSize), c.expected);
    }
}

// A width of 937 still goes through the manual feed and 937.5 does not, and a long paper takes the
// roll. When no source is left, the size falls back to letter, 612 wide, and the mismatch is
// reported both by the Info object and by its setting.
TEST_F(PageSetup, APaperThatNoSourceTakesGivesWayToTheDefault) {
    struct Case {
        Paper paper;
        const char* source;
        bool mismatch;
    };
    for (const Case& c : {Case{{"", 937, 400}, "ManualFeed", false}, Case{{"", 600, 5000}, "Roll", false},
                          Case{{"", 937.5, 400}, "Automatic", true}, Case{{"poster", 2000, 3000}, "Automatic", true}}) {
        SCOPED_TRACE(c.paper.width);
        OpenOn(c.paper);
        APaperSizeUnique size;
        Info().GetPaperSize(&size);
        EXPECT_EQ(size.GetWidth(), c.mismatch ? 612 : c.paper.width);
        EXPECT_EQ(CodeOf(Setting::kPaperSource), c.source);
        EXPECT_EQ(Info().GetPaperSizeMismatch(), c.mismatch);
        EXPECT_EQ(ValueOf(Setting::kPaperSizeMismatch), c.mismatch);
    }
    EXPECT_THROW(Info().GetPaperSize(nullptr), AQVBadParameterException);
}

// Being listed does not help a paper that no source can take. The poster is found in the list and
// is still replaced by letter, with the mismatch set as for an unknown paper.
TEST_F(PageSetup, AListedPaperThatTheRulesExcludeIsAMismatchToo) {
    fModel->Add("[papers.poster]\nsize = [2000, 3000]");
    for (const SInt32 version : {k10_3, k10_4}) {
        SCOPED_TRACE(version);
        SetGestaltSystemVersion(version);
        OpenOn({"poster", 2000, 3000});
        EXPECT_EQ(CodeOf(Setting::kPaperSize), "letter");
        EXPECT_TRUE(Info().GetPaperSizeMismatch());
        EXPECT_TRUE(ValueOf(Setting::kPaperSizeMismatch));
    }
}

// The print settings ask for scaling to an A3 while the page format says A4. On 10.3 that wish is
// ignored. From 10.4 on, the document's size stays A4 and the paper to print on becomes the A3.
TEST_F(PageSetup, ScalingToFitTakesThePrintSettingsPaperFrom10_4On) {
    SetItem(kPMPageToPaperMappingTypeKey, kPMPageToPaperMappingScaleToFit);
    PMTicketSetBoolean(fPrintSettings.Get(), System(), kPMPageToPaperMappingAllowScalingUpKey, true, false);
    SetPaper(fPrintSettings.Get(), {"a3", 842, 1191});

    SetGestaltSystemVersion(k10_3);
    OpenOn(kA4);
    EXPECT_EQ(CodeOf(Setting::kPaperSize), "a4");
    EXPECT_FALSE(Info().IsScaleToFit());

    // The first version of 10.4, after the last of 10.3.
    SetGestaltSystemVersion(0x1040);
    OpenOn(kA4);
    EXPECT_EQ(CodeOf(Setting::kMediaSize), "a4");
    EXPECT_EQ(ValueOf(Setting::kPaperSize).GetUserString(), "A3");
    EXPECT_TRUE(ValueOf(Setting::kScaleToFit));
    EXPECT_TRUE(Info().GetAllowScalingUp());

    // Without the mapping the A3 in the print settings no longer counts, although it is still
    // there, and the paper comes from the page format again.
    SetItem(kPMPageToPaperMappingTypeKey, kPMPageToPaperMappingNone);
    Manager().ReadPageSetupFromTicket();
    EXPECT_EQ(CodeOf(Setting::kPaperSize), "a4");
    EXPECT_FALSE(ValueOf(Setting::kScaleToFit));
}

}  // namespace
