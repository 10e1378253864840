#include "devices/PipeStreams.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/FileDescriptor.h"

namespace {

// Keeps the SIGPIPE of a write from the host, whose handlers are not a plug-in's to change.
class ABrokenPipeGuard {
public:
    ABrokenPipeGuard() {
        sigemptyset(&fSignal);
        sigaddset(&fSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &fSignal, &fHostMask);
        sigset_t pending;
        fHostHasOnePending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
    }
    ABrokenPipeGuard(const ABrokenPipeGuard&) = delete;
    ABrokenPipeGuard& operator=(const ABrokenPipeGuard&) = delete;

    ~ABrokenPipeGuard() {
        constexpr timespec kNoWait{};
        if (!fHostHasOnePending) TEMP_FAILURE_RETRY(sigtimedwait(&fSignal, nullptr, &kNoWait));
        pthread_sigmask(SIG_SETMASK, &fHostMask, nullptr);
    }

private:
    sigset_t fSignal;
    sigset_t fHostMask;
    bool fHostHasOnePending;
};

}  // namespace

size_t ReadFromPipe(int descriptor, std::span<char> buffer, PipeClock::time_point deadline) {
    if (!AwaitAnswer(descriptor, deadline)) return 0;
    const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, buffer.data(), buffer.size()));
    return count > 0 ? count : 0;
}

bool WriteToPipe(int descriptor, std::span<const char> bytes) {
    const ABrokenPipeGuard guard;
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), bytes.size()));
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}
