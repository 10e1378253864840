/*
 * Runs the Info objects for color, print options, driver settings, panes and disc printing against
 * a modelled printer. A test first shapes the model, then calls Open, and from there reaches each
 * Info object through Manager(). A model changed later takes another Open. Most checks look at a
 * change from two sides, through the Info object and through the job settings beneath it, because
 * a getter and a setter could agree with each other on the wrong setting.
 */
#include "InfoTest.h"
#include "info/core/AAdvancedInfo.h"
#include "info/core/AColorInfo.h"
#include "info/core/APDEInfo.h"
#include "info/core/APrintOptionsInfo.h"
#include "panes/discprinting/ADiscPrintingInfo.h"
#include "panes/driverinfo/ADriverVersionInfo.h"
#include "plugin/SystemVersion.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A failed query is not kept. After nullopt the cache asks again, gets 0x1039 and answers yes for
// 10.3. From then on it stays with that answer, so the later 0x1049 goes unnoticed and 10.4 is
// denied.
TEST_F(InfoTest, TheCachedSystemVersionIsTheFirstAnswerGiven) {
    const ASystemVersionCache version;
    SetGestaltSystemVersion(std::nullopt);
    EXPECT_FALSE(version.IsRelease(kSystem10_2));
    SetGestaltSystemVersion(0x1039);
    EXPECT_TRUE(version.IsRelease(kSystem10_3));
    SetGestaltSystemVersion(0x1049);
    EXPECT_FALSE(version.IsRelease(kSystem10_4));
}

class ColorInfo : public InfoTest {
protected:
    // Asks the manager anew on each call, so a test can open a second dialog without keeping a
    // stale reference.
    AColorInfo& Info() const { return *Manager().GetColorInfo(); }
};

// The limit is sharp: 0x101F is still too old and 0x1020 is enough. An unknown version counts as
// new enough. The version changes while the dialog stays open, so the lists have to judge it at
// each call and not once in Open.
TEST_F(ColorInfo, OffersNoColorSyncBefore10_2) {
    UseModel("disc");
    Open();
    for (const auto& [version, offered] : {std::pair<std::optional<SInt32>, bool>{0x1000, false},
                                           {0x101F, false},
                                           {0x1020, true},
                                           {std::nullopt, true}}) {
        SCOPED_TRACE(version.value_or(0));
        SetGestaltSystemVersion(version);
        std::vector<AColorModeValue> all;
        ValuePick<AColorModeValue> valid;
        Info().GetColorModes(all);
        Info().GetFilteredColorModeList(valid);
        // The bool converts to 0 or 1, so this also fails if the mode is listed twice.
        EXPECT_EQ(std::ranges::count(CodesOf(all), "colorsync"), offered);
        EXPECT_EQ(CodesOf(valid.values), CodesOf(all));
        // Without ColorSync the pick falls to another mode of the list, here color.
        EXPECT_EQ(valid.pick.GetCodeString(), offered ? "colorsync" : "color");
    }
}

// The model has ColorSync as its one mode, and 10.1 filters it out. The list ends up empty, but
// the pick still names the current mode, so a caller cannot take a filled pick as proof that the
// list has an entry.
TEST_F(ColorInfo, KeepsTheCurrentModeAsThePickWhenNoOtherIsLeft) {
    fModel->Replace("color-mode", "values = [{ number = 1, code = 'colorsync' }]");
    Open();
    SetGestaltSystemVersion(kSystem10_1);
    ValuePick<AColorModeValue> valid;
    Info().GetFilteredColorModeList(valid);
    EXPECT_THAT(valid.values, IsEmpty());
    EXPECT_EQ(valid.pick.GetCodeString(), "colorsync");
}

TEST_F(ColorInfo, ChoosesAmongTheValuesThatAreValidNow) {
    // The medium is set as a default before Open, so the valid values are already those for glossy
    // photo paper when the first setter runs.
    fModel->Change("media-type", "default = 'photo-glossy'");
    Open();
    Info().SetColorMode("grayscale", fYes);
    Info().SetColorOptions(kColorModeGrayscale, fYes);
    Info().SetGrayscaleOption(kGrayPhotocopyFax, fYes);
    EXPECT_EQ(Info().GetColorMode().GetValue(), kColorModeGrayscale);
    EXPECT_EQ(Info().GetColorOptions().GetCodeString(), "grayscale");
    AGrayscaleValue grayscale;
    Info().GetGrayscaleOption(&grayscale);
    EXPECT_EQ(grayscale.GetCodeString(), "photocopy-fax");
    std::vector<GrayscaleQuality> qualities;
    Info().GetFilteredGrayscaleOptions(&qualities);
    EXPECT_THAT(qualities, ElementsAre(kGrayHighQuality, kGrayBlackOnly, kGrayPhotocopyFax));

    // Holds the weights as well as the values, so a refused setter that changed no more than a
    // weight would still be noticed.
    const auto before = Snapshot();
    // The name is kept beside the call because it is part of the expected message. SetColorMode
    // stands here twice, once by number and once by code. The codes are exact: Color with a
    // capital is refused, and so is an empty code.
    const std::pair<std::string, std::function<void()>> refused[]{
        {"SetColorMode", [&] { Info().SetColorMode(kColorModeBlackOnly, fYes); }},
        {"SetColorMode", [&] { Info().SetColorMode("Color", fYes); }},
        {"SetColorOptions", [&] { Info().SetColorOptions("colorsync", fYes); }},
        {"SetGrayscaleOption", [&] { Info().SetGrayscaleOption("sepia", fYes); }},
        {"SetColorSyncMode", [&] { Info().SetColorSyncMode("", fYes); }}};
    for (const auto& [setter, call] : refused) {
        EXPECT_THAT(call, Raises<AQVNotFoundException>("Value not found in AColorInfo::" + setter));
    }
    EXPECT_EQ(Snapshot(), before);
}

// The question is whether ColorSync could be chosen, not whether it is chosen. With the mode at
// color the answer is still yes, and asking does not move the mode. Once the medium is one that
// the added rule forbids together with ColorSync, the answer is no.
TEST_F(ColorInfo, AllowsColorSyncWithPensWhileThatModeIsValid) {
    fModel->Add("[[rules]]\nforbid = { media-type = 'bright-white', color-mode = 'colorsync' }");
    Open();
    Info().SetColorMode("color", fYes);
    EXPECT_TRUE(Info().IsColorSyncModeAllowed());
    EXPECT_EQ(CodeOf(Setting::kColorMode), "color");

    fModel->Change("media-type", "default = 'bright-white'");
    Open();
    EXPECT_FALSE(Info().IsColorSyncModeAllowed());
    // The rule took ColorSync away, but the mode that the dialog opened with is a valid one, and
    // the color options as a whole remain supported.
    EXPECT_TRUE(SettingOf(Setting::kColorMode).IsValid());
    EXPECT_TRUE(Info().ColorOptionsSupported());

    UseModel("disc");
    Open();
    EXPECT_FALSE(Info().IsColorSyncModeAllowed());
    EXPECT_FALSE(Info().ColorOptionsSupported());
}

TEST_F(ColorInfo, EachAdjustmentWorksOnItsOwnSetting) {
    using C = AColorInfo;
    // One row for each adjustment, with member pointers to its five methods. Both bool columns are
    // expected to give the same answers below, including the one called locked, which holds the
    // methods named Enabled.
    struct Adjustment {
        const char* codeName;
        void (C::*range)(short&, short&) const;
        void (C::*get)(short*) const;
        void (C::*set)(short);
        bool (C::*supported)() const;
        bool (C::*locked)() const;
    };
    const Adjustment adjustments[]{
        {"blue", &C::GetMinMaxBlue, &C::GetBlueAdjustment, &C::SetBlueAdjustment, &C::BlueAdjustmentSupported,
         &C::IsBlueAdjustmentEnabled},
        {"green", &C::GetMinMaxGreen, &C::GetGreenAdjustment, &C::SetGreenAdjustment, &C::GreenAdjustmentSupported,
         &C::IsGreenAdjustmentEnabled},
        {"red", &C::GetMinMaxRed, &C::GetRedAdjustment, &C::SetRedAdjustment, &C::RedAdjustmentSupported,
         &C::IsRedAdjustmentEnabled},
        {"black", &C::GetMinMaxBlack, &C::GetBlackAdjustment, &C::SetBlackAdjustment, &C::BlackAdjustmentSupported,
         &C::IsBlackAdjustmentEnabled},
        {"yellow", &C::GetMinMaxYellow, &C::GetYellowAdjustment, &C::SetYellowAdjustment, &C::YellowAdjustmentSupported,
         &C::IsYellowAdjustmentEnabled},
        {"magenta", &C::GetMinMaxMagenta, &C::GetMagentaAdjustment, &C::SetMagentaAdjustment,
         &C::MagentaAdjustmentSupported, &C::IsMagentaAdjustmentEnabled},
        {"cyan", &C::GetMinMaxCyan, &C::GetCyanAdjustment, &C::SetCyanAdjustment, &C::CyanAdjustmentSupported,
         &C::IsCyanAdjustmentEnabled},
        {"color-tone", &C::GetMinMaxColorTone, &C::GetColorTone, &C::SetColorTone, &C::ColorToneSupported,
         &C::IsColorToneEnabled},
        {"brightness", &C::GetMinMaxBrightness, &C::GetBrightness, &C::SetBrightness, &C::BrightnessSupported,
         &C::IsBrightnessEnabled},
        {"saturation", &C::GetMinMaxSaturation, &C::GetSaturation, &C::SetSaturation, &C::SaturationSupported,
         &C::IsSaturationEnabled},
    };
    // With the colour mode at ColorSync, all the others are locked, and would be enabled in colour.
    for (const Adjustment& a : adjustments) {
        SCOPED_TRACE(a.codeName);
        // Starting over from the full model undoes the change of the round before, so exactly one
        // adjustment is unavailable at a time.
        UseModel("full").Replace(a.codeName, "range = [2, 7]\nstate = 'unavailable-locked'");
        Open();
        // The range starts at -1, which is no expected result, so an output that was never filled
        // shows up.
        short min = -1, max = -1, value = 0;
        (Info().*a.range)(min, max);
        // The lower end of 2 in the model reads as 0, while the upper end of 7 is passed on as it
        // is.
        EXPECT_EQ(std::pair(min, max), (std::pair<short, short>(0, 7)));
        (Info().*a.set)(5);
        (Info().*a.get)(&value);
        // The state is unavailable-locked, and still the setter stores 5 and the getter returns
        // it. The state governs what the two tests below answer, not whether a value can be set.
        EXPECT_EQ(value, 5);
        // Reads the setting by its code name, past the Info object. A getter and setter that were
        // both tied to a neighbouring setting would pass the check above and fail here.
        EXPECT_EQ(variant_cast<short>(Manager().GetJobSettings()->GetSettingValue(a.codeName)), 5);
        for (const Adjustment& other : adjustments) {
            // Comparing addresses picks out the row changed in this round: it alone must answer
            // no, and the nine others yes.
            EXPECT_EQ((Info().*other.supported)(), &other != &a) << other.codeName;
            EXPECT_EQ((Info().*other.locked)(), &other != &a) << other.codeName;
        }
    }
}

// The lock applies only when the mode is color, and the current mode is ColorSync. Brightness
// still counts as unsupported, because the question is asked as if the mode were color. The
// grayscale question does not meet the lock. Neither of them may leave the real mode changed.
TEST_F(ColorInfo, SupportIsJudgedAsIfTheModeWereColourOrGrayscale) {
    fModel->Add("[[states]]\nsettings = 'brightness'\nstate = 'locked'\nwhen = { color-mode = 'color' }");
    Open();
    EXPECT_FALSE(Info().BrightnessSupported());
    EXPECT_TRUE(Info().GrayscaleBrightnessSupported());
    EXPECT_EQ(CodeOf(Setting::kColorMode), "colorsync");
}

using OptionInfos = InfoTest;

TEST_F(OptionInfos, ChangeTheirOwnSettings) {
    Open();
    Manager().GetAdvancedInfo()->SetEdgeControl(EdgeControlOptions{3}, fYes);
    Manager().GetAdvancedInfo()->SetCompression(CompressionOptions{1}, fYes);
    short edgeControl = 0, compression = 0;
    // Set through one Info object and read through another that is built on the same job settings,
    // which shows that the value lives in the settings and not in the object.
    AEdgeControlInfo(Manager().GetJobSettings()).GetEdgeControl(edgeControl);
    Manager().GetAdvancedInfo()->GetCompression(compression);
    EXPECT_EQ(edgeControl, 3);
    EXPECT_EQ(compression, 1);

    // Sets the opposite of the current value, looks for it in the setting and in the getter, then
    // sets it back. A setting that starts as false goes to true and to false again, so a setter
    // that ignores its argument fails in one of the two directions.
    const auto flips = [&]<class Info>(Info* info, bool (Info::*get)() const, auto set, SettingKey<bool> key) {
        const bool wanted = !ValueOf(key);
        (info->*set)(wanted, fYes);
        const bool followed = ValueOf(key) == wanted && (info->*get)() == wanted;
        (info->*set)(!wanted, fYes);
        return followed && (info->*get)() != wanted;
    };
    using P = APrintOptionsInfo;
    P* options = Manager().GetPrintOptionsInfo();
    EXPECT_TRUE(
        flips(options, &P::GetResolutionEnhancement, &P::SetResolutionEnhancement, Setting::kResolutionEnhancement));
    EXPECT_TRUE(flips(options, &P::GetThriftMode, &P::SetThriftMode, Setting::kInkSaving));
    EXPECT_TRUE(flips(options, &P::GetLosslessCompression, &P::SetLosslessCompression, Setting::kLosslessCompression));
    using D = ADriverVersionInfo;
    D* driver = Manager().GetDriverVersionInfo();
    EXPECT_TRUE(flips(driver, &D::GetDumpRawImage, &D::SetDumpRawImage, Setting::kDumpRawImage));
    EXPECT_TRUE(flips(driver, &D::GetDontSendPCLToDevice, &D::SetDontSendPCLToDevice, Setting::kDontSendPCL));
    EXPECT_TRUE(flips(driver, &D::GetCreatePCLDirectory, &D::SetCreatePCLDirectory, Setting::kCreatePCLDumpFolder));
}

// A boolean pane setting reads as off both when it is absent, like disc-pane here, and when it is
// no boolean, like media-type.
TEST_F(OptionInfos, ThePaneSettingsReadAsOffOrEmptyWhenAbsent) {
    fModel->Remove("disc-pane").Remove("constraint-messages");
    Open();
    const APDEInfo& info = *Manager().GetPDEInfo();
    EXPECT_TRUE(info.GetBoolSetting("media-pane"));
    EXPECT_FALSE(info.GetBoolSetting("disc-pane"));
    EXPECT_FALSE(info.GetBoolSetting("media-type"));
    EXPECT_FALSE(info.GetTabControllers());
    // The old entry must be gone afterwards: the values replace what the vector held and are not
    // appended to it.
    std::vector<std::string> controllers{"old"};
    info.GetTabControllerValues(controllers);
    EXPECT_THAT(controllers, ElementsAre("media-type-quality", "color", "layout"));

    fModel->Remove("tab-controllers").Change("constraint-messages", "values = [true]");
    Open();
    EXPECT_TRUE(Manager().GetPDEInfo()->GetTabControllers());
    Manager().GetPDEInfo()->GetTabControllerValues(controllers);
    // The vector still has the three values from the dialog before. With the setting gone, the
    // call must not add to them or clear them.
    EXPECT_EQ(controllers.size(), 3u);
}

using DiscInfo = InfoTest;

TEST_F(DiscInfo, KnowsTheLimitsAndDropsValuesBeyondThem) {
    // The hub's inner diameters are a list out of order. The default is its first entry, 300,
    // while the limits are its smallest and largest, 210 and 400.
    UseModel("disc").Replace("hub-inner-diameter", "values = [300, 210, 400, 250]");
    Open();
    ADiscPrintingInfo& disc = *Manager().GetDiscPrintingInfo();
    using Limits = std::array<UInt16, 3>;
    EXPECT_EQ((Limits{disc.GetMinOuterDiameter(), disc.GetDefaultOuterDiameter(), disc.GetMaxOuterDiameter()}),
              (Limits{800, 1180, 1200}));
    EXPECT_EQ((Limits{disc.GetMinInnerDiameter(), disc.GetDefaultInnerDiameter(), disc.GetMaxInnerDiameter()}),
              (Limits{170, 380, 1200}));
    EXPECT_EQ((Limits{disc.GetMinHubOuterDiameter(), disc.GetDefaultHubOuterDiameter(), disc.GetMaxHubOuterDiameter()}),
              (Limits{170, 360, 500}));
    EXPECT_EQ((Limits{disc.GetMinHubInnerDiameter(), disc.GetDefaultHubInnerDiameter(), disc.GetMaxHubInnerDiameter()}),
              (Limits{210, 300, 400}));

    // The limit itself is allowed, so 1200 stays and 1201 is dropped without an error. For the
    // hub's inner diameter being within the limits is not enough: 251 lies between 210 and 400 but
    // is not in the list, so 300 remains.
    disc.SetOuterDiameter(1200);
    disc.SetOuterDiameter(1201);
    disc.SetInnerDiameter(401);
    disc.SetHubOuterDiameter(402);
    disc.SetHubInnerDiameter(251);
    disc.SetPrintingOnHub(true);
    EXPECT_TRUE(SettingOf(Setting::kHubInnerDiameter).IsValid());
    EXPECT_THAT((std::array{disc.GetOuterDiameter(), disc.GetInnerDiameter(), disc.GetHubOuterDiameter(),
                            disc.GetHubInnerDiameter()}),
                ElementsAre(1200, 401, 402, 300));
    EXPECT_TRUE(disc.GetPrintingOnHub());
    // The default is kept apart from the current value and does not follow it.
    EXPECT_FALSE(disc.GetDefaultPrintingOnHub());
}

// One missing setting is enough for the whole object to be left out. Callers therefore have to
// expect a null pointer from the manager on such a printer.
TEST_F(DiscInfo, IsLeftOutWhenASettingIsMissing) {
    for (const char* missing : {"outer-diameter", "print-on-hub"}) {
        UseModel("disc").Remove(missing);
        Open();
        EXPECT_EQ(Manager().GetDiscPrintingInfo(), nullptr) << missing;
    }
}

}  // namespace
