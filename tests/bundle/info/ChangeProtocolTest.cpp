/*
 * Checks what happens when one print setting is changed through the info classes, and what the
 * user can be told about it beforehand. The first group sends changes through the setters or
 * Validate, where a decider may agree to or refuse the solution, meaning the other settings that
 * must move along. The second group asks for constraint messages, which word such a solution
 * without applying it. Both work on a model that is edited first and then opened, since the infos
 * come from the Manager of the opened model. Snapshots taken before and after show that refused,
 * failed or merely explained changes leave nothing behind.
 */
#include "InfoTest.h"
#include "info/core/AColorInfo.h"
#include "info/core/AConstraintInterpreter.h"
#include "info/media/APaperSourceInfo.h"
#include "info/media/APaperTypeInfo.h"
#include "info/media/APrintQualityInfo.h"
#include "panes/discprinting/ADiscPrintingInfo.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;

namespace {

class ChangeProtocol : public InfoTest {
protected:
    void SetUp() override { Open(); }

    // Asks the Manager anew on each call, so a test that opens a second model does not go on using
    // the info of the first.
    APaperTypeInfo& Media() const { return *Manager().GetPaperTypeInfo(); }
};

TEST_F(ChangeProtocol, KeepsAHarmlessChangeWithoutAsking) {
    // With a decider that refuses, the new value can only stay if no solution had to be agreed to.
    Media().SetPaperType("bright-white", fNo);
    EXPECT_EQ(CodeOf(Setting::kMediaType), "bright-white");
    EXPECT_EQ(SettingOf(Setting::kMediaType).GetWeight(), 20u);
}

TEST_F(ChangeProtocol, AppliesTheSolutionThatTheDeciderAgreedTo) {
    ASolution shown;
    Decider agree([&](const ASolution& solution) {
        shown = solution;
        return true;
    });
    Media().SetPaperType("transfer", agree);

    // The solution names only the settings that have to follow, in this order; the media type that
    // was asked for is not part of it.
    EXPECT_THAT(shown, ElementsAre(Key("duplex"), Key("mirror-image")));
    EXPECT_EQ(CodeOf(Setting::kMediaType), "transfer");
    EXPECT_EQ(ValueOf(Setting::kDuplex), kDuplexOff);
    EXPECT_TRUE(Media().GetMirrorImage());
}

TEST_F(ChangeProtocol, ARefusingOrThrowingDeciderLeavesEveryValueAndWeight) {
    // A weight other than the 20 that a successful change leaves, so that a weight overwritten on
    // the way and not put back would differ.
    SettingOf(Setting::kMediaType).SetWeight(7);
    const auto before = Snapshot();

    Media().SetPaperType("cd", fNo);
    EXPECT_EQ(Snapshot(), before);

    // A standard exception reaches the caller with its own type and text, after the values have
    // been restored.
    Decider throwing([](const ASolution&) -> bool { throw std::range_error("no alert"); });
    EXPECT_THAT([&] { Media().SetPaperType("cd", throwing); }, Raises<std::range_error>("no alert"));
    EXPECT_EQ(Snapshot(), before);

    // A thrown int is no std::exception and carries no text, so it arrives as an internal
    // exception with a fixed message.
    Decider throwingANumber([](const ASolution&) -> bool { throw 1; });
    EXPECT_THAT([&] { Media().SetPaperType("cd", throwingANumber); },
                Raises<AQVInternalException>("Unknown exception caught in ATorvelPdeInfo::Validate"));
    EXPECT_EQ(Snapshot(), before);
}

// A value that cannot hold now is refused before it is stored, as a popup dims it; one that can, but whose solution
// would move a setting that holds fast, is taken back.
TEST_F(ChangeProtocol, AValueThatCannotHoldIsRefusedAndOneWithoutASolutionTakenBack) {
    fModel->Add("[[rules]]\nforbid = { mirror-image = true }");
    // SetUp has already opened the model without the rule, so it must be opened again for the rule
    // to count.
    Open();
    const auto before = Snapshot();
    // The rule names mirror-image alone, so no other setting could give way: the answer is false
    // even though the decider would agree.
    EXPECT_FALSE(Media().Validate<bool>(Setting::kMirrorImage.CodeName(), true, fYes, true));
    EXPECT_EQ(Snapshot(), before);

    UseModel("full").Add("[[rules]]\nforbid = { mirror-image = true, print-quality = 'normal' }");
    fModel->Change("mirror-image", "rank = 90");
    Open();
    // This rule could be met by moving the print quality away from normal, but the fixed weight
    // forbids that, so the search for a solution fails with an exception. The weight is set after
    // Open, on the setting now in use, and before the snapshot, which must include it.
    SettingOf(Setting::kPrintQuality).SetWeight(kFixedWeight);
    const auto held = Snapshot();
    EXPECT_THROW(Media().SetMirrorImage(true), AQVNotFoundException);
    EXPECT_EQ(Snapshot(), held);
}

TEST_F(ChangeProtocol, AnswersFalseForAValueThatTheSettingCannotHold) {
    const auto before = Snapshot();
    const AQVString dryTime = Setting::kInkDryTime.CodeName();
    // Both the value and its type must fit: 11 is not among the values, and 20 is refused as a
    // short but accepted below as an int.
    EXPECT_FALSE(Media().Validate<int>(dryTime, 11, fYes, true));
    EXPECT_FALSE(Media().Validate<short>(dryTime, 20, fYes, true));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Media().Validate<int>(dryTime, 20, fYes, true));
}

TEST_F(ChangeProtocol, ReportsAMissingSettingAsABadParameter) {
    fModel->Remove("mirror-image").Remove("media-categories");
    Open();
    // Setters and list getters raise when the model lacks their setting; MirrorImageSupported
    // below answers false instead, so it can be asked first.
    EXPECT_THAT([&] { Media().SetMirrorImage(true); },
                Raises<AQVBadParameterException>("Invalid codename passed to ATorvelPdeInfo::Validate"));
    std::vector<std::string> categories;
    EXPECT_THROW(Media().GetCategoriesList(&categories), AQVBadParameterException);
    EXPECT_FALSE(Media().MirrorImageSupported());

    EXPECT_THAT([] { APaperTypeInfo(nullptr).GetJobSettings(); },
                Raises<AQVInternalException>("NULL Job Settings parameter in ATorvelPdeInfo constructor"));
}

// Each test chooses and opens its own model, because messages depend on a model setting that must
// be in place before Open.
class ConstraintMessages : public InfoTest {
protected:
    void OpenWithMessages(std::string_view model) {
        UseModel(model).Replace("constraint-messages", "values = [true]");
        Open();
    }

    // Over a bundle whose table has this root, or which has no table when that is empty.
    AConstraintInterpreter InterpreterOver(const std::string& root) {
        if (!root.empty()) WriteFile(fFolder / "Contents/Resources/Table.plist", "<plist>" + root + "</plist>");
        // The interpreter gets only the bare reference, so the fixture holds the bundle. A second
        // call replaces it, so an interpreter from an earlier call should be finished with by
        // then.
        fOwnBundle = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(fFolder.Path()).Get()));
        return {nullptr, fOwnBundle.Get(), "Table"};
    }

    // Values go in as raw XML, already tagged, which lets one Dict be nested in another; nothing
    // is escaped.
    static std::string Dict(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string xml;
        for (const auto& [key, value] : entries) xml += "<key>" + key + "</key>" + value;
        return "<dict>" + xml + "</dict>";
    }

    ScratchFolder fFolder;
    CFRef<CFBundleRef> fOwnBundle;
    // Calls append to this list and do not empty it, so a test that asks again for a fresh answer
    // clears it first.
    AMessageList fMessages;
};

TEST_F(ConstraintMessages, AreOffUnlessTheModelAsksForThem) {
    Open();
    EXPECT_FALSE(Manager().HasConstraintInterpreter());
    Manager().GetPaperTypeInfo()->GetPaperTypeConstraintMessages("cd", fMessages);
    Manager().GetPrintQualityInfo()->GetGlossEnhancerOptionEnablingMessages(fMessages);
    EXPECT_THAT(fMessages, IsEmpty());

    OpenWithMessages("full");
    EXPECT_NE(Manager().GetColorInfo()->GetConstraintInterpreter(), nullptr);
    // Messages being on does not give every info an interpreter; this one still answers null.
    EXPECT_EQ(Manager().GetDiscPrintingInfo()->GetConstraintInterpreter(), nullptr);
}

TEST_F(ConstraintMessages, ExplainAChangeOrAnEnablingWithoutMakingIt) {
    OpenWithMessages("full");
    const auto before = Snapshot();
    APaperTypeInfo& media = *Manager().GetPaperTypeInfo();
    // Asking without a medium, or with an unknown one, adds nothing. The first two messages below
    // come from the transfer medium, the third from the print quality call.
    media.GetPaperTypeConstraintMessages(fMessages);
    media.GetPaperTypeConstraintMessages("no-such-medium", fMessages);
    media.GetPaperTypeConstraintMessages("transfer", fMessages);
    Manager().GetPrintQualityInfo()->GetQualityFlag84EnablingMessages(fMessages);
    EXPECT_THAT(fMessages, ElementsAre("Two-sided printing will be turned off.", "The image will be mirrored.",
                                       "Another print quality will be selected."));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ConstraintMessages, GiveTheSizesOfASourceThatCannotTakeThePaper) {
    OpenWithMessages("full");
    Manager().GetPaperSourceInfo()->GetPaperSourceConstraintMessages("PhotoTray", fMessages);
    EXPECT_THAT(fMessages, ElementsAre("Another paper size will be used.",
                                       "This source takes paper from 3.5 x 5.0 in to 5.0 x 7.0 in."));
}

// The sizes are given in inches to a tenth, each rounded to the nearest: a hundredth of a point either side of the
// middle of two tenths rounds down and up, and A4's sides of 595 and 842 points are 8.3 and 11.7 inches.
TEST_F(ConstraintMessages, GiveTheSizesOfASourceInInchesRoundedToTheNearestTenth) {
    struct Case {
        std::string range;
        std::string inches;
    };
    // A range lists the longer side first, smallest then largest size, while the message puts the
    // shorter side first. In the first case 248.41 / 72 = 3.4501 gives 3.5 and 327.59 / 72 =
    // 4.5499 gives 4.5; in the second, 248.39 / 72 = 3.4499 gives 3.4.
    const std::vector<Case> cases = {
        {"[327.59, 248.41, 615.61, 435.59]", "3.5 x 4.5 in to 6.0 x 8.6 in"},
        {"[327.61, 248.39, 615.59, 435.61]", "3.4 x 4.6 in to 6.1 x 8.5 in"},
        {"[595, 420, 842, 595]", "5.8 x 8.3 in to 8.3 x 11.7 in"},
    };
    for (const auto& [range, inches] : cases) {
        SCOPED_TRACE(range);
        // The full model's sources, the photo tray's range changed.
        UseModel("full").Change(
            "paper-source",
            "values = [{ code = 'Automatic', name = 'Automatic', tray = 'MainTray', size-range = [216, 216, 1368, 936] "
            "},"
            "{ code = 'ManualFeed', name = 'Manual Feed', tray = 'ManualFeed', size-range = [216, 216, 1368, 936] },"
            "{ code = 'Roll', name = 'Roll', tray = 'Roll', size-range = [432, 576, 7200, 936] },"
            "{ code = 'PhotoTray', name = 'Photo Tray', tray = 'PhotoTray', size-range = " +
                range +
                ", always-selectable = true, alert-title = 't', alert-body = 'b', alert-placeholder = '<tray>' },"
                "{ code = 'DiscTray', name = 'Disc Tray', tray = 'DiscTray', size-range = [226.8, 226.8, 340.2, 340.2] "
                "}]");
        // Done here and not through OpenWithMessages, which would choose the model afresh and lose
        // the changed range.
        fModel->Replace("constraint-messages", "values = [true]");
        Open();
        fMessages.clear();
        Manager().GetPaperSourceInfo()->GetPaperSourceConstraintMessages("PhotoTray", fMessages);
        EXPECT_THAT(fMessages, ElementsAre("Another paper size will be used.",
                                           AQVString("This source takes paper from " + inches + ".")));
    }
}

TEST_F(ConstraintMessages, TheShippedTableHasWordsForTheConflictsOfBothModels) {
    const std::initializer_list<SettingIndex> choices{
        Setting::kMediaType, Setting::kPaperSource,   Setting::kColorMode,     Setting::kPrintQuality,
        Setting::kDuplex,    Setting::kInstalledPens, Setting::kGlossEnhancer, Setting::kMaximumDetail};
    for (const char* model : {"full", "disc"}) {
        OpenWithMessages(model);
        APaperTypeInfo& info = *Manager().GetPaperTypeInfo();
        Manager().GetPrintQualityInfo()->SetQuietPrinting(true, fYes);
        Manager().GetPrintQualityInfo()->SetQualityFlag65(true);
        for (const auto& [reference, medium] : SettingOf(Setting::kMediaType).GetAllValidValues()) {
            // The medium is really applied, with its solution, so the questions below are asked
            // from a different state each time; they only collect messages.
            info.SetPaperType(medium.ToCodeString(), fYes);
            for (const SettingIndex key : choices) {
                for (const auto& [_, value] : SettingOf(key).GetAllValidValues()) {
                    info.GetConstraintMessages(key, value, fMessages);
                }
            }
        }
    }
    // Without this, an empty list would let the loop below pass with nothing checked.
    EXPECT_THAT(fMessages, Not(IsEmpty()));
    for (const AQVString& message : std::set(fMessages.begin(), fMessages.end())) {
        // A change without words in the table is reported as setting_to_value, so this infix marks
        // a missing entry.
        EXPECT_THAT(message.ToUTF8(), Not(HasSubstr("_to_")));
    }
}

TEST_F(ConstraintMessages, FallBackToDefaultEntriesAndThenToTheCodes) {
    const std::string whenOn = Dict({{"listed", Dict({{"true", "<string>exact</string>"}})},
                                     {"quiet", Dict({{"default", "<string></string>"}})},
                                     {"default", Dict({{"false", "<string>any setting</string>"}})}});
    // The table is read by chosen setting, its new value, the setting that moves and that one's
    // new value. "switch" has no entry and uses the default one, under "true".
    AConstraintInterpreter interpreter =
        InterpreterOver(Dict({{"settings", Dict({{"default", Dict({{"true", whenOn}})}})}}));
    const ASolution solution{{"listed", AVariant(true)},
                             {"other", AVariant(false)},
                             {"quiet", AVariant(true)},
                             {"unlisted", AVariant(true)},
                             {"wordless", AVariant(PMResolution{})}};

    interpreter.Interpret("switch", AVariant(true), solution, {}, fMessages);
    // "listed" finds its own text, "other" the default for false, and "unlisted" finds no default
    // for true and falls back to its codes. "quiet" and "wordless" add no line.
    EXPECT_THAT(fMessages, ElementsAre("exact", "any setting", "unlisted_to_true"));

    fMessages.clear();
    // The table has nothing for switching to false, so even "listed" is given by its codes. The
    // next call adds nothing at all, as the chosen value is a resolution.
    interpreter.Interpret("switch", AVariant(false), {{"listed", AVariant(true)}}, {}, fMessages);
    interpreter.Interpret("switch", AVariant(PMResolution{}), solution, {}, fMessages);
    EXPECT_THAT(fMessages, ElementsAre("listed_to_true"));
}

TEST_F(ConstraintMessages, AMissingTableIsEmptyButOneWithoutSettingsRaisesEachTime) {
    const ASolution solution{{"duplex", AVariant(kDuplexOff)}};
    // The case without a table comes first, because a table once written stays in the folder for
    // the later bundle.
    InterpreterOver("").Interpret("switch", {}, solution, {}, fMessages);
    EXPECT_THAT(fMessages, ElementsAre("duplex_to_off"));

    AConstraintInterpreter interpreter = InterpreterOver(Dict({}));
    EXPECT_THROW(interpreter.Interpret("switch", {}, solution, {}, fMessages), AQVNotFoundException);
    // Asked twice on the same interpreter: the first failure must not be remembered as an empty
    // table, which would quietly give codes.
    EXPECT_THROW(interpreter.Interpret("switch", {}, solution, {}, fMessages), AQVNotFoundException);
}

}  // namespace
