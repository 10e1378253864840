// The wrappers that add little to AControl: check box, frame and chasing arrows.
#pragma once

#include "controls/AControl.h"

class ACheckBoxControl : public AControl {
public:
    void SetEnabled(bool enabled) override;
};

class AFrameControl : public AControl {};

class AChasingArrowsControl : public AControl {
public:
    // Does nothing where the control has no timer of its own.
    void SetAnimating(bool animating);
};
