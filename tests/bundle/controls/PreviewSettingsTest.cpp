/*
 * Prepares printer models, tickets and device status, has an info manager built from them, and
 * checks what AConceptPreviewSettings derives from that manager. Preview() builds new settings on
 * each call, so a test calls it again after a change. Models, tickets and devices are set up
 * before the manager is made, while Choose changes the settings of an open one. Expected
 * rectangles are in points and go top, left, bottom, right.
 */
#include "bundle/devices/DevicesFixture.h"
#include "controls/AConceptPreviewSettings.h"
#include "info/media/APaperSourceInfo.h"

using namespace plist;

// GoogleTest finds this through the namespace of the argument's type. PMRect is a global struct,
// so the function has to stay outside the unnamed namespace.
void PrintTo(const PMRect& rect, std::ostream* out) {
    *out << "{" << rect.top << ", " << rect.left << ", " << rect.bottom << ", " << rect.right << "}";
}

namespace {

// The full model starts on US Letter. Its longest size is A3, and its widest source takes 13 inches.
constexpr PMRect kLetter{0, 0, 792, 612};
// The two limits come from different media: 1191 is the length of A3, and 13 inches at 72 points
// make 936.
constexpr PMRect kLargest{0, 0, 1191, 936};

class PreviewSettings : public DevicesFixture {
protected:
    AConceptPreviewSettings Preview() const { return AConceptPreviewSettings(&Manager()); }

    // Has the printer report this medium, in whole inches, in the tray of the source.
    void OpenLoaded(const char* source, const char* tray, int width, int length) {
        constexpr int kUnitsPerInch = 10'000;
        UseDevice({{"Trays", Array(Dict({{"Name", tray},
                                         {"LoadedMedia", "1001"},
                                         {"MediaWidth", width * kUnitsPerInch},
                                         {"MediaLength", length * kUnitsPerInch},
                                         {"SizeUnits", "tenThousandthsOfInches"}}))}});
        Open();
        AwaitStatus();
        Choose(Setting::kPaperSource, source);
    }

    // Custom papers, so that the printer's own sizes do not take their place.
    void OpenScaledToFit(const PMRect& page, const PMRect& printableArea, bool allowScalingUp) {
        const CFStringRef client = CFSTR("test");
        // The paper starts at {-10, -20} relative to the page's origin, so a page rectangle that
        // begins at 0, 0 lies 10 down and 20 across on the sheet.
        const auto setPaper = [client](PMTicketRef ticket, const PMRect& rect) {
            const auto info = AdoptCF(PMTicketCreate());
            PMTicketSetCFString(info.Get(), client, kPMPaperNameKey, CFSTR(""), false);
            PMTicketSetBoolean(info.Get(), client, kPMIsCustomPaperKey, true, false);
            PMTicketSetPMRect(info.Get(), client, kPMPaperRectKey, {-10, -20, 430, 440}, false);
            PMTicketSetPMRect(info.Get(), client, kPMPageRectKey, rect, false);
            PMTicketSetTicket(ticket, client, kPMPaperInfoTicketKey, info.Get(), false);
        };
        PMTicketSetSInt32(fPrintSettings.Get(), client, kPMPageToPaperMappingTypeKey, kPMPageToPaperMappingScaleToFit,
                          false);
        PMTicketSetBoolean(fPrintSettings.Get(), client, kPMPageToPaperMappingAllowScalingUpKey, allowScalingUp, false);
        setPaper(fPrintSettings.Get(), printableArea);
        StartSession();
        // The session has to be started before its page format is written, and the manager comes
        // last so that it finds both papers.
        setPaper(PageFormat(), page);
        CreateManager();
    }
};

TEST_F(PreviewSettings, AreIncompleteWithoutInfos) {
    const ATorvelInfoMgr empty(fBundle.Get(), fWindow);
    EXPECT_FALSE(AConceptPreviewSettings(&empty).IsComplete());
    EXPECT_FALSE(AConceptPreviewSettings(nullptr).IsComplete());
}

TEST_F(PreviewSettings, MeasureASheetFromItsTopLeftCorner) {
    fModel->Change("layout-mode", "default = 'oversize'");
    StartSession();
    PMTicketSetUInt32(PageFormat(), CFSTR("test"), kPMPageOrientationKey, kPMLandscape, false);
    PMTicketSetDouble(PageFormat(), CFSTR("test"), kPMPageScalingKey, 0.5, false);
    CreateManager();

    const AConceptPreviewSettings preview = Preview();
    EXPECT_TRUE(preview.IsComplete());
    // The ticket counts from the page's origin, the other rectangles from the sheet's corner.
    // Adding 9 and 18 turns {-9, -18, 783, 594} into {0, 0, 792, 612}. Landscape and the scaling
    // of 0.5 are reported but do not change the rectangles.
    EXPECT_EQ(preview.GetTicketPaperRect(), (PMRect{-9, -18, 783, 594}));
    EXPECT_EQ(preview.GetPaperRect(), kLetter);
    EXPECT_EQ(preview.GetPageRect(), (PMRect{9, 18, 756, 594}));
    EXPECT_EQ(preview.GetMediaRect(), kLetter);
    EXPECT_EQ(preview.GetMaxMediaRect(), kLargest);
    EXPECT_EQ(preview.GetOrientation(), kPMLandscape);
    EXPECT_EQ(preview.GetScaling(), 0.5f);
    EXPECT_EQ(preview.GetLayoutMode(), 1u);
    EXPECT_FALSE(preview.IsRoll() || preview.GetAutoCutter() || preview.IsScaleToFit());
}

TEST_F(PreviewSettings, TakeTheMediumThatThePrinterReports) {
    struct Case {
        const char* why;
        const char *source, *tray;
        int width, length;
        PMRect media, largest;
    };
    // Inches become points: 4 by 6 gives 288 wide and 432 long. For the outsize sheet, the width
    // of 20 x 72 = 1440 also raises the largest width, while the length of 2160 is held to 1191.
    // The roll takes its width from the printer, 720, and its length from the paper, 792. A sheet
    // without a length falls back to the paper, a roll without a width to the largest size.
    for (const Case& c :
         {Case{"a sheet", "Automatic", "MainTray", 4, 6, {0, 0, 432, 288}, kLargest},
          Case{"a sheet without a length", "Automatic", "MainTray", 4, 0, kLetter, kLargest},
          Case{"an outsize sheet", "Automatic", "MainTray", 20, 30, {0, 0, 1191, 1440}, {0, 0, 1191, 1440}},
          Case{"a roll is as long as the paper", "Roll", "Roll", 10, 100, {0, 0, 792, 720}, kLargest},
          Case{"a roll without a width", "Roll", "Roll", 0, 0, kLargest, kLargest}}) {
        SCOPED_TRACE(c.why);
        OpenLoaded(c.source, c.tray, c.width, c.length);
        EXPECT_EQ(Preview().GetMediaRect(), c.media);
        EXPECT_EQ(Preview().GetMaxMediaRect(), c.largest);
    }
}

TEST_F(PreviewSettings, FollowTheSwitchesOfTheRoll) {
    Open();
    Choose(Setting::kPaperSource, "Roll");
    EXPECT_TRUE(Preview().IsRoll());
    for (const bool isOn : {true, false}) {
        Manager().GetPaperSourceInfo()->SetDisableAutoCutter(isOn);
        Manager().GetPaperSourceInfo()->SetRemoveTopBottomBlankAreas(isOn);
        EXPECT_EQ(Preview().GetAutoCutter(), !isOn);
        EXPECT_EQ(Preview().GetRemoveBlankAreas(), isOn);
    }
}

TEST_F(PreviewSettings, FitThePageIntoTheMiddleOfThePrintableArea) {
    // On the paper it lies at {10, 20, 410, 420}.
    constexpr PMRect kSquare{0, 0, 400, 400};
    struct Case {
        const char* why;
        PMRect page, printableArea;
        bool allowScalingUp;
        PMRect fitted;
        bool isLimited;
    };
    // The smaller ratio of room to page is the factor, and the rest is split evenly. Enlarged: 400
    // / 200 = 2 gives a width of 200, and 20 + (400 - 200) / 2 = 120 is the left edge. Kept small
    // holds the factor at 1, so the top is 10 + 100 = 110 and the limit is reported. Wide shrinks
    // by half to 50 high, with its top at 10 + 175 = 185. A page or an area without extent yields
    // the printable area itself.
    for (const Case& c : {Case{"enlarged", {0, 0, 200, 100}, kSquare, true, {10, 120, 410, 320}, false},
                          Case{"kept small", {0, 0, 200, 100}, kSquare, false, {110, 170, 310, 270}, true},
                          Case{"wide", {0, 0, 100, 400}, {0, 0, 400, 200}, false, {185, 20, 235, 220}, false},
                          Case{"no width", {0, 0, 200, 0}, kSquare, false, {10, 20, 410, 420}, false},
                          Case{"no page", {}, kSquare, true, {10, 20, 410, 420}, false},
                          Case{"no room", {0, 0, 200, 100}, {0, 0, 0, 400}, false, {10, 20, 10, 420}, false}}) {
        SCOPED_TRACE(c.why);
        OpenScaledToFit(c.page, c.printableArea, c.allowScalingUp);
        const AConceptPreviewSettings preview = Preview();
        EXPECT_TRUE(preview.IsScaleToFit());
        EXPECT_EQ(preview.GetPageRect(), c.fitted);
        EXPECT_EQ(preview.IsScaleUpLimited(), c.isLimited);
    }
}

TEST_F(PreviewSettings, AreGrayByTheColorOptionsOrElseByTheMode) {
    Open();
    // While the printer has colour options they decide alone, so a grey colour mode does not count
    // yet.
    Choose(Setting::kColorMode, "grayscale");
    EXPECT_FALSE(Preview().IsGrayscale());
    Choose(Setting::kColorOptions, "grayscale");
    EXPECT_TRUE(Preview().IsGrayscale());

    fModel->Remove("color-options");
    Open();
    for (const auto& [mode, isGray] : {std::pair{"colorsync", false},
                                       {"grayscale", true},
                                       {"black-only", true},
                                       {"composite-gray", true},
                                       {"application-managed", false}}) {
        Choose(Setting::kColorMode, mode);
        EXPECT_EQ(Preview().IsGrayscale(), isGray) << mode;
    }

    // Every sync writes the colour mode to the ticket, so a printer without one is refused as a whole.
    fModel->Remove("color-mode");
    EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<AQVException>(testing::HasSubstr(R"("color-mode", which)")));
}

}  // namespace
