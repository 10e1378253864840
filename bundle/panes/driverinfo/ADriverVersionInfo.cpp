/*
 * Takes two display texts from the print session and forwards the developer switches to the job
 * settings. Whether a switch is offered is asked through IsSettingOffered, and a write goes
 * through Change with the caller's validation decider. No switch is kept in a field, so a getter
 * reads the job's value anew at each call.
 */
#include "panes/driverinfo/ADriverVersionInfo.h"

#include "job/AJobSettingsServer.h"
#include "session/APrintSession.h"

void ADriverVersionInfo::InitFromPrintSession(const APrintSession& session) {
    // Two separate guards, so that a session that fails on the version can still give the printer
    // kind.
    Discarding<AQVException>([&] { fDriverVersion = session.GetPrinterVersion(); });
    Discarding<AQVException>([&] { fPrinterKind = session.GetPrinterKind(); });
}

bool ADriverVersionInfo::IsDumpRawImageEnabled() const { return IsSettingOffered(Setting::kDumpRawImage); }

bool ADriverVersionInfo::IsDontSendPCLToDeviceEnabled() const { return IsSettingOffered(Setting::kDontSendPCL); }

bool ADriverVersionInfo::GetDumpRawImage() const { return AJobSettingsServer(*GetJobSettings()).GetDumpRawImage(); }

bool ADriverVersionInfo::SetDumpRawImage(bool isOn, AValidationDecider& decider) {
    return Change(Setting::kDumpRawImage, isOn, decider);
}

bool ADriverVersionInfo::GetDontSendPCLToDevice() const {
    return AJobSettingsServer(*GetJobSettings()).GetDontSendPCLToDevice();
}

void ADriverVersionInfo::SetDontSendPCLToDevice(bool isOn, AValidationDecider& decider) {
    // Change's answer is dropped here, so a caller learns whether the value was taken by reading
    // GetDontSendPCLToDevice again.
    Change(Setting::kDontSendPCL, isOn, decider);
}

bool ADriverVersionInfo::GetCreatePCLDirectory() const {
    return Read(Setting::kCreatePCLDumpFolder, "No job settings object in ADriverVersionInfo::GetCreatePCLDirectory");
}

bool ADriverVersionInfo::SetCreatePCLDirectory(bool isOn, AValidationDecider& decider) {
    return Change(Setting::kCreatePCLDumpFolder, isOn, decider);
}
