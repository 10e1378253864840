#include "devices/PipeStreams.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/FileDescriptor.h"

namespace {

// Keeps the SIGPIPE of a write from the host, whose handlers are not a plug-in's to change. Only a SIGPIPE that a
// write of ours raised is taken: one that the host had pending already, or that another process sends it meanwhile,
// stays the host's.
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
        // The write's own is this thread's, which the wait takes before one sent to the whole process.
        if (fRaisedOne && !fHostHasOnePending) TEMP_FAILURE_RETRY(sigtimedwait(&fSignal, nullptr, &kNoWait));
        pthread_sigmask(SIG_SETMASK, &fHostMask, nullptr);
    }

    // After a write that failed with EPIPE, which raised a SIGPIPE.
    void Raised() { fRaisedOne = true; }

private:
    sigset_t fSignal;
    sigset_t fHostMask;
    bool fHostHasOnePending;
    bool fRaisedOne = false;
};

}  // namespace

size_t ReadFromPipe(int descriptor, std::span<char> buffer, PipeClock::time_point deadline) {
    if (!AwaitAnswer(descriptor, deadline)) return 0;
    const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, buffer.data(), buffer.size()));
    return count > 0 ? count : 0;
}

bool WriteToPipe(int descriptor, std::span<const char> bytes) {
    ABrokenPipeGuard guard;
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), bytes.size()));
        if (count < 0 && errno == EPIPE) guard.Raised();
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}
