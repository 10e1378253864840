// The print options: resolution enhancement, ThriftMode (which saves ink) and lossless compression.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class APrintOptionsInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    bool GetResolutionEnhancement() const;
    void SetResolutionEnhancement(bool isOn, AValidationDecider& decider);

    bool GetThriftMode() const;
    void SetThriftMode(bool isOn, AValidationDecider& decider);

    bool GetLosslessCompression() const;
    void SetLosslessCompression(bool isOn, AValidationDecider& decider);
};
