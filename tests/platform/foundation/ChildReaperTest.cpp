#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "foundation/ChildReaper.h"
#include "foundation/FileDescriptor.h"
#include "support/HangGuard.h"
#include "support/TestSupport.h"

extern "C" {
#include <sys/pidfd.h>
}

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

Pipe MakePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    return {FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

struct Child {
    ChildProcess process;
    pid_t id = -1;
    // The writing end of its standard input, and the reading end of its standard output.
    FileDescriptor input;
    FileDescriptor output;
};

Child StartShell(const char* commands) {
    Pipe input = MakePipe(), output = MakePipe();
    const char* const arguments[] = {"sh", "-c", commands, nullptr};
    Child child{.process = ChildProcess::Start("sh", arguments, input.readEnd.Get(), output.writeEnd.Get()),
                .input = std::move(input.writeEnd),
                .output = std::move(output.readEnd)};
    if (!child.process) throw std::runtime_error("no child");
    child.id = child.process.Id();
    return child;
}

// Up to the first newline, or all that comes before the end; empty when nothing comes within a minute.
std::string ReadLine(const FileDescriptor& from) {
    std::string line;
    for (char byte = 0; AwaitReadable(from.Get(), Clock::now() + 60s) && read(from.Get(), &byte, 1) == 1;) {
        if (byte == '\n') break;
        line += byte;
    }
    return line;
}

// By its process descriptor, which no later process with the same number can answer for.
class Watched {
public:
    explicit Watched(pid_t id) : fDescriptor(pidfd_open(id, 0)) {}
    bool IsWatched() const { return bool(fDescriptor); }
    // Ended, whether or not anybody has reaped it since.
    bool HasEnded() const {
        pollfd ending{.fd = fDescriptor.Get(), .events = POLLIN, .revents = 0};
        return poll(&ending, 1, 0) == 1;
    }
    bool AwaitEnd() const { return AwaitReadable(fDescriptor.Get(), Clock::now() + 60s); }

private:
    FileDescriptor fDescriptor;
};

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
        EXPECT_EQ(EndChild(std::move(child.process), 200ms), status);
        EXPECT_EQ(waitpid(child.id, nullptr, WNOHANG), -1);
    }

    // One that the host has reaped itself is not waited for.
    Child reaped = StartShell("exit 0");
    ASSERT_EQ(waitpid(reaped.id, nullptr, 0), reaped.id);
    EXPECT_EQ(EndChild(std::move(reaped.process), 1h), std::nullopt);
}

// The grandchild writes to the same output as the child, as a tool's children share the dialog's standard error.
TEST(ChildReaper, EndsWhatTheChildHasLeftInItsGroupBeforeItReapsTheChild) {
    const HangGuard guard;
    struct Case {
        const char* grandchild;
        const char* child;
        int status;
    };
    for (const auto& [grandchild, child, status] :
         {Case{"exec sleep 30", "exec cat", W_EXITCODE(0, 0)},
          {"trap '' TERM; exec sleep 30", "exec cat", W_EXITCODE(0, 0)},
          {"trap '' TERM; exec sleep 30", "trap '' TERM; exec sleep 30", SIGKILL},
          // One that has left the group is left alone, as the device tool's utility is.
          {"exec setsid sleep 30", "exec cat", W_EXITCODE(0, 0)}}) {
        SCOPED_TRACE(testing::Message() << grandchild << " | " << child);
        std::string command = "(";
        command.append(grandchild).append(") & echo $!; ").append(child);
        Child started = StartShell(command.c_str());
        const pid_t id = std::stoi(ReadLine(started.output));
        const Watched grandchildWatched(id);
        ASSERT_TRUE(grandchildWatched.IsWatched());
        const bool leftTheGroup = std::string_view(grandchild).starts_with("exec setsid");
        if (leftTheGroup) {
            // Until it has left the group.
            while (getpgid(id) == started.id) std::this_thread::sleep_for(1ms);
        }

        started.input = {};
        EXPECT_EQ(EndChild(std::move(started.process), 200ms), status);
        EXPECT_EQ(waitpid(started.id, nullptr, WNOHANG), -1);
        EXPECT_NE(grandchildWatched.HasEnded(), leftTheGroup);
        if (leftTheGroup) {
            kill(id, SIGKILL);
            continue;
        }
        // Nobody holds the output open any more.
        EXPECT_EQ(ReadLine(started.output), "");
        char byte = 0;
        EXPECT_EQ(read(started.output.Get(), &byte, 1), 0);
    }
}

TEST(ChildReaper, EndsChildrenWithoutTheCallerWaitingButBeforeTheHostLeaves) {
    const HangGuard guard;
    Child stubborn = StartShell("trap '' TERM; exec sleep 30");
    Child willing = StartShell("exec cat");
    stubborn.input = {};
    willing.input = {};
    EndChildLater(std::move(stubborn.process), 1s);
    EndChildLater(std::move(willing.process), 1s);
    // It has two seconds of grace ahead of it.
    EXPECT_EQ(kill(stubborn.id, 0), 0);

    AwaitEndingChildren();
    for (const pid_t id : {stubborn.id, willing.id}) EXPECT_EQ(waitpid(id, nullptr, WNOHANG), -1);
}

// Abandoned, it may end at any time; what it leaves in its group is ended once it has.
TEST(ChildReaper, ReapsAnAbandonedChildOnceItHasEndedAndEndsItsGroupThen) {
    const HangGuard guard;
    Child child = StartShell("(trap '' TERM; exec sleep 30) & echo $!; exec cat");
    const Watched grandchild(std::stoi(ReadLine(child.output)));
    AbandonChild(std::move(child.process), 200ms);
    siginfo_t ended{};
    EXPECT_EQ(waitid(P_PID, child.id, &ended, WEXITED | WNOHANG | WNOWAIT), 0);
    EXPECT_EQ(ended.si_pid, 0);

    child.input = {};
    ASSERT_EQ(waitid(P_PID, child.id, &ended, WEXITED | WNOWAIT), 0);
    ReapAbandonedChildren();
    AwaitEndingChildren();
    EXPECT_EQ(waitpid(child.id, nullptr, WNOHANG), -1);
    EXPECT_TRUE(grandchild.HasEnded());
}

// The host is a process of its own that starts the child and waits to be killed.
TEST(ChildReaper, AChildDiesWithItsHostHoweverTheHostIsKilled) {
    const HangGuard guard(120s);
    for (const int signal : {SIGKILL, SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        Pipe report = MakePipe();
        const pid_t host = fork();
        if (host == 0) {
            const char* const arguments[] = {
                "sh", "-c", "trap '' HUP INT QUIT TERM PIPE ALRM USR1 USR2; echo $$; exec sleep 1000", nullptr};
            const ChildProcess child = ChildProcess::Start("sh", arguments, -1, report.writeEnd.Get());
            if (!child) _exit(1);
            for (;;) pause();
        }
        ASSERT_GT(host, 0);
        report.writeEnd = {};
        const std::string id = ReadLine(report.readEnd);
        ASSERT_FALSE(id.empty());
        const Watched child(std::stoi(id));
        ASSERT_TRUE(child.IsWatched());

        ASSERT_EQ(kill(host, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(host, &status, 0), host);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_TRUE(child.AwaitEnd());
    }
}

// A host that leaves waits for no grace of what its child has left: that gets SIGKILL at once, and never the SIGTERM
// that it would otherwise be given first. The host is a child of the test, since leaving is for good.
TEST(ChildReaper, AHostThatLeavesKillsWhatAChildLeftWithoutAGrace) {
    const ScratchFolder scratch;
    const std::string told = (scratch / "told").string();
    Pipe report = MakePipe();
    const pid_t host = fork();
    if (host == 0) {
        // The child leaves at once, and what it started stays in its group.
        const std::string commands = "(trap 'echo TERM > \"" + told + "\"' TERM; while :; do sleep 1; done) & echo $!";
        const char* const arguments[] = {"sh", "-c", commands.c_str(), nullptr};
        ChildProcess child = ChildProcess::Start("sh", arguments, -1, report.writeEnd.Get());
        if (!child) _exit(1);
        EndChildLater(std::move(child), 1h);
        LeaveChildren();
        _exit(0);
    }
    // Only now: a thread of the test's own at the fork could leave the host a lock that it never gets.
    const HangGuard guard;
    ASSERT_GT(host, 0);
    report.writeEnd = {};
    const std::string id = ReadLine(report.readEnd);
    ASSERT_FALSE(id.empty());
    const Watched grandchild(std::stoi(id));
    ASSERT_TRUE(grandchild.IsWatched());
    int status = -1;
    ASSERT_EQ(waitpid(host, &status, 0), host);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(grandchild.AwaitEnd());
    EXPECT_FALSE(std::filesystem::exists(told));
}

}  // namespace
