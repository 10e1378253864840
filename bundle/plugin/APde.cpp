/*
 * Carries one pane of a print dialog from its prologue to its teardown. SetUp ties the pane to a
 * window, checks that the printer offers it and builds the controllers, which Sync, Open, Close
 * and GetSummaryText then drive. Panes of one window share an info manager and a dispatcher, and
 * all panes share the help-tag map, so a pane that leaves has to work out what it may end. A list
 * of live objects is used to check the contexts that the dialog hands back.
 */
#include "plugin/APde.h"

#include <algorithm>
#include <vector>

#include "controls/AUserPaneControl.h"
#include "info/core/APDEInfo.h"
#include "info/core/ATorvelInfoMgr.h"
#include "info/core/NeededSettings.h"
#include "plugin/AContentController.h"
#include "plugin/AHelpTagMap.h"
#include "plugin/ANotificationDispatcher.h"
#include "plugin/PaneDescription.h"
#include "plugin/Texts.h"
#include "support/ADefaults.h"
#include "support/BundlePaths.h"
#include "support/ScopeGuards.h"
#include "toolbox/HelpTags.h"

namespace {

constexpr OSType kCreator = 'qvpn';

std::vector<const APde*>& LiveInstances() {
    static std::vector<const APde*> instances;
    return instances;
}

SInt32 CountFactories() {
    // The table has one entry for each factory; with five entries, the window's dispatcher starts
    // with a count of 5.
    const CFTypeRef table = CFBundleGetValueForInfoDictionaryKey(APde::GetPlugInBundle(), kCFPlugInFactoriesKey);
    return static_cast<SInt32>(CFDictionaryGetCount(CFCast<CFDictionaryRef>(table)));
}

}  // namespace

APde::APde() { AddLiveInstance(this); }

APde::~APde() {
    // This comes first because LeaveWindow searches the list for another pane of the same window.
    // Still listed, this pane could find itself.
    RemoveLiveInstance(this);
    LeaveWindow();
}

void APde::AddLiveInstance(const APde* pde) { LiveInstances().push_back(pde); }

void APde::RemoveLiveInstance(const APde* pde) { std::erase(LiveInstances(), pde); }

bool APde::IsLiveInstance(const void* address) {
    return std::ranges::any_of(LiveInstances(), [address](const APde* pde) { return pde == address; });
}

APde& APde::FromContext(PMPDEContext context) {
    if (!IsLiveInstance(context)) throw AQVException(kPMInvalidPDEContext, "Invalid PDE context.");
    // The context must have been made from an APde pointer, since a cast from void* makes no
    // adjustment for a derived class's layout.
    return *static_cast<APde*>(context);
}

CFBundleRef APde::GetPlugInBundle() {
    static const auto bundle = CFRef<CFBundleRef>::Retain(GetPDEBundle());
    return bundle.Get();
}

void APde::Prologue(OSType& outCreator, CFStringRef& outKind, CFStringRef& outTitle, UInt32& outMaxWidth,
                    UInt32& outMaxHeight) {
    outCreator = kCreator;
    outKind = GetKind();
    // Kept in a member because the caller only borrows the string. SetUp also quotes it when
    // settings are missing.
    fTitle = Localized(GetTitle());
    outMaxHeight = GetMaxHeight();
    outMaxWidth = GetMaxWidth();
    // Last, so that a failure lends nothing that is about to be freed.
    outTitle = fTitle.GetCFString();
}

bool APde::SetUp(PMPDEFlags* outFlags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) {
    // The window stays set after a SetUp that answered false, so a refused pane cannot be set up
    // again with the same object.
    if (fWindow) throw AQVInternalException("The PDE has been set up before.");
    JoinWindow(GetControlOwner(parentUserPane), session);
    // The switch is read through the window's info manager, so JoinWindow has to come before this.
    if (!IsAvailable()) return false;
    if (const auto missing = FindMissingSettings(GetKind(), *GetInfoManager()->GetPDEInfo()); !missing.empty()) {
        // The status alone would not say which pane is missing, nor why.
        const std::string reason = "The " + fTitle.ToUTF8() + " pane is not shown: the printer's model lacks " +
                                   QuotedCodeNames(missing) + ".";
        PMSessionSetError(session, AQVString(reason).GetCFString());
        return false;
    }

    ADefaults::Instance().Init(GetPDEBundle());
    Initialize(outFlags, ref, parentUserPane, session);
    // Set only once Initialize has returned. A pane that failed to build therefore records no job,
    // and ends the manager only if it is the window's last.
    SetInitialized(true);
    return true;
}

void APde::JoinWindow(WindowRef window, PMPrintSession session) {
    if (!window) throw AQVBadParameterException("The user pane lies in no window.");

    // Every factory's PDE counts, also one whose pane turns out to be unavailable: each is terminated.
    ANotificationDispatcher::GetForKey(window)->SetUserCount(CountFactories());
    // Set before the help tags and the manager are obtained, so that the destructor still cleans
    // up if one of those steps throws.
    SetWindow(window);
    AHelpTagMap::Acquire();
    if (!ATorvelInfoMgr::Exists(window)) {
        // The new job starts with the remembered pens, which another dialog may have changed since.
        ADefaults::Instance().Init(GetPDEBundle());
        APrintSession printSession(APrintSessionImplFactory::Create(session));
        ATorvelInfoMgr::Create(printSession, window, GetPlugInBundle());
    }
}

void APde::LeaveWindow() noexcept {
    // The controllers go first, while all that they may use is still there.
    SetContentController({});
    // Cleared while it is read, so a second call finds no window and releases nothing twice.
    const WindowRef window = std::exchange(fWindow, nullptr);
    if (!window) return;

    // The counts alone would leak when no pane was initialised, or when the dialog left a factory out.
    const bool isLast = std::ranges::find(LiveInstances(), window, &APde::GetWindow) == LiveInstances().end();
    // Take an initialised pane A and an unavailable pane B. If B goes first, the manager stays for
    // A; if A goes first, the manager is released although B is still alive.
    if (fInitialized || isLast) ATorvelInfoMgr::Release(window);
    AHelpTagMap::Release();

    ANotificationDispatcher* dispatcher = ANotificationDispatcher::FindForKey(window);
    if (isLast) {
        // The count may still be above zero here. With five factories but only two panes, the
        // first to leave lowers it to 4, and the second removes the dispatcher regardless.
        ANotificationDispatcher::RemoveFromRegistry(dispatcher);
    } else if (dispatcher && dispatcher->IsInUse()) {
        dispatcher->ReleaseUser();
    }
}

void APde::RecordPrintedJob() const {
    // The first pane to terminate takes the window's manager with it, and has recorded the job.
    if (fInitialized && ATorvelInfoMgr::Exists(fWindow)) GetInfoManager()->RecordPrintedJob();
}

ATorvelInfoMgr* APde::GetInfoManager() const { return ATorvelInfoMgr::Get(fWindow); }

ANotificationDispatcher* APde::GetNotificationDispatcher() const { return ANotificationDispatcher::GetForKey(fWindow); }

bool APde::IsAvailable() const {
    return PassingAQVExceptions("unknown exception.", [this] {
        return GetInfoManager()->GetPDEInfo()->GetBoolSetting(GetAvailabilitySettingName());
    });
}

void APde::Initialize(PMPDEFlags*, PMPDERef, ControlRef parentUserPane, PMPrintSession) {
    try {
        PassingAQVExceptions("Unknown Exception.", [&] { CreateContentController(parentUserPane); });
    } catch (...) {
        // The noErr does not record a printed job: RecordPrintedJob does that separately, and
        // needs the initialised flag, which is not yet set.
        Terminate(noErr);
        throw;
    }
}

void APde::CreateContentController(ControlRef parentUserPane) {
    const auto wrapper = ACRControl::Create("usrp");
    auto* userPane = dynamic_cast<AUserPaneControl*>(wrapper.Get());
    // The registry gives whichever class registered the key last, so its type is checked before
    // use.
    if (!userPane) throw AQVInternalException("Can not create instance of AUserPaneControl!");

    // The control is the dialog's, so the wrapper must not take it along when it goes.
    userPane->Attach(parentUserPane);
    // Runs on any exception before Dismiss. The controllers are let go before the control they
    // were built on is detached.
    ScopeExit undo([&] {
        SetContentController({});
        userPane->Detach();
    });

    ADictionary description;
    description.SetData(kMainControllerKey, GetDescription());
    const auto controller = ACRController::Create(AContentController::kClassName, nullptr, userPane, &description,
                                                  GetNotificationDispatcher());
    // The cast to a reference throws if the class created is not an AContentController, and the
    // guard above then cleans up.
    SetContentController(ACreatableRef<IController>::Retain(&dynamic_cast<AContentController&>(*controller)));
    // The controller is stored by now, so GetContentController already answers with it during this
    // call.
    controller->OnPaneCreated();
    undo.Dismiss();
}

ADictionary APde::DescribeController(const char* className) {
    ADictionary description;
    description.SetData(kControllerClassKey, className);
    return description;
}

IController& APde::RequireContentController() const {
    if (!fContentController) throw AQVBadParameterException("Invalid fContentController object.");
    return *fContentController;
}

bool APde::Sync(PMPrintSession session, bool reinitialize) {
    return PassingAQVExceptions("", [&] {
        if (!session) throw AQVBadParameterException("The print session is invalid!");
        IController& content = RequireContentController();
        // When reinitialize is false, the controllers must first accept their values, and a
        // refusal returns before SyncWithTicket runs. When it is true, nothing is validated, and
        // the controllers are updated after SyncWithTicket instead.
        if (!reinitialize && !content.ValidateAndCommit()) return false;

        APrintSession printSession(APrintSessionImplFactory::Create(session));
        GetInfoManager()->SyncWithTicket(printSession, reinitialize);
        if (reinitialize) content.Update(false);
        return true;
    });
}

void APde::Open() {
    PassingAQVExceptions("", [this] {
        IController& content = RequireContentController();
        // Done before the Update below, so that the controllers refresh after the page setup has
        // been brought up to date.
        GetInfoManager()->UpdatePageSetupFromTicket();
        HMSetHelpTagsDisplayed(true);
        content.SetOpen(true);
        content.Update(true);
    });
}

// The controllers are kept, so the pane can be opened again.
void APde::Close() { RequireContentController().SetOpen(false); }

void APde::GetSummaryText(CFMutableArrayRef titles, CFMutableArrayRef values) {
    RequireContentController().GetSummaryInfo(titles, values);
    // The counts include whatever the arrays held on entry, so they describe this pane alone only
    // if the caller passes empty arrays. Three titles with two values raise here.
    if (CFArrayGetCount(titles) != CFArrayGetCount(values))
        throw AQVInternalException("Summary arrays are not adjusted");
    if (CFArrayGetCount(titles) == 0) throw AQVInternalException("Summary arrays are empty");
}
