// What the bundle keeps for a window until the window is disposed of, or until the module is unloaded: a window that
// outlives the module must not call into it.
#pragma once

#include <map>

#include "toolbox/Events.h"
#include "toolbox/Windows.h"

template <class Value>
class WindowKept {
public:
    WindowKept() = default;
    WindowKept(const WindowKept&) = delete;
    WindowKept& operator=(const WindowKept&) = delete;
    // The handlers go first, and then what was kept, while all that it needs is still loaded.
    ~WindowKept() {
        for (const auto& [window, entry] : fEntries) RemoveEventHandler(entry.onDisposed);
    }

    Value* Find(WindowRef window) {
        const auto found = fEntries.find(window);
        return found != fEntries.end() ? &found->second.value : nullptr;
    }

    // Keeps nothing for a window that cannot tell of its disposal, such as a key that is no window: a later window
    // might get its address. A window keeps what it was first given.
    void Keep(WindowRef window, Value value) {
        const auto [place, added] = fEntries.try_emplace(window, Entry{this, window, std::move(value)});
        if (!added) return;
        Entry& entry = place->second;
        if (InstallEventHandler(GetWindowEventTarget(window), OnDisposed, 1, &kDisposed, &entry, &entry.onDisposed) !=
            noErr) {
            fEntries.erase(place);
        }
    }

private:
    struct Entry {
        WindowKept* owner;
        WindowRef window;
        Value value;
        EventHandlerRef onDisposed = nullptr;
    };

    static constexpr EventTypeSpec kDisposed{kEventClassWindow, kEventWindowDisposed};

    static OSStatus OnDisposed(EventHandlerCallRef, EventRef, void* kept) {
        const Entry& entry = *static_cast<const Entry*>(kept);
        // A copy of the key, as the entry that holds it goes.
        const WindowRef window = entry.window;
        entry.owner->fEntries.erase(window);
        return eventNotHandledErr;
    }

    std::map<WindowRef, Entry> fEntries;
};
