#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "foundation/ChildReaper.h"
#include "foundation/FileDescriptor.h"
#include "support/HangGuard.h"
#include "support/TestSupport.h"

namespace {

using namespace std::chrono_literals;

struct Child {
    pid_t id = -1;
    // The writing end of its standard input.
    FileDescriptor input;
};

Child StartShell(const char* commands) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    const FileDescriptor readEnd(ends[0]);
    Child child{.input = FileDescriptor(ends[1])};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readEnd.Get(), STDIN_FILENO);
    const char* const arguments[] = {"sh", "-c", commands, nullptr};
    const int failed = posix_spawnp(&child.id, "sh", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("no child");
    return child;
}

TEST(ChildReaper, EndsAChildGentlyAndThenFirmly) {
    const HangGuard guard;
    struct Case {
        const char* commands;
        int status;
    };
    for (const auto& [commands, status] : {Case{"exec cat", W_EXITCODE(0, 0)},
                                           {"exit 4", W_EXITCODE(4, 0)},
                                           {"exec sleep 30", SIGTERM},
                                           {"trap '' TERM; exec sleep 30", SIGKILL}}) {
        SCOPED_TRACE(commands);
        Child child = StartShell(commands);
        child.input = {};
        EXPECT_EQ(EndChild(child.id, 200ms), status);
        EXPECT_EQ(waitpid(child.id, nullptr, WNOHANG), -1);
    }

    // One that the host has reaped itself is not waited for.
    const Child reaped = StartShell("exit 0");
    ASSERT_EQ(waitpid(reaped.id, nullptr, 0), reaped.id);
    EXPECT_EQ(EndChild(reaped.id, 1h), std::nullopt);
}

TEST(ChildReaper, EndsChildrenWithoutTheCallerWaitingButBeforeTheHostLeaves) {
    const HangGuard guard;
    Child stubborn = StartShell("trap '' TERM; exec sleep 30");
    Child willing = StartShell("exec cat");
    stubborn.input = {};
    willing.input = {};
    EndChildLater(stubborn.id, 1s);
    EndChildLater(willing.id, 1s);
    // It has two seconds of grace ahead of it.
    EXPECT_EQ(kill(stubborn.id, 0), 0);

    AwaitEndingChildren();
    for (const pid_t id : {stubborn.id, willing.id}) EXPECT_EQ(waitpid(id, nullptr, WNOHANG), -1);
}

}  // namespace
