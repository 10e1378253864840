/*
 * Covers media, paper source, quality, ink, imaging, borderless printing, duplexing and
 * accounting, and then the pens that are remembered from one dialog to the next. A test changes
 * the model, opens a dialog, acts through an Info object and checks the job settings. Many setters
 * take a decider, which is asked before other settings have to give way. The remembered pens take
 * a second path beside the ticket: a choice goes to the shared defaults at once, and the next Open
 * puts it back if it can.
 */
#include <unistd.h>

#include "InfoTest.h"
#include "info/core/APageSetupInfo.h"
#include "info/media/AAccountingInfo.h"
#include "info/media/ADuplexingInfo.h"
#include "info/media/AImageLayoutInfo.h"
#include "info/media/AImagingInfo.h"
#include "info/media/AInkInfo.h"
#include "info/media/AManualBorderlessInfo.h"
#include "info/media/APaperSourceInfo.h"
#include "info/media/APaperTypeInfo.h"
#include "info/media/APrintQualityInfo.h"
#include "info/media/AVersatileInfo.h"
#include "support/UserFolders.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Short ways to the Info objects. They go through the manager on each use and take for granted
// that the model has the object.
class MediaInfos : public InfoTest {
protected:
    APaperTypeInfo& Media() const { return *Manager().GetPaperTypeInfo(); }
    APaperSourceInfo& Source() const { return *Manager().GetPaperSourceInfo(); }
    APrintQualityInfo& Quality() const { return *Manager().GetPrintQualityInfo(); }
    AInkInfo& Ink() const { return *Manager().GetInkInfo(); }
    AImagingInfo& Imaging() const { return *Manager().GetImagingInfo(); }
    AManualBorderlessInfo& Borderless() const { return *Manager().GetManualBorderlessInfo(); }
};

TEST_F(MediaInfos, ListAllValuesButPickAndSetOnlyValidOnes) {
    UseModel("disc");
    Open();
    Media().SetPaperType("cd-glossy", fYes);
    std::vector<AQualityValue> all;
    ValuePick<AQualityValue> valid;
    Quality().GetPrintQualityList(&all);
    Quality().GetPrintQualityValuePick(&valid);
    EXPECT_THAT(CodesOf(all), ElementsAre("draft", "fast-normal", "normal", "best"));
    // On glossy discs two of the four qualities are left. The full list still has them all, and
    // the pick is one of the valid ones.
    EXPECT_THAT(CodesOf(valid.values), ElementsAre("normal", "best"));
    EXPECT_EQ(valid.pick.GetCodeString(), "normal");

    Quality().SetPrintQuality(PrintQualityMode{13}, fYes);
    Quality().SetPrintQuality(PrintQualityMode{4}, fYes);
    // A value that cannot be had now is passed over without an error, unlike in the color
    // settings, whose setters throw.
    Media().SetPaperType("DVD", fYes);
    EXPECT_EQ(CodeOf(Setting::kPrintQuality), "best");
    EXPECT_EQ(CodeOf(Setting::kMediaType), "cd-glossy");

    Media().SetPaperType("test-card", fYes);
    Source().SetPaperSource("Magazine", fYes);
    std::vector<APaperSourceUnique> invalid;
    Source().GetInvalidPaperSourceList(&invalid);
    // The list names what the medium rules out, and the attempt to set that same source has
    // changed nothing.
    EXPECT_THAT(CodesOf(invalid), ElementsAre("Magazine"));
    EXPECT_EQ(CodeOf(Setting::kPaperSource), "DiscTray");
}

// An output must be there and must be empty. Refusing a used one keeps new entries from being
// mixed with old ones. The texts are compared exactly, so their different styles count.
TEST_F(MediaInfos, RefuseANullOrUsedOutput) {
    Open();
    std::vector<APaperTypeUnique> usedList(1);
    ValuePick<APaperTypeUnique> usedTypePick{usedList, {}};
    ValuePick<APaperSourceUnique> usedSourcePick;
    usedSourcePick.values.resize(1);
    const std::pair<const char*, std::function<void()>> cases[]{
        {"Invalid paper type object!", [&] { Media().GetPaperType(nullptr); }},
        {"Invalid paper type vector!", [&] { Media().GetPaperTypeList(nullptr); }},
        {"Invalid paper type vector!", [&] { Media().GetPaperTypeList(&usedList); }},
        {"Invalid paper type ValuePick!", [&] { Media().GetPaperTypeValuePick(&usedTypePick); }},
        {"invalid paper source ValuePick.", [&] { Source().GetPaperSourceValuePick(&usedSourcePick); }},
        {"invalid paper source vector.", [&] { Source().GetInvalidPaperSourceList(nullptr); }},
        {"Invalid _inkDensity pointer.", [&] { Ink().GetInkDensity(nullptr); }},
        {"Invalid _penCfg pointer.", [&] { Ink().GetPenCfg(nullptr); }},
        {"Invalid pen configuration vector!", [&] { Ink().GetPenCfgList(nullptr); }},
        {"Invalid pen configuration vector!", [&] { Ink().GetFullPenCfgList(nullptr); }}};
    for (const auto& [text, call] : cases) EXPECT_THAT(call, Raises<AQVBadParameterException>(text));
    // The refused vector keeps its one entry: the check comes before anything is cleared or added.
    EXPECT_EQ(usedList.size(), 1u);
}

// The same five states are put to each test, as the tests do not agree on what counts as
// supported. Some say yes only to enabled, others turn down just one state. YYnYY, for instance,
// is no for unsupported alone.
TEST_F(MediaInfos, EachStateTestDrawsItsOwnLine) {
    struct Case {
        const char* codeName;
        std::function<bool()> test;
        // Y or n for each of the states below.
        const char* expected;
    };
    const Case cases[]{
        {"media-type", [&] { return Media().PaperTypesSupported(); }, "Ynnnn"},
        {"paper-source", [&] { return Source().PaperSourcesSupported(); }, "Ynnnn"},
        {"mirror-image", [&] { return Media().MirrorImageSupported(); }, "YYYYn"},
        {"quiet-printing", [&] { return Quality().QuietPrintingSupported(); }, "YYYYn"},
        {"quality-preset", [&] { return Quality().PrintQualityPresetSupported(); }, "YYnYY"},
        {"gloss-enhancer", [&] { return Quality().IsGlossEnhancerOptionDisabled(); }, "nYnnn"},
        {"simple-enhancement", [&] { return Imaging().IsSimpleImageEnhancementLevelEnabled(); }, "YnYYY"},
        {"auto-image-enhancement", [&] { return Imaging().AutomaticImageEnhancementSupported(); }, "Ynnnn"},
        {"second-borderless-amount", [&] { return Borderless().SecondAmountSupported(); }, "YYYYn"},
        {"layout-mode", [&] { return Manager().GetImageLayoutInfo()->IsLayoutModeEnabled(); }, "Ynnnn"},
        {"auto-media-width-sensor", [&] { return Manager().GetPageSetupInfo()->AutoMediaWidthSensorSupported(); },
         "YYnYn"},
        {"auto-media-width-sensor", [&] { return Manager().GetPageSetupInfo()->IsAutoMediaWidthSensorEnabled(); },
         "nYnnn"}};

    // Keyed by the row and not by its code name, because two rows ask about the same sensor.
    std::map<const Case*, std::string> answers;
    for (const std::string state : {"enabled", "locked", "unsupported", "unavailable-locked", "unavailable"}) {
        // All rows get the state before the one Open, and each then adds one letter. The position
        // of a letter is therefore the position of its state in this list.
        for (const Case& c : cases) fModel->Change(c.codeName, "state = '" + state + "'");
        Open();
        for (const Case& c : cases) answers[&c] += c.test() ? 'Y' : 'n';
    }
    for (const Case& c : cases) EXPECT_EQ(answers[&c], c.expected) << c.codeName;
}

// With one value left there is nothing to choose, so the medium counts as unsupported and the
// source list comes back empty.
TEST_F(MediaInfos, ASingleValueIsNoChoice) {
    fModel->Replace("media-type", "values = [{ code = 'plain' }]")
        .Replace("paper-source", "values = [{ code = 'Tray', size-range = [0, 0, 2000, 2000] }]");
    Open();
    EXPECT_FALSE(Media().PaperTypesSupported());
    ValuePick<APaperSourceUnique> sources;
    Source().GetPaperSourceValuePick(&sources);
    EXPECT_THAT(sources.values, IsEmpty());
}

// The corners are not mixed from several sources. The lowest corner is that of c, as its 15 beats
// the 30 of b where both start with 5. The highest is that of b, whose 1000 comes before the 700
// of c. Taking each number by itself would give 1100 at the end.
TEST_F(MediaInfos, TheOverallSizeRangeTakesEachCornerFromOneSource) {
    fModel->Replace("paper-source",
                    "values = [{ code = 'a', size-range = [10, 20, 800, 900] },"
                    "{ code = 'b', size-range = [5, 30, 1000, 1000] },"
                    "{ code = 'c', size-range = [5, 15, 700, 1100] }]");
    Open();
    EXPECT_EQ(Source().GetSupportedPaperSizeRange(), (PaperSizeRange{5, 15, 1000, 1000}));
}

TEST_F(MediaInfos, RefreshReplacesASourceWhoseRangeHasDrifted) {
    Open();
    // A drift of 0.00005 is within the tolerance and stays as it is, while 0.0002 is too much and
    // brings back the printer's own 936.
    for (const auto& [drifted, refreshed] : {std::pair{936.00005, 936.00005}, {936.0002, 936.0}}) {
        // Starts from the dictionary of the current source and changes the range alone, so the
        // refresh still recognises the source by everything else.
        ADictionary source = ValueOf(Setting::kPaperSource).GetDictionary();
        source.SetData("size-range", PaperSizeRange{216, 216, 1368, drifted});
        SettingOf(Setting::kPaperSource).SetValue(AVariant(APaperSourceUnique(source)), false, false);
        Source().RefreshPaperSource();
        EXPECT_EQ(ValueOf(Setting::kPaperSource).GetSupportedPaperSizes().right, refreshed);
    }
}

// Ranked above the settings that their rules name, so that those give way. The roll's switches change as any setting
// does, so that no rule is left broken.
TEST_F(MediaInfos, SomeSettersAskNoDeciderAndTheRollSwitchesSolveAsAnyChange) {
    fModel->Add(
        "[[rules]]\nforbid = { quiet-printing = true, ink-saving = false }\n"
        "[[rules]]\nforbid = { optimization = 'optimize-drawings', mirror-image = false }\n"
        "[[rules]]\nforbid = { disable-auto-cutter = true, borderless = false }");
    for (const char* setting : {"quiet-printing", "optimization", "disable-auto-cutter"}) {
        fModel->Change(setting, "rank = 10");
    }
    Open();
    // This decider would refuse, yet the change goes through and ink saving is switched on for it,
    // so it was never asked. The same holds for the optimization and the mirror image.
    Quality().SetQuietPrinting(true, fNo);
    Manager().GetVersatileInfo()->SetOptimizationOption(kOptimizeForDrawings, fNo);
    Source().SetDisableAutoCutter(true);
    EXPECT_TRUE(ValueOf(Setting::kInkSaving));
    EXPECT_TRUE(ValueOf(Setting::kMirrorImage));
    EXPECT_TRUE(Source().GetDisableAutoCutter());
    // Its neighbour, the other switch of the roll, must not move along.
    EXPECT_FALSE(Source().GetRemoveTopBottomBlankAreas());
    EXPECT_TRUE(ValueOf(Setting::kBorderless));
}

// The times are listed in rising order, whatever the order in the model, but the default is the
// model's first value, 30. The getter has only a short to fill: 70000 does not fit, and 70000 -
// 65536 leaves 4464.
TEST_F(MediaInfos, DryTimesAreSortedAndNarrowed) {
    fModel->Replace("ink-dry-time", "values = [30, 70000, 10]");
    Open();
    std::vector<int> times;
    Ink().GetDryTimeList(&times);
    EXPECT_THAT(times, ElementsAre(10, 30, 70000));
    Ink().SetInkDryTime(70000, fYes);
    short time = 0;
    Ink().GetInkDryTime(&time);
    EXPECT_EQ(time, 4464);
    EXPECT_EQ(Ink().GetDefaultDryTime(), 30);
}

// The answer is a list of the settings in the way, so an empty one means that duplexing can be
// had. Finding them out must leave no trace, which the snapshot shows for values and weights.
TEST_F(MediaInfos, DuplexingNamesWhatStandsInItsWayAndChangesNothing) {
    Open();
    EXPECT_THAT(Manager().GetDuplexingInfo()->DuplexingSupported(), IsEmpty());
    Media().SetPaperType("cd", fYes);
    const auto before = Snapshot();
    EXPECT_THAT(Manager().GetDuplexingInfo()->DuplexingSupported(),
                ElementsAre(SettingOf(Setting::kMediaType).GetUserName()));
    EXPECT_EQ(Snapshot(), before);
}

// A printer may keep these amounts as shorts or as longs, and the same methods have to cope with
// both.
TEST_F(MediaInfos, BorderlessAmountsAreShortsOrLongsOrFallBack) {
    for (const std::string type : {"short", "long"}) {
        fModel->Change("borderless-amount", "type = '" + type + "'")
            .Change("second-borderless-amount", "type = '" + type + "'");
        Open();
        Borderless().SetSecondAmount(7, fYes);
        EXPECT_EQ(Borderless().GetFirstAmount(), 2) << type;
        EXPECT_EQ(Borderless().GetSecondAmount(), 7) << type;
    }
    // Without the settings the setters do nothing and do not throw. The getters then answer with
    // fixed values: 0 for the first amount, 4 for the second although 7 was just given, and off
    // for the switch.
    fModel->Remove("borderless-amount").Remove("second-borderless-amount").Remove("borderless");
    Open();
    Borderless().SetSecondAmount(7, fYes);
    Borderless().SetBorderlessSwitch(true, fYes);
    EXPECT_EQ(Borderless().GetFirstAmount(), 0);
    EXPECT_EQ(Borderless().GetSecondAmount(), 4);
    EXPECT_FALSE(Borderless().GetBorderlessSwitch());

    EXPECT_FALSE(Borderless().IsCustomPaperSize());
    // Set on the setting itself, as the Info object is only asked about the paper here.
    SettingOf(Setting::kBorderlessPaperSize).SetValue(AVariant(kCustomPaperSize), false, true);
    EXPECT_TRUE(Borderless().IsCustomPaperSize());
}

TEST_F(MediaInfos, EachEnhancementGoesBackToItsDefault) {
    Open();
    const std::pair<SettingIndex, void (AImagingInfo::*)()> cases[]{
        {Setting::kFocivia, &AImagingInfo::ResetFociviaOptions},
        {Setting::kRedEye, &AImagingInfo::ResetRedEyeOptions},
        {Setting::kEnhancementLevel22, &AImagingInfo::ResetEnhancementLevel22},
        {Setting::kEnhancementLevel23, &AImagingInfo::ResetEnhancementLevel23},
        {Setting::kEnhancementLevel26, &AImagingInfo::ResetEnhancementLevel26},
        {Setting::kEnhancementLevel27, &AImagingInfo::ResetEnhancementLevel27}};
    for (const auto& [key, reset] : cases) {
        ASetting& setting = SettingOf(key);
        // The valid values are ordered, and the last one serves as a start away from the default.
        // It is set past the Info object, so that only the reset is put to the test.
        setting.SetValue(setting.GetAllValidValues().rbegin()->second, false, true);
        (Imaging().*reset)();
        EXPECT_EQ(CodeOf(key), "off") << key.CodeName();
    }
}

// The text has to survive with its umlaut, and the value behind it is then marked as coming from
// the user.
TEST_F(MediaInfos, TheAccountIsEmptyUntilTheUserGivesOne) {
    Open();
    AAccountingInfo& accounting = *Manager().GetAccountingInfo();
    EXPECT_EQ(accounting.GetAccountId(), "");
    accounting.SetAccountId("Büro 7");
    EXPECT_EQ(accounting.GetAccountId(), "Büro 7");
    EXPECT_EQ(ValueOf(Setting::kAccount).GetCodeName(), "from-user");
}

class Pens : public MediaInfos {
protected:
    std::string Current() const {
        APensValue pens;
        Ink().GetPenCfg(&pens);
        return pens.GetCodeString().ToUTF8();
    }

    // As another dialog would leave it.
    static void Remember(CFTypeRef entry) {
        // Loads before the change, so that the entry is added to what is stored now, and marks the
        // defaults as modified before they are saved.
        ADefaults& defaults = ADefaults::Instance();
        defaults.Load();
        defaults.GetEntries().SetDataAsCFType(kEntryKey, entry);
        defaults.SetModified();
        defaults.Save();
    }
    // Looks at the entries as they are in memory, without loading them again.
    static ADictionary Remembered() {
        ADictionary entry;
        ADefaults::Instance().GetEntries().GetData(kEntryKey, &entry);
        return entry;
    }
    // The form in which a choice is remembered: the dictionary of the pens with their number added
    // under a key of its own. The name is fixed, since the tests match by code.
    static ADictionary EntryFor(InstalledPensType number, const char* code) {
        ADictionary entry = APensValue(number, "Pens", code).GetDictionary();
        entry.SetData("EnumeratedValueKey", static_cast<long>(number));
        return entry;
    }

    static constexpr char kEntryKey[] = "com.qel.print.defaults.QELTorvelPenCfg";
};

// The choice is made in a child process that ends with _exit, which runs no destructors and no
// exit handlers. It must therefore be saved by SetPenCfg itself. The parent's memory knows nothing
// of it, so what Open finds there comes from the stored defaults.
TEST_F(Pens, AChoiceIsThereAgainInAnotherProcess) {
    const auto chooseAndLeave = [&] {
        Open();
        Ink().SetPenCfg("color-photo", fYes);
        _exit(0);
    };
    EXPECT_EXIT(chooseAndLeave(), testing::ExitedWithCode(0), "");

    Open();
    EXPECT_EQ(Current(), "color-photo");
    EXPECT_EQ(ValueOf(Setting::kInstalledPens).GetValue(), 3);
    EXPECT_EQ(CodeOf(Setting::kAllPens), "color-photo");
}

// The transparency cannot be used with the photo pens, so the later choice pushes them out. From
// then on the job holds one set of pens and the defaults remember another. The two come together
// again only when a dialog starts with a medium that allows it.
TEST_F(Pens, ComeBackWithAJobOnlyWhereNothingElseMoves) {
    Open();
    Ink().SetPenCfg("color-photo", fYes);
    Media().SetPaperType("transparency", fYes);
    EXPECT_EQ(Current(), "color-black") << "the medium was chosen last";
    EXPECT_EQ(CodeOf(Setting::kMediaType), "transparency");
    EXPECT_EQ(Remembered().GetDataOr("code", AQVString()), "color-photo") << "the rules moved the pens, not the user";
    WriteToTicket();

    Open();
    EXPECT_EQ(Current(), "color-black");
    EXPECT_EQ(CodeOf(Setting::kMediaType), "transparency") << "what the ticket holds is what opens";

    // Plain paper would allow the remembered pens again, but neither the change of medium nor
    // reading the ticket brings them back.
    Media().SetPaperType("plain", fYes);
    WriteToTicket();
    ReadFromTicket();
    EXPECT_EQ(Current(), "color-black") << "only a dialog's start puts them back";
    Open();
    EXPECT_EQ(Current(), "color-photo") << "the remembered pens come back where nothing else has to move";
    EXPECT_EQ(CodeOf(Setting::kMediaType), "plain");
}

// The tricolor pens need other settings to move, and the decider refuses that. The second dialog
// is the real test: had the choice been stored before the refusal, it would come back here.
TEST_F(Pens, ARefusedChoiceIsNotRemembered) {
    Open();
    Ink().SetPenCfg("tricolor", fNo);
    EXPECT_EQ(Current(), "color-black");
    Open();
    EXPECT_EQ(Current(), "color-black");
}

TEST_F(Pens, AnUnwritableFolderFailsNothing) {
    // A file in the folder's place stops even the superuser.
    WriteFile(GetUserConfigFolder() / "torvel", "");
    Open();
    // The choice holds for this dialog and nothing throws. Only the memory of it is lost, so the
    // next dialog starts with the printer's own pens.
    Ink().SetPenCfg("tricolor", fYes);
    EXPECT_EQ(Current(), "tricolor");
    Open();
    EXPECT_EQ(Current(), "color-black");
}

// Whatever the entry holds, the job gets this printer's own value, and the entry stays as the user left it.
TEST_F(Pens, AreMatchedByTheirCodeAndWhatCannotBeReadIsPassedOver) {
    Open();
    // Built from the value alone, so it lacks the number that EntryFor would add.
    ADictionary withoutNumber = APensValue(InstalledPensType{3}, "Color and Photo", "color-photo").GetDictionary();
    struct Case {
        const char* what;
        CFRef<CFTypeRef> entry;
        const char* code;
        long number;
    };
    // A known code is enough, and the number then comes from this printer: 9 in the entry becomes
    // 3 in the job. With an unknown code the number 3 does not help, and the pens stay as the
    // ticket has them.
    const Case cases[]{
        {"another printer's number", ToCFType(EntryFor(InstalledPensType{9}, "color-photo")), "color-photo", 3},
        {"no number", ToCFType(withoutNumber), "color-photo", 3},
        {"pens that this printer lacks", ToCFType(EntryFor(InstalledPensType{3}, "sepia")), "color-black", 2},
        {"no dictionary", ToCFType("text"), "color-black", 2},
        {"no code", ToCFType(ADictionary()), "color-black", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts a known choice into the ticket first, so that color-photo can only come from the
        // entry. It has to stand before Remember, because setting the pens writes that same entry
        // and would replace the prepared one.
        Ink().SetPenCfg("color-black", fYes);
        WriteToTicket();
        Remember(c.entry.Get());
        Open();
        EXPECT_EQ(CodeOf(Setting::kInstalledPens), c.code);
        EXPECT_EQ(ValueOf(Setting::kInstalledPens).GetValue(), c.number);
        // Neither the foreign number nor an entry that cannot be read may be corrected or removed
        // by opening.
        EXPECT_TRUE(CFEqual(ADefaults::Instance().GetEntries().GetDataAsCFType(kEntryKey), c.entry.Get()));
    }
}

// The added rule forbids the photo pens outright, so no other setting could make room for them.
// The put-back is given up, the medium has not moved, and the entry waits for a printer where it
// fits.
TEST_F(Pens, ThatCannotHoldHereChangeNothing) {
    UseModel("full").Add("[[rules]]\nforbid = { installed-pens = 'color-photo' }");
    Open();
    Remember(ToCFType(EntryFor(InstalledPensType{3}, "color-photo")).Get());
    Open();
    EXPECT_EQ(Current(), "color-black");
    EXPECT_EQ(CodeOf(Setting::kMediaType), "plain");
    EXPECT_EQ(Remembered().GetDataOr("code", AQVString()), "color-photo") << "a put-back passed over forgets nothing";
}

}  // namespace
