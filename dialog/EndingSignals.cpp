#include "EndingSignals.h"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "DialogError.h"
#include "foundation/FileDescriptor.h"

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM};

// Written by the handler, on whichever thread it runs.
std::atomic<int> gEndingSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use a lock-free atomic");

// The handler's end of the socket pair, which it writes without blocking: a byte already there wakes the loop as well.
int gWakeUp = -1;

// Does only what a handler may: the first signal is kept, and the loop is woken to act on it.
void OnEndingSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    gEndingSignal.compare_exchange_strong(none, signal);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(gWakeUp, &byte, 1);
    errno = savedErrno;
}

// Leaves every event loop, the nested ones of an alert too, and makes a nested one that starts later return at once;
// so a Cancel follows through the usual paths, and an alert that was up counts as cancelled. The socket is left
// readable, which ends the waits for a tool's answer as well.
void EndEventLoops(QSocketNotifier& notifier) {
    notifier.setEnabled(false);
    QCoreApplication::exit(1);
}

}  // namespace

void CatchEndingSignals() {
    int ends[2];
    // Without it a signal could not be acted on, and would end the dialog at once, as if nothing caught it.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) {
        throw DialogError(kCannotCatchEndingSignals + std::string(std::strerror(errno)) + ".");
    }
    gWakeUp = ends[0];
    // It lives as long as the application, which takes it along when it goes.
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] { EndEventLoops(*notifier); });
    // A signal that comes while the panes start, before any loop has run, need not wait for the tool's answer either.
    EndAnswerWaitsOnceReadable(ends[1]);

    struct sigaction catching {};
    catching.sa_handler = OnEndingSignal;
    sigemptyset(&catching.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&catching.sa_mask, signal);
    catching.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            sigaction(signal, &catching, nullptr);
        }
    }
}

int EndingSignal() noexcept { return gEndingSignal.load(); }

void EndByEndingSignal() noexcept {
    const int signal = EndingSignal();
    if (signal == 0) return;
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Only where something has made the signal harmless after all.
    _exit(128 + signal);
}
