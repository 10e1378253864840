#include "foundation/FileDescriptor.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>

bool AwaitReadable(int descriptor, std::chrono::steady_clock::time_point deadline) {
    pollfd input{.fd = descriptor, .events = POLLIN, .revents = 0};
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        const int ready = poll(&input, 1, int(std::min<decltype(left)>(left, INT_MAX)));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

FileDescriptor AboveStandardDescriptors(FileDescriptor descriptor) {
    if (!descriptor || descriptor.Get() > STDERR_FILENO) return descriptor;
    FileDescriptor moved(fcntl(descriptor.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    return moved ? std::move(moved) : std::move(descriptor);
}
