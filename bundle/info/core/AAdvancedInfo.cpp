/*
 * Reads and changes edge control and compression through the inherited Read and Change. Both
 * classes use the same edge control key, so they work on one setting, and just the message texts
 * tell their getters apart.
 */
#include "info/core/AAdvancedInfo.h"

void AAdvancedInfo::GetEdgeControl(short& outValue) const {
    outValue =
        static_cast<short>(Read(Setting::kEdgeControl, "No job settings object in AAdvancedInfo::GetEdgeControl"));
}

// The decider goes to Change untouched; nothing is looked up or checked here first.
void AAdvancedInfo::SetEdgeControl(EdgeControlOptions value, AValidationDecider& decider) {
    Change(Setting::kEdgeControl, value, decider);
}

void AAdvancedInfo::GetCompression(short& outValue) const {
    outValue =
        static_cast<short>(Read(Setting::kCompression, "No job settings object in AAdvancedInfo::GetCompression"));
}

void AAdvancedInfo::SetCompression(CompressionOptions value, AValidationDecider& decider) {
    Change(Setting::kCompression, value, decider);
}

void AEdgeControlInfo::GetEdgeControl(short& outValue) const {
    outValue =
        static_cast<short>(Read(Setting::kEdgeControl, "No job settings object in AEdgeControlInfo::GetEdgeControl"));
}

void AEdgeControlInfo::SetEdgeControl(EdgeControlOptions value, AValidationDecider& decider) {
    Change(Setting::kEdgeControl, value, decider);
}
