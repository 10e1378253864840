// A test fixture that opens a print session and an info manager on a printer model, without a display.
// Link `bundle_objects`. Each test has a home folder of its own, and the system version is put back after it.
#pragma once

#include "foundation/CFBundle.h"
#include "foundation/CFURL.h"
#include "foundation/Gestalt.h"
#include "info/core/ATorvelInfoMgr.h"
#include "info/core/ATorvelPdeInfo.h"
#include "support/ADefaults.h"
#include "support/ModelVariant.h"

class InfoFixture : public testing::Test {
protected:
    ~InfoFixture() override {
        Close();
        SetGestaltSystemVersion(kDefaultSystemVersion);
    }

    // Closes what is open, and opens fModel with the print settings as the last session left them.
    void Open() {
        StartSession();
        CreateManager();
    }

    // The two halves of Open, for a test that changes the page format in between.
    void StartSession() {
        Close();
        CFRef<CFStringRef> error;
        fSession = AdoptCF(PMSessionCreate(fModel->Path(), fPrintSettings.Get(), error.Receive()));
        if (!fSession) throw std::runtime_error(CFStringGetUTF8(error.Get()));
    }
    void CreateManager() {
        ADefaults::Instance().Init(fBundle.Get());
        APrintSession session(fSession);
        ATorvelInfoMgr::Create(session, fWindow, fBundle.Get());
    }

    void Close() { ATorvelInfoMgr::Release(fWindow); }

    // Starts again from a shipped model, "full" or "disc".
    ModelVariant& UseModel(std::string_view shippedModel) { return fModel.emplace(shippedModel); }

    ATorvelInfoMgr& Manager() const { return *ATorvelInfoMgr::Get(fWindow); }
    PMTicketRef PageFormat() const { return PMSessionGetPageFormatTicket(fSession.Get()); }

    void ReadFromTicket() { Sync(true); }
    void WriteToTicket() { Sync(false); }

    ASetting& SettingOf(SettingIndex key) const { return LookupSetting(*Manager().GetJobSettings(), key); }
    template <class T>
    T ValueOf(SettingKey<T> key) const {
        return variant_cast<T>(SettingOf(key).GetValue());
    }
    std::string CodeOf(SettingIndex key) const { return SettingOf(key).GetValue().ToCodeString().ToUTF8(); }

    PrivateHome fHome;
    std::optional<ModelVariant> fModel{"full"};
    CFRef<CFBundleRef> fBundle = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(BuiltBundlePath()).Get()));
    CFRef<PMTicketRef> fPrintSettings = AdoptCF(PMTicketCreate());
    CFRef<PMPrintSession> fSession;
    // Only a key: the manager never looks at its window.
    WindowRef fWindow = reinterpret_cast<WindowRef>(this);
    AValidationDeciderYes fYes;

private:
    void Sync(bool reinitialize) {
        APrintSession session(fSession);
        Manager().SyncWithTicket(session, reinitialize);
    }
};
