// The info manager of one dialog window, which its panes share: it builds the job settings and the Infos from the
// print session, and keeps the job settings and the print-settings ticket in step.
#pragma once

#include "info/core/AInfoHolder.h"
#include "job/AJobSettings.h"
#include "session/APrintSession.h"
#include "toolbox/ToolboxTypes.h"

class ATorvelInfoMgr : public AInfoHolder {
public:
    static bool Exists(WindowRef window);
    // Does nothing for a window that has a manager. After a failure the window has none.
    static void Create(APrintSession& session, WindowRef window, CFBundleRef bundle);
    // Raises AQVNotReadyException for a window without a manager.
    static ATorvelInfoMgr* Get(WindowRef window);
    static void Release(WindowRef window);

    ATorvelInfoMgr(CFBundleRef bundle, WindowRef window);

    // Only the first call does anything.
    void Initialize(APrintSession& session);

    // The session's print-settings ticket, as of the last SyncWithTicket.
    ATorvelTicketUnique& GetTicket() { return fTicket; }

    // Rebuilds the job settings from the ticket when `reinitialize` is true, and writes them into it otherwise. The
    // first rebuild of a dialog puts the remembered pens back; no later one does, after a page setup neither.
    void SyncWithTicket(APrintSession& session, bool reinitialize);
    // After the last write, once the dialog has printed: a sync alone may be one of a dialog that is cancelled.
    void RecordPrintedJob();

    // Reads the page setup, and with `full` the colour profile too, then makes the job settings valid.
    void ReadTicket(bool full);
    void ReadPageSetupFromTicket() { ReadTicket(false); }
    void UpdatePageSetupFromTicket() { ReadTicket(false); }

    void ReadColorSyncProfile(ATorvelTicketUnique& ticket);
    void WriteColorSyncProfile();
    // Clears a profile ID that is not to be written under the current colour matching mode.
    void CheckColorMatchingMode(const AColorModeValue& colorMode, SInt32& profileID) const;

private:
    void ReadJobSettings(const ISettingsContainer& container);
    void WriteJobSettings(ISettingsContainer& container, const APrintSession& session);
    void WritePageFormatData(const APrintSession& session);

    // The job settings before any ticket was read. What is still as in them need not be written.
    std::unique_ptr<AJobSettings> fPristineJobSettings;
    ATorvelTicketUnique fTicket;
    bool fInitialized = false;
    // Whether this is the dialog's first manager, not one that a page setup started.
    const bool fBeginsDialog;
    // Until the first rebuild of the job settings, on the first manager of a dialog.
    bool fPensToPutBack;
};
