#include "devices/ATQLEnginesInfo.h"
#include "info/core/APageSetupInfo.h"
#include "info/core/ASizeInfoReadingLocker.h"
#include "info/core/ATorvelInfoMgr.h"
#include "info/core/KeptWeights.h"
#include "info/core/TicketItems.h"
#include "info/media/AInkInfo.h"
#include "plugin/SystemVersion.h"

namespace {

void MakeAllPensValid(AJobSettings& jobSettings) {
    ASetting& allPens = LookupSetting(jobSettings, Setting::kAllPens);
    if (allPens.GetValue() != LookupSetting(jobSettings, Setting::kInstalledPens).GetValue()) allPens.MakeValid(false);
}

}  // namespace

void ATorvelInfoMgr::SyncWithTicket(APrintSession& session, bool reinitialize) {
    session.GetPrintSettingsTicket().ShallowCopy(&fTicket);
    ATicketSettingsContainer container(fTicket);
    PassingAQVExceptions("unknown exception.", [&] {
        if (reinitialize) {
            ReadJobSettings(container);
        } else {
            WriteJobSettings(container, session);
        }
    });
}

void ATorvelInfoMgr::ReadTicket(bool full) {
    if (APageSetupInfo* pageSetup = GetPageSetupInfo()) pageSetup->ReadTicket(fTicket);
    if (full) DiscardingAll([&] { ReadColorSyncProfile(fTicket); });
    Discarding<AQVNotFoundException>([&] { GetJobSettings()->MakeValid(true, false); });
}

void ATorvelInfoMgr::ReadJobSettings(const ISettingsContainer& container) {
    AJobSettings& jobSettings = *GetJobSettings();
    jobSettings.ResetToDefaults(false);
    {
        const ASizeInfoReadingLocker reading(&jobSettings);
        jobSettings.ReadFromContainer(container, true);
    }
    // Before the page setup is read, which may break a rule that the weights decide.
    PutWeightsBack(GetWindow(), jobSettings);
    DiscardingAll([&] { MakeAllPensValid(jobSettings); });
    ReadTicket(true);
    // The pens that are installed are the user's to say, and outlast any one job. Later in the dialog the ticket holds
    // the pens in force, which the user may have chosen since, or which a medium may have moved.
    if (std::exchange(fPensToPutBack, false)) GetInkInfo()->RestorePenCfg();
    GetTQLEnginesInfo()->UpdateAll(true);
}

void ATorvelInfoMgr::RecordPrintedJob() { GetTQLEnginesInfo()->RecordPrintedJob(); }

void ATorvelInfoMgr::WriteJobSettings(ISettingsContainer& container, const APrintSession& session) {
    ReadTicket(false);
    GetTQLEnginesInfo()->UpdateAll(false);
    GetJobSettings()->WriteToContainer(true, container, fPristineJobSettings.get(), nullptr);
    WriteColorSyncProfile();
    // The panes may start again from this ticket, after a page setup, with the choices as firm as they are now.
    KeepWeights(GetWindow(), *GetJobSettings());

    // What the printing side of these releases cannot find out for itself.
    const SInt32 release = GetSystemRelease(GetSystemVersion());
    if (release == kSystem10_2) {
        const AQVString printer = session.GetCurrentPrinterName();
        if (!printer.IsEmpty()) fTicket.Add("QELDestinationPrinterID", printer, false);
    }
    if (release == kSystem10_2 || release == kSystem10_3) WritePageFormatData(session);
}

void ATorvelInfoMgr::WritePageFormatData(const APrintSession& session) {
    const APageSetupInfo& pageSetup = *GetPageSetupInfo();
    const APaperSizeUnique paper(GetPaperInfoTicket(session.GetPageFormatTicket()));
    ADictionary data;
    data.SetData("Scaling", pageSetup.GetScaling());
    data.SetData("PaperName", paper.GetCodeString());
    data.SetData("PageOrientation", static_cast<unsigned long>(pageSetup.GetOrientation()));
    SetTicketItem(fTicket, CFSTR("QELPageFormatData"), data.GetCFDictionary());
}
