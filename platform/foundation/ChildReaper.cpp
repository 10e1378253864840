#include "foundation/ChildReaper.h"

#include <sys/wait.h>

#include <mutex>
#include <vector>

#include "foundation/Immortal.h"

namespace {

struct AbandonedChildren {
    std::mutex mutex;
    std::vector<pid_t> ids;
};

// Immortal, since a static destructor may still abandon a child.
AbandonedChildren& Children() {
    static const Immortal<AbandonedChildren> children;
    return *children;
}

}  // namespace

void AbandonChild(pid_t child) noexcept {
    {
        const std::lock_guard lock(Children().mutex);
        Children().ids.push_back(child);
    }
    ReapAbandonedChildren();
}

void ReapAbandonedChildren() noexcept {
    const std::lock_guard lock(Children().mutex);
    // A failure means that the host has reaped the child itself.
    std::erase_if(Children().ids, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}
