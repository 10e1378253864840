/*
 * Keeps one dispatcher for each window in a process-wide map, and calls observers directly, by
 * name, while the poster waits. An entry lasts until its user count falls to zero or it is removed
 * outright, and pointers handed out end with it.
 */
#include "plugin/ANotificationDispatcher.h"

#include <algorithm>

ANotificationDispatcher::Registry& ANotificationDispatcher::GetRegistry() {
    static Registry registry;
    return registry;
}

ANotificationDispatcher* ANotificationDispatcher::GetForKey(WindowRef window) {
    if (auto* dispatcher = FindForKey(window)) return dispatcher;
    return GetRegistry().emplace(window, std::make_unique<ANotificationDispatcher>()).first->second.get();
}

ANotificationDispatcher* ANotificationDispatcher::FindForKey(WindowRef window) {
    const auto entry = GetRegistry().find(window);
    return entry == GetRegistry().end() ? nullptr : entry->second.get();
}

void ANotificationDispatcher::RemoveFromRegistry(const ANotificationDispatcher* dispatcher) {
    // The search goes by address, so a null dispatcher matches nothing and removes nothing.
    std::erase_if(GetRegistry(), [dispatcher](const auto& entry) { return entry.second.get() == dispatcher; });
}

void ANotificationDispatcher::AddObserver(IObserver* observer, const AQVString& name) {
    auto& observers = fObservers[name];
    if (observer && std::ranges::find(observers, observer) == observers.end()) observers.push_back(observer);
}

void ANotificationDispatcher::RemoveObserver(IObserver* observer, const AQVString& name) {
    if (const auto entry = fObservers.find(name); entry != fObservers.end()) std::erase(entry->second, observer);
}

void ANotificationDispatcher::PostNotification(const ANotification& notification) {
    const auto entry = fObservers.find(notification.GetName());
    if (entry == fObservers.end()) return;
    // Walks the stored vector itself, so a change to this name's list during the loop could
    // invalidate the iteration.
    for (IObserver* observer : entry->second) observer->Notify(notification);
}

void ANotificationDispatcher::SetUserCount(SInt32 count) {
    if (!IsInUse()) fUserCount = count;
}

void ANotificationDispatcher::ReleaseUser() {
    // This deletes the object itself, so no member may be touched afterwards. Check IsInUse first:
    // from 0 the count would go to -1 and miss the deletion.
    if (--fUserCount == 0) RemoveFromRegistry(this);
}
