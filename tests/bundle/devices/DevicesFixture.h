// An info manager on the full model, with a scratch bundle whose device tool is a script of the test's choosing.
#pragma once

#include <functional>

#include "devices/ATQLDeviceStatusInfo.h"
#include "devices/ATQLEnginesInfo.h"
#include "devices/ATQLMediaInfo.h"
#include "support/InfoFixture.h"
#include "support/ScratchTool.h"

void PrintTo(const ATQLAlertMessage& alert, std::ostream* out);

// Records the masks that it is told of.
struct StatusListener final : ITQLStatusListener {
    void OnStatusResponse(ATQLDeviceStatusInfo*, SInt32 mask) override;

    std::vector<SInt32> masks;
    std::function<void()> onResponse;
};

class DevicesFixture : public InfoFixture {
protected:
    DevicesFixture();
    // Puts the product's limits back.
    ~DevicesFixture() override;

    // Has the registry give up on a tool sooner than the product does.
    static void ShortenPatience(AChildPatience patience = {std::chrono::milliseconds(200),
                                                           std::chrono::milliseconds(200)});

    // The real tool, on a device with these entries.
    void UseDevice(const plist::Entries& entries);

    // With fListener listening.
    void Open();
    // Has the open manager check a session on the same model under this name.
    void SwitchToPrinter(const std::string& name);

    ATQLEnginesInfo& Engines() const { return *Manager().GetTQLEnginesInfo(); }
    ATQLMediaInfo& Media() const { return *Engines().Find<ATQLMediaInfo>(); }
    ATQLDeviceStatusInfo& Status() const { return *Engines().Find<ATQLDeviceStatusInfo>(); }

    // By code string, and without regard to the model's rules.
    void Choose(SettingIndex key, const AQVString& code);
    void ChooseCustomMedium(const AQVString& mediaID);

    // Runs the event loop.
    static bool WaitUntil(const std::function<bool()>& condition);
    void AwaitStatus();

    // Fails the test for a key without an English text.
    ATQLAlertMessage Alert(AlertSeverity severity, const AQVString& titleKey, const AQVString& messageKey) const;

    ScratchFolder fScratch;
    ScratchTool fTool;
    StatusListener fListener;
};
