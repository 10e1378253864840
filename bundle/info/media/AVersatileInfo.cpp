/*
 * Carries the optimisation option between callers that hold it as a short and the setting that
 * holds it as an OptimizationOptions, casting it on the way in and out.
 */
#include "info/media/AVersatileInfo.h"

void AVersatileInfo::GetOptimizationOption(short* outOption) const {
    RequireArgument(outOption != nullptr, "Invalid _value pointer.");
    *outOption =
        static_cast<short>(Read(Setting::kOptimization, "No info mgr in AVersatileInfo::GetOptimizationOption"));
}

void AVersatileInfo::SetOptimizationOption(short option, AValidationDecider&) {
    Change(Setting::kOptimization, static_cast<OptimizationOptions>(option));
}

bool AVersatileInfo::IsOptimizationOptionValid(short option) const {
    return WouldBeValid(Setting::kOptimization, static_cast<OptimizationOptions>(option));
}
