#include "foundation/ChildReaper.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/Immortal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Between two looks at a group whose members are no children of the host, so that nothing tells when they end.
// A member that ends with its input does so within a millisecond, so the first looks come soon.
constexpr std::chrono::microseconds kFirstPause{100}, kLongestPause{20000};

struct AbandonedChild {
    ChildProcess child;
    std::chrono::milliseconds grace;
};

struct AbandonedChildren {
    std::mutex mutex;
    std::vector<AbandonedChild> children;
};

// Immortal, since a static destructor may still abandon a child.
AbandonedChildren& Abandoned() {
    static const Immortal<AbandonedChildren> children;
    return *children;
}

struct EndingChildren {
    std::mutex mutex;
    std::condition_variable allDealtWith;
    int count = 0;
};

// Immortal, since the threads may still be finishing while the static destructors run.
EndingChildren& Ending() {
    static const Immortal<EndingChildren> children;
    return *children;
}

void CountEnding(int change) {
    EndingChildren& ending = Ending();
    const std::lock_guard lock(ending.mutex);
    ending.count += change;
    if (ending.count == 0) ending.allDealtWith.notify_all();
}

void LeaveChildrenAtExit() {
    [[maybe_unused]] static const int registered = std::atexit([] { LeaveChildren(); });
}

// Set once the host leaves: what a child has left in its group then gets SIGKILL at once, which harms nobody where
// nothing is left, rather than a look through every process and a grace that the host would wait for.
std::atomic<bool> gHostLeaving = false;

bool IsHostLeaving() { return gHostLeaving.load(); }

bool AwaitEmptyGroup(const ChildProcess& child, Clock::time_point deadline) {
    for (auto pause = kFirstPause;; pause = std::min(2 * pause, kLongestPause)) {
        if (!child.HasOthersInGroup(IsHostLeaving)) return true;
        if (Clock::now() >= deadline || IsHostLeaving()) return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
    }
}

// What the child has started and left behind, which may hold the host's standard error open for good.
void EndRestOfGroup(const ChildProcess& child, std::chrono::milliseconds grace) {
    if (!child.HasOthersInGroup(IsHostLeaving)) return;
    if (IsHostLeaving()) {
        child.SignalGroup(SIGKILL);
        return;
    }
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (!child.SignalGroup(signal) || AwaitEmptyGroup(child, Clock::now() + grace)) return;
        if (IsHostLeaving()) {
            child.SignalGroup(SIGKILL);
            return;
        }
    }
}

}  // namespace

void AbandonChild(ChildProcess child, std::chrono::milliseconds grace) noexcept {
    LeaveChildrenAtExit();
    {
        const std::lock_guard lock(Abandoned().mutex);
        Abandoned().children.push_back({std::move(child), grace});
    }
    ReapAbandonedChildren();
}

bool ReapAbandonedChildren() noexcept {
    std::vector<AbandonedChild> ended;
    bool someRun = false;
    {
        const std::lock_guard lock(Abandoned().mutex);
        std::erase_if(Abandoned().children, [&ended](AbandonedChild& abandoned) {
            int status = 0;
            if (!abandoned.child.AwaitEnd(Clock::time_point(), status)) return false;
            ended.push_back(std::move(abandoned));
            return true;
        });
        someRun = !Abandoned().children.empty();
    }
    for (auto& [child, grace] : ended) EndChildLater(std::move(child), grace);
    return someRun;
}

std::optional<int> EndChild(ChildProcess child, std::chrono::milliseconds grace) noexcept {
    int status = 0;
    bool ended = child.AwaitEnd(Clock::now() + grace, status);
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (ended) break;
        child.SignalGroup(signal);
        ended = child.AwaitEnd(Clock::now() + grace, status);
    }
    if (!ended) {
        AbandonChild(std::move(child), grace);
        return std::nullopt;
    }
    EndRestOfGroup(child, grace);
    return child.Reap(status) ? std::optional(status) : std::nullopt;
}

void EndChildLater(ChildProcess child, std::chrono::milliseconds grace) noexcept {
    LeaveChildrenAtExit();
    CountEnding(+1);
    // Shared with the thread, so that the child is still here when no thread can be started.
    std::shared_ptr<ChildProcess> held;
    try {
        held = std::make_shared<ChildProcess>(std::move(child));
        std::thread([held, grace] {
            EndChild(std::move(*held), grace);
            CountEnding(-1);
        }).detach();
        return;
    } catch (const std::exception&) {
    }
    // Without a thread to spare the caller waits after all.
    EndChild(held ? std::move(*held) : std::move(child), grace);
    CountEnding(-1);
}

void AwaitEndingChildren() noexcept {
    EndingChildren& ending = Ending();
    std::unique_lock lock(ending.mutex);
    ending.allDealtWith.wait(lock, [&ending] { return ending.count == 0; });
}

void LeaveChildren() noexcept {
    gHostLeaving = true;
    {
        const std::lock_guard lock(Abandoned().mutex);
        for (const AbandonedChild& abandoned : Abandoned().children) abandoned.child.SignalGroup(SIGKILL);
    }
    AwaitEndingChildren();
}
