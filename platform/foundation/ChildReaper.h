// What becomes of child processes that nobody waits for any more: they are reaped, so that they do not pile up as
// zombies, and those that should have ended are ended, so that they do not outlive their use.
//
// The lists are kept here because a plug-in may be unloaded before its child has ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

// Reaps the child now if it has ended, or else at a later call of either function. Neither blocks nor signals.
void AbandonChild(pid_t child) noexcept;
void ReapAbandonedChildren() noexcept;

// Waits until the child has ended, at most until `deadline`, and reaps it. Answers whether it has ended; `status` gets
// its status word, and is left alone where the host has reaped the child itself.
bool AwaitChildEnd(pid_t child, std::chrono::steady_clock::time_point deadline, int& status) noexcept;

// Gives the child `grace` to end by itself, then sends SIGTERM and gives it as long again, and then SIGKILL. Answers
// its status word, or nothing where it was not reaped here: the host has reaped it, or it still runs and is abandoned.
std::optional<int> EndChild(pid_t child, std::chrono::milliseconds grace) noexcept;
// The same on a thread of its own, so that the caller does not wait.
void EndChildLater(pid_t child, std::chrono::milliseconds grace) noexcept;
// Waits until every child handed to EndChildLater has been dealt with. It runs at exit; a host that leaves with _exit
// calls it first, so that no child that was to be ended outlives it.
void AwaitEndingChildren() noexcept;
