#include "foundation/ChildProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// The C library of Debian 12 declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirstOwnDescriptor = STDERR_FILENO + 1;
// Where close_range is missing, and the host sets no limit on descriptors.
constexpr rlim_t kMostDescriptors = 1 << 20;
// What execvp and the calls before it take of the child's stack, with room to spare, before the arguments and the
// search path that execvp copies there.
constexpr size_t kLeastStack = 64 << 10;
// PIDFD_SIGNAL_PROCESS_GROUP of Linux 6.9, which the system's headers may not know yet.
constexpr unsigned kSignalProcessGroup = 1U << 2;
// The status of a child that could not become the program, as a shell gives it; nobody sees it but the host.
constexpr int kCannotRun = 127;

struct Plan {
    const char* path;
    const char* const* arguments;
    int input;
    int output;
    pid_t host;
    // Why the child could not become the program: it writes it here, in the host's memory, before it leaves.
    int error = 0;
};

// Descriptors that the host has opened without O_CLOEXEC, and those of other threads between their open and fcntl.
[[gnu::no_sanitize_address]] void CloseDescriptorsFrom(int first) {
    if (close_range(first, ~0U, 0) == 0) return;
    rlimit limit{};
    const rlim_t end =
        getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : kMostDescriptors;
    for (rlim_t descriptor = first; descriptor < std::min(end, kMostDescriptors); ++descriptor) close(int(descriptor));
}

// The child shares the host's memory but not its signal dispositions: a handler of the host's must never run here, on
// the host's memory with the host's locks, so every one that is caught goes back to its default. What the host
// ignores stays ignored, as it does across the exec.
[[gnu::no_sanitize_address]] void DropCaughtSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        // SIGKILL, SIGSTOP and the C library's own signals cannot be asked about or changed.
        if (sigaction(signal, nullptr, &current) != 0) continue;
        if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) continue;
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigaction(signal, &byDefault, nullptr);
    }
}

// Puts `input` and `output` at 0 and 1. One that sits among the standard numbers but not at its own is first copied
// above them, so that neither is lost where each sits at the other's number; one already in place only loses its
// close-on-exec. The copies go with the other descriptors.
[[gnu::no_sanitize_address]] bool PutInPlace(int input, int output) {
    int sources[] = {input, output};
    for (int target = STDIN_FILENO; target <= STDOUT_FILENO; ++target) {
        int& source = sources[target];
        if (source >= 0 && source != target && source < kFirstOwnDescriptor) {
            source = fcntl(source, F_DUPFD_CLOEXEC, kFirstOwnDescriptor);
            if (source < 0) return false;
        }
    }
    for (int target = STDIN_FILENO; target <= STDOUT_FILENO; ++target) {
        const int source = sources[target];
        if (source < 0) continue;
        if (source != target) {
            if (dup2(source, target) != target) return false;
            continue;
        }
        const int flags = fcntl(target, F_GETFD);
        if (flags < 0 || fcntl(target, F_SETFD, flags & ~FD_CLOEXEC) != 0) return false;
    }
    return true;
}

// The rest of what the child does before the exec. It answers false, with errno set, where it cannot be done.
[[gnu::no_sanitize_address]] bool Prepare(const Plan& plan) {
    if (setpgid(0, 0) != 0 || prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
    // A host that was killed before the death signal was set has left the child to another parent already.
    if (getppid() != plan.host) {
        errno = ECHILD;
        return false;
    }
    if (!PutInPlace(plan.input, plan.output)) return false;
    CloseDescriptorsFrom(kFirstOwnDescriptor);
    // Nothing that the host's thread blocks stays blocked for the program, which is ended by signals.
    sigset_t none;
    sigemptyset(&none);
    return sigprocmask(SIG_SETMASK, &none, nullptr) == 0;
}

// The child runs on a stack of its own in the host's memory until the exec, with the host's thread suspended and every
// signal blocked: so only system calls are allowed here, and the sanitizers' bookkeeping of the stack is kept out.
// errno is the host thread's own here, as the child shares its thread storage.
[[gnu::no_sanitize_address]] int BecomeChild(void* planned) {
    Plan& plan = *static_cast<Plan*>(planned);
    DropCaughtSignals();
    if (Prepare(plan)) execvp(plan.path, const_cast<char* const*>(plan.arguments));
    plan.error = errno != 0 ? errno : ECHILD;
    _exit(kCannotRun);
}

// Linux 5.4 and later: a process descriptor of the host itself can be waited on, and is no child.
bool WaitsThroughDescriptors() {
    static const bool waits = [] {
        const FileDescriptor self(pidfd_open(getpid(), 0));
        siginfo_t ended{};
        return self && waitid(P_PIDFD, self.Get(), &ended, WEXITED | WNOHANG) != 0 && errno == ECHILD;
    }();
    return waits;
}

size_t StackSize(const char* path, const char* const* arguments) {
    size_t count = 0;
    while (arguments[count]) ++count;
    const char* const searched = std::getenv("PATH");
    const auto page = size_t(sysconf(_SC_PAGESIZE));
    const size_t needed =
        kLeastStack + (count + 2) * sizeof(char*) + std::strlen(path) + (searched ? std::strlen(searched) : 0);
    return (needed + page - 1) / page * page;
}

struct Stack {
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    explicit Stack(size_t usable) : guard(size_t(sysconf(_SC_PAGESIZE))), size(usable + guard) {
        start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        // The lowest page stays unusable, so that an overflow faults rather than writes into the host's memory.
        if (start != MAP_FAILED && mprotect(start, guard, PROT_NONE) != 0) {
            munmap(start, size);
            start = MAP_FAILED;
        }
    }
    ~Stack() {
        if (start != MAP_FAILED) munmap(start, size);
    }
    void* Top() const { return static_cast<char*>(start) + size; }

    size_t guard;
    size_t size;
    void* start = MAP_FAILED;
};

int StatusWord(const siginfo_t& ended) {
    switch (ended.si_code) {
        case CLD_EXITED: return W_EXITCODE(ended.si_status, 0);
        case CLD_DUMPED: return ended.si_status | WCOREFLAG;
        default: return ended.si_status;
    }
}

// The number of the process whose stat this is, of the group it is in, and whether it is a zombie.
struct Membership {
    pid_t group = -1;
    bool zombie = false;
};

Membership ReadMembership(int processes, const char* id) {
    char name[32];
    std::snprintf(name, sizeof name, "%s/stat", id);
    const FileDescriptor stat(openat(processes, name, O_RDONLY | O_CLOEXEC));
    char text[512];
    const ssize_t length = stat ? read(stat.Get(), text, sizeof text - 1) : -1;
    if (length <= 0) return {};
    text[length] = '\0';
    // The name in parentheses may hold anything, so the fields are counted from its last parenthesis.
    const char* const fields = std::strrchr(text, ')');
    char state = 0;
    int parent = 0, group = -1;
    if (!fields || std::sscanf(fields + 1, " %c %d %d", &state, &parent, &group) != 3) return {};
    return {group, state == 'Z' || state == 'X'};
}

// Whether the numbers in this /proc are those of the host's own namespace of processes, as getpgid takes them; one
// mounted from another namespace names its processes by other numbers.
bool ProcNumbersAsHere(int processes) {
    char self[32];
    const ssize_t length = readlinkat(processes, "self", self, sizeof self - 1);
    if (length <= 0) return false;
    self[length] = '\0';
    pid_t id = 0;
    const auto [end, failure] = std::from_chars(self, self + length, id);
    return failure == std::errc() && *end == '\0' && id == getpid();
}

}  // namespace

ChildProcess ChildProcess::Start(const char* path, const char* const* arguments, int input, int output) noexcept {
    const int hostsError = errno;
    if (!WaitsThroughDescriptors()) {
        errno = ENOSYS;
        return {};
    }
    const Stack stack(StackSize(path, arguments));
    if (stack.start == MAP_FAILED) return {};
    Plan plan{path, arguments, input, output, getpid()};

    // Neither a cancellation nor any signal reaches the host's thread until the child has gone its way; the child
    // starts with them all blocked, so that none comes to it before its handlers are the defaults.
    int cancelling = PTHREAD_CANCEL_ENABLE;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelling);
    sigset_t all, hosts;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &hosts);
    // The process descriptor comes with the child, before anyone could reap it and its number be given again. A full
    // fork would have the host fault in each page that it writes afterwards: a tenth of the dialog's start-up.
    int descriptor = -1;
    const pid_t id =
        clone(BecomeChild, stack.Top(), CLONE_VM | CLONE_VFORK | CLONE_PIDFD | SIGCHLD, &plan, &descriptor);
    // The host's thread goes on once the child has become the program or left.
    const int error = id < 0 ? errno : plan.error;
    if (id >= 0 && error != 0) {
        // It has left already, and is reaped here so that no zombie stays behind.
        siginfo_t ended{};
        waitid(P_PIDFD, descriptor, &ended, WEXITED);
        close(descriptor);
    }
    pthread_sigmask(SIG_SETMASK, &hosts, nullptr);
    pthread_setcancelstate(cancelling, nullptr);
    if (error != 0) {
        errno = error;
        return {};
    }
    ChildProcess started(AboveStandardDescriptors(FileDescriptor(descriptor)), id);
    errno = hostsError;
    return started;
}

bool ChildProcess::AwaitEnd(Clock::time_point deadline, int& status) const noexcept {
    return AwaitEndVia(AwaitReadable, deadline, status);
}

bool ChildProcess::AwaitEndAsAnswer(Clock::time_point deadline, int& status) const noexcept {
    return AwaitEndVia(AwaitAnswer, deadline, status);
}

bool ChildProcess::AwaitEndVia(bool (*await)(int, Clock::time_point), Clock::time_point deadline,
                               int& status) const noexcept {
    for (;;) {
        siginfo_t ended{};
        // A failure means that the host has reaped the child itself.
        if (!fDescriptor || waitid(P_PIDFD, fDescriptor.Get(), &ended, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
        if (ended.si_pid != 0) {
            status = StatusWord(ended);
            return true;
        }
        // The descriptor becomes readable as the child ends.
        if (!await(fDescriptor.Get(), deadline)) return false;
    }
}

bool ChildProcess::Reap(int& status) noexcept {
    siginfo_t ended{};
    int answer = -1;
    while (fDescriptor && (answer = waitid(P_PIDFD, fDescriptor.Get(), &ended, WEXITED)) != 0 && errno == EINTR) {
    }
    fDescriptor = {};
    if (answer != 0) return false;
    status = StatusWord(ended);
    return true;
}

bool ChildProcess::SignalGroup(int signal) const noexcept {
    if (!fDescriptor) return false;
    if (pidfd_send_signal(fDescriptor.Get(), signal, nullptr, kSignalProcessGroup) == 0) return true;
    if (errno != EINVAL) return false;
    // Before Linux 6.9 a group is signalled by its number alone, which the child keeps from reuse until it is reaped.
    siginfo_t ended{};
    return waitid(P_PIDFD, fDescriptor.Get(), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && kill(-fId, signal) == 0;
}

bool ChildProcess::HasOthersInGroup(bool (*stop)()) const noexcept {
    const std::unique_ptr<DIR, int (*)(DIR*)> processes(opendir("/proc"), closedir);
    if (!processes) return true;
    const bool numberedAsHere = ProcNumbersAsHere(dirfd(processes.get()));
    while (const dirent* entry = readdir(processes.get())) {
        if (stop && stop()) return true;
        const char* const name = entry->d_name;
        pid_t id = 0;
        const auto [end, failure] = std::from_chars(name, name + std::strlen(name), id);
        if (failure != std::errc() || *end != '\0' || id == fId) continue;
        // Reading a process's stat costs the kernel many times what asking for its group does, and the look goes
        // through every process on the machine; so only a member, or one whose group cannot be asked, is read.
        if (numberedAsHere) {
            const pid_t group = getpgid(id);
            if ((group >= 0 && group != fId) || (group < 0 && errno == ESRCH)) continue;
        }
        if (const Membership member = ReadMembership(dirfd(processes.get()), name);
            member.group == fId && !member.zombie) {
            return true;
        }
    }
    return false;
}
