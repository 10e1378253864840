/*
 * Checks how a job's settings restrict one another and how they travel through a print ticket. A
 * TestJob is built from a printer model; tests set values on it, then ask which values remain
 * valid and which further changes a wish would need. Such a solution is a set of changes that
 * alters nothing until it is applied. The ticket tests write a job into a container against an
 * untouched copy, read it into a fresh job and compare the two.
 */
#include "job/AJobSettingsServer.h"
#include "session/APrintSession.h"
#include "settings/TestJob.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Builds a size with a margin of 10 on all sides; the rectangles run top, left, bottom, right. For
// 300 by 400 the page is {0, 0, 380, 280} and the paper {-10, -10, 390, 290}, so the paper's width
// is 290 + 10 = 300.
APaperSizeUnique SizeNamed(const char* name, double width, double height) {
    APaperSizeUnique size(name, name);
    size.SetRects({0, 0, height - 20, width - 20}, {-10, -10, height - 10, width - 10});
    return size;
}

// The rule between disc and two-sided printing works in one direction. A disc stays on offer and
// brings the change to duplex with it, but once a disc is chosen duplex offers nothing except
// "off".
TEST(JobSettings, OffersADiscWhileTwoSidedIsOnButNotTheReverse) {
    TestJob job;
    EXPECT_THAT(job.ValidCodes("media-type"), Contains("cd"));
    EXPECT_EQ(job.ChangesFor("media-type", "cd"), (Changes{{"duplex", "off"}}));
    EXPECT_EQ(job.ChangesFor("media-type", "canvas"), (Changes{{"duplex", "off"}, {"paper-source", "Roll"}}));
    // Asking for the changes has not applied them.
    EXPECT_EQ(job.Code("media-type"), "plain");

    job.Set("media-type", "cd");
    // Setting the medium mends nothing else, so duplex keeps a value that is now invalid.
    EXPECT_EQ(job.Code("duplex"), "automatic");
    EXPECT_THAT(job.ValidCodes("duplex"), ElementsAre("off"));
    EXPECT_THAT(job["duplex"].GetInvalidValues(), ElementsAre(AVariant(kDuplexManual), AVariant(kDuplexAutomatic)));
    // Judges duplex as if the medium were plain, while the job still holds the disc. All three
    // values are valid again under that assumption.
    EXPECT_EQ(job["duplex"].GetValidValues({{"media-type", job.Listed("media-type", "plain")}}).values.size(), 3u);
}

TEST(JobSettings, JudgesATemporaryValueAndMendsOnlyAnInvalidOne) {
    TestJob job;
    ASetting& quality = job["print-quality"];
    job.Set("print-quality", "draft");
    // IsValid judges the temporary value while there is one, whereas the stored "draft" stays what
    // the job reports.
    quality.SetTempValue(job.Listed("print-quality", "maximum-dpi"));
    EXPECT_FALSE(quality.IsValid());
    // The stored value is valid, so there is nothing to mend, although the temporary one is not.
    quality.MakeValid(false);
    EXPECT_EQ(job.Code("print-quality"), "draft");
    quality.ClearTempValue();
    EXPECT_TRUE(quality.IsValid());

    // With a disc, "draft" itself becomes invalid, and now MakeValid does replace the stored
    // value.
    job.Set("media-type", "cd");
    quality.MakeValid(false);
    EXPECT_EQ(job.Code("print-quality"), "normal");
}

TEST(JobSettings, RefusesValuesThatASettingDoesNotTake) {
    TestJob job;
    EXPECT_THROW(job.Store("page-orientation", QELOrientation{4}), AQVException);
    // This 1 is an int, whereas the other calls here give cyan a short.
    EXPECT_THROW(job.Store("cyan", 1), AQVException);
    EXPECT_THROW(job.Store("paper-size", true), AQVException);
    EXPECT_THROW(job.Store("account", AVariant()), AQVException);
    // The NoAdd variant throws for a value that isn't listed instead of making a new reference for
    // it.
    EXPECT_THROW(job["cyan"].MakeValueReferenceNoAdd(AVariant(short{99})), AQVNotFoundException);
    EXPECT_THROW(job["cyan"].ResolveValueReference(0), AQVNotFoundException);
    // A solution is applied as a whole or not at all. The change to borderless would be fine
    // alone, but the bad value for cyan must keep it from being stored.
    EXPECT_THROW(job.ApplySolution({{"borderless", AVariant(true)}, {"cyan", AVariant(short{99})}}, true, false),
                 AQVException);
    EXPECT_EQ(job.Code("borderless"), "false");
}

TEST(JobSettings, CopiesAreIndependentAndOutliveTheOriginal) {
    auto job = std::make_unique<TestJob>();
    job->Set("duplex", "off");
    (*job)["duplex"].SetWeight(20);
    // Copied after the change and before the reset, so the copy must keep "off" and the weight 20
    // while the original falls back to 0.
    TestJob copy = *job;
    job->ResetToDefaults(false);
    EXPECT_EQ((*job)["duplex"].GetWeight(), 0u);
    job.reset();
    EXPECT_EQ(copy["duplex"].GetWeight(), 20u);
    // Working out a state looks at other settings. Here it happens after the original is gone, so
    // the copy must consult its own settings and not the destroyed ones.
    EXPECT_EQ(copy.GetSettingEnabledState("binding"), kStateLocked);
}

TEST(EnabledStates, FollowTheValuesAndSayWhatWouldEnableThem) {
    TestJob job;
    // The state is itself a setting whose value follows from others. This one reference is read
    // before and after the solution is applied, and shows the new state without being fetched
    // again.
    const ASetting& state = *job["gloss-enhancer"].GetEnabledStateSetting(true);
    EXPECT_EQ(state.GetValue(), AVariant(kStateLocked));
    ASolution solution;
    AHeuristicsList heuristics;
    state.FindSolution(AVariant(kStateEnabled), solution, heuristics);
    EXPECT_EQ(ChangesOf(solution), (Changes{{"media-type", "photo-glossy"}}));
    job.ApplySolution(solution, true, false);
    EXPECT_EQ(state.GetValue(), AVariant(kStateEnabled));

    const ASetting& cyan = *job["cyan"].GetEnabledStateSetting(true);
    // Supposes another color mode without setting it. The answer is "enabled" for that case, while
    // the actual state stays locked.
    const auto whatIf = cyan.GetValidValues({{"color-mode", AVariant(kColorOption0)}});
    EXPECT_THAT(cyan.ResolveValueReferencePick(whatIf).values, ElementsAre(AVariant(kStateEnabled)));
    EXPECT_EQ(cyan.GetValue(), AVariant(kStateLocked));

    TestJob disc(SourcePath("printers/disc.toml"));
    // No combination in the disc model enables duplex, so the search throws instead of returning
    // an empty solution.
    EXPECT_THROW(
        disc["duplex"].GetEnabledStateSetting(true)->FindSolution(AVariant(kStateEnabled), solution, heuristics),
        AQVNotFoundException);
}

TEST(PaperHeuristics, KeepSourcesFromSizesThatTheyCannotTake) {
    TestJob job;
    EXPECT_THAT(job.ValidCodes("paper-source"), ElementsAre("Automatic", "ManualFeed", "Roll"));

    ASolution solution;
    AHeuristicsList heuristics;
    // The tray is not among the valid sources for the current size. Asking for it anyway gives the
    // size that would go with it, along with the heuristic that has a say in the matter.
    job["paper-source"].FindSolution(job.Listed("paper-source", "PhotoTray"), solution, heuristics);
    EXPECT_EQ(ChangesOf(solution), (Changes{{"paper-size", "photo-4x6"}}));
    ASSERT_EQ(heuristics.size(), 1u);
    EXPECT_EQ(heuristics[0]->GetName(), kPaperSourceHeuristicName);
    // Gets the vector that still holds one heuristic from the call before. It must come back
    // empty, so the search replaces old content and does not append to it.
    job["paper-source"].FindSolution(solution, heuristics);
    EXPECT_THAT(heuristics, IsEmpty());

    const APaperSizeUnique banner = SizeNamed("banner", 700, 5000).AsCustom();
    job.Store("paper-size", banner);
    job.Store("media-size", SizeNamed("poster", 3000, 5000).AsCustom());
    // Both custom sizes stay as they are; the solution bends the source and duplex to fit them.
    EXPECT_EQ(ChangesOf(job.FindValidSolution(false)), (Changes{{"duplex", "off"}, {"paper-source", "Roll"}}));
    job.MakeValid(true, false);
    job["paper-size"].MakeValid(false);
    // Mending must not swap the custom size for a listed one, neither through the whole job nor
    // through the setting itself.
    EXPECT_EQ(job.Get<APaperSizeUnique>("paper-size").GetPaperRect(), banner.GetPaperRect());
}

TEST(PaperHeuristics, TurnATicketsSizeIntoTheModelsOrACustomOne) {
    TestJob job;
    // "a4" comes in with the wrong width of 300 and leaves with the model's 595, so the name
    // decides. "postcard" is unknown to the model, becomes a custom size and keeps its 300.
    for (const auto& [name, code, width] : {std::tuple{"a4", "a4", 595.0}, {"postcard", "custom", 300.0}}) {
        AVariant size(SizeNamed(name, 300, 400));
        // The heuristics run in turn on the same variant, each seeing what the previous one made
        // of it.
        for (const auto& heuristic : job["media-size"].GetReadFromJobTicketHeuristics()) heuristic->Apply(size);
        EXPECT_EQ(CodeOf(size), code);
        EXPECT_EQ(variant_cast<APaperSizeUnique>(size).GetWidth(), width);
    }
}

TEST(JobSettingsServer, ReadsAnAbsentSettingAsZero) {
    TestJob job;
    job.Store("color-matching-mode", 3L);
    job.Store("dump-raw-image", true);
    const AJobSettingsServer server(job);
    EXPECT_EQ(server.GetAP_ColorMatchingMode(), 3);
    EXPECT_TRUE(server.GetDumpRawImage());
    EXPECT_FALSE(server.GetDontSendPCLToDevice());
    // This job was never filled from a model, so it has no such setting at all, and the getter
    // still answers 0.
    const AJobSettings none(true);
    EXPECT_EQ(AJobSettingsServer(none).GetAP_ColorMatchingMode(), 0);
}

class JobTicket : public testing::Test {
protected:
    // With true as first argument, only values that differ from pristine are written.
    void Write() { job.WriteToContainer(true, container, &pristine, nullptr); }

    // Reads into a fresh job, so a value that isn't the model's default can only come from the
    // container or from the mending after it.
    TestJob ReadBack() {
        TestJob read;
        read.ReadFromContainer(container, true);
        read.MakeValid(true, false);
        return read;
    }

    APrintSession session{AdoptCF(PMSessionCreate(SourcePath("printers/full.toml"), nullptr, nullptr))};
    ATorvelTicketUnique ticket = session.GetPrintSettingsTicket();
    ATicketSettingsContainer container{ticket};
    TestJob job;
    // Must stay below job, which it copies before a test can change it. It is the reference that
    // Write compares with.
    const TestJob pristine = job;
};

TEST_F(JobTicket, HoldsOnlyWhatDiffersFromTheReference) {
    // An entry that belongs to no setting. It has to survive the writes that follow.
    ticket.Add("com.example.other", "kept", false);
    job.Set("print-quality", "best");
    Write();
    TestJob read = ReadBack();
    EXPECT_EQ(read.Code("print-quality"), "best");
    EXPECT_EQ(read["print-quality"].GetWeight(), read["print-quality"].GetTicketWeight());
    EXPECT_EQ(read["duplex"].GetWeight(), 0u);

    // Back to the value that pristine has, so the second write must also remove the entry left by
    // the first.
    job.Set("print-quality", "normal");
    Write();
    EXPECT_TRUE(container.Read("print-quality", job["print-quality"].GetTypeTag()).IsEmpty());
    CFStringRef other = nullptr;
    EXPECT_NO_THROW(ticket.GetImpl().Get("com.example.other", &other));

    const std::vector<AQVString> onlyDuplex{"duplex"};
    // With false, duplex is written although it equals the reference. The list confines the write
    // to duplex, which is why borderless stays absent.
    job.WriteToContainer(false, container, &pristine, &onlyDuplex);
    EXPECT_EQ(container.Read("duplex", "DuplexMode"), AVariant(kDuplexAutomatic));
    EXPECT_TRUE(container.Read("borderless", "bool").IsEmpty());
}

TEST_F(JobTicket, CarriesTheValuesOfOpenSettingsWhole) {
    // Takes a listed medium and changes its ID. The code alone would not bring that back, so the
    // whole value has to travel.
    auto medium = variant_cast<APaperTypeUnique>(job.Listed("custom-medium", "customized"));
    medium.SetID("9001");
    job.Store("custom-medium", medium);
    // Equal to the default, and yet a change.
    auto profile = job.Get<AColorSyncProfileUnique>("color-profile");
    profile.SetCustomProfileURL("file:///mine.icc");
    job.Store("color-profile", profile);
    AValueContainerType account;
    account.SetCodeName("from-user");
    account.SetValue(AVariant(AQVString("4711")));
    job.Store("account", account);
    Write();

    TestJob read = ReadBack();
    EXPECT_EQ(read.Get<APaperTypeUnique>("custom-medium").GetID(), "9001");
    EXPECT_EQ(read.Get<AColorSyncProfileUnique>("color-profile").GetCustomProfileURL(), "file:///mine.icc");
    EXPECT_EQ(read.Get<AValueContainerType>("account").GetValue(), account.GetValue());
}

TEST_F(JobTicket, IsNotTrustedAndSparesTheSessionsSettings) {
    // Carries a code that the model knows but a different name. The job must end up with the
    // model's own entry for that code, as the user string below shows.
    auto forged = variant_cast<APaperTypeUnique>(job.Listed("media-type", "cd"));
    forged.SetUserString("Forged");
    container.Write("media-type", AVariant(forged));
    // A number that cyan doesn't list, and below it a string where duplex has its own type.
    // Neither may replace the default.
    container.Write("cyan", AVariant(short{999}));
    container.Write("duplex", AVariant(AQVString("sideways")));
    container.Write("device-services", AVariant(false));
    container.Write("paper-size", job.Listed("paper-size", "a3"));
    container.Write("print-on-hub", AVariant(true));

    // The size belongs to the session: a reset with false keeps "a4", and the "a3" in the
    // container is passed over. Only the reset with true at the end brings back "letter".
    job.Set("paper-size", "a4");
    job.ResetToDefaults(false);
    job.ReadFromContainer(container, true);
    EXPECT_EQ(job.Get<APaperTypeUnique>("media-type").GetUserString(), "Printable CD");
    for (const auto& [codeName, code] : Changes{{"cyan", "0"},
                                                {"duplex", "automatic"},
                                                {"device-services", "true"},
                                                {"paper-size", "a4"},
                                                {"print-on-hub", "true"}}) {
        EXPECT_EQ(job.Code(codeName), code) << codeName;
    }
    job.ResetToDefaults(true);
    EXPECT_EQ(job.Code("paper-size"), "letter");
}

}  // namespace
