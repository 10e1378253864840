/*
 * Tests the device status and what is built on it: paper and alignment alerts, the media list and
 * the launch of the printer utility. Requests go to the tool's input as numeric masks, and answers
 * come back as property lists over a message port, delivered by the event loop to the status and
 * from there to its listeners. Many tests use a silent tool and send the answers themselves, which
 * fixes their order and content. Opening already makes the requests 0x10 and 0x68, so those are
 * pending before a test sends anything. The rest check who owns the session and that its process,
 * port and descriptors go away.
 */
#include <fcntl.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QWidget>

#include "DevicesFixture.h"
#include "devices/ATQLPULauncherInfo.h"
#include "foundation/ChildReaper.h"
#include "foundation/FileDescriptor.h"
#include "support/HangGuard.h"
#include "support/ScopeGuards.h"
#include "toolbox/Alerts.h"
#include "toolbox/QtHost.h"
#include "toolbox/input/UserInput.h"

namespace {

namespace fs = std::filesystem;
using namespace plist;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::MatchesRegex;

using State = ATQLDeviceStatusInfo::State;

// A wait for an answer that never comes is cut short, and so is the grace of a tool that is being ended; but one that
// answers, or ends, is waited for as long as the product waits, since under load it may be slower than any short wait,
// and a test that took that for a failure would fail now and then.
constexpr AChildPatience kSilentToolPatience{std::chrono::milliseconds(200), std::chrono::milliseconds(200)};
constexpr AChildPatience kAnsweringToolPatience{ATQLEnginesInfo::kToolPatience.answer, std::chrono::milliseconds(200)};

// A successful item of an answer; failures carry another result and usually no data.
Value Item(const Value& data) { return Dict({{"Result", 0}, {"Data", data}}); }

// Sizes are given in inches and sent in ten-thousandths, so the default width of 8.5 becomes
// 85000.
Value Tray(const char* name, const char* medium, double widthInInches = 8.5, double lengthInInches = 11) {
    return Dict({{"Name", name},
                 {"LoadedMedia", medium},
                 {"MediaWidth", widthInInches * 10'000},
                 {"MediaLength", lengthInInches * 10'000},
                 {"SizeUnits", "tenThousandthsOfInches"}});
}

// Adds the tool's side of the conversation to the fixture, along with short forms of what the
// status has stored.
class DeviceStatus : public DevicesFixture {
protected:
    // The silent tool accepts the session and records requests but sends nothing, so whatever
    // arrives was sent by the test.
    void OpenWithSilentTool() {
        fTool.Use(ScratchTool::kSilent);
        Open();
    }

    // Plays the tool's part. Messages are queued until the event loop runs.
    void Send(const std::string& xml) {
        // The port is looked up at the first message, which needs an open session, and is then
        // kept: later messages go to the session that was open at that time.
        if (!fPort) fPort = AdoptCF(CFMessagePortCreateRemote(nullptr, CFStringFromUTF8(fTool.PortName()).Get()));
        const auto data = AdoptCF(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()), std::ssize(xml)));
        ASSERT_EQ(CFMessagePortSendRequest(fPort.Get(), 0, data.Get(), 60), kCFMessagePortSuccess);
    }
    void SendAnswer(int mask, const Entries& items) {
        Send(Document(Dict({{"RequestCommand", mask}, {"ResponseData", Dict(items)}})));
    }

    // Has the request made and answered.
    void Exchange(int mask, const Entries& items) {
        // The request comes first because the data of an answer that nobody awaits is not stored.
        // For a mask that is already pending the call still returns 0, without writing it again.
        ASSERT_EQ(Status().SendRequest(mask), 0);
        SendAnswer(mask, items);
        ASSERT_TRUE(WaitUntil([&] { return !Status().IsPending(mask); }));
    }

    // Closes the dialog, and answers what the silent tool has read.
    std::vector<SInt32> CloseAndGetRequests() {
        Close();
        // The record of requests is complete only once the tool has read to the end of its input
        // and gone.
        EXPECT_TRUE(fTool.AwaitEnd());
        return fTool.Requests();
    }

    // In the order alerts, trays, calibrations, media version, on which the expected lists below
    // rely. Each is 10 while nothing has been answered.
    std::vector<SInt32> Results() const {
        return {Status().GetAlertsResult(), Status().GetTraysResult(), Status().GetCalibrationsResult(),
                Status().GetMediaVersionResult()};
    }

    ATQLAlertList StoredAlerts() const {
        // Starts with a leftover entry, so that a call that appended instead of replacing would be
        // noticed.
        ATQLAlertList alerts(1);
        Status().GetAlerts(alerts);
        return alerts;
    }

    ATQLAlertList PaperAlerts() const {
        ATQLAlertList alerts;
        Status().AddPaperAlerts(alerts);
        return alerts;
    }

    CFRef<CFMessagePortRef> fPort;
};

TEST_F(DeviceStatus, RunsOneToolAndStoresItsAnswers) {
    Open();
    // Checking the same printer again must neither start a second tool nor repeat the requests;
    // the single run and the two masks below depend on that.
    Engines().CheckCurrentPrinter(APrintSession(fSession));
    ReadFromTicket();
    AwaitStatus();

    EXPECT_THAT(fTool.Runs(), ElementsAre(MatchesRegex("-uri file:///.*/devices/full.plist -responsePort "
                                                       "com\\.qel\\.tqlserver\\.[-0-9A-F]{36} -operationsTimeout 7 "
                                                       "-action StartServe -formatAlertMessages YES")));
    EXPECT_THAT(fListener.masks, ElementsAre(0x10, 0x68));
    // Answers are tracked by the whole mask: 0x68 contains the bit 0x08, but its answer does not
    // count as one to 0x08.
    EXPECT_FALSE(Status().IsAnswered(0x08));
    EXPECT_EQ(Status().GetState(), State::kAnswered);
    EXPECT_THAT(Results(), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(StoredAlerts(), ElementsAre(ATQLAlertMessage(kSeverityWarning, "The color cartridge is low on ink.",
                                                             "Keep a new cartridge at hand.")));
    EXPECT_EQ(Status().GetPrintheadAlignmentState(), kJobStateCompleted);
    EXPECT_TRUE(Status().AreMediaVersionsMatching());
}

TEST_F(DeviceStatus, ShippedDevicesMatchTheirModelsAndAreReadyToPrint) {
    for (const char* model : {"disc", "full"}) {
        SCOPED_TRACE(model);
        UseModel(model);
        Open();
        AwaitStatus();
        EXPECT_THAT(PaperAlerts(), IsEmpty());

        // A source whose tray name the device does not report would give a mismatch alert whenever
        // it is chosen.
        for (const auto& [reference, source] : SettingOf(Setting::kPaperSource).GetAllValidValues()) {
            EXPECT_TRUE(Status().FindTray(variant_cast<APaperSourceUnique>(source).GetTrayName()));
        }
        EXPECT_FALSE(Media().GetCustomMediaList().empty());
        for (const auto& [reference, type] : SettingOf(Setting::kMediaType).GetAllValidValues()) {
            // Selecting a medium also sets the print quality to the default in its record, so that
            // default has to be one that the model offers.
            ASSERT_TRUE(Media().SelectFactoryMedia(type.ToCodeString(), fYes));
            const ACustomMediaType* record = Media().GetCurrentMedia();
            ASSERT_TRUE(record) << type.ToCodeString();
            EXPECT_EQ(ValueOf(Setting::kPrintQuality).GetID(), record->GetQualityDefault());
        }
        for (const ACustomMediaType& medium : Media().GetCustomMediaList()) {
            EXPECT_TRUE(Media().SelectCustomMedia(medium.GetMediaID(), fYes));
        }
    }
}

TEST_F(DeviceStatus, LeavesNoToolSocketDescriptorOrPileOfZombies) {
    // What is still being ended before the test is not counted among what the test leaves open.
    ASSERT_TRUE(SettleChildren());
    const std::set<int> descriptors = OpenDescriptors();
    std::vector<pid_t> tools;
    for (int dialog = 0; dialog < 5; ++dialog) {
        Open();
        // Dialogs 0, 2 and 4 close after their answers, while 1 and 3 close without waiting for
        // them, when the tool may still be busy.
        if (dialog % 2 == 0) AwaitStatus();
        Close();
        tools.push_back(fTool.LastID());
        ASSERT_TRUE(fTool.AwaitEnd());
        // The port is a Unix socket whose name includes the port's, so the system's table shows
        // whether it is still there.
        EXPECT_EQ(ReadFile("/proc/net/unix").find(fTool.PortName()), std::string::npos);
    }
    EXPECT_TRUE(SettleChildren());
    EXPECT_EQ(OpenDescriptors(), descriptors);

    // The last one waits for the next dialog.
    tools.pop_back();
    // A zombie would return its own id here; -1 means that the child has already been reaped.
    for (const pid_t tool : tools) EXPECT_EQ(waitpid(tool, nullptr, WNOHANG), -1);
}

TEST_F(DeviceStatus, AToolThatDoesNotServeStopsNoPrinting) {
    const HangGuard guard;
    // What is still being ended before the test is not counted among what the test leaves open.
    ASSERT_TRUE(SettleChildren());
    const std::set<int> descriptors = OpenDescriptors();
    for (const auto& [commands, refuses] : kToolsThatDoNotServe) {
        SCOPED_TRACE(commands);
        // Only the tool that never answers is waited for in vain: the real one that refuses the device may take
        // longer to start under load than a short wait.
        ShortenPatience(commands == ScratchTool::kNeverAnswers ? kSilentToolPatience : kAnsweringToolPatience);
        fTool.Use(commands);
        Open();
        // Only a tool that refuses the device makes it unavailable. With the others the state
        // stays as it was at the start, though no session exists.
        EXPECT_EQ(Status().GetState(), refuses ? State::kUnavailable : State::kStarted);
        EXPECT_THAT(Results(), ElementsAre(10, 10, 10, 10));
        // No session is there to write to, which is told apart from a write that fails, whose
        // result is -1.
        EXPECT_EQ(Status().SendRequest(0x10), -4);
        EXPECT_TRUE(SettleChildren());
        // The dialog is still open, so a failed start has to release its pipes and port at once
        // and not at the close.
        EXPECT_EQ(OpenDescriptors(), descriptors);
        EXPECT_NO_THROW(WriteToTicket());
        if (commands) {
            EXPECT_TRUE(fTool.HasEnded());
        }
    }
}

TEST_F(DeviceStatus, ASessionsToolThatOutlivesItsInputIsEnded) {
    const HangGuard guard;
    // Each accepts the session, which under load may come later than a short wait.
    ShortenPatience(kAnsweringToolPatience);
    // Four zero bytes are the number 0, by which a tool accepts its session. The model keeps the
    // name from the first round, so the second uses a different one to make the switch a change of
    // printer again.
    for (const auto& [commands, printer] :
         {std::pair(R"(printf '\0\0\0\0'; exec sleep 30)", "Another"), {ScratchTool::kNeverEnds, "Yet another"}}) {
        SCOPED_TRACE(commands);
        fTool.Use(commands);
        Open();
        ASSERT_EQ(Status().SendRequest(0x08), 0);
        const pid_t first = fTool.LastID();
        SwitchToPrinter(printer);
        // Under load a killed tool can take longer than the shortened grace to go; it is then abandoned, and reaped
        // once it has gone.
        EXPECT_TRUE(SettleChildren());
        // The switch ends the first session's tool and the close below ends the second's, so both
        // ways out are covered.
        EXPECT_EQ(waitpid(first, nullptr, WNOHANG), -1);
        Close();
        AwaitEndingChildren();
        EXPECT_TRUE(fTool.HasEnded());
    }
}

TEST_F(DeviceStatus, OnlyTheSessionsToolHasAnInput) {
    // Each run adds the target of its standard input to one file, in the order of the runs. Only
    // the run that serves goes on to read its input.
    fTool.Use(R"(readlink /proc/$$/fd/0 >> inputs; case "$*" in *StartServe*) printf '\0\0\0\0'; exec cat;; esac)");
    Open();
    SInt32 length = 0;
    // The script prints no number for this run, so the read lasts until the tool has gone. By then
    // its line is in the file, ahead of the utility's.
    EXPECT_FALSE(Engines().RunGetMedia()->ReadLong(length));
    Engines().RunLaunchPU(CFSTR(""))->Wait();
    Close();
    EXPECT_THAT(ReadFile(fTool.Path().parent_path() / "inputs"),
                MatchesRegex("pipe:\\[[0-9]+\\]\n/dev/null\n/dev/null\n"));
}

// The printer utility's end is waited for as an answer is: once the host is ending, as after a signal, no longer.
TEST_F(DeviceStatus, AHostThatIsEndingWaitsNoLongerForThePrinterUtility) {
    const HangGuard guard;
    // Longer than the guard's patience, so that a wait for the utility's end fails the test.
    ShortenPatience({std::chrono::hours(1), std::chrono::milliseconds(200)});
    Open();
    // Set after opening, so that the session starts normally and only the utility's run gets the
    // tool that never answers.
    fTool.Use(ScratchTool::kNeverAnswers);
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const FileDescriptor ending(ends[0]), saying(ends[1]);
    // The single zero byte makes the reading end readable, which is the sign that the host is
    // ending.
    ASSERT_EQ(write(saying.Get(), "", 1), 1);
    EndAnswerWaitsOnceReadable(ending.Get());
    // Declared after the descriptors and therefore run before they close, so that no wait is left
    // watching a number that may be used again.
    const ScopeExit noLongerEnding([] { EndAnswerWaitsOnceReadable(-1); });
    EXPECT_EQ(Engines().RunLaunchPU(CFSTR(""))->Wait(), IExternProcess::kStillRunning);
}

TEST_F(DeviceStatus, ARequestThatCannotBeWrittenIsNotPending) {
    fTool.Use(ScratchTool::kClosesItsInput);
    Open();
    // The request made at opening could not be written either. Had it been marked as pending,
    // later calls would take it as under way and never try again.
    EXPECT_FALSE(Status().IsPending(0x10));
    EXPECT_EQ(Status().SendRequest(0x10), -1);
    EXPECT_NO_THROW(WriteToTicket());
}

TEST_F(DeviceStatus, RunsNoToolWhenTheModelHasNoDeviceServices) {
    // The utility is there, so only the model can be the reason for its being unavailable.
    fs::create_directory(fScratch / "Utility.app");
    fModel->Replace("device-services", "values = [false]");
    // The first round has the setting with false as its only value, and the second has no such
    // setting; both mean no device services.
    for (int withoutTheSetting = 0; withoutTheSetting < 2; ++withoutTheSetting) {
        Open();
        EXPECT_THAT(Media().GetCustomMediaList(), IsEmpty());
        EXPECT_FALSE(Engines().Find<ATQLPULauncherInfo>()->IsUtilityAvailable());
        EXPECT_THAT(Results(), ElementsAre(10, 10, 10, 10));
        EXPECT_THAT(fTool.Runs(), IsEmpty());
        fModel->Remove("device-services");
    }
}

TEST_F(DeviceStatus, WritesAPendingRequestOnceAndForgetsItAtAReset) {
    OpenWithSilentTool();
    // Already pending since the opening, so this succeeds without reaching the tool.
    EXPECT_EQ(Status().SendRequest(0x10), 0);
    // Written although the pending 0x68 includes this bit, since only an equal mask counts as the
    // same request.
    EXPECT_EQ(Status().SendRequest(0x08), 0);
    // The reset goes to the tool as the request 0x01 and clears the other pending ones, so the
    // next 0x10 is written a second time.
    EXPECT_EQ(Status().ResetRequests(), 0);
    EXPECT_TRUE(Status().IsPending(0x01));
    EXPECT_EQ(Status().SendRequest(0x10), 0);
    EXPECT_THAT(CloseAndGetRequests(), ElementsAre(0x10, 0x68, 0x08, 0x01, 0x10));
}

TEST_F(DeviceStatus, ANewPrinterIsAskedAfreshAndInheritsOnlyTheListeners) {
    OpenWithSilentTool();
    Exchange(0x10, {{"Trays", Item(Array(Tray("MainTray", "1001")))}});
    Exchange(0x68, {{"Alerts", Item(Array(Dict({{"Severity", "Info"}})))},
                    {"Calibrations", Item(Dict({{"printheadAlignment", "completed"}}))},
                    {"MediaVersion", Item(Dict({{"DeviceMediumVersion", "1"}}))}});
    ASSERT_EQ(Status().SendRequest(0x08), 0);
    // The event loop does not run before the switch, so this answer is still queued when its
    // session ends and must not reach the new printer.
    SendAnswer(0x08, {});

    fTool.Use(ScratchTool::kReal);
    SwitchToPrinter("Another");
    EXPECT_FALSE(Status().IsAnswered(0x10) || Status().IsPending(0x08) || Status().FindTray("MainTray"));
    EXPECT_THAT(StoredAlerts(), IsEmpty());
    EXPECT_EQ(Status().GetPrintheadAlignmentState(), kJobStateNone);
    EXPECT_TRUE(Status().AreMediaVersionsMatching());

    AwaitStatus();
    // The first pair is the old printer's and the second the new one's, heard by a listener that
    // was added only once.
    EXPECT_THAT(fListener.masks, ElementsAre(0x10, 0x68, 0x10, 0x68));
    EXPECT_FALSE(Status().IsAnswered(0x08));
}

// A page setup ends the panes' manager and makes another for the same window and session.
TEST_F(DeviceStatus, AWindowKeepsItsSessionAndMediaForItsNextManagerUntilItIsDisposedOf) {
    UseDevice({{"Medias", Array(Medium("9001", "1001"))}});
    // Requests for the media list go to the real tool, while the session is played by cat, which
    // keeps what it is asked in a file.
    fTool.Use(R"(case "$*" in *GetMedia*) exec ./device-tool "$@";; esac; printf '\0\0\0\0'; exec cat > requests)");
    QWidget area;
    OwnedWindow window = CreateWindowOverWidget(area);
    fWindow = window.get();
    Open();
    const pid_t session = fTool.LastID();
    Exchange(0x10, {{"Trays", Item(Array(Tray("MainTray", "1001")))}});
    ASSERT_EQ(Media().GetCustomMediaList().size(), 1U);

    Close();
    CreateManager();
    fListener.masks.clear();
    // One run is the session and the other fetched the media list; the second manager starts
    // neither again.
    EXPECT_EQ(fTool.Runs().size(), 2U);
    AQVString loaded;
    EXPECT_TRUE(Status().GetTrayLoadedMedia("MainTray", loaded) && loaded == "1001");
    ASSERT_EQ(Media().GetCustomMediaList().size(), 1U);
    EXPECT_EQ(Media().GetCustomMediaList()[0].GetMediaID(), "9001");
    // The session is the one that the first manager started, and goes on serving.
    Exchange(0x08, {{"Alerts", Item(Array())}});
    // The listener was not added to the second manager, so it was kept with the status. Nor were
    // the requests of the opening repeated.
    EXPECT_THAT(fListener.masks, ElementsAre(0x08));
    // A result of 0 means that the process is still a running child of this one.
    EXPECT_EQ(waitpid(session, nullptr, WNOHANG), 0);

    // Without panes, the window keeps it until it goes.
    Close();
    EXPECT_EQ(waitpid(session, nullptr, WNOHANG), 0);
    window.reset();
    // The window is gone, so the fixture must not go on passing its reference.
    fWindow = reinterpret_cast<WindowRef>(this);
    AwaitEndingChildren();
    EXPECT_EQ(waitpid(session, nullptr, WNOHANG), -1);
    EXPECT_THAT(fTool.Requests(), ElementsAre(0x10, 0x68, 0x08));
    EXPECT_EQ(fTool.Runs().size(), 2U);
}

TEST_F(DeviceStatus, IgnoresWhatIsGarbledOrNotAwaitedAndGivesUpAtAFailure) {
    OpenWithSilentTool();
    // In turn: nothing, unfinished XML, an array instead of a dictionary, a mask given as text,
    // and a state in the wrong case. The last is taken as an ordinary answer to 0x08, not as a
    // failure.
    for (const std::string& message : {std::string(), std::string("<plist><dict>"), Document(Array(0x10)),
                                       Document(Dict({{"RequestCommand", "16"}})),
                                       Document(Dict({{"CommunicationState", "failure"}, {"RequestCommand", 0x08}}))}) {
        Send(message);
    }
    // Messages are handled in order, so once the last one has been seen the four before it have
    // been too.
    ASSERT_TRUE(WaitUntil([&] { return Status().IsAnswered(0x08); }));
    EXPECT_EQ(Status().GetState(), State::kStarted);
    EXPECT_TRUE(Status().IsPending(0x10) && Status().IsPending(0x68));

    Send(Document(Dict({{"CommunicationState", "Failure"}, {"RequestCommand", 0x68}})));
    // The failure has cleared every pending request, so this one is marked as answered but its
    // trays are not stored.
    SendAnswer(0x10, {{"Trays", Item(Array(Tray("MainTray", "1001")))}});
    ASSERT_TRUE(WaitUntil([&] { return Status().IsAnswered(0x10); }));
    EXPECT_EQ(Status().GetState(), State::kFailed);
    EXPECT_FALSE(Status().IsPending(0x68) || Status().HasLoadedMedia());
    // The failure is announced once, with the mask 0. The answers that were not awaited are
    // announced to nobody.
    EXPECT_THAT(fListener.masks, ElementsAre(0));
}

TEST_F(DeviceStatus, ListenersMayChangeTheListOrRaise) {
    OpenWithSilentTool();
    StatusListener removed, kept, added;
    // Adding one twice or adding null has no effect, as the single call per answer to the kept
    // listener shows.
    for (StatusListener* listener : {&removed, &kept, &kept}) Status().AddListener(listener);
    Status().AddListener(nullptr);
    // Runs while the listeners are being told of 0x10. The removed one, whose turn has not come,
    // must be skipped, and the added one must wait for the next answer.
    fListener.onResponse = [&] {
        Status().RemoveListener(&fListener);
        Status().RemoveListener(&removed);
        Status().AddListener(&added);
    };
    // The exception must not leave the delivery, or the exchange of 0x68 below would not complete.
    added.onResponse = [] { throw std::bad_alloc(); };

    Exchange(0x10, {});
    Exchange(0x68, {});
    EXPECT_THAT(fListener.masks, ElementsAre(0x10));
    EXPECT_THAT(removed.masks, IsEmpty());
    EXPECT_THAT(kept.masks, ElementsAre(0x10, 0x68));
    EXPECT_THAT(added.masks, ElementsAre(0x68));
}

TEST_F(DeviceStatus, NothingIsDeliveredInsideAnAlertOrAfterTheDialog) {
    OpenWithSilentTool();
    SendAnswer(0x10, {});
    // Runs the event loop while the alert is up, when the queued answer could otherwise reach a
    // listener in the middle of it.
    const input::AlertResponder responder([](const input::Alert&) { QCoreApplication::processEvents(); });
    DialogRef alert = nullptr;
    DialogItemIndex button = 0;
    ASSERT_EQ(CreateStandardAlert(kAlertNoteAlert, CFSTR("Title"), nullptr, nullptr, &alert), noErr);
    ASSERT_EQ(RunStandardAlert(alert, nullptr, &button), noErr);
    EXPECT_THAT(fListener.masks, IsEmpty());
    // The answer was only held back, and comes once the alert has closed.
    EXPECT_TRUE(WaitUntil([&] { return Status().IsAnswered(0x10); }));

    // Queued but not handled before the close, so running the loop afterwards must find no one to
    // give it to.
    SendAnswer(0x68, {});
    Close();
    QCoreApplication::processEvents();
    EXPECT_THAT(fListener.masks, ElementsAre(0x10));
}

TEST_F(DeviceStatus, AFailedItemKeepsTheLastGoodData) {
    OpenWithSilentTool();
    Exchange(0x10, {});
    Exchange(0x78, {{"Alerts", Item(Array(Dict({{"Severity", "Info"}})))},
                    {"Trays", Dict({{"Data", Array(Tray("MainTray", "1001"))}})},
                    {"Calibrations", Item(Dict({{"printheadAlignment", "notDone"}}))},
                    {"MediaVersion", Item(Dict({{"DeviceMediumVersion", "1.2"}, {"MediumListVersion", "1.20"}}))}});
    EXPECT_TRUE(Status().HasLoadedMedia());

    const auto failed = [](long result) { return Dict({{"Result", result}}); };
    // Each item fails with a number of its own, which shows that no result is stored under
    // another's name. The third, 4294967296, does not fit 32 bits: cut off it would be 0 and look
    // like success, so it becomes the largest value instead.
    Exchange(0x78, {{"Alerts", failed(7)},
                    {"Trays", failed(5)},
                    {"Calibrations", failed(1L << 32)},
                    {"MediaVersion", failed(-1)}});
    EXPECT_THAT(Results(), ElementsAre(7, 5, INT32_MAX, -1));
    EXPECT_EQ(StoredAlerts().size(), 1U);
    EXPECT_EQ(Status().GetPrintheadAlignmentState(), kJobStateNotDone);
    // The versions are compared as text: "1.2" and "1.20" differ.
    EXPECT_FALSE(Status().AreMediaVersionsMatching());
    AQVString medium = "stale";
    // After a failed tray request the job's medium counts as unknown and the text is emptied,
    // though the tray itself can still be asked for what it last held.
    EXPECT_FALSE(Status().HasLoadedMedia() || Status().GetLoadedMedia(medium));
    EXPECT_EQ(medium, "");
    EXPECT_TRUE(Status().GetTrayLoadedMedia("MainTray", medium));

    // An item or data of the wrong type is an empty success.
    Exchange(0x78, {{"Alerts", Item("x")}, {"Trays", 5}, {"Calibrations", Item(Array())}, {"MediaVersion", Item(1)}});
    EXPECT_THAT(Results(), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(StoredAlerts(), IsEmpty());
    EXPECT_FALSE(Status().FindTray("MainTray"));
    EXPECT_EQ(Status().GetPrintheadAlignmentState(), kJobStateNone);
    EXPECT_TRUE(Status().AreMediaVersionsMatching());
}

TEST_F(DeviceStatus, LocalizesThePrintersAlertsAndDropsThoseWithoutASeverity) {
    OpenWithSilentTool();
    Exchange(0x08,
             {{"Alerts", Item(Array(Dict({{"Severity", "Fatal"}, {"Description", "alignment_needed"}, {"Action", 3}}),
                                    Dict({{"Severity", "warning"}}), Dict({{"Severity", 3}}), "Error",
                                    Dict({{"Severity", "Debug"}, {"Action", Array("1. ", 2, "alignment_needed")}})))}});
    const AQVString text = "The printheads need to be aligned.";
    EXPECT_THAT(StoredAlerts(), ElementsAre(ATQLAlertMessage(kSeverityFatal, text, ""),
                                            ATQLAlertMessage(kSeverityDebug, "", "1. " + text)));
}

TEST_F(DeviceStatus, GivesTheSizeInTheJobsTrayInPoints) {
    struct Case {
        Entries tray;
        bool known;
        float width = 0, length = 0;
    };
    OpenWithSilentTool();
    // An inch is 72 points and 0.0254 m, so 0.12 m gives 0.12 / 0.0254 * 72 = 340.157. A length
    // that is missing or no number becomes 0 without making the size unknown, but an unknown unit
    // or a width that is no number does, and then both are 0.
    for (auto [tray, known, width, length] :
         {Case{{{"MediaWidth", 0.12}, {"SizeUnits", "meters"}}, true, 340.157, 0},
          {{{"MediaWidth", 25'400}, {"MediaLength", 50'800}, {"SizeUnits", "micrometers"}}, true, 72, 144},
          {{{"MediaWidth", 10'000}, {"MediaLength", "1"}, {"SizeUnits", "tenThousandthsOfInches"}}, true, 72, 0},
          {{{"MediaWidth", 1}, {"SizeUnits", "inches"}}, false},
          {{{"MediaWidth", 1}, {"SizeUnits", 1}}, false},
          {{{"MediaWidth", "1"}, {"SizeUnits", "meters"}}, false}}) {
        tray.emplace_back("Name", "MainTray");
        SCOPED_TRACE(Dict(tray).xml);
        // The tray under test stands behind entries that must be passed over, one of them named
        // alike but for the case, and before a second tray of the same name, so the first exact
        // match has to win.
        Exchange(
            0x10,
            {{"Trays", Item(Array(7, Dict({{"Name", 7}}), Tray("maintray", "1"), Dict(tray), Tray("MainTray", "1")))}});
        float gotWidth = -1, gotLength = -1;
        EXPECT_EQ(Status().GetLoadedMediaSize(gotWidth, gotLength), known);
        EXPECT_THAT((std::array{gotWidth, gotLength}), ElementsAre(FloatNear(width, 0.01), FloatNear(length, 0.01)));
    }
    std::vector<AQVString> names{"stale"};
    Status().GetTrayNames(names);
    EXPECT_THAT(names, ElementsAre("maintray", "MainTray", "MainTray"));
}

// Written out in full rather than looked up, so the names are seen to be put in as they are.
ATQLAlertMessage TypeMismatch(const AQVString& wanted, const AQVString& loaded) {
    return {kSeverityError, "The job is set up for “" + wanted + "”, but the printer holds “" + loaded + "”.",
            "Load the medium that the job is set up for, or choose the media type that is loaded."};
}

TEST_F(DeviceStatus, ComparesTheLoadedMediumWithTheJobs) {
    const auto empty = Alert(kSeverityError, "Paper path out of paper.", "Load paper for next job.");
    const auto source = Alert(kSeverityError, "paper_source_mismatch", "verify_printer_setup");
    const auto size = Alert(kSeverityError, "paper_size_mismatch", "verify_printer_setup");
    const auto pending = Alert(kSeverityWarning, "paper_not_calibrated", "launch_utility_to_calibrate");
    const auto obsolete = Alert(kSeverityWarning, "paper_calibration_invalid", "launch_utility_to_calibrate");
    // A point in inches, to set sizes just inside and just outside the tolerance.
    constexpr double kPoint = 1 / 72.0;
    struct Case {
        Value tray;
        const char* calibration;
        ATQLAlertList alerts;
    };

    OpenWithSilentTool();
    // No tray has been reported yet, which is treated like an empty one.
    EXPECT_THAT(PaperAlerts(), ElementsAre(empty));
    // Of a width of 612 points 610 is accepted and 609 is not; of a length of 792 points 784 is
    // accepted and 783 is not. Larger paper passes, and so does a length of 0. A missing medium or
    // a wrong source hides the other alerts, and a wrong type hides the one on calibration but not
    // the one on size.
    for (const auto& [tray, calibration, alerts] :
         {Case{Dict({{"Name", "MainTray"}, {"LoadedMedia", 1001}}), "pending", {empty}},
          {Tray("Roll", "1001"), "pending", {source}},
          {Tray("MainTray", "1001", 8.5 - 2 * kPoint, 11 - 8 * kPoint), "pending", {pending}},
          {Tray("MainTray", "1001", 8.5 - 3 * kPoint, 20), "obsoleted", {size, obsolete}},
          {Tray("MainTray", "1001", 20, 11 - 9 * kPoint), "completed", {size}},
          {Tray("MainTray", "1001", 8.5, 0), "unheard of", {}},
          {Tray("MainTray", "2001", 4), "pending", {TypeMismatch("Plain Paper", "Printable CD"), size}},
          {Tray("MainTray", "%@%n"), "pending", {TypeMismatch("Plain Paper", "Unknown")}}}) {
        // Both media get the same state, so the rows with 2001 show that a wrong medium brings no
        // calibration alert, whichever of the two is looked up.
        const Value states = Dict({{"1001", calibration}, {"2001", calibration}});
        Exchange(0x10, {{"Trays", Item(Array(tray))}});
        Exchange(0x40, {{"Calibrations", Item(Dict({{"mediaColorLinearization", states}}))}});
        EXPECT_EQ(PaperAlerts(), alerts) << tray.xml;
    }
}

TEST_F(DeviceStatus, NamesCustomMediaByTheirRecordsOrElseByTheTicket) {
    UseDevice({{"Trays", Array(Tray("MainTray", "A"))},
               {"Medias", Array(Dict({{"MediaID", "A"}, {"PaperName", "Satin %@"}, {"OriginalMediaID", "1001"}}),
                                Dict({{"MediaID", "B"}, {"PaperName", "Linen"}, {"OriginalMediaID", "1001"}}))}});
    Open();
    AwaitStatus();
    Media().LoadMediaList();
    // A is loaded and fits. B is named by its record, and C, which has none, by the name in the
    // ticket. The "%@" has to come through unchanged, so names are not treated as formats.
    for (const auto& [mediaID, alerts] : {std::pair<const char*, ATQLAlertList>{"A", {}},
                                          {"B", {TypeMismatch("Linen", "Satin %@")}},
                                          {"C", {TypeMismatch("From the ticket", "Satin %@")}}}) {
        ChooseCustomMedium(mediaID);
        EXPECT_EQ(PaperAlerts(), alerts);
    }
}

// What the printer said before a page setup, and what it says while the panes start again, serves the job of the next
// manager: its medium is compared with the tray of its source, by the name that the kept media list gives it.
TEST_F(DeviceStatus, AnswersKeptOverAPageSetupServeTheNextManagersJob) {
    UseDevice({{"Medias", Array(Medium("9001", "1001", {{"PaperName", "Studio Satin"}}))}});
    fTool.Use(R"(case "$*" in *GetMedia*) exec ./device-tool "$@";; esac; printf '\0\0\0\0'; exec cat > requests)");
    QWidget area;
    OwnedWindow window = CreateWindowOverWidget(area);
    fWindow = window.get();
    Open();
    ChooseCustomMedium("9001");
    ASSERT_EQ(Media().GetCustomMediaList().size(), 1U);
    Exchange(0x10, {{"Trays", Item(Array(Tray("MainTray", "1002")))}});
    // Kept across the close below, which is possible because the window owns the session and its
    // status, not the manager.
    ATQLDeviceStatusInfo& status = Status();
    ASSERT_EQ(status.SendRequest(0x08), 0);
    // The page setup syncs the job into the ticket and ends the manager; the answer comes before the next one.
    WriteToTicket();
    Close();
    SendAnswer(0x08, {{"Alerts", Item(Array(Dict({{"Severity", "Warning"}, {"Description", "Ink low"}})))}});
    ASSERT_TRUE(WaitUntil([&] { return !status.IsPending(0x08); }));

    CreateManager();
    ASSERT_EQ(&Status(), &status);
    EXPECT_EQ(Media().GetSelectedMediaID(), "9001");
    // The job's name comes from the kept media list, and the loaded medium from the tray answer
    // that the first manager received.
    EXPECT_THAT(PaperAlerts(), ElementsAre(TypeMismatch("Studio Satin", "Bright White Paper")));
    EXPECT_THAT(StoredAlerts(), ElementsAre(ATQLAlertMessage(kSeverityWarning, "Ink low", "")));
    // The printer has reported no such tray, so changing the job alone changes the alert, without
    // another request.
    Choose(Setting::kPaperSource, "Roll");
    EXPECT_THAT(PaperAlerts(), ElementsAre(Alert(kSeverityError, "paper_source_mismatch", "verify_printer_setup")));
    EXPECT_EQ(fTool.Runs().size(), 2U) << "the printer is asked once";

    Close();
    window.reset();
    fWindow = reinterpret_cast<WindowRef>(this);
    // The window held the session, so only its disposal lets the tool finish and complete its
    // record.
    EXPECT_TRUE(fTool.AwaitEnd());
    EXPECT_THAT(fTool.Requests(), ElementsAre(0x10, 0x68, 0x08));
}

TEST_F(DeviceStatus, AsksForAnAlignmentUnlessOneIsCompleted) {
    OpenWithSilentTool();
    const ATQLAlertMessage first = Status().MakeServicesUnavailableAlert();
    EXPECT_EQ(first, Alert(kSeverityError, "status_services_unavailable", "device_unavailable"));
    const ATQLAlertMessage align = Alert(kSeverityError, "alignment_needed", "front_paned_guid_you");

    // The alert already in the list has to stay in front. Anything but the text "completed" asks
    // for an alignment, even a state that is a number.
    for (const auto& [state, expected] :
         {std::pair<Value, ATQLAlertList>{"completed", {first}}, {"processing", {first, align}}, {1, {first, align}}}) {
        Exchange(0x40, {{"Calibrations", Item(Dict({{"printheadAlignment", state}}))}});
        ATQLAlertList alerts{first};
        Status().AddAlignmentAlert(alerts);
        EXPECT_EQ(alerts, expected);
    }
}

using UtilityLauncher = DevicesFixture;

TEST_F(UtilityLauncher, RunsTheToolToItsEndOnceTheUtilityIsInstalled) {
    fTool.Use("exit 1");
    Open();
    const auto& launcher = *Engines().Find<ATQLPULauncherInfo>();
    // The utility's folder does not exist yet, so nothing is run; the one run counted below is the
    // session's.
    launcher.Launch(CFSTR(""));
    EXPECT_EQ(fTool.Runs().size(), 1U);
    EXPECT_EQ(launcher.MakeCannotAddCustomMediaAlert(),
              Alert(kSeverityWarning, "Cannot Add Custom Media", "cannot_add_custom_media_message"));

    fs::create_directory(fScratch / "Utility.app");
    // The new name is what the launch passes as the queue.
    SwitchToPrinter("Queue");
    const std::string start = "-uri " + Engines().GetPrinterURI().ToUTF8() + " -qname Queue ";
    // An empty plug-in path leaves its option out altogether instead of passing an empty argument.
    launcher.Launch(CFSTR(""));
    EXPECT_EQ(fTool.Runs().back(), start + "-action LaunchPU");
    launcher.Launch(CFStringFromUTF8("/plug-in").Get());
    EXPECT_EQ(fTool.Runs().back(), start + "-puPlugin /plug-in -action LaunchPU");

    // With no tool to run and no path given, the launch must still return quietly.
    fTool.Use(nullptr);
    EXPECT_NO_THROW(launcher.Launch(nullptr));
}

TEST(AlertMessage, SurvivesItsDictionaryFormAndMissingEntries) {
    const ATQLAlertMessage alert(kSeverityError, "Title", "Message");
    ADictionary dictionary = alert.ToDictionary();
    EXPECT_EQ(ATQLAlertMessage(dictionary), alert);
    // A missing severity reads as none and a title that is no text as empty, while the untouched
    // message is kept.
    dictionary.Delete("Severity");
    dictionary.SetData("Title", 1);
    EXPECT_EQ(ATQLAlertMessage(dictionary), ATQLAlertMessage(kSeverityNone, "", "Message"));
}

TEST(NameTables, HaveNoRowBeforeBetweenOrAfterTheirOwn) {
    // In alphabetical order "Alarm" falls before Debug, "Grave" between Fatal and Info, and
    // "warning" after Warning. The last also shows that case matters.
    for (const std::string name : {"", "Alarm", "Grave", "warning"}) {
        EXPECT_THAT([&] { SeverityFromName(AQVString(name)); },
                    Raises<AQVNotFoundException>("Element not found in LookupInTable: " + name));
    }
}

}  // namespace
