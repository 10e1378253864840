// Two-sided printing: the binding, and what stands in the way of automatic duplexing.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class ADuplexingInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    void GetBindingMode(short* outBinding) const;
    void SetBindingMode(BindingType binding, AValidationDecider& decider);

    // When the duplex mode is held to a single other mode, the user names of the settings that would have to change
    // for automatic duplexing. Empty otherwise.
    std::vector<AQVString> DuplexingSupported();
};
