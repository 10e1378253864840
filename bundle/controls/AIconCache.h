// The icons that one class of control has read from the bundle's resources, by resource name.
#pragma once

#include <map>

#include "controls/AControl.h"

class AIconCache {
public:
    // Makes the icon the control's content. One that is missing or unreadable changes nothing, and is not remembered.
    void ShowIcon(AControl& control, const AQVString& name, ControlPartCode part);

private:
    std::map<AQVString, OwnedIconSuite> fSuites;
};
