// The built module as a host meets it: its factories, instances, interface objects and contexts.
#include <dlfcn.h>

#include "plugin/TestingEntry.h"
#include "printing/PMTicketKeys.h"
#include "support/PdeHost.h"
#include "toolbox/input/UserInput.h"

namespace {

// Loads the bundle's code before each test and unloads it afterwards. A failed load stops the test
// before its body, which could not find any factory.
class Module : public PdeHost {
protected:
    void SetUp() override { ASSERT_TRUE(CFBundleLoadExecutable(fBundle.Get())); }
    void TearDown() override { CFBundleUnloadExecutable(fBundle.Get()); }

    // Calls a factory by its exported name, as CFPlugIn would. The result is null if the factory
    // does not make the type asked for; otherwise the caller holds the one reference to a new
    // instance.
    void* CallFactory(CFStringRef name = CFSTR("DiscPrintingPdePluginFactory"),
                      CFStringRef type = kPrinterModuleTypeIDStr) const {
        const auto factory =
            reinterpret_cast<CFPlugInFactoryFunction>(CFBundleGetFunctionPointerForName(fBundle.Get(), name));
        if (!factory) throw std::runtime_error("no such factory");
        return factory(nullptr, UUID(type).Get());
    }

    // An instance starts with a pointer to its function table, as COM lays it out, hence the
    // double indirection.
    static const IUnknownVTbl& Unknown(void* instance) { return **static_cast<IUnknownVTbl**>(instance); }
    static HRESULT Query(void* instance, CFStringRef id, void** outInterface) {
        return Unknown(instance).QueryInterface(instance, CFUUIDGetUUIDBytes(UUID(id).Get()), outInterface);
    }
    static CFIndex CountDiscInstances() {
        return CFPlugInGetInstanceCount(UUID(CFSTR("E6F50767-EAE0-4986-9BEC-09A95F24342A")).Get());
    }

    // A disc pane that is open and on the screen.
    PMPDEContext OpenDiscPane(const PlugInInterface& entries) {
        const PMPDEContext context = RunPrologue(entries).context;
        EXPECT_EQ(Initialize(entries, context), noErr);
        EXPECT_EQ(entries->Open(context), noErr);
        fArea.resize(kPaneSize);
        input::ShowAndActivate(fArea);
        return context;
    }
    ControlRef OuterField() const { return input::FindControl(fWindow.get(), {'tedt', 20001}); }

    // A property list made from the ticket is a snapshot, so it can be compared with the ticket
    // after later syncs.
    CFRef<CFDictionaryRef> CopyTicket() const {
        return AdoptCF(PMTicketCreatePropertyList(PMSessionGetPrintSettingsTicket(fSession.Get())));
    }

    // A refused context gets -9530 from a sync in either direction and from Open, and has no
    // summary. With false a sync writes the pane to the ticket, with true it reads the ticket back
    // into the pane.
    void ExpectToRefuse(const PlugInInterface& entries, PMPDEContext context) {
        EXPECT_EQ(entries->Sync(context, fSession.Get(), false), -9530);
        EXPECT_EQ(entries->Sync(context, fSession.Get(), true), -9530);
        EXPECT_EQ(entries->Open(context), -9530);
        EXPECT_EQ(Summarize(entries, context), std::nullopt);
    }
};

TEST_F(Module, CountsItsInstances) {
    // A type that the factory does not make yields null and leaves no instance behind: the count
    // below is 1 after two calls.
    EXPECT_EQ(CallFactory(CFSTR("DiscPrintingPdePluginFactory"), kDialogExtensionIntfIDStr), nullptr);
    void* instance = CallFactory();
    EXPECT_EQ(CountDiscInstances(), 1);

    void* answer = nullptr;
    // A successful query answers the same pointer and adds a reference, so the instance now has
    // two.
    EXPECT_EQ(Query(instance, CFSTR("00000000-0000-0000-C000-000000000046"), &answer), S_OK);
    EXPECT_EQ(answer, instance);
    // The answer still holds the instance from the query before, so null shows that a failed query
    // clears it.
    EXPECT_EQ(Query(instance, kPrinterModuleTypeIDStr, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);

    // AddRef on null counts nothing. The releases that follow therefore go from two references to
    // 1 and then to 0, and only the last one ends the instance.
    EXPECT_EQ(Unknown(instance).AddRef(nullptr), 0u);
    EXPECT_EQ(Unknown(instance).Release(instance), 1u);
    EXPECT_EQ(CountDiscInstances(), 1);
    EXPECT_EQ(Unknown(instance).Release(instance), 0u);
    EXPECT_EQ(CountDiscInstances(), 0);
}

TEST_F(Module, GivesOutIndependentInterfaces) {
    void* instance = CallFactory();
    PlugInIntf* interfaces[2] = {};
    for (PlugInIntf*& interface : interfaces) {
        void* answer = nullptr;
        ASSERT_EQ(Query(instance, kDialogExtensionIntfIDStr, &answer), S_OK);
        interface = static_cast<PlugInIntf*>(answer);
    }
    auto [first, second] = interfaces;
    // The instance goes at once although two interfaces are still out: they hold no reference to
    // it and must work without it.
    EXPECT_EQ(Unknown(instance).Release(instance), 0u);
    // The table is copied by value, so its functions can be called without going through an
    // interface that has already been released.
    const PlugInIntfVTable entries = *first->vtable;
    EXPECT_EQ(entries.Release(&first), noErr);
    // Release takes the address of the caller's pointer, and a second call with the same variable
    // is answered with paramErr.
    EXPECT_EQ(entries.Release(&first), paramErr);

    // Release is handed the variable second, so another variable keeps the pointer. One Retain
    // against one Release leaves the interface alive for the calls below.
    PlugInIntf* retained = second;
    entries.Retain(retained);
    entries.Release(&second);
    // The nines differ from every expected field, so a field that GetAPIVersion left alone would
    // show.
    PMPlugInAPIVersion version{9, 9, 9, 9};
    EXPECT_EQ(retained->vtable->GetAPIVersion(retained, &version), noErr);
    EXPECT_THAT(version, testing::FieldsAre(1, 0, 1, 0));
    EXPECT_EQ(entries.GetAPIVersion(retained, nullptr), paramErr);
    entries.Release(&retained);
}

TEST_F(Module, AnswersThePrologueOfTheDiscPane) {
    const PlugInInterface entries(CallFactory());
    const Prologue prologue = RunPrologue(entries);
    EXPECT_EQ(prologue.status, noErr);
    EXPECT_EQ(prologue.creator, OSType{'qvpn'});
    EXPECT_EQ(CFStringGetUTF8(prologue.kind), "com.qel.print.pde.TorvelDiscPrinting");
    EXPECT_EQ(CFStringGetUTF8(prologue.title), "Disc Printing");
    EXPECT_EQ(QSize(prologue.width, prologue.height), QSize(610, 285));

    // After the prologue alone the context is known but not initialized: it is refused for work,
    // yet it can be terminated.
    ExpectToRefuse(entries, prologue.context);
    EXPECT_EQ(entries->Terminate(prologue.context, noErr), noErr);
}

TEST_F(Module, RefusesAContextThatIsStaleOrJunk) {
    const PlugInInterface entries(CallFactory());
    const PMPDEContext stale = OpenDiscPane(entries);
    ASSERT_EQ(entries->Terminate(stale, noErr), noErr);
    EXPECT_THROW(OuterField(), input::Error) << "the pane's controls go with it";

    // A terminated context, null and an address that was never a context get the same answer. The
    // entries must recognize a context before they read through it, as reading at 0xBAD would
    // crash.
    for (const PMPDEContext context : {stale, PMPDEContext{}, reinterpret_cast<PMPDEContext>(0xBAD)}) {
        EXPECT_EQ(Initialize(entries, context), -9530);
        ExpectToRefuse(entries, context);
        EXPECT_EQ(entries->Close(context), -9530);
        EXPECT_EQ(entries->Terminate(context, noErr), -9530);
    }
}

TEST_F(Module, WritesTheTicketOnlyInASyncThatThePaneAccepts) {
    // It lives through the whole test, so an alert raised along the way is answered and can be
    // counted at the end.
    input::AlertResponder alerts;
    const PlugInInterface entries(CallFactory());
    const PMPDEContext context = OpenDiscPane(entries);
    input::Type(OuterField(), "100");
    ASSERT_EQ(entries->Sync(context, fSession.Get(), false), noErr);
    const auto accepted = CopyTicket();

    input::Type(OuterField(), "500");
    // A value that the pane rejects gives -9531, while a missing session gives -9530. Neither
    // replaces the accepted settings, so the summary still says 100.0 and not 500.
    EXPECT_EQ(entries->Sync(context, fSession.Get(), false), -9531);
    EXPECT_EQ(entries->Sync(context, nullptr, false), -9530);
    EXPECT_EQ(Summarize(entries, context).value().at("Outer Diameter mm"), "100.0");

    // Reading the ticket back replaces the rejected 500 in the field with the last accepted value.
    EXPECT_EQ(entries->Sync(context, fSession.Get(), true), noErr);
    EXPECT_EQ(input::Describe(OuterField()).text, "100.0");

    input::Click(input::FindControl(fWindow.get(), {'psbt', 20010}));
    EXPECT_EQ(Summarize(entries, context).value().at("Outer Diameter mm"), "118.0") << "defaults need no sync";
    // The button changed the summary to 118.0, but without a sync the ticket still equals the
    // snapshot taken at 100.
    EXPECT_TRUE(CFEqual(CopyTicket().Get(), accepted.Get()));
    // Two syncs failed, but there was just one alert.
    EXPECT_EQ(alerts.Alerts().size(), 1u);
    entries->Terminate(context, noErr);
}

// Another pane of the system, such as its paper handling, may change the print settings after our last sync, and the
// summary shows the job that those settings make.
TEST_F(Module, SummaryRereadsThePaperThatThePrintSettingsScaleTo) {
    const PlugInInterface entries(CallFactory(CFSTR("QelTypeAndQualityPdePluginFactory")));
    const PMPDEContext context = RunPrologue(entries).context;
    ASSERT_EQ(Initialize(entries, context), noErr);
    ASSERT_EQ(entries->Open(context), noErr);
    fArea.resize(kPaneSize);
    input::ShowAndActivate(fArea);
    input::Choose(input::FindControl(fWindow.get(), {'pbtn', 413}), "Disc Magazine");
    ASSERT_EQ(entries->Sync(context, fSession.Get(), false), noErr);
    EXPECT_EQ(Summarize(entries, context).value().at("Source"), "Disc Magazine");

    // Scaled to fit a mini disc, which the magazine cannot take.
    PMTicketRef printSettings = PMSessionGetPrintSettingsTicket(fSession.Get());
    const auto system = CFSTR("system");
    const auto paper = AdoptCF(PMTicketCreate());
    // The rectangles are in points, 72 to the inch, so a side of 226.8 is 226.8 / 72 * 25.4, or
    // about 80 mm.
    PMTicketSetCFString(paper.Get(), system, kPMPaperNameKey, CFSTR("mini-disc"), false);
    PMTicketSetPMRect(paper.Get(), system, kPMPaperRectKey, {0, 0, 226.8, 226.8}, false);
    PMTicketSetPMRect(paper.Get(), system, kPMPageRectKey, {0, 0, 226.8, 226.8}, false);
    PMTicketSetTicket(printSettings, system, kPMPaperInfoTicketKey, paper.Get(), false);
    PMTicketSetSInt32(printSettings, system, kPMPageToPaperMappingTypeKey, kPMPageToPaperMappingScaleToFit, false);
    // No sync comes between the change and this summary, so "Disc Tray" can come only from reading
    // the print settings again.
    EXPECT_EQ(Summarize(entries, context).value().at("Source"), "Disc Tray");
    entries->Terminate(context, noErr);
}

TEST_F(Module, RefusesAPaneThatHasOutlivedTheWindowsSettings) {
    const PlugInInterface other(CallFactory(CFSTR("DriverInformationPdePluginFactory")));
    const PMPDEContext otherContext = RunPrologue(other).context;
    ASSERT_EQ(Initialize(other, otherContext), noErr);
    const PlugInInterface disc(CallFactory());
    const PMPDEContext survivor = OpenDiscPane(disc);
    // The other pane was initialized first in this window, and its end takes the shared settings
    // along while the disc pane is still open.
    ASSERT_EQ(other->Terminate(otherContext, noErr), noErr);

    input::Type(OuterField(), "100");
    ExpectToRefuse(disc, survivor);
    // Termination has to succeed even now, or the host could not get rid of the pane.
    EXPECT_EQ(disc->Terminate(survivor, noErr), noErr);
}

// The entry that the tests reach into their own build of the module with is not the product's.
TEST_F(Module, ExportsNoTestingEntry) {
    // This lookup shows that the code is loaded and names can be found, so null for the next one
    // means that the name is not exported.
    EXPECT_NE(CFBundleGetFunctionPointerForName(fBundle.Get(), CFSTR("DiscPrintingPdePluginFactory")), nullptr);
    EXPECT_EQ(CFBundleGetFunctionPointerForName(fBundle.Get(), CFStringFromUTF8(kTestingEntryName).Get()), nullptr);
}

TEST_F(Module, LeavesTheProcessWhenItIsUnloaded) {
    const auto module = BuiltBundlePath() / "Contents/Linux/TorvelPDE";
    const auto isLoaded = [&] {
        // RTLD_NOLOAD yields a handle only if the module is already loaded. That handle counts as
        // a use of the module, so it is closed at once; otherwise the check itself would keep the
        // module in the process.
        return Owned<void*, dlclose>(dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD)) != nullptr;
    };
    {
        // The block ends the entries before the unload, since their release runs code inside the
        // module.
        const PlugInInterface entries(CallFactory());
        entries->Terminate(OpenDiscPane(entries), noErr);
    }
    EXPECT_TRUE(isLoaded());
    CFBundleUnloadExecutable(fBundle.Get());
    EXPECT_FALSE(isLoaded());
}

}  // namespace
