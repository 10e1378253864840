// The few job settings that the printing side asks for. None of them raises: an absent setting reads as 0 or false.
#pragma once

#include "foundation/Types.h"

class AJobSettings;

class AJobSettingsServer {
public:
    explicit AJobSettingsServer(const AJobSettings& jobSettings) : fJobSettings(jobSettings) {}

    SInt32 GetAP_ColorMatchingMode() const;
    bool GetDumpRawImage() const;
    bool GetDontSendPCLToDevice() const;

private:
    const AJobSettings& fJobSettings;
};
