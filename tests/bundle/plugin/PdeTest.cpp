// What a PDE shares with the others of its window, and when it gives it back. The code is linked in, so that the tests
// can see those objects and bring their own PDE class.
#include "info/core/ATorvelInfoMgr.h"
#include "plugin/AHelpTagMap.h"
#include "plugin/ANotificationDispatcher.h"
#include "plugin/APDERegistry.h"
#include "plugin/APde.h"
#include "plugin/PDEInterface.h"
#include "support/BundlePaths.h"
#include "support/Exceptions.h"
#include "support/PdeHost.h"

namespace {

// Names the step at which a sample pane fails. All throw, except kUnavailable, which instead names
// a setting that does not exist.
enum class Fault { kNone, kPrologue, kUnavailable, kDescription, kTerminate };
Fault gFault = Fault::kNone;
// The address of the latest pane, for a prologue that fails and so returns no context. The pane
// may be gone by then, so this is to be compared and never read through.
const void* gNewestPde = nullptr;

// Its pane stays empty, as nobody registers its controller.
class ASamplePde : public APde {
public:
    ASamplePde() { gNewestPde = this; }
    void Terminate(OSStatus) override { FailAt(Fault::kTerminate); }

protected:
    CFStringRef GetKind() const override { return CFSTR("sample"); }
    AQVString GetAvailabilitySettingName() const override {
        return fFault == Fault::kUnavailable ? "no-such-setting" : "disc-pane";
    }
    AQVString GetTitle() const override { return "Sample"; }
    UInt32 GetMaxHeight() const override { return 100; }
    // The comma runs FailAt first, and the width is returned only if it did not throw.
    UInt32 GetMaxWidth() const override { return FailAt(Fault::kPrologue), 200; }
    ADictionary GetDescription() const override { return FailAt(Fault::kDescription), DescribeController("ANobody"); }

private:
    void FailAt(Fault fault) const {
        if (fFault == fault) throw std::runtime_error("fault");
    }

    // Copied when the pane is made, so panes with different faults can share a window and a later
    // change of gFault does not reach them.
    Fault fFault = gFault;
};

const APde::ARegistrar<ASamplePde> gRegistrar("0A0A0A0A-0000-4000-8000-000000000001");

class Pdes : public PdeHost {
protected:
    Pdes() { SetPDEBundle(fBundle.Get()); }

    // The fault must be set before the prologue, as the pane copies it on construction.
    PMPDEContext Create(Fault fault = Fault::kNone) {
        gFault = fault;
        return RunPrologue(fEntries).context;
    }

    // Whether the window's manager, its dispatcher and the help-tag map exist.
    std::array<bool, 3> Shared() const {
        return {ATorvelInfoMgr::Exists(fWindow.get()), ANotificationDispatcher::FindForKey(fWindow.get()) != nullptr,
                AHelpTagMap::Exists()};
    }
    static constexpr std::array kAll{true, true, true};
    static constexpr std::array kNothing{false, false, false};

    PlugInInterface fEntries{gRegistrar.CreateInstance(nullptr, UUID(kPrinterModuleTypeIDStr).Get())};
};

TEST_F(Pdes, LeaveNothingOfAFailedPrologue) {
    gFault = Fault::kPrologue;
    const Prologue prologue = RunPrologue(fEntries);
    EXPECT_EQ(prologue.status, -9530);
    EXPECT_EQ(prologue.context, nullptr);
    EXPECT_FALSE(APde::IsLiveInstance(gNewestPde));
}

TEST_F(Pdes, MakeNothingForAJunkContext) {
    // The fixture is a valid object but no pane, so its address must be refused without any shared
    // object being made for it.
    EXPECT_EQ(Initialize(fEntries, this), -9530);
    EXPECT_EQ(fEntries->Terminate(this, noErr), -9530);
    EXPECT_EQ(Shared(), kNothing);
    EXPECT_EQ(ANotificationDispatcher::FindForKey(nullptr), nullptr);
}

TEST_F(Pdes, EndTheManagerWithTheFirstInitializedPaneOfTheWindow) {
    // All three contexts belong to one window. The first is refused by Initialize and so does not
    // count as its first initialized pane.
    const PMPDEContext unavailable = Create(Fault::kUnavailable), first = Create(), second = Create();
    EXPECT_EQ(Initialize(fEntries, unavailable), -9530);
    const ATorvelInfoMgr* manager = ATorvelInfoMgr::Get(fWindow.get());
    EXPECT_EQ(Initialize(fEntries, first), noErr);
    EXPECT_EQ(Initialize(fEntries, second), noErr);
    // A context can be initialized only once; the repeat is refused and the pane keeps the manager
    // it shares.
    EXPECT_EQ(Initialize(fEntries, second), -9530);
    EXPECT_EQ(APde::FromContext(second).GetInfoManager(), manager);

    EXPECT_EQ(fEntries->Terminate(unavailable, noErr), noErr);
    EXPECT_TRUE(ATorvelInfoMgr::Exists(fWindow.get()));
    EXPECT_EQ(fEntries->Terminate(first, noErr), noErr);
    // The manager ends with the first initialized pane although the second still lives. The
    // help-tag map stays until that one has gone too.
    EXPECT_FALSE(ATorvelInfoMgr::Exists(fWindow.get()));
    EXPECT_TRUE(AHelpTagMap::Exists());
    EXPECT_EQ(fEntries->Terminate(second, noErr), noErr);
    EXPECT_EQ(Shared(), kNothing);
}

TEST_F(Pdes, ReleaseWhatIsLeftWithTheWindowsLastOne) {
    struct Case {
        Fault fault;
        OSStatus initialize, terminate;
    };
    // Even a pane that fails to initialize leaves all three shared objects behind, so its
    // termination must clear them. A Terminate that throws reports -9530, but the pane and the
    // shared objects go all the same.
    for (const auto& [fault, initialize, terminate] :
         {Case{Fault::kNone, 0, 0}, Case{Fault::kUnavailable, -9530, 0}, Case{Fault::kDescription, -9530, 0},
          Case{Fault::kTerminate, 0, -9530}}) {
        SCOPED_TRACE(static_cast<int>(fault));
        const PMPDEContext context = Create(fault);
        EXPECT_EQ(Initialize(fEntries, context), initialize);
        EXPECT_EQ(Shared(), kAll);
        // Sync, Open and Close answer as Initialize did: 0 for a pane that is ready and -9530 for
        // one that failed.
        EXPECT_EQ(fEntries->Sync(context, fSession.Get(), true), initialize);
        EXPECT_EQ(fEntries->Open(context), initialize);
        EXPECT_EQ(fEntries->Close(context), initialize);

        EXPECT_EQ(fEntries->Terminate(context, noErr), terminate);
        // The context is stale from here on, and is used only as an address to look up.
        EXPECT_FALSE(APde::IsLiveInstance(context));
        EXPECT_EQ(Shared(), kNothing);
        EXPECT_TRUE(IsValidControlHandle(fUserPane)) << "the user pane is the dialog's";
        // The control outlives the pane, so it must not keep a reference to it.
        EXPECT_EQ(GetControlReference(fUserPane), nullptr);
    }
}

TEST_F(Pdes, RefuseASummaryThatIsEmptyOrOutOfStep) {
    const PMPDEContext context = Create();
    ASSERT_EQ(Initialize(fEntries, context), noErr);
    EXPECT_EQ(Summarize(fEntries, context), std::nullopt);

    const auto titles = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    const auto values = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    // Calls the pane directly and not through its entries, so that the exception itself can be
    // checked.
    const auto summarize = [&] { APde::FromContext(context).GetSummaryText(titles.Get(), values.Get()); };
    EXPECT_THAT(summarize, Raises<AQVInternalException>("Summary arrays are empty"));
    // One title against no value: the arrays are no longer empty, but their lengths differ.
    CFArrayAppendValue(titles.Get(), CFSTR("Title"));
    EXPECT_THAT(summarize, Raises<AQVInternalException>("Summary arrays are not adjusted"));
    fEntries->Terminate(context, noErr);
}

TEST_F(Pdes, HaveNoInterfaceForAnUnregisteredFactory) {
    // Starts as something other than null, so that null afterwards shows that the failed call
    // cleared it.
    void* interface = this;
    EXPECT_EQ(BuildPDEInterface(&interface, AdoptCF(CFUUIDCreate(nullptr)).Get()), paramErr);
    EXPECT_EQ(interface, nullptr);
    // The sample is registered under this ID in capitals. In small letters it is not found, so a
    // key has to match in case as well.
    EXPECT_THAT(
        [] { APDERegistry::GetFactory("0a0a0a0a-0000-4000-8000-000000000001"); },
        Raises<AQVException>("Key \"0a0a0a0a-0000-4000-8000-000000000001\" not found in APDERegistry::GetFactory"));
}

}  // namespace
