#include "StartUp.h"

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Opening.h"
#include "TerminalText.h"

namespace {

// Its signal interrupts the system call that raised it, which then fails as it should.
void DoNothing(int) {}

// Enough for the parts of a fill in a dialog of this size; each thread costs a stack and a descriptor.
constexpr int kMostPaintingThreads = 2;

// Qt says so, and goes on, when it cannot start a thread.
std::atomic<int> gFailedThreads = 0;
QtMessageHandler gOtherMessages = nullptr;

void CountFailedThreads(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(u"QThread::start: Thread creation error")) {
        ++gFailedThreads;
    } else if (gOtherMessages) {
        gOtherMessages(type, context, message);
    }
}

struct Descriptors {
    rlim_t limit;
    rlim_t used;
};

// Nothing where there is no limit or /proc is missing.
std::optional<Descriptors> CountDescriptors() {
    rlimit limit{};
    std::error_code error;
    const std::filesystem::directory_iterator open("/proc/self/fd", error);
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || error) return std::nullopt;
    // The limit is on the numbers, not on how many: one that was inherited above it takes none that is free. The
    // iterator's own descriptor counts as free.
    rlim_t used = 0;
    for (const std::filesystem::directory_entry& entry : open) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const unsigned long long number = std::strtoull(name.c_str(), &end, 10);
        if (end != name.c_str() && *end == '\0' && number < limit.rlim_cur) ++used;
    }
    return Descriptors{limit.rlim_cur, used - std::min<rlim_t>(used, 1)};
}

int FreeDescriptors() {
    const std::optional<Descriptors> count = CountDescriptors();
    if (!count) return kMostPaintingThreads;
    return int(std::min<rlim_t>(count->limit - std::min(count->limit, count->used), INT32_MAX));
}

// How many of `wanted` threads can run at once, as the pool's would (the same stack size): each waits until all have
// been tried. errno says why the first that could not start did not.
int CountStartableThreads(int wanted) {
    std::mutex mutex;
    std::condition_variable triedAll;
    bool tried = false;
    std::vector<std::thread> threads;
    for (int count = 0; count < wanted; ++count) {
        try {
            threads.emplace_back([&] {
                std::unique_lock lock(mutex);
                triedAll.wait(lock, [&] { return tried; });
            });
        } catch (const std::system_error& failure) {
            errno = failure.code().value();
            break;
        }
    }
    {
        const std::lock_guard lock(mutex);
        tried = true;
    }
    triedAll.notify_all();
    for (std::thread& thread : threads) thread.join();
    return int(threads.size());
}

bool AddressSpaceIsLimited() {
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// glibc reads the bound from either variable as the program starts, and a mallopt after that would override it.
bool ArenasBoundByTheUser() {
    const char* const tunables = std::getenv("GLIBC_TUNABLES");
    return std::getenv("MALLOC_ARENA_MAX") != nullptr ||
           (tunables != nullptr &&
            std::string_view(tunables).find("glibc.malloc.arena_max=") != std::string_view::npos);
}

}  // namespace

bool RunsOnOneProcessor() noexcept {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    return sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) == 1;
}

namespace {

std::jthread StartBesideMain(std::function<void()> work) {
    if (RunsOnOneProcessor()) return {};
    return std::jthread(std::move(work));
}

}  // namespace

// In increasing order, so that each open takes the lowest free number, which is the one that was closed.
bool OpenMissingStandardDescriptors() noexcept {
    for (const auto& [descriptor, mode] :
         {std::pair{STDIN_FILENO, O_RDONLY}, {STDOUT_FILENO, O_WRONLY}, {STDERR_FILENO, O_WRONLY}}) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", mode | O_NOFOLLOW);
        if (opened == descriptor) continue;
        if (opened >= 0) {
            close(opened);
            errno = EBADF;
        }
        return false;
    }
    return true;
}

std::string FindTooFewDescriptors() {
    const std::optional<Descriptors> count = CountDescriptors();
    if (!count || count->limit >= count->used + kDescriptorsNeeded) return {};
    return "The dialog needs " + std::to_string(count->used + kDescriptorsNeeded) +
           " open files, and their limit (RLIMIT_NOFILE) is " + std::to_string(count->limit) + ".";
}

void LetWritesFailBeyondTheFileSizeLimit() noexcept {
    struct sigaction noAction {};
    noAction.sa_handler = DoNothing;
    sigemptyset(&noAction.sa_mask);
    noAction.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &noAction, nullptr);
}

bool KeepPaintingThreads() {
    // Each thread's event loop takes a descriptor as it starts, and GLib gives up the whole program where it finds
    // none.
    const int free = FreeDescriptors();
    if (free < 1) {
        errno = EMFILE;
        return false;
    }
    const int startable = CountStartableThreads(std::min({QThread::idealThreadCount(), kMostPaintingThreads, free}));
    if (startable < 1) return false;

    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    pool.setMaxThreadCount(startable);
    // Each holds its thread until all have been started, so that none is handed on to the next, and says when its
    // thread runs, with its event loop made.
    const auto running = std::make_shared<QSemaphore>();
    const auto release = std::make_shared<QSemaphore>();
    gOtherMessages = qInstallMessageHandler(CountFailedThreads);
    for (int count = 0; count < startable; ++count) {
        pool.start([running, release] {
            running->release();
            release->acquire();
        });
    }
    qInstallMessageHandler(gOtherMessages);
    const int failed = gFailedThreads.exchange(0);
    running->acquire(startable - failed);
    release->release(startable);
    // Another process of the same user has taken what the dialog's own threads could have. The pool now counts a
    // thread as busy that never ran, and would wait for it at the end of the QApplication, so this leaves at once.
    if (failed > 0) {
        TellError(std::string(kNoPaintingThread) + std::strerror(EAGAIN) + ".");
        std::_Exit(kError);
    }
    return true;
}

std::jthread PrepareHeap() {
    // Before any thread allocates: glibc fixes the bound as the first arena beyond the main one is made.
    if (AddressSpaceIsLimited() && !ArenasBoundByTheUser()) mallopt(M_ARENA_MAX, 1);
    constexpr int kNeeded = 3 << 20;
    mallopt(M_MMAP_THRESHOLD, 2 * kNeeded);
    mallopt(M_TRIM_THRESHOLD, 2 * kNeeded);
    // Freed at once, the block stays at the top of the heap, which is never trimmed below the threshold. Populating
    // changes no byte, so it may go on while malloc hands the memory out again.
    void* const block = std::aligned_alloc(getpagesize(), kNeeded);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    try {
        // On one processor the main thread faults the pages in as it uses them: the same work without a thread.
        return StartBesideMain([start] { madvise(reinterpret_cast<void*>(start), kNeeded, MADV_POPULATE_WRITE); });
    } catch (const std::system_error&) {
        // The pages are then faulted in as they are first used, as without any of this.
        return {};
    }
}
