// A job's tickets as a file: the print settings, with the page format as one sub-ticket among their items, so that a
// reader that knows only the print settings still finds them. Both functions raise DialogError.
#pragma once

#include <filesystem>

#include "printing/PMTicket.h"

struct TicketFile {
    CFRef<PMTicketRef> printSettings;
    // Null when the file has none.
    CFRef<PMTicketRef> pageFormat;
};

// Both null when there is no such file.
TicketFile ReadTicketFile(const std::filesystem::path& file);
// Replaces the file atomically, or leaves it as it was.
void WriteTicketFile(PMTicketRef printSettings, PMTicketRef pageFormat, const std::filesystem::path& file);
