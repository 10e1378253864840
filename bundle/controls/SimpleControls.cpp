/*
 * Registers three thin wrappers with their class factories, and adapts how the check box is
 * enabled and the arrows are animated.
 */
#include "controls/SimpleControls.h"

namespace {

ACRControl::AClassFactory<ACheckBoxControl> gCheckBoxFactory("chbx");
ACRControl::AClassFactory<AFrameControl> gFrameFactory("frmc");
ACRControl::AClassFactory<AChasingArrowsControl> gChasingArrowsFactory("carr");

}  // namespace

void ACheckBoxControl::SetEnabled(bool enabled) {
    AControl::SetEnabled(enabled);
    if (IsSystem10_1()) SetActive(enabled);
}

void AChasingArrowsControl::SetAnimating(bool animating) {
    UInt32 features = 0;
    // A failed query counts as having no timer, so the animation tag is left alone.
    if (GetControlFeatures(GetControlRef(), &features) != noErr || (features & kControlIdlesWithTimer) == 0) return;
    SetData(kControlIconPart, kControlChasingArrowsAnimatingTag, Boolean{animating});
}
