#include "toolbox/Desktop.h"

#include "toolbox/QtHost.h"
#include "toolbox/internal/QtConversions.h"

namespace {

int gBeeps = 0;
bool gOptionForced = false;

}  // namespace

void SysBeep(SInt16) {
    ++gBeeps;
    if (HasApplication()) QApplication::beep();
}

int CountBeeps() { return gBeeps; }

UInt32 GetCurrentKeyModifiers() {
    // Asked of the window system, since the key may have gone down before there was a window to tell.
    const bool held = HasApplication() && QApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    return held || gOptionForced ? optionKey : 0;
}

void ForceOptionKey(bool held) { gOptionForced = held; }
