// The settings that concern a pane as a whole: whether it is offered, and how it is laid out.
#pragma once

#include <string>

#include "info/core/ATorvelPdeInfo.h"

class APDEInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    // False for a setting that is missing or is no switch.
    bool GetBoolSetting(const AQVString& codeName) const;

    // Whether the media pane takes the splitter layout. False for a printer without that setting.
    bool GetTabControllers() const;
    // Leaves the list alone for a printer without that setting.
    void GetTabControllerValues(std::vector<std::string>& outControllers) const;
};
