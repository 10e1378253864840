// What a preview of the page needs to know, taken once from the Infos of one dialog.
//
// Rectangles are in points and, but for the ticket's, measured from the paper's top left corner.
#pragma once

#include "printing/PMTicket.h"
#include "printing/PMTicketKeys.h"

class APageSetupInfo;
class APaperSourceInfo;
class ATorvelInfoMgr;
class ATQLDeviceStatusInfo;
class ATQLEnginesInfo;

// Null when there is no registry, or it has no such object.
ATQLDeviceStatusInfo* FindDeviceStatusInfo(const ATQLEnginesInfo* engines);

class AConceptPreviewSettings {
public:
    AConceptPreviewSettings() = default;
    // What the Infos raise passes.
    explicit AConceptPreviewSettings(const ATorvelInfoMgr* manager);
    virtual ~AConceptPreviewSettings() = default;

    // False, with every value at its default, when there was no manager or it had no Infos yet.
    bool IsComplete() const { return fComplete; }

    // The paper of the page format, as the ticket has it.
    PMRect GetTicketPaperRect() const { return fTicketPaperRect; }
    // The paper that is printed on, and where the page lies on it.
    PMRect GetPaperRect() const { return fPaperRect; }
    PMRect GetPageRect() const { return fPageRect; }
    // The medium in the printer, as far as that is known, and the largest that the printer takes.
    PMRect GetMediaRect() const { return fMediaRect; }
    PMRect GetMaxMediaRect() const { return fMaxMediaRect; }

    UInt16 GetOrientation() const { return fOrientation; }
    UInt32 GetLayoutMode() const { return fLayoutMode; }
    float GetScaling() const { return fScaling; }
    bool IsGrayscale() const { return fGrayscale; }

    bool IsRoll() const { return fIsRoll; }
    // Both are false unless the source is the roll.
    bool GetAutoCutter() const { return fAutoCutter; }
    bool GetRemoveBlankAreas() const { return fRemoveBlankAreas; }

    bool IsScaleToFit() const { return fScaleToFit; }
    // Whether the page would have been enlarged, had the ticket allowed it.
    bool IsScaleUpLimited() const { return fScaleUpLimited; }

private:
    void ReadPaper(const APageSetupInfo& pageSetup);
    void FitPage(const PMRect& ticketPage, bool allowScalingUp);
    void ReadMedia(const APaperSourceInfo& sourceInfo, const ATQLDeviceStatusInfo* status);
    void ComputeMaximumSizes(const APaperSourceInfo& sourceInfo, const APageSetupInfo& pageSetup);
    void ReconcileMediaSizes();

    PMRect fTicketPaperRect;
    PMRect fPaperRect;
    PMRect fPageRect;
    PMRect fMediaRect;
    PMRect fMaxMediaRect;
    UInt16 fOrientation = kPMPortrait;
    UInt32 fLayoutMode = 0;
    bool fIsRoll = false;
    bool fAutoCutter = false;
    bool fRemoveBlankAreas = false;
    float fScaling = 1;
    bool fGrayscale = false;
    bool fScaleUpLimited = false;
    bool fScaleToFit = false;
    bool fComplete = false;
};
