/*
 * Waits with poll for a descriptor until a deadline, where a second, process-wide descriptor can
 * cut the waits for answers short, and moves descriptors out of the range 0 to 2.
 */
#include "foundation/FileDescriptor.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>

namespace {

std::atomic<int> gEndsAnswerWaits = -1;

// Waits for the first descriptor; answers false as soon as the second one, where there is one, is readable, even
// where the first is as well.
bool AwaitReadableUnless(int descriptor, int ending, std::chrono::steady_clock::time_point deadline) {
    std::array<pollfd, 2> watched{pollfd{.fd = descriptor, .events = POLLIN, .revents = 0},
                                  pollfd{.fd = ending, .events = POLLIN, .revents = 0}};
    const nfds_t count = ending >= 0 ? 2 : 1;
    for (;;) {
        // Rounded up, so that 0.3 ms left polls for 1 ms instead of counting as passed.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        const int ready = poll(watched.data(), count, int(std::min<decltype(left)>(left, INT_MAX)));
        // Hang-up and error count as ready too, so true does not promise data.
        if (ready > 0) return count == 1 || watched[1].revents == 0;
        // After a signal or a capped timeout the time left is worked out anew.
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace

bool AwaitReadable(int descriptor, std::chrono::steady_clock::time_point deadline) {
    return AwaitReadableUnless(descriptor, -1, deadline);
}

void EndAnswerWaitsOnceReadable(int descriptor) noexcept { gEndsAnswerWaits = descriptor; }

bool AwaitAnswer(int descriptor, std::chrono::steady_clock::time_point deadline) {
    // Read once: a descriptor set later does not affect a wait under way.
    return AwaitReadableUnless(descriptor, gEndsAnswerWaits.load(), deadline);
}

FileDescriptor AboveStandardDescriptors(FileDescriptor descriptor) {
    if (!descriptor || descriptor.Get() > STDERR_FILENO) return descriptor;
    // Takes the lowest free number from 3 up; the old one closes with `descriptor`.
    FileDescriptor moved(fcntl(descriptor.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    return moved ? std::move(moved) : std::move(descriptor);
}
