// Whether the output is optimised for images or for drawings.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

// The option is an OptimizationOptions, narrowed.
class AVersatileInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    void GetOptimizationOption(short* outOption) const;
    // The decider is not asked.
    void SetOptimizationOption(short option, AValidationDecider& decider);
    // Whether the option can be set now, as the popup's items are enabled.
    bool IsOptimizationOptionValid(short option) const;
};
