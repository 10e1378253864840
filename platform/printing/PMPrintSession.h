// A print session: one job on its way to one printer, with its two tickets.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "printing/PMTicket.h"

// Reference counted like a foundation object: hold one in a CFRef.
using PMPrintSession = struct PMPrintSessionObject*;

// One of a printer's papers, as the [papers] table of its model file lists it.
struct PMPaper {
    // What a paper-info ticket calls it.
    std::string key;
    // What a person is shown.
    std::string name;
    PMRect pageRect;
    PMRect paperRect;
};

// What the system knows of a printer: the [printer] and [papers] tables of its model file. The rest is the driver's.
struct PMPrinter {
    std::filesystem::path model;
    std::string name;
    std::string kind;
    std::string version;
    // The file URL of the simulated device; empty when the model names none.
    std::string deviceURI;
    // In the file's order.
    std::vector<PMPaper> papers;
    std::string defaultPaper;
};

// A session on the printer that `model` describes. Its page format is the printer's default paper, upright and
// unscaled, until PMSessionSetPageSetup changes it. It keeps `printSettings`, or starts with an empty ticket when that
// is null; either gets a PPD dictionary. On failure answers null, and `outError`, unless null, receives a new string of
// the form "file:line: reason".
PMPrintSession PMSessionCreate(const std::filesystem::path& model, PMTicketRef printSettings, CFStringRef* outError);

const PMPrinter& PMSessionGetPrinter(PMPrintSession session);
PMTicketRef PMSessionGetPrintSettingsTicket(PMPrintSession session);
PMTicketRef PMSessionGetPageFormatTicket(PMPrintSession session);

// A plug-in entry answers a bare status, so a driver that cannot work at all, or a pane that cannot be shown, leaves
// the reason here for the host. A null reason clears it.
void PMSessionSetError(PMPrintSession session, CFStringRef reason);
// Null while there is none.
CFStringRef PMSessionGetError(PMPrintSession session);
// What the driver has to tell the person of a job that it has started, such as a paper that it had to set aside: the
// job goes on. A null notice clears it; null while there is none.
void PMSessionSetNotice(PMPrintSession session, CFStringRef notice);
CFStringRef PMSessionGetNotice(PMPrintSession session);
