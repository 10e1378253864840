#include "controls/ARadioItemControl.h"

#include "controls/AIconCache.h"

namespace {

ACRControl::AClassFactory<ARadioItemControl> gItemFactory("ritm");
ACRControl::AClassFactory<ABevelRadioItemControl> gBevelItemFactory("ritb");

}  // namespace

void ARadioItemControl::SetEnabled(bool enabled) {
    AControl::SetEnabled(enabled);
    if (IsSystem10_1()) SetActive(enabled);
}

void ARadioItemControl::Setup() {
    AControl::Setup();
    // The base takes every event as handled, so the mouse's movements over the item go no further.
    fEventHandler = RegisterEvents({{kEventClassMouse, kEventMouseMoved}});
    InstallHelpCallback();
}

void ABevelRadioItemControl::SetIcon(const AQVString& name) {
    static AIconCache icons;
    icons.ShowIcon(*this, name, kControlButtonPart);
}
