// A pair of arrows that step the control's value by one, between its minimum and maximum.
#pragma once

#include "controls/AControl.h"

class ALittleArrowsControl : public AControl {
public:
    // Whether a step past one end continues at the other.
    void SetWrapAround(bool wrapAround) { fWrapAround = wrapAround; }
    bool GetWrapAround() const { return fWrapAround; }

protected:
    void Setup() override;
    // Answers eventNotHandledErr, so that the pane hears of the hit too.
    virtual OSStatus OnArrowHit(EventHandlerCallRef call, EventRef event);

    static ControlPartCode GetHitPart(EventRef event);

private:
    bool fWrapAround = false;
    EventRegistration fEventHandler;
};
