#include "controls/AConceptPreviewSettings.h"

#include "devices/ATQLDeviceStatusInfo.h"
#include "devices/ATQLEnginesInfo.h"
#include "info/core/AColorInfo.h"
#include "info/core/APageSetupInfo.h"
#include "info/core/ATorvelInfoMgr.h"
#include "info/media/AImageLayoutInfo.h"
#include "info/media/APaperSourceInfo.h"

namespace {

constexpr char kRollCode[] = "Roll";

double WidthOf(const PMRect& rect) { return rect.right - rect.left; }
double HeightOf(const PMRect& rect) { return rect.bottom - rect.top; }
bool HasArea(const PMRect& rect) { return WidthOf(rect) > 0 && HeightOf(rect) > 0; }

PMRect RelativeTo(const PMRect& paper, const PMRect& rect) {
    return {rect.top - paper.top, rect.left - paper.left, rect.bottom - paper.top, rect.right - paper.left};
}

// The colour options, on a printer that has them, overrule the colour mode.
bool PrintsInGray(const AColorInfo& color) {
    const bool hasOptions = color.ColorOptionsSupported();
    if (!hasOptions && !color.HasSetting(Setting::kColorMode)) return false;
    const AColorModeValue value = hasOptions ? color.GetColorOptions() : color.GetColorMode();
    return value == kColorOption2 || value == kColorOption3 || value == kColorOption4;
}

}  // namespace

ATQLDeviceStatusInfo* FindDeviceStatusInfo(const ATQLEnginesInfo* engines) {
    return engines ? engines->Find<ATQLDeviceStatusInfo>() : nullptr;
}

AConceptPreviewSettings::AConceptPreviewSettings(const ATorvelInfoMgr* manager) {
    if (!manager) return;
    const APageSetupInfo* pageSetup = manager->GetPageSetupInfo();
    const APaperSourceInfo* sourceInfo = manager->GetPaperSourceInfo();
    if (!pageSetup || !sourceInfo) return;

    if (const AColorInfo* color = manager->GetColorInfo()) fGrayscale = PrintsInGray(*color);
    if (const AImageLayoutInfo* layout = manager->GetImageLayoutInfo(); layout && layout->LayoutModeSupported()) {
        fLayoutMode = static_cast<UInt32>(layout->GetLayoutMode());
    }
    ReadPaper(*pageSetup);
    ReadMedia(*sourceInfo, FindDeviceStatusInfo(manager->GetTQLEnginesInfo()));
    ComputeMaximumSizes(*sourceInfo, *pageSetup);
    ReconcileMediaSizes();
    fComplete = true;
}

void AConceptPreviewSettings::ReadPaper(const APageSetupInfo& pageSetup) {
    const APaperSizeUnique& ticketPaper = pageSetup.GetTicketPaperSize();
    fTicketPaperRect = ticketPaper.GetPaperRect();

    APaperSizeUnique paper;
    pageSetup.GetPaperSize(&paper);
    fPaperRect = {0, 0, paper.GetHeight(), paper.GetWidth()};
    fPageRect = RelativeTo(paper.GetPaperRect(), paper.GetPageRect());

    fScaleToFit = pageSetup.IsScaleToFit();
    if (fScaleToFit) FitPage(ticketPaper.GetPageRect(), pageSetup.GetAllowScalingUp());
    fScaling = static_cast<float>(pageSetup.GetScaling());
    fOrientation = pageSetup.GetOrientation();
}

// Scales the ticket's page, in proportion, into the middle of the printable area.
void AConceptPreviewSettings::FitPage(const PMRect& ticketPage, bool allowScalingUp) {
    if (!HasArea(ticketPage) || !HasArea(fPageRect)) return;

    double scale = std::min(WidthOf(fPageRect) / WidthOf(ticketPage), HeightOf(fPageRect) / HeightOf(ticketPage));
    fScaleUpLimited = !allowScalingUp && scale > 1;
    if (fScaleUpLimited) scale = 1;

    const double width = WidthOf(ticketPage) * scale;
    const double height = HeightOf(ticketPage) * scale;
    const double left = fPageRect.left + (WidthOf(fPageRect) - width) / 2;
    const double top = fPageRect.top + (HeightOf(fPageRect) - height) / 2;
    fPageRect = {top, left, top + height, left + width};
}

void AConceptPreviewSettings::ReadMedia(const APaperSourceInfo& sourceInfo, const ATQLDeviceStatusInfo* status) {
    APaperSourceUnique source;
    sourceInfo.GetPaperSource(&source);
    fIsRoll = source.GetCodeString() == kRollCode;
    fAutoCutter = fIsRoll && !sourceInfo.GetDisableAutoCutter();
    fRemoveBlankAreas = fIsRoll && sourceInfo.GetRemoveTopBottomBlankAreas();

    float width = 0;
    float length = 0;
    const bool isWidthKnown = status && status->GetLoadedMediaSize(width, length) && width > 0;
    if (!fIsRoll) {
        fMediaRect = isWidthKnown && length > 0 ? PMRect{0, 0, length, width} : fPaperRect;
    } else if (isWidthKnown) {
        fMediaRect = {0, 0, fPaperRect.bottom, width};
    } else {
        const PaperSizeRange& range = source.GetSupportedPaperSizes();
        fMediaRect = {0, 0, range.bottom, range.right};
    }
}

// The length comes from the listed sizes, not from the sources: a roll's would dwarf every page.
void AConceptPreviewSettings::ComputeMaximumSizes(const APaperSourceInfo& sourceInfo, const APageSetupInfo& pageSetup) {
    fMaxMediaRect = {};

    std::vector<APaperSourceUnique> sources;
    sourceInfo.GetPaperSourceList(&sources);
    for (const APaperSourceUnique& source : sources) {
        fMaxMediaRect.right = std::max(fMaxMediaRect.right, source.GetSupportedPaperSizes().right);
    }

    std::vector<APaperSizeUnique> sizes;
    pageSetup.GetMediaSizeList(&sizes);
    for (const APaperSizeUnique& size : sizes) fMaxMediaRect.bottom = std::max(fMaxMediaRect.bottom, size.GetHeight());
}

// A medium that is too long is shown cut off, but one that is too wide is shown whole.
void AConceptPreviewSettings::ReconcileMediaSizes() {
    if (fMaxMediaRect.bottom == 0) fMaxMediaRect.bottom = fMediaRect.bottom;
    fMediaRect.bottom = std::min(fMediaRect.bottom, fMaxMediaRect.bottom);
    fMaxMediaRect.right = std::max(fMaxMediaRect.right, fMediaRect.right);
}
