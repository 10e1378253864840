/*
 * Turns a hit on either arrow into a step of the value. Setup registers OnArrowHit for control
 * hits, and the handler reads the value and the limits afresh through virtual getters, so a
 * subclass can supply its own numbers.
 */
#include "controls/ALittleArrowsControl.h"

namespace {

ACRControl::AClassFactory<ALittleArrowsControl> gFactory("larr");

}  // namespace

void ALittleArrowsControl::Setup() {
    AControl::Setup();
    fEventHandler = RegisterEvent({{kEventClassControl, kEventControlHit}}, this, &ALittleArrowsControl::OnArrowHit);
}

ControlPartCode ALittleArrowsControl::GetHitPart(EventRef event) {
    ControlPartCode part = kControlNoPart;
    GetEventParameter(event, kEventParamControlPart, typeControlPartCode, part);
    return part;
}

OSStatus ALittleArrowsControl::OnArrowHit(EventHandlerCallRef, EventRef event) {
    const ControlPartCode part = GetHitPart(event);
    const SInt32 value = GetValue();
    if (part == kControlUpButtonPart) {
        // Testing before adding keeps the step in range: with a maximum of 10, 9 becomes 10, while
        // 10 wraps or stays.
        if (value < GetMaximum()) {
            SetValue(value + 1);
        } else if (fWrapAround) {
            SetValue(GetMinimum());
        }
    } else if (part == kControlDownButtonPart) {
        if (value > GetMinimum()) {
            SetValue(value - 1);
        } else if (fWrapAround) {
            SetValue(GetMaximum());
        }
    } else {
        SetValue(value);
    }
    return eventNotHandledErr;
}
