// A push button, which can show an icon of the bundle.
#pragma once

#include "controls/AControl.h"

class APushButtonControl : public AControl {
public:
    Rect GetBestRect() const override;
    // `name` is a resource's file name. An icon that cannot be read changes nothing.
    void SetIcon(const AQVString& name);
};
