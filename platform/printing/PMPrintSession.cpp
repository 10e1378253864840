/*
 * Holds what one print job shares between the host, the driver and the panes: the printer, two
 * tickets, an error and a notice. Creation reads the model, builds the object and then fills the
 * empty page format through PMSessionSetPageSetup, which uses the getters here. The getters lend
 * what the session owns.
 */
#include "printing/PMPrintSession.h"

#include "foundation/CFCollections.h"
#include "foundation/CFObject.h"
#include "printing/PMPageFormat.h"
#include "printing/PMTicketKeys.h"
#include "printing/PrinterDescription.h"

namespace {

// A ticket from the caller is retained, not copied, so a dictionary added here shows up in the
// caller's ticket too. One that is already there is kept with its options.
CFRef<PMTicketRef> WithPPDDict(PMTicketRef printSettings) {
    auto ticket = printSettings ? CFRef<PMTicketRef>::Retain(printSettings) : AdoptCF(PMTicketCreate());
    if (!PMTicketGetPPDDict(ticket.Get())) {
        const auto options = AdoptCF(CFDictionaryCreateMutable(nullptr));
        PMTicketSetCFDictionary(ticket.Get(), nullptr, kPMPPDDictKey, options.Get(), false);
    }
    return ticket;
}

}  // namespace

struct PMPrintSessionObject final : CFObject {
    PMPrintSessionObject(const PrinterDescription& description, PMTicketRef printSettings)
        : CFObject('sess'),
          fPrinter(description.printer),
          fPageFormat(AdoptCF(PMTicketCreate())),
          fPrintSettings(WithPPDDict(printSettings)) {}

    // A copy, so it outlives the description it came from. Being const, it also keeps pointers to
    // its papers valid for the session's life.
    const PMPrinter fPrinter;
    const CFRef<PMTicketRef> fPageFormat;
    const CFRef<PMTicketRef> fPrintSettings;
    CFRef<CFStringRef> fError;
    CFRef<CFStringRef> fNotice;
};

PMPrintSession PMSessionCreate(const std::filesystem::path& model, PMTicketRef printSettings, CFStringRef* outError) {
    const auto description = PrinterDescription::Read(model, outError);
    if (!description) return nullptr;
    auto* session = new PMPrintSessionObject(*description, printSettings);
    PMSessionSetPageSetup(session, {.paper = description->printer.defaultPaper});
    return session;
}

// Unlike the other getters it needs a session that is not null, having no reference to answer
// without one.
const PMPrinter& PMSessionGetPrinter(PMPrintSession session) { return session->fPrinter; }

PMTicketRef PMSessionGetPrintSettingsTicket(PMPrintSession session) {
    return session ? session->fPrintSettings.Get() : nullptr;
}

PMTicketRef PMSessionGetPageFormatTicket(PMPrintSession session) {
    return session ? session->fPageFormat.Get() : nullptr;
}

void PMSessionSetError(PMPrintSession session, CFStringRef reason) {
    if (session) session->fError = CFRef<CFStringRef>::Retain(reason);
}

CFStringRef PMSessionGetError(PMPrintSession session) { return session ? session->fError.Get() : nullptr; }

void PMSessionSetNotice(PMPrintSession session, CFStringRef notice) {
    if (session) session->fNotice = CFRef<CFStringRef>::Retain(notice);
}

CFStringRef PMSessionGetNotice(PMPrintSession session) { return session ? session->fNotice.Get() : nullptr; }
