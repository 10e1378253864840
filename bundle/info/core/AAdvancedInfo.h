// The printer's advanced options: edge control and compression, or edge control alone.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

// Gives typed access to two settings on top of ATorvelPdeInfo: getters hand out a plain short,
// setters take the enumeration.
class AAdvancedInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    void GetEdgeControl(short& outValue) const;
    void SetEdgeControl(EdgeControlOptions value, AValidationDecider& decider);

    void GetCompression(short& outValue) const;
    void SetCompression(CompressionOptions value, AValidationDecider& decider);
};

// Not derived from AAdvancedInfo, so neither class can stand in for the other.
class AEdgeControlInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    void GetEdgeControl(short& outValue) const;
    void SetEdgeControl(EdgeControlOptions value, AValidationDecider& decider);
};
