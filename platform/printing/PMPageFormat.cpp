/*
 * Translates between a page format ticket and a PMPageSetup. The ticket nests the paper in a
 * ticket of its own and holds the scale as a fraction, while a setup has the paper's key and a
 * percentage. Reading passes on a paper or scale that the printer may not take;
 * PMSessionSetPageSetup is where a setup is checked before it is written. Restoring an earlier
 * format reads it, merges its usable parts into the session's setup and writes the result through
 * that same check.
 */
#include "printing/PMPageFormat.h"

#include <algorithm>
#include <cmath>

#include "foundation/CFString.h"

namespace {

constexpr double kPerCent = 100;

bool IsOrientation(UInt32 orientation) { return orientation >= kPMPortrait && orientation <= kPMReverseLandscape; }

// NaN is outside as well.
bool IsScale(double scale) { return scale >= kPMLeastScale && scale <= kPMGreatestScale; }

std::string PaperName(PMTicketRef pageFormat) {
    PMTicketRef paperInfo = nullptr;
    CFStringRef name = nullptr;
    PMTicketGetTicket(pageFormat, kPMTopLevel, kPMTopLevel, kPMPaperInfoTicketKey, &paperInfo);
    PMTicketGetCFString(paperInfo, kPMTopLevel, kPMTopLevel, kPMPaperNameKey, &name);
    return CFStringGetUTF8(name);
}

CFRef<PMTicketRef> CreatePaperInfo(const PMPaper& paper) {
    auto paperInfo = AdoptCF(PMTicketCreate());
    PMTicketSetCFString(paperInfo.Get(), nullptr, kPMPaperNameKey, CFStringFromUTF8(paper.key).Get(), false);
    PMTicketSetPMRect(paperInfo.Get(), nullptr, kPMPageRectKey, paper.pageRect, false);
    PMTicketSetPMRect(paperInfo.Get(), nullptr, kPMPaperRectKey, paper.paperRect, false);
    return paperInfo;
}

}  // namespace

// The result points into printer.papers, so it lasts only as long as that vector stays unchanged.
// With duplicate keys the first paper wins.
const PMPaper* PMPrinterFindPaper(const PMPrinter& printer, std::string_view key) {
    const auto found = std::ranges::find(printer.papers, key, &PMPaper::key);
    return found == printer.papers.end() ? nullptr : &*found;
}

PMPageSetup PMPageFormatGetPageSetup(PMTicketRef pageFormat) {
    PMPageSetup setup{.paper = PaperName(pageFormat)};
    UInt32 orientation = setup.orientation;
    // The variables start at the defaults, so a value that the ticket lacks keeps them: 100
    // becomes 1 here and 100 again below. A stored 0.5 reads as 50.
    double scaling = setup.scale / kPerCent;
    PMTicketGetUInt32(pageFormat, kPMTopLevel, kPMTopLevel, kPMPageOrientationKey, &orientation);
    PMTicketGetDouble(pageFormat, kPMTopLevel, kPMTopLevel, kPMPageScalingKey, &scaling);
    // 0 for one that is none, so that a caller can refuse it.
    setup.orientation = IsOrientation(orientation) ? static_cast<PMOrientation>(orientation) : PMOrientation{};
    setup.scale = scaling * kPerCent;
    return setup;
}

PMPageSetup PMSessionGetPageSetup(PMPrintSession session) {
    return PMPageFormatGetPageSetup(PMSessionGetPageFormatTicket(session));
}

OSStatus PMSessionSetPageSetup(PMPrintSession session, const PMPageSetup& setup) {
    const PMTicketRef pageFormat = PMSessionGetPageFormatTicket(session);
    // This also catches a null session, and has to come before PMSessionGetPrinter, which
    // dereferences it.
    if (!pageFormat) return kPMInvalidParameter;
    const PMPaper* paper = PMPrinterFindPaper(PMSessionGetPrinter(session), setup.paper);
    if (!paper || !IsOrientation(setup.orientation) || !IsScale(setup.scale)) return kPMInvalidParameter;

    // The list is built before the loop starts, so all three values are written in order even if
    // an earlier write fails; the first failure is the answer.
    for (const OSStatus status :
         {PMTicketSetTicket(pageFormat, nullptr, kPMPaperInfoTicketKey, CreatePaperInfo(*paper).Get(), false),
          PMTicketSetUInt32(pageFormat, nullptr, kPMPageOrientationKey, setup.orientation, false),
          PMTicketSetDouble(pageFormat, nullptr, kPMPageScalingKey, setup.scale / kPerCent, false)}) {
        if (status != noErr) return status;
    }
    return noErr;
}

void PMSessionRestorePageFormat(PMPrintSession session, PMTicketRef saved) {
    if (!saved) return;
    const PMPageSetup found = PMPageFormatGetPageSetup(saved);
    // Starts from the session's own setup. A saved format with an unknown paper, a valid
    // orientation and a scale of 0.5 changes the orientation and sets 50 per cent, but leaves the
    // paper. A scale that the saved format lacks reads as 100, and replaces the session's.
    PMPageSetup setup = PMSessionGetPageSetup(session);
    if (PMPrinterFindPaper(PMSessionGetPrinter(session), found.paper)) setup.paper = found.paper;
    if (IsOrientation(found.orientation)) setup.orientation = found.orientation;
    if (IsScale(found.scale)) setup.scale = found.scale;
    PMSessionSetPageSetup(session, setup);
}
