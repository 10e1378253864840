#include <sys/wait.h>
#include <QThreadPool>

#include "TicketFile.h"
#include "foundation/CFCollections.h"
#include "foundation/CFMessagePort.h"
#include "foundation/CFPropertyList.h"
#include "foundation/ChildReaper.h"
#include "printing/PMTicketKeys.h"
#include "support/DialogFixture.h"
#include "support/HangGuard.h"
#include "support/ScratchTool.h"

namespace {

namespace fs = std::filesystem;
using namespace plist;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kCustomMediumKey[] = "com.qel.print.setting.custom-medium";

// The dialog loads a copy of the built bundle whose device tool is fTool.
class DeviceServices : public DialogFixture {
protected:
    DeviceServices() {
        fFiles.bundle = fScratch / "Copy.plugin";
        fs::copy(BuiltBundlePath(), fFiles.bundle, fs::copy_options::recursive);

        const fs::path file = fFiles.bundle / "Contents/Info.plist";
        const auto built = AdoptCF(CFPropertyListCreateFromFile(file, nullptr));
        const auto info = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, CFCast<CFDictionaryRef>(built.Get())));
        CFDictionarySetValue(info.Get(), CFSTR("TQLToolURL"), CFStringFromUTF8(fTool.Path().native()).Get());
        EXPECT_TRUE(CFPropertyListWriteToFile(info.Get(), file, nullptr));
    }

    void WriteTicketWithMedium(const char* mediaID) const {
        const Value medium = Dict({{"code", "customized"}, {"id", mediaID}});
        WriteFile(fFiles.ticket, Document(Dict({{kCustomMediumKey, medium}})));
    }

    // Empty when the ticket file selects no custom medium.
    std::string TicketMedium() const {
        CFRef<CFTypeRef> medium;
        PMTicketCopyItem(ReadTicketFile(fFiles.ticket).printSettings.Get(), CFStringFromUTF8(kCustomMediumKey).Get(),
                         medium.Receive());
        const CFTypeRef id = CFDictionaryGetValue(CFCast<CFDictionaryRef>(medium.Get()), CFSTR("id"));
        return id ? CFStringGetUTF8(CFCast<CFStringRef>(id)) : "";
    }

    SInt32 TicketProfileID() const {
        SInt32 id = 0;
        PMTicketGetSInt32(ReadTicketFile(fFiles.ticket).printSettings.Get(), kPMTopLevel, kPMTopLevel,
                          kPMColorSyncProfileIDKey, &id);
        return id;
    }

    // Answers the custom medium that a job which had this one is left with.
    std::string PrintWithMedium(const char* mediaID) {
        WriteTicketWithMedium(mediaID);
        Open();
        EXPECT_TRUE(Print());
        Close();
        EXPECT_THAT(TakeFailures(), IsEmpty());
        EXPECT_THAT(fAlerts.Alerts(), IsEmpty());
        return TicketMedium();
    }

    bool IsPortOpen() const {
        return bool(AdoptCF(CFMessagePortCreateRemote(nullptr, CFStringFromUTF8(fTool.PortName()).Get())));
    }

    ScratchTool fTool;
};

// A page setup starts the panes again, on the session that the dialog has with the tool.
TEST_F(DeviceServices, ThreePanesAndEachPageSetupShareOneToolThatLastsAsLongAsTheDialog) {
    fTool.Use(ScratchTool::kSilent);
    Open();
    ChoosePane("Disc Printing");
    ASSERT_TRUE(ChooseOrientation(kPMLandscape));
    ChoosePane("Printer Driver Information");
    ASSERT_TRUE(SetScale(80));
    ChoosePane("Media Type/Quality");
    EXPECT_TRUE(IsPortOpen());
    ASSERT_TRUE(Print());
    EXPECT_FALSE(fTool.HasEnded());

    Close();
    ASSERT_TRUE(fTool.AwaitEnd());
    EXPECT_THAT(fTool.Runs(), ElementsAre(HasSubstr("-action StartServe")));
    EXPECT_THAT(fTool.Requests(), ElementsAre(0x10, 0x68));
}

// The module is unloaded with each dialog, mostly before its tool has ended.
TEST_F(DeviceServices, ManyDialogsLeaveNoToolSocketDescriptorOrPileOfZombies) {
    // Each thread that Qt starts for work on images holds a descriptor, and their number depends on the load.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // Qt keeps what it opens for its first window.
    Open();
    Close();
    ASSERT_TRUE(SettleChildren());
    const std::set<int> descriptors = OpenDescriptors();

    for (int dialog = 0; dialog < 8; ++dialog) {
        ASSERT_TRUE(fTool.AwaitEnd());
        const pid_t previousTool = fTool.LastID();
        Open();
        EXPECT_EQ(waitpid(previousTool, nullptr, WNOHANG), -1);
        EXPECT_TRUE(IsPortOpen());
        if (dialog % 2 == 0) {
            EXPECT_TRUE(Print());
        }

        Close();
        EXPECT_FALSE(IsPortOpen());
        EXPECT_TRUE(SettleChildren());
        EXPECT_EQ(OpenDescriptors(), descriptors);
    }
    EXPECT_TRUE(fTool.AwaitEnd());
}

// With a custom medium in the ticket each tool is run for both of its actions. The one that never answers is waited
// for twice, as long as the product allows.
TEST_F(DeviceServices, AMisbehavingToolStopsNoPrinting) {
    const HangGuard guard(std::chrono::seconds(120));
    std::vector<const char*> tools{ScratchTool::kClosesItsInput};
    for (const auto& tool : kToolsThatDoNotServe) tools.push_back(tool.commands);
    for (const char* commands : tools) {
        SCOPED_TRACE(commands);
        fTool.Use(commands);
        EXPECT_EQ(PrintWithMedium("9001"), "");
    }

    for (const auto& [name, bytes, keepsMedium] : GoodAndBadMediaAnswers()) {
        SCOPED_TRACE(name);
        fTool.Answer(bytes);
        EXPECT_EQ(PrintWithMedium(kListedMedium), keepsMedium ? kListedMedium : "");
    }
}

// However often the page setup starts the panes again, the tool is run once for each of its actions: one that
// answers keeps its word for the whole dialog, and one that never does is waited for no longer than without it.
TEST_F(DeviceServices, PageSetupsAskThePrinterNothingAgain) {
    const HangGuard guard(std::chrono::seconds(120));
    for (const auto& [commands, keptMedium] :
         {std::pair(ScratchTool::kReal, "9001"), {ScratchTool::kNeverAnswers, ""}}) {
        SCOPED_TRACE(commands);
        fTool.Use(commands);
        const size_t earlierRuns = fTool.Runs().size();
        WriteTicketWithMedium("9001");
        Open();
        ASSERT_TRUE(ChooseOrientation(kPMLandscape));
        ASSERT_TRUE(SetScale(80));
        ASSERT_TRUE(ChooseOrientation(kPMPortrait));
        ASSERT_TRUE(Print());
        Close();

        const std::vector<std::string> runs = fTool.Runs();
        EXPECT_THAT(std::vector(runs.begin() + static_cast<std::ptrdiff_t>(earlierRuns), runs.end()),
                    ElementsAre(HasSubstr("-action StartServe"), HasSubstr("-action GetMedia")));
        EXPECT_EQ(TicketMedium(), keptMedium);
        if (*keptMedium) {
            EXPECT_EQ(TicketProfileID(), 101);
        }
        EXPECT_THAT(TakeFailures(), IsEmpty());
    }
}

TEST_F(DeviceServices, ACustomMediumThatThePrinterListsIsKeptAndGetsItsProfile) {
    for (const char* model : {"printers/disc.toml", "printers/full.toml"}) {
        SCOPED_TRACE(model);
        fFiles.model = SourcePath(model);
        EXPECT_EQ(PrintWithMedium("9001"), "9001");
        EXPECT_EQ(TicketProfileID(), 101);
    }
}

// The printer's current profile is recorded for a job that is printed. A dialog that syncs its panes, for the
// summary, a change of pane or a page setup, and then is cancelled or cannot write its ticket records nothing.
TEST_F(DeviceServices, OnlyAPrintRecordsTheProfile) {
    const fs::path records = fs::path(std::getenv("XDG_CONFIG_HOME")) / "torvel/profiles";
    struct Case {
        const char* name;
        std::function<void()> steps;
        bool prints;
    };
    const Case cases[] = {
        {"summary", [this] { EXPECT_FALSE(Summary().empty()); }, false},
        {"change of pane", [this] { ChoosePane("Disc Printing"); }, false},
        {"page setup", [this] { EXPECT_TRUE(ChooseOrientation(kPMLandscape)); }, false},
        {"ticket that cannot be written",
         [this] {
             fs::remove(fFiles.ticket);
             fs::create_directory(fFiles.ticket);
             EXPECT_FALSE(Print());
             fs::remove(fFiles.ticket);
         },
         false},
        {"print", [this] { EXPECT_TRUE(Print()); }, true},
    };
    for (const auto& [name, steps, prints] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(records);
        WriteTicketWithMedium("9001");
        Open();
        steps();
        Close();
        EXPECT_EQ(fs::exists(records) && !fs::is_empty(records), prints);
        fAlerts.TakeAlerts();
        EXPECT_THAT(TakeFailures(), IsEmpty());
    }
    // And what a print records is the profile of its ticket.
    EXPECT_EQ(TicketProfileID(), 101);
}

}  // namespace
