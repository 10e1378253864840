// A child process held by its process descriptor, so that no wait and no signal can reach another process that has
// since been given its number. The child leads a process group of its own, with whatever it starts there, and dies
// with the thread that started it.
#pragma once

#include <sys/types.h>

#include <chrono>

#include "foundation/FileDescriptor.h"

class ChildProcess {
public:
    // Runs `path` (searched for as execvp does) with `arguments`, which begin with the program's name and end with
    // null. `input` and `output` become its descriptors 0 and 1, where it shares the host's if they are negative; it
    // inherits no other descriptor but 2. They may have any numbers, each other's or their own included, and
    // close-on-exec: they are moved into place here.
    //
    // The program starts with no signal blocked, whatever the calling thread blocks, and with the default action for
    // each signal that the host catches; what the host ignores stays ignored. No handler of the host's runs in the
    // child meanwhile.
    //
    // The child gets SIGKILL when the thread that called Start ends, or the whole host with it, however it ends: so
    // call it on the thread that lives as long as the child's use (the dialog's own). A set-user-ID program loses that.
    //
    // Answers an empty one, with errno set, when no child could be started: that includes a program that cannot be run
    // (errno as the exec gives it), whose child is reaped here. A kernel older than 5.4 cannot wait through a process
    // descriptor, and there no child is started (ENOSYS). On success errno is left as it was.
    static ChildProcess Start(const char* path, const char* const* arguments, int input, int output) noexcept;

    ChildProcess() = default;

    explicit operator bool() const { return bool(fDescriptor); }
    pid_t Id() const { return fId; }

    // Waits until the child has ended, at most until `deadline`, and leaves it to be reaped. Answers whether it has
    // ended; `status` gets its status word as waitpid gives it, and is left alone where the host has reaped it itself.
    bool AwaitEnd(std::chrono::steady_clock::time_point deadline, int& status) const noexcept;
    // The same for a child whose end is the answer that the host waits for: once the host is ending, it ends as at
    // its deadline, as AwaitAnswer does.
    bool AwaitEndAsAnswer(std::chrono::steady_clock::time_point deadline, int& status) const noexcept;
    // Reaps it once it has ended. Answers false where the host has reaped it itself; `status` is then left alone.
    bool Reap(int& status) noexcept;

    // Signals its group, the child included while it runs. Answers false when nobody was left to be signalled there,
    // or when the group can no longer be told from another that has taken its number.
    bool SignalGroup(int signal) const noexcept;
    // Whether its group has a member left that is not a zombie, the child itself aside. One that cannot be told is
    // counted as left, so that it is signalled rather than forgotten; so is every one once `stop` answers true, which
    // is asked as the look goes from process to process.
    bool HasOthersInGroup(bool (*stop)() = nullptr) const noexcept;

private:
    ChildProcess(FileDescriptor descriptor, pid_t id) : fDescriptor(std::move(descriptor)), fId(id) {}
    bool AwaitEndVia(bool (*await)(int, std::chrono::steady_clock::time_point),
                     std::chrono::steady_clock::time_point deadline, int& status) const noexcept;

    FileDescriptor fDescriptor;
    pid_t fId = -1;
};
