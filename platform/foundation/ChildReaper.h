// Collects child processes that nobody waits for any more, so that they do not pile up as zombies.
//
// The list is kept here because a plug-in may be unloaded before its child has ended. Nothing blocks or signals.
#pragma once

#include <sys/types.h>

// Reaps the child now if it has ended, or else at a later call of either function.
void AbandonChild(pid_t child) noexcept;
void ReapAbandonedChildren() noexcept;
