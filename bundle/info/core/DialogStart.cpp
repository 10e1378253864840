#include "info/core/DialogStart.h"

#include <map>

#include "toolbox/Events.h"
#include "toolbox/Windows.h"

namespace {

constexpr EventTypeSpec kWindowDisposed{kEventClassWindow, kEventWindowDisposed};

// The windows whose dialogs have begun, each with the handler that forgets it.
struct BegunDialogs : std::map<WindowRef, EventHandlerRef> {
    // A window that outlives the module must not call into it.
    ~BegunDialogs() {
        for (const auto& [window, onDisposed] : *this) RemoveEventHandler(onDisposed);
    }
};

BegunDialogs& GetBegunDialogs() {
    static BegunDialogs dialogs;
    return dialogs;
}

OSStatus OnWindowDisposed(EventHandlerCallRef, EventRef, void* window) {
    GetBegunDialogs().erase(static_cast<WindowRef>(window));
    return eventNotHandledErr;
}

}  // namespace

bool HasDialogBegun(WindowRef window) { return GetBegunDialogs().contains(window); }

void NoteDialogBegun(WindowRef window) {
    if (HasDialogBegun(window)) return;
    EventHandlerRef onDisposed = nullptr;
    if (InstallEventHandler(GetWindowEventTarget(window), OnWindowDisposed, 1, &kWindowDisposed, window, &onDisposed) ==
        noErr) {
        GetBegunDialogs().emplace(window, onDisposed);
    }
}
