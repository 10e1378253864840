// What the print session says about the driver, and the switches behind the hidden developer options.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class APrintSession;

class ADriverVersionInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    // A text that the session cannot give stays as it was.
    void InitFromPrintSession(const APrintSession& session);
    void GetDriverVersion(AQVString& outVersion) const { outVersion = fDriverVersion; }
    void GetPrinterKind(AQVString& outKind) const { outKind = fPrinterKind; }

    // Whether the option is offered, not whether it is on.
    bool IsDumpRawImageEnabled() const;
    bool IsDontSendPCLToDeviceEnabled() const;

    // The setters answer whether the setting took the value.
    bool GetDumpRawImage() const;
    bool SetDumpRawImage(bool isOn, AValidationDecider& decider);

    bool GetDontSendPCLToDevice() const;
    void SetDontSendPCLToDevice(bool isOn, AValidationDecider& decider);

    bool GetCreatePCLDirectory() const;
    bool SetCreatePCLDirectory(bool isOn, AValidationDecider& decider);

private:
    AQVString fDriverVersion;
    AQVString fPrinterKind;
};
