// Stands for the printer utility, a separate program of the driver that the device tool opens.
#pragma once

#include "devices/ATQLAlertMessage.h"
#include "devices/ITQLInfoObject.h"

class AJobSettings;

class ATQLPULauncherInfo final : public ITQLInfoObject {
public:
    static ATQLInfoObjectPtr Create(AJobSettings*, CFBundleRef bundle);
    static const char* GetTypeName() { return "ATQLPULauncherInfo"; }

    void Start(ATQLEnginesInfo* engines) override;
    void Update(bool) override {}
    void Release() override { delete this; }

    // Whether there was a bundle at the utility's place when the object was last started.
    bool IsUtilityAvailable() const { return fUtilityAvailable; }
    // Blocks until the tool has ended, or for as long as it may take to answer, and reports no failure. The path of the
    // utility's plug-in may be empty.
    void Launch(CFStringRef plugInPath) const;

    ATQLAlertMessage MakeCannotAddCustomMediaAlert() const;

private:
    explicit ATQLPULauncherInfo(CFBundleRef bundle) : fBundle(bundle) {}

    CFBundleRef fBundle;
    ATQLEnginesInfo* fEnginesInfo = nullptr;
    bool fUtilityAvailable = false;
};
