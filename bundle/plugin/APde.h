// The base of the PDE classes. One object stands for one pane of one dialog, from the prologue to terminate, and its
// address is the context that the dialog passes to the entries.
//
// A PDE class answers the pure operations. Its source file registers it and exports its factory, which Info.plist.in
// lists under the same UUID:
//
//     const APde::ARegistrar<ADiscPrintingPde> gRegistrar("E6F50767-EAE0-4986-9BEC-09A95F24342A");
//
//     extern "C" void* DiscPrintingPdePluginFactory(CFAllocatorRef allocator, CFUUIDRef type) {
//         return gRegistrar.CreateInstance(allocator, type);
//     }
#pragma once

#include <boost/noncopyable.hpp>
#include <memory>

#include "plugin/IController.h"
#include "printing/PMDialogExtension.h"

class ANotificationDispatcher;
class ATorvelInfoMgr;

class APde : boost::noncopyable {
public:
    template <class T>
    class ARegistrar;

    APde();
    // Undoes SetUp, however far that came. An initialised PDE ends the info manager for every pane of its window.
    virtual ~APde();

    // Not owned by the caller.
    static CFBundleRef GetPlugInBundle();

    static bool IsLiveInstance(const void* address);
    // Raises AQVException with kPMInvalidPDEContext, without following the pointer, unless it is a live PDE.
    static APde& FromContext(PMPDEContext context);

    // The title is lent for as long as the PDE lives.
    void Prologue(OSType& outCreator, CFStringRef& outKind, CFStringRef& outTitle, UInt32& outMaxWidth,
                  UInt32& outMaxHeight);
    // Joins the user pane's window, and builds the pane; only once. False when the printer has no use for it, and also
    // when the model lacks a setting that the pane needs, which the session is then told.
    bool SetUp(PMPDEFlags* outFlags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session);
    // A hook that runs before the PDE is deleted, and after a failed Initialize.
    virtual void Terminate(OSStatus /*status*/) {}
    // The dialog ends having printed, as a terminate with noErr says: the window's job is recorded as printed.
    void RecordPrintedJob() const;

    // These raise for a pane that was never built. Sync answers false when a controller refuses its values.
    virtual bool Sync(PMPrintSession session, bool reinitialize);
    virtual void Open();
    virtual void Close();
    // Raises unless the controllers give at least one line, and as many values as titles.
    virtual void GetSummaryText(CFMutableArrayRef titles, CFMutableArrayRef values);

    WindowRef GetWindow() const { return fWindow; }
    bool IsInitialized() const { return fInitialized; }
    // Null until the pane is built.
    IController* GetContentController() const { return fContentController.Get(); }
    // Never null: raises AQVNotReadyException when the window has no manager.
    ATorvelInfoMgr* GetInfoManager() const;
    virtual ANotificationDispatcher* GetNotificationDispatcher() const;

protected:
    virtual CFStringRef GetKind() const = 0;
    // The code name of the switch that IsAvailable reads.
    virtual AQVString GetAvailabilitySettingName() const = 0;
    // A key of the bundle's localised strings.
    virtual AQVString GetTitle() const = 0;
    virtual UInt32 GetMaxHeight() const = 0;
    virtual UInt32 GetMaxWidth() const = 0;
    // See PaneDescription.h.
    virtual ADictionary GetDescription() const = 0;

    virtual bool IsAvailable() const;
    virtual void Initialize(PMPDEFlags* outFlags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session);

    // Raises AQVBadParameterException for a pane that was never built.
    IController& RequireContentController() const;
    // The description that names a main controller and says nothing else.
    static ADictionary DescribeController(const char* className);

private:
    class ARegistrarBase;

    static void AddLiveInstance(const APde* pde);
    static void RemoveLiveInstance(const APde* pde);

    void SetWindow(WindowRef window) { fWindow = window; }
    void SetInitialized(bool initialized) { fInitialized = initialized; }
    void SetContentController(ACreatableRef<IController> controller) { fContentController = std::move(controller); }

    void JoinWindow(WindowRef window, PMPrintSession session);
    void LeaveWindow() noexcept;
    void CreateContentController(ControlRef parentUserPane);

    ACreatableRef<IController> fContentController;
    bool fInitialized = false;
    // While it is set, the PDE is a user of the help-tag map and of the window's dispatcher.
    WindowRef fWindow = nullptr;
    AQVString fTitle;
};

// What the registrars of all PDE classes have in common.
class APde::ARegistrarBase {
public:
    // The body of the class's exported factory function. Null on any failure.
    void* CreateInstance(CFAllocatorRef allocator, CFUUIDRef requestedType) const noexcept;

protected:
    ARegistrarBase(const char* factoryID, PMPDEPrologueProc prologue);

    // After a failure there is no PDE, and the context is null.
    static OSStatus RunPrologue(std::unique_ptr<APde> (*create)(), PMPDEContext* outContext, OSType* outCreator,
                                CFStringRef* outKind, CFStringRef* outTitle, UInt32* outMaxWidth,
                                UInt32* outMaxHeight) noexcept;

private:
    AQVString fFactoryID;
};

template <class T>
class APde::ARegistrar : public ARegistrarBase {
public:
    // The UUID is in upper case.
    explicit ARegistrar(const char* factoryID) : ARegistrarBase(factoryID, Prologue) {}

    static OSStatus Prologue(PMPDEContext* outContext, OSType* outCreator, CFStringRef* outKind, CFStringRef* outTitle,
                             UInt32* outMaxWidth, UInt32* outMaxHeight) noexcept {
        const auto create = []() -> std::unique_ptr<APde> { return std::make_unique<T>(); };
        return RunPrologue(create, outContext, outCreator, outKind, outTitle, outMaxWidth, outMaxHeight);
    }
};
