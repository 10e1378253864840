/*
 * Checks the order in which a dispatcher reaches its observers, and how long the dispatcher of a
 * window lives. The observers write to one shared string, so a single comparison shows who was
 * told, how often and in what order.
 */
#include "plugin/ANotificationDispatcher.h"
#include "support/TestSupport.h"

namespace {

struct Observer : IObserver {
    Observer(std::string& log, char letter) : fLog(log), fLetter(letter) {}
    void Notify(const ANotification& notification) override {
        fLog += fLetter;
        // The mark depends on the key being there, not on its value.
        if (notification.GetUserInfo().ContainsKey(kUIIsChangedParameter)) fLog += '!';
    }

    std::string& fLog;
    char fLetter;
};

TEST(Notifications, ReachTheObserversOfTheirNameOnceAndInOrder) {
    std::string log;
    Observer a(log, 'a'), b(log, 'b'), c(log, 'c');
    ANotificationDispatcher dispatcher;
    // The second a is ignored and the first keeps its place, which gives "cab". Names are
    // case-sensitive, so b under "Changed" is not told twice.
    for (Observer* observer : {&c, &a, &b, &a}) dispatcher.AddObserver(observer, "changed");
    dispatcher.AddObserver(&b, "Changed");
    const auto post = [&](const ANotification& notification) {
        dispatcher.PostNotification(notification);
        return std::exchange(log, {});
    };

    EXPECT_EQ(post(ANotification("changed")), "cab");
    EXPECT_EQ(post(ANotification("unobserved")), "");

    dispatcher.RemoveObserver(&a, "changed");
    // b is not registered under this name, so it stays registered for "changed" and appears in
    // "c!b!".
    dispatcher.RemoveObserver(&b, "unobserved");
    ADictionary userInfo;
    userInfo.SetData(kUIIsChangedParameter, true);
    EXPECT_EQ(post(ANotification("changed", userInfo)), "c!b!");
}

TEST(Notifications, HaveOneDispatcherForAWindowUntilItsLastUserLeaves) {
    // The keys serve only as two distinct addresses; no window is needed.
    int keys[2];
    const auto window = reinterpret_cast<WindowRef>(&keys[0]);
    ANotificationDispatcher* dispatcher = ANotificationDispatcher::GetForKey(window);
    EXPECT_EQ(ANotificationDispatcher::GetForKey(window), dispatcher);
    EXPECT_EQ(ANotificationDispatcher::FindForKey(reinterpret_cast<WindowRef>(&keys[1])), nullptr);

    dispatcher->SetUserCount(2);
    // The first count stands: after 2 and then 5, two releases are enough to end the dispatcher.
    dispatcher->SetUserCount(5);
    dispatcher->ReleaseUser();
    EXPECT_EQ(ANotificationDispatcher::FindForKey(window), dispatcher);
    dispatcher->ReleaseUser();
    EXPECT_EQ(ANotificationDispatcher::FindForKey(window), nullptr);
}

}  // namespace
