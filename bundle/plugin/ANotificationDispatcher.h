// Passes notifications to those who observe their names. The panes of one dialog window share one dispatcher.
#pragma once

#include <boost/noncopyable.hpp>
#include <map>
#include <memory>
#include <vector>

#include "plugin/ANotification.h"
#include "toolbox/ToolboxTypes.h"

class ANotificationDispatcher : boost::noncopyable {
public:
    // For a window that has no dispatcher GetForKey creates one, and FindForKey answers null.
    static ANotificationDispatcher* GetForKey(WindowRef window);
    static ANotificationDispatcher* FindForKey(WindowRef window);
    // Destroys the dispatcher, whatever its count.
    static void RemoveFromRegistry(const ANotificationDispatcher* dispatcher);

    // Observers are not owned, and are notified once each, in the order in which they were added.
    void AddObserver(IObserver* observer, const AQVString& name);
    void RemoveObserver(IObserver* observer, const AQVString& name);
    // While they are notified, the observers of a name must stay as they are.
    void PostNotification(const ANotification& notification);

    bool IsInUse() const { return fUserCount != 0; }
    // A dispatcher that is in use keeps its count.
    void SetUserCount(SInt32 count);
    // The last user destroys the dispatcher.
    void ReleaseUser();

private:
    using Registry = std::map<WindowRef, std::unique_ptr<ANotificationDispatcher>>;
    static Registry& GetRegistry();

    std::map<AQVString, std::vector<IObserver*>> fObservers;
    SInt32 fUserCount = 0;
};
