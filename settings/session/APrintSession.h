// The system's print session as the driver sees it: a printer, its job settings and two tickets.
#pragma once

#include <span>

#include "job/SettingKeys.h"
#include "printing/PMPrintSession.h"
#include "session/ATicket.h"

class AJobSettings;

using APrintSessionImpl = CFRef<PMPrintSession>;

struct APrintSessionImplFactory {
    // Raises AQVBadParameterException for a null session.
    static APrintSessionImpl Create(PMPrintSession session);
};

// Where the job settings of a session's printer come from.
class AJobSettingsCache {
public:
    explicit AJobSettingsCache(APrintSessionImpl session) : fSession(std::move(session)) {}

    // Gives `jobSettings` the settings of the printer's model, at their defaults. A model that is refused raises
    // AQVException, whose text is also left with the session for the host to show.
    void Fill(AJobSettings& jobSettings) const;
    // Refuses the model in the same way when the job lacks any of these settings, and names each.
    void RequireSettings(const AJobSettings& jobSettings, std::span<const SettingIndex> needed) const;

private:
    APrintSessionImpl fSession;
};

class APrintSession {
public:
    explicit APrintSession(APrintSessionImpl session) : fSession(std::move(session)) {}

    AJobSettingsCache GetJobSettingsCache() const { return AJobSettingsCache(fSession); }

    ATorvelTicketUnique GetPrintSettingsTicket() const;
    ATorvelTicketUnique GetPageFormatTicket() const;

    AQVString GetCurrentPrinterName() const;
    AQVString GetCurrentPrinterURI() const;
    AQVString GetPrinterKind() const;
    AQVString GetPrinterVersion() const;

    // Left with the session for the host to tell the person; the job goes on.
    void SetNotice(const AQVString& notice) const;

private:
    APrintSessionImpl fSession;
};
