#include "foundation/ChildReaper.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/FileDescriptor.h"
#include "foundation/Immortal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Between two looks at a child that is being waited for, where the system cannot tell when it ends.
// A child that ends with its input does so within a millisecond, so the first looks come soon.
constexpr std::chrono::microseconds kFirstPause{100}, kLongestPause{20000};

struct AbandonedChildren {
    std::mutex mutex;
    std::vector<pid_t> ids;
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

}  // namespace

void AbandonChild(pid_t child) noexcept {
    {
        const std::lock_guard lock(Abandoned().mutex);
        Abandoned().ids.push_back(child);
    }
    ReapAbandonedChildren();
}

void ReapAbandonedChildren() noexcept {
    const std::lock_guard lock(Abandoned().mutex);
    // A failure means that the host has reaped the child itself.
    std::erase_if(Abandoned().ids, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

// The child's process descriptor becomes readable as it ends, which wakes the wait at once; without one (a kernel
// older than 5.3) the wait looks again after pauses that grow.
bool AwaitChildEnd(pid_t child, Clock::time_point deadline, int& status) noexcept {
    const FileDescriptor ending(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
    for (auto pause = kFirstPause;; pause = std::min(2 * pause, kLongestPause)) {
        int ended = 0;
        // A failure means that the host has reaped the child itself.
        if (const pid_t id = waitpid(child, &ended, WNOHANG); id != 0) {
            if (id > 0) status = ended;
            return true;
        }
        if (Clock::now() >= deadline) return false;
        if (ending && AwaitReadable(ending.Get(), deadline)) continue;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
    }
}

std::optional<int> EndChild(pid_t child, std::chrono::milliseconds grace) noexcept {
    constexpr int kNotReapedHere = -1;
    int status = kNotReapedHere;
    for (const int signal : {0, SIGTERM, SIGKILL}) {
        if (signal != 0) kill(child, signal);
        if (AwaitChildEnd(child, Clock::now() + grace, status)) {
            return status == kNotReapedHere ? std::nullopt : std::optional(status);
        }
    }
    AbandonChild(child);
    return std::nullopt;
}

void EndChildLater(pid_t child, std::chrono::milliseconds grace) noexcept {
    [[maybe_unused]] static const int awaitedAtExit = std::atexit([] { AwaitEndingChildren(); });
    CountEnding(+1);
    try {
        std::thread([child, grace] {
            EndChild(child, grace);
            CountEnding(-1);
        }).detach();
    } catch (const std::exception&) {
        // Without a thread to spare the caller waits after all.
        EndChild(child, grace);
        CountEnding(-1);
    }
}

void AwaitEndingChildren() noexcept {
    EndingChildren& ending = Ending();
    std::unique_lock lock(ending.mutex);
    ending.allDealtWith.wait(lock, [&ending] { return ending.count == 0; });
}
