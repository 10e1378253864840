#include "info/core/ATorvelInfoMgr.h"

#include <boost/make_shared.hpp>
#include <map>

#include "devices/ATQLEnginesInfo.h"
#include "info/core/AColorInfo.h"
#include "info/core/APageSetupInfo.h"
#include "info/core/DialogStart.h"
#include "info/core/NeededSettings.h"
#include "info/media/AInkInfo.h"
#include "support/ADefaults.h"
#include "support/ScopeGuards.h"

namespace {

struct Registry : std::map<WindowRef, std::unique_ptr<ATorvelInfoMgr>> {
    // A manager that is still here at unload is abandoned: what its destruction needs may be gone already.
    ~Registry() {
        for (auto& [window, manager] : *this) static_cast<void>(manager.release());
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// The paper size is what a printer's defaults may fail to agree with.
ASolution FindFirstSolution(AJobSettings& jobSettings) {
    try {
        return jobSettings.FindValidSolution(false);
    } catch (const AQVNotFoundException&) {
        ResetSetting(LookupSetting(jobSettings, Setting::kPaperSize));
        return jobSettings.FindValidSolution(false);
    }
}

}  // namespace

bool ATorvelInfoMgr::Exists(WindowRef window) { return GetRegistry().contains(window); }

void ATorvelInfoMgr::Create(APrintSession& session, WindowRef window, CFBundleRef bundle) {
    if (Exists(window)) return;
    GetRegistry().emplace(window, std::make_unique<ATorvelInfoMgr>(bundle, window));
    ScopeExit releaseOnFailure([window] { Release(window); });
    Get(window)->Initialize(session);
    NoteDialogBegun(window);
    releaseOnFailure.Dismiss();
}

ATorvelInfoMgr* ATorvelInfoMgr::Get(WindowRef window) {
    const auto found = GetRegistry().find(window);
    if (found == GetRegistry().end()) throw AQVNotReadyException("Invalid ATorvelInfoMgr.");
    return found->second.get();
}

void ATorvelInfoMgr::Release(WindowRef window) { GetRegistry().erase(window); }

ATorvelInfoMgr::ATorvelInfoMgr(CFBundleRef bundle, WindowRef window)
    : AInfoHolder(bundle, window), fBeginsDialog(!HasDialogBegun(window)), fPensToPutBack(fBeginsDialog) {}

void ATorvelInfoMgr::Initialize(APrintSession& session) {
    if (std::exchange(fInitialized, true)) return;
    // Remembered settings that cannot be read are told of once a dialog, not at each start of its panes.
    if (fBeginsDialog) ADefaults::Instance().TellFaultsAgain();

    const auto jobSettings = boost::make_shared<AJobSettings>(true);
    const AJobSettingsCache cache = session.GetJobSettingsCache();
    cache.Fill(*jobSettings);
    cache.RequireSettings(*jobSettings, GetSessionSettings());
    LookupSetting(*jobSettings, Setting::kDialogIsOpen).SetValue(AVariant(true), false, true);
    jobSettings->ApplySolution(FindFirstSolution(*jobSettings), false, false);
    fPristineJobSettings = std::make_unique<AJobSettings>(*jobSettings);

    SetJobSettingsPtr(jobSettings);
    CreateInfos();
    InitConstraints();

    GetPageSetupInfo()->ReadPageFormat(&session);
    GetColorInfo()->ReadColorMatchingMode(session);
    GetTQLEnginesInfo()->CheckCurrentPrinter(session);
    GetInkInfo()->InitFromPrintSession(&session);
    SyncWithTicket(session, true);
    InitDriverVersionInfo(session);
    // The job goes on with the default paper, which the page setup does not show.
    if (const AQVString mismatch = GetPageSetupInfo()->DescribePaperSizeMismatch(); !mismatch.IsEmpty()) {
        session.SetNotice(mismatch);
    }
}
