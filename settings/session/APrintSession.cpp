/*
 * Wraps the system's print session in the library's own types. The factory turns away a null
 * session, and the methods here pass the handle on without checking it again. Printer details are
 * asked of the session at each call and not kept.
 */
#include "session/APrintSession.h"

#include "support/Exceptions.h"

APrintSessionImpl APrintSessionImplFactory::Create(PMPrintSession session) {
    if (!session) throw AQVBadParameterException("NULL session passed to APrintSessionImplFactory::Create");
    // Retains the session, so the caller still owns, and must release, its own reference.
    return APrintSessionImpl::Retain(session);
}

ATorvelTicketUnique APrintSession::GetPrintSettingsTicket() const {
    return ATorvelTicketUnique(PMSessionGetPrintSettingsTicket(fSession.Get()));
}

ATorvelTicketUnique APrintSession::GetPageFormatTicket() const {
    return ATorvelTicketUnique(PMSessionGetPageFormatTicket(fSession.Get()));
}

AQVString APrintSession::GetCurrentPrinterName() const { return AQVString(PMSessionGetPrinter(fSession.Get()).name); }

AQVString APrintSession::GetCurrentPrinterURI() const {
    return AQVString(PMSessionGetPrinter(fSession.Get()).deviceURI);
}

AQVString APrintSession::GetPrinterKind() const { return AQVString(PMSessionGetPrinter(fSession.Get()).kind); }

AQVString APrintSession::GetPrinterVersion() const { return AQVString(PMSessionGetPrinter(fSession.Get()).version); }

void APrintSession::SetNotice(const AQVString& notice) const {
    PMSessionSetNotice(fSession.Get(), notice.GetCFString());
}
