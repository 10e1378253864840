/*
 * Takes in one shared AJobSettings, builds the Infos around a raw pointer to it and, when the
 * constraint switch is on, hands one interpreter to the Infos listed for it. Each step relies on
 * the one before: Infos made before the job settings arrive would hold null, and InitConstraints
 * dereferences the Infos. The engines registry is not owned by the holder alone but shared by
 * window, so the destructor has to detach it.
 */
#include "info/core/AInfoHolder.h"

#include "devices/ATQLEnginesInfo.h"
#include "info/core/AAdvancedInfo.h"
#include "info/core/AColorInfo.h"
#include "info/core/AConstraintInterpreter.h"
#include "info/core/APDEInfo.h"
#include "info/core/APageSetupInfo.h"
#include "info/core/APrintOptionsInfo.h"
#include "info/media/AAccountingInfo.h"
#include "info/media/ADuplexingInfo.h"
#include "info/media/AImageLayoutInfo.h"
#include "info/media/AImagingInfo.h"
#include "info/media/AInkInfo.h"
#include "info/media/AManualBorderlessInfo.h"
#include "info/media/APaperSourceInfo.h"
#include "info/media/APaperTypeInfo.h"
#include "info/media/APrintQualityInfo.h"
#include "info/media/AVersatileInfo.h"
#include "panes/discprinting/ADiscPrintingInfo.h"
#include "panes/driverinfo/ADriverVersionInfo.h"

AInfoHolder::AInfoHolder(CFBundleRef bundle, WindowRef window) : fBundle(bundle), fWindow(window) {}

AInfoHolder::~AInfoHolder() {
    // A registry that the window keeps must not reach these job settings once they are gone.
    if (fTQLEnginesInfo && fTQLEnginesInfo->GetJobSettings() == GetJobSettings()) {
        // The comparison leaves the registry alone when it already points to other job settings.
        // Members are destroyed only after this body, so the job settings still exist here.
        fTQLEnginesInfo->UseJobSettings(nullptr);
    }
}

void AInfoHolder::SetJobSettingsPtr(boost::shared_ptr<AJobSettings> jobSettings) {
    // A null pointer passed earlier does not count as a call, because only a held object trips
    // this check.
    if (fJobSettings) throw AQVInternalException("SetJobSettingsPtr already called for this object.");
    fJobSettings = std::move(jobSettings);
}

void AInfoHolder::CreateInfos() {
    // The type of each Info is deduced from the field it is to fill, so adding one takes a field
    // and a line below.
    const auto create = [this]<class Info>(std::unique_ptr<Info>& field) {
        field = std::make_unique<Info>(GetJobSettings());
    };
    create(fPageSetupInfo);
    create(fPaperTypeInfo);
    create(fPrintQualityInfo);
    create(fDuplexingInfo);
    create(fInkInfo);
    create(fColorInfo);
    create(fPaperSourceInfo);
    create(fImagingInfo);
    create(fPrintOptionsInfo);
    create(fAdvancedInfo);
    create(fDriverVersionInfo);
    create(fPDEInfo);
    create(fVersatileInfo);
    // Not every printer takes discs.
    DiscardingAll([&] { create(fDiscPrintingInfo); });
    create(fManualBorderlessInfo);
    fTQLEnginesInfo = ATQLEnginesInfo::ForWindow(fWindow, GetJobSettings(), GetBundle());
    create(fImageLayoutInfo);
    create(fAccountingInfo);
}

void AInfoHolder::InitConstraints() {
    if (!fJobSettings) throw AQVNotReadyException("JobSettings is not initialized yet.");
    // Leaving here keeps the interpreter null, which is what HasConstraintInterpreter reports.
    if (!IsSwitchedOn(*fJobSettings, Setting::kConstraintMessages.CodeName())) return;

    fConstraintInterpreter = std::make_unique<AConstraintInterpreter>(GetJobSettings(), GetBundle(), "UIConstraints");
    // The loop below dereferences each entry unchecked, so the disc Info, which may be null, has
    // to stay off this list.
    const std::initializer_list<ATorvelPdeInfo*> infos{GetPageSetupInfo(),     GetPaperTypeInfo(),
                                                       GetPrintQualityInfo(),  GetDuplexingInfo(),
                                                       GetInkInfo(),           GetColorInfo(),
                                                       GetPaperSourceInfo(),   GetImagingInfo(),
                                                       GetPrintOptionsInfo(),  GetAdvancedInfo(),
                                                       GetDriverVersionInfo(), GetPDEInfo(),
                                                       GetVersatileInfo(),     GetManualBorderlessInfo(),
                                                       GetImageLayoutInfo(),   GetAccountingInfo()};
    for (ATorvelPdeInfo* info : infos) info->SetConstraintInterpreter(GetConstraintInterpreter());
}

void AInfoHolder::InitDriverVersionInfo(const APrintSession& session) {
    fDriverVersionInfo->InitFromPrintSession(session);
}
