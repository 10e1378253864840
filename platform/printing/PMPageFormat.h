// A session's page format as the system's page setup shows and changes it: one of the printer's papers, the
// orientation and the scale.
#pragma once

#include "printing/PMPrintSession.h"
#include "printing/PMTicketKeys.h"

// The scales that a page setup offers, in per cent.
inline constexpr double kPMLeastScale = 10;
inline constexpr double kPMGreatestScale = 400;

struct PMPageSetup {
    // The key of one of the printer's papers.
    std::string paper;
    PMOrientation orientation = kPMPortrait;
    // In per cent. The ticket holds it as a fraction.
    double scale = 100;

    bool operator==(const PMPageSetup&) const = default;
};

// Null when the printer has no paper of that key.
const PMPaper* PMPrinterFindPaper(const PMPrinter& printer, std::string_view key);

// What the page format holds. A part that it lacks reads as a new PMPageSetup has it.
PMPageSetup PMPageFormatGetPageSetup(PMTicketRef pageFormat);
PMPageSetup PMSessionGetPageSetup(PMPrintSession session);

// Rewrites the session's page format, paper information included. A paper that the printer lacks, an orientation that
// is none of the four or a scale outside the limits answers kPMInvalidParameter and changes nothing.
OSStatus PMSessionSetPageSetup(PMPrintSession session, const PMPageSetup& setup);

// Takes from a page format that an earlier job left each part that this session's printer can take; the others stay.
void PMSessionRestorePageFormat(PMPrintSession session, PMTicketRef saved);
