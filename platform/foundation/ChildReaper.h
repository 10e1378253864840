// What becomes of child processes that nobody waits for any more: they are reaped, so that they do not pile up as
// zombies, and those that should have ended are ended with what they have started in their group, so that nothing
// outlives its use.
//
// The lists are kept here because a plug-in may be unloaded before its child has ended.
#pragma once

#include <chrono>
#include <optional>

#include "foundation/ChildProcess.h"

// Keeps the child until it has ended, and then hands it to EndChildLater, which ends what is left of its group and
// reaps it. ReapAbandonedChildren looks again at those that still ran, and answers whether some still run. Neither
// blocks nor signals a running child.
void AbandonChild(ChildProcess child, std::chrono::milliseconds grace) noexcept;
bool ReapAbandonedChildren() noexcept;

// Gives the child `grace` to end by itself, then sends its group SIGTERM and gives it as long again, and then SIGKILL.
// Once the child has ended, what is left of its group is ended as well, SIGTERM and then SIGKILL a grace apart, before
// the child is reaped: the group keeps its number only as long as the child is not. Answers the child's status word,
// or nothing where it was not reaped here: the host has reaped it, or it still runs and is abandoned.
std::optional<int> EndChild(ChildProcess child, std::chrono::milliseconds grace) noexcept;
// The same on a thread of its own, so that the caller does not wait.
void EndChildLater(ChildProcess child, std::chrono::milliseconds grace) noexcept;
// Waits until every child handed to EndChildLater has been dealt with.
void AwaitEndingChildren() noexcept;

// For a host that leaves: the groups of abandoned children get SIGKILL, as the children themselves do when the host
// is gone, and then it waits as AwaitEndingChildren does. From here on, what a child that has ended leaves in its
// group gets SIGKILL at once, without a grace. It runs at exit; a host that leaves with _exit calls it first, so that
// nothing that a child has started outlives the host.
void LeaveChildren() noexcept;
