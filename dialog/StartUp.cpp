#include "StartUp.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Its signal interrupts the system call that raised it, which then fails as it should.
void DoNothing(int) {}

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

void LetWritesFailBeyondTheFileSizeLimit() noexcept {
    struct sigaction noAction {};
    noAction.sa_handler = DoNothing;
    sigemptyset(&noAction.sa_mask);
    noAction.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &noAction, nullptr);
}

std::jthread PrepareHeap() {
    constexpr int kNeeded = 3 << 20;
    mallopt(M_MMAP_THRESHOLD, 2 * kNeeded);
    mallopt(M_TRIM_THRESHOLD, 2 * kNeeded);
    // Freed at once, the block stays at the top of the heap, which is never trimmed below the threshold. Populating
    // changes no byte, so it may go on while malloc hands the memory out again.
    void* const block = std::aligned_alloc(getpagesize(), kNeeded);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    return std::jthread([start] { madvise(reinterpret_cast<void*>(start), kNeeded, MADV_POPULATE_WRITE); });
}
