/*
 * Turns the paper and orientation found in the print tickets into settings that the printer
 * accepts. A paper is read, matched against the listed sizes and stored; the destination paper is
 * then also solved for, which may put the default paper in its place. ReadPageFormat has to run
 * before ReadTicket, because later reads fall back on the ticket paper and the page orientation it
 * leaves in the fields. Much of the reading is allowed to fail, and then the page's own values
 * stand in.
 */
#include <cfloat>
#include <cmath>

#include "info/core/APageSetupInfo.h"
#include "info/core/TicketItems.h"
#include "plugin/SystemVersion.h"

namespace {

// How far, in points, a custom size may be from a listed size or from a source's range.
constexpr double kSizeTolerance = 1.0;

// Width and height are checked apart and the limit itself still passes: with a tolerance of 1, 595
// matches 596 but not 596.5.
bool HaveSameDimensions(const APaperSizeUnique& a, const APaperSizeUnique& b, double tolerance) {
    return std::abs(a.GetWidth() - b.GetWidth()) <= tolerance && std::abs(a.GetHeight() - b.GetHeight()) <= tolerance;
}

bool AreSameCustomSize(const APaperSizeUnique& a, const APaperSizeUnique& b) {
    if (a == kCustomBorderlessPaperSize || b == kCustomBorderlessPaperSize)
        return HaveSameDimensions(a, b, DBL_EPSILON);
    return APaperSizeUnique::EqualPMRect(a.GetPaperRect(), b.GetPaperRect(), DBL_EPSILON) &&
           APaperSizeUnique::EqualPMRect(a.GetPageRect(), b.GetPageRect(), DBL_EPSILON);
}

// By how much, in all, the margins are narrower than the wanted ones. Nothing when any of them is wider.
std::optional<double> MarginSlack(const PMRect& margins, const PMRect& wanted) {
    const bool fits = margins.top <= wanted.top && margins.bottom <= wanted.bottom && margins.left <= wanted.left &&
                      margins.right <= wanted.right;
    if (!fits) return std::nullopt;
    // Margins of 10 on each side against a wanted 18 give 32, a perfect match gives 0, and a
    // single margin of 20 has already been ruled out above.
    return (wanted.top - margins.top) + (wanted.bottom - margins.bottom) + (wanted.left - margins.left) +
           (wanted.right - margins.right);
}

// Of the sizes with the custom size's dimensions, the one whose margins fit best, or else the first.
APaperSizeUnique NearestListedSize(std::vector<APaperSizeUnique> listed, const APaperSizeUnique& custom,
                                   const PMRect& wantedMargins) {
    // Sorting first makes both the fallback and the choice between equal slacks follow the order
    // of the sizes and not that of the list passed in.
    std::stable_sort(listed.begin(), listed.end());
    const APaperSizeUnique* nearest = nullptr;
    double leastSlack = DBL_MAX;
    for (const APaperSizeUnique& candidate : listed) {
        if (!HaveSameDimensions(candidate, custom, kSizeTolerance)) continue;
        if (!nearest) nearest = &candidate;
        const std::optional<double> slack = MarginSlack(candidate.GetPaperSizeMargins(), wantedMargins);
        // Any fit beats the provisional first match, as leastSlack starts at DBL_MAX. Slacks of
        // none, 32, 8 and 8 select the third candidate.
        if (slack && *slack < leastSlack) {
            nearest = &candidate;
            leastSlack = *slack;
        }
    }
    return nearest ? *nearest : custom;
}

// The setting's own value for this size, if it lists one. A custom size keeps its rectangles.
APaperSizeUnique AsListed(const ASetting& setting, const APaperSizeUnique& size) {
    return ValueOr<AQVNotFoundException>(size, [&] {
        const ValueReference reference = setting.MakeValueReferenceNoAdd(AVariant(size));
        auto listed = variant_cast<APaperSizeUnique>(setting.ResolveValueReference(reference));
        if (listed.IsCustom()) listed.SetRects(size.GetPageRect(), size.GetPaperRect());
        return listed;
    });
}

// A setting refuses what this makes of a number that is no PMOrientation.
AVariant OrientationValue(UInt16 orientation) {
    // PMOrientation starts at 1 for portrait, so portrait becomes 0 and landscape, 2, becomes 1. A
    // 0 becomes -1, because the subtraction is done in int.
    return AVariant(static_cast<QELOrientation>(orientation - kPMPortrait));
}

}  // namespace

void APageSetupInfo::ReadPageFormat(const APrintSession* session) {
    RequireArgument(session != nullptr, "Invalid print session pointer.");
    APaperSizeUnique pagePaper;
    ReadPageFormatPaperSize(*session, pagePaper);
    const ATorvelTicketUnique printSettings = session->GetPrintSettingsTicket();
    const APaperSizeUnique destinationPaper = ReadDestinationPaper(printSettings, pagePaper);

    const ATorvelTicketUnique pageFormat = session->GetPageFormatTicket();
    const auto orientation = static_cast<UInt16>(GetTicketItem<UInt32>(pageFormat, kPMPageOrientationKey));
    ApplyPaperSize(pagePaper, Setting::kMediaSize, orientation, false);
    ApplyDestinationPaper(destinationPaper);
    // Has to be set before ReadOrientation, which falls back on this value when the print settings
    // give none.
    fOrientation = orientation;
    fScaling = GetTicketItem<double>(pageFormat, kPMPageScalingKey);
    ReadOrientation(printSettings);
}

void APageSetupInfo::ReadTicket(const ATorvelTicketUnique& printSettings) {
    // On older systems ReadPaperInfo would only raise, so the paper applied by ReadPageFormat
    // stays and just the orientation is read again.
    if (GetSystemVersion() >= kSystem10_4) ApplyDestinationPaper(ReadDestinationPaper(printSettings, fTicketPaperSize));
    ReadOrientation(printSettings);
}

// Finding the paper

void APageSetupInfo::ReadPageFormatPaperSize(const APrintSession& session, APaperSizeUnique& outPaperSize) {
    // The current media size stands in fTicketPaperSize until the ticket's paper has been both
    // read and matched.
    fTicketPaperSize = outPaperSize = ValueOf(Setting::kMediaSize);
    const ATorvelTicketUnique paperInfo = GetPaperInfoTicket(session.GetPageFormatTicket());
    Discarding<AQVException>([&] {
        outPaperSize = APaperSizeUnique(paperInfo);
        MatchPaperSize(Setting::kMediaSize, outPaperSize);
        fTicketPaperSize = outPaperSize;
    });
}

void APageSetupInfo::ReadPaperInfo(const ATorvelTicketUnique& printSettings, APaperSizeUnique& paperSize) {
    if (GetSystemVersion() < kSystem10_4) throw AQVInternalException("Page to paper mapping requires Tiger");
    RequireJobSettings("Invalid JobSettings");
    fPageToPaperMappingType = GetTicketItem<SInt32>(printSettings, kPMPageToPaperMappingTypeKey);
    if (!IsScaleToFit()) return;

    paperSize = APaperSizeUnique(GetPaperInfoTicket(printSettings));
    MatchPaperSize(Setting::kPaperSize, paperSize);
    fAllowScalingUp = ValueOrOnAnyError(
        false, [&] { return GetTicketItem<Boolean>(printSettings, kPMPageToPaperMappingAllowScalingUpKey) != 0; });
}

// The paper that the page is scaled to fit, or else the page's own.
APaperSizeUnique APageSetupInfo::ReadDestinationPaper(const ATorvelTicketUnique& printSettings,
                                                      const APaperSizeUnique& pagePaper) {
    // Works on a copy, since ReadPaperInfo may have replaced the paper before a later step raises.
    APaperSizeUnique paper = pagePaper;
    return DiscardingAll([&] { ReadPaperInfo(printSettings, paper); }) ? paper : pagePaper;
}

void APageSetupInfo::MatchPaperSize(SettingKey<APaperSizeUnique> key, APaperSizeUnique& paperSize) const {
    // Taken before the heuristics run, since they may replace the size and its margins with it.
    // NearestListedSize compares against these original margins.
    const PMRect margins = paperSize.GetPaperSizeMargins();
    AVariant value(paperSize);
    for (const auto& heuristic : Lookup(key).GetReadFromJobTicketHeuristics()) heuristic->Apply(value);
    paperSize = variant_cast<APaperSizeUnique>(value);
    if (paperSize.IsCustom() && GetSystemVersion() >= kSystem10_3) {
        paperSize = NearestListedSize(AllValues(key), paperSize, margins);
    }
}

bool APageSetupInfo::IsPaperSizeSupported(const APaperSizeUnique& paperSize) const {
    // A size that is not custom passes at once. A custom one needs a source that takes it, so with
    // no sources listed it is unsupported.
    return !paperSize.IsCustom() ||
           std::ranges::any_of(AllValues(Setting::kPaperSource),
                               [&](const APaperSourceUnique& source) { return source.SupportsPaperSize(paperSize); });
}

// Applying it

void APageSetupInfo::ApplyDestinationPaper(const APaperSizeUnique& paperSize) {
    // Stored first and without solving, so that the search started by the next call already sees
    // both sizes.
    ApplyPaperSize(paperSize, Setting::kBorderlessPaperSize, kNoOrientation, false);
    ApplyPaperSize(paperSize, Setting::kPaperSize, kNoOrientation, true);
}

void APageSetupInfo::ApplyPaperSize(const APaperSizeUnique& paperSize, SettingKey<APaperSizeUnique> key,
                                    UInt16 orientation, bool solve) {
    ASetting& setting = Lookup(key);
    const APaperSizeUnique current = ValueOf(key);
    const bool bothCustom = paperSize.IsCustom() && current.IsCustom();
    const bool sameCustom = bothCustom && AreSameCustomSize(paperSize, current);

    APaperSizeUnique applied = paperSize;
    DiscardingAll([&] {
        if (GetSystemVersion() >= kSystem10_4) applied = AsListed(setting, paperSize);
        // The two flags come out as false, false for two different custom sizes, as false, true
        // for the same custom size, and otherwise as the support check, true.
        StoreFromTicket(setting, AVariant(applied), IsPaperSizeSupported(applied) && !sameCustom,
                        !bothCustom || sameCustom);
    });
    if (orientation != kNoOrientation) {
        ASetting& orientationSetting = Lookup(Setting::kPageOrientation);
        DiscardingAll([&] { StoreFromTicket(orientationSetting, OrientationValue(orientation)); });
    }
    if (solve) SolveForPaperSize(setting, applied);
}

void APageSetupInfo::SolveForPaperSize(ASetting& setting, const APaperSizeUnique& paperSize) {
    const auto fallBackToDefault = [&] {
        // paperSize is the paper that was asked for and not the setting's value, so a second
        // fallback in the same call still records the right one.
        fSetAsidePaper = paperSize;
        SetPaperSizeMismatch(true);
        ResetSetting(setting);
    };
    if (IsPaperSizeSupported(paperSize)) {
        SetPaperSizeMismatch(false);
    } else {
        fallBackToDefault();
    }

    AJobSettings& jobSettings = *GetJobSettings();
    ASolution solution;
    const bool solved = Discarding<AQVNotFoundException>([&] { solution = jobSettings.FindValidSolution(false); });
    // A solution that takes another paper is none for this one.
    if (!solved || solution.contains(setting.GetCodeName())) {
        fallBackToDefault();
        // Searches anew because the reset has changed the setting that the first search started
        // from. This search is not guarded, so its failure reaches the caller.
        solution = jobSettings.FindValidSolution(false);
    }
    jobSettings.ApplySolution(solution, false, false);
}

void APageSetupInfo::SetPaperSizeMismatch(bool isMismatch) {
    fPaperSizeMismatch = isMismatch;
    Store(Setting::kPaperSizeMismatch, isMismatch);
    // Runs on each solve, mismatch or not, so the scale-to-fit setting follows the mapping type
    // last read.
    Discarding<AQVException>([&] { Lookup(Setting::kScaleToFit).SetValue(AVariant(IsScaleToFit()), true, true); });
}

AQVString APageSetupInfo::DescribePaperSizeMismatch() const {
    if (!fPaperSizeMismatch) return AQVString();
    const auto name = [](const APaperSizeUnique& paper) {
        return paper.GetUserString().IsEmpty() ? paper.GetCodeString() : paper.GetUserString();
    };
    return "The printer cannot print on " + name(fSetAsidePaper) +
           " with any of its settings, so the job is set up for " + name(ValueOf(Setting::kPaperSize)) + ".";
}

// The orientation of the print settings

void APageSetupInfo::ReadOrientation(const ATorvelTicketUnique& printSettings) {
    SetPrintSettingsOrientation(ReadPrintSettingsOrientation(printSettings));
}

UInt16 APageSetupInfo::ReadPrintSettingsOrientation(const ATorvelTicketUnique& printSettings) const {
    return ValueOrOnAnyError(GetOrientation(), [&] {
        return static_cast<UInt16>(GetTicketItem<SInt32>(printSettings, kPMPrintOrientationKey));
    });
}

void APageSetupInfo::SetPrintSettingsOrientation(UInt16 orientation) {
    // Kept even when the setting refuses the value below, so the getter reports what was read.
    fPrintSettingsOrientation = orientation;
    DiscardingAll([&] { Lookup(Setting::kPrintOrientation).SetValue(OrientationValue(orientation), false, true); });
}
