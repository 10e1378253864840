// The layout mode: how the image is placed within the paper's margins.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class AImageLayoutInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    bool LayoutModeSupported() const;
    bool IsLayoutModeEnabled() const;
    LayoutMode GetLayoutMode() const;
    // Appends the modes that are valid now.
    void GetLayoutModeValuePick(std::vector<LayoutMode>& outModes) const;
    void SetLayoutMode(LayoutMode mode, AValidationDecider& decider);
    void GetLayoutModeConstraintMessages(LayoutMode mode, AMessageList& messages) const;
};
