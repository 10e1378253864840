#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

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

// A tool that still runs when its host leaves dies with the host's thread, but what it has started does not: its group
// gets SIGKILL as the host leaves. The host is a child of the test, since leaving is for good.
TEST(ChildReaper, AHostThatLeavesKillsTheGroupsOfTheChildrenThatItAbandoned) {
    Pipe report = MakePipe();
    const pid_t host = fork();
    if (host == 0) {
        Pipe input = MakePipe(), output = MakePipe();
        const char* const arguments[] = {"sh", "-c", "(trap '' TERM; exec sleep 300) & echo $!; exec cat", nullptr};
        ChildProcess child = ChildProcess::Start("sh", arguments, input.readEnd.Get(), output.writeEnd.Get());
        if (!child) _exit(1);
        output.writeEnd = {};
        // Once what it starts runs.
        const std::string line = ReadLine(output.readEnd) + '\n';
        if (write(report.writeEnd.Get(), line.data(), line.size()) != ssize_t(line.size())) _exit(1);
        AbandonChild(std::move(child), 1h);
        LeaveChildren();
        _exit(0);
    }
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
}

// What a tool starts in a session of its own, as the printer utility is started, is the user's to close: a host that
// leaves ends the tool's group, and leaves that one running. The host is a child of the test, since leaving is for
// good.
TEST(ChildReaper, AHostThatLeavesLeavesWhatAChildStartedInASessionOfItsOwn) {
    Pipe report = MakePipe();
    const pid_t host = fork();
    if (host == 0) {
        Pipe input = MakePipe(), output = MakePipe();
        // Each says its number once it runs where it stays, the one in the group first.
        const char* const arguments[] = {"sh", "-c",
                                         "sh -c 'echo $$; exec sleep 300 > /dev/null' & read ignored; "
                                         "setsid sh -c 'echo $$; exec sleep 300 > /dev/null' & exec cat",
                                         nullptr};
        ChildProcess child = ChildProcess::Start("sh", arguments, input.readEnd.Get(), output.writeEnd.Get());
        if (!child) _exit(1);
        output.writeEnd = {};
        std::string lines = ReadLine(output.readEnd) + '\n';
        if (write(input.writeEnd.Get(), "\n", 1) != 1) _exit(1);
        lines += ReadLine(output.readEnd) + '\n';
        if (write(report.writeEnd.Get(), lines.data(), lines.size()) != ssize_t(lines.size())) _exit(1);
        AbandonChild(std::move(child), 1h);
        LeaveChildren();
        _exit(0);
    }
    const HangGuard guard;
    ASSERT_GT(host, 0);
    report.writeEnd = {};
    const std::string inGroup = ReadLine(report.readEnd), inSession = ReadLine(report.readEnd);
    ASSERT_FALSE(inGroup.empty());
    ASSERT_FALSE(inSession.empty());
    const Watched grouped(std::stoi(inGroup)), utility(std::stoi(inSession));
    ASSERT_TRUE(grouped.IsWatched());
    ASSERT_TRUE(utility.IsWatched());
    int status = -1;
    ASSERT_EQ(waitpid(host, &status, 0), host);
    EXPECT_EQ(status, 0);
    // The group got its SIGKILL before the host was gone.
    EXPECT_TRUE(grouped.AwaitEnd());
    EXPECT_FALSE(utility.HasEnded());
    kill(std::stoi(inSession), SIGKILL);
}

// A zombie in the group is no member to be ended: nothing can end it, and only its parent can reap it. Here the parent
// has left for a session of its own and never reaps, so that the zombie stays in the child's group. The parent is a
// program that never waits, as a shell may reap a background job whenever it likes, and says both numbers itself.
TEST(ChildReaper, EndsAChildWhoseGroupHoldsOnlyAZombieWithoutWaitingForIt) {
    const HangGuard guard;
    Child child = StartShell(
        "perl -MPOSIX -e '$| = 1; my $zombie = fork() // exit 1; POSIX::_exit(0) unless $zombie;"
        " print \"$$\\n$zombie\\n\"; POSIX::setsid(); sleep 30' & exec cat");
    const pid_t parent = std::stoi(ReadLine(child.output));
    const pid_t zombie = std::stoi(ReadLine(child.output));
    const auto state = [](pid_t id) {
        const std::string stat = ReadFile("/proc/" + std::to_string(id) + "/stat");
        return stat.substr(stat.rfind(')') + 2, 1);
    };
    while (getpgid(parent) == child.id || state(zombie) != "Z") std::this_thread::sleep_for(1ms);
    ASSERT_EQ(getpgid(zombie), child.id);

    child.input = {};
    // With an hour's grace, a zombie taken for a member would be waited for twice that long.
    EXPECT_EQ(EndChild(std::move(child.process), 1h), W_EXITCODE(0, 0));
    EXPECT_EQ(state(zombie), "Z");
    kill(parent, SIGKILL);
}

// The host is a process of its own, so that what it does to its signals stays there, and it answers by its exit code.
int StatusOfHost(int (*host)()) {
    const pid_t id = fork();
    if (id == 0) _exit(host());
    int status = -1;
    while (waitpid(id, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// In the host's memory, which a child shares until its exec.
pid_t gHost = -1;
volatile sig_atomic_t gHandledInAChild = 0;

// Another thread of the host's signals its group, which a child is in until it leads one of its own.
TEST(ChildProcess, NoHandlerOfTheHostsRunsInAChild) {
    const int status = StatusOfHost([] {
        gHost = getpid();
        struct sigaction noting {};
        noting.sa_handler = [](int) {
            if (getpid() != gHost) gHandledInAChild = 1;
        };
        if (setpgid(0, 0) != 0 || sigaction(SIGUSR1, &noting, nullptr) != 0) return 2;
        std::atomic<bool> done = false;
        std::thread signalling([&done] {
            while (!done) kill(0, SIGUSR1);
        });
        const char* const arguments[] = {"true", nullptr};
        bool started = true;
        for (int round = 0; round < 2000 && started && !gHandledInAChild; ++round) {
            ChildProcess child = ChildProcess::Start("true", arguments, -1, -1);
            int ended = 0;
            started = child && child.Reap(ended);
        }
        done = true;
        signalling.join();
        return !started ? 3 : gHandledInAChild ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
}

std::string SignalLine(std::string_view status, std::string_view name) {
    const auto start = status.find(std::string(name) + ":\t");
    return std::string(status.substr(start, status.find('\n', start) - start));
}

// As a host that reads its signals through a descriptor blocks them on every thread.
TEST(ChildProcess, AProgramStartsWithNothingBlockedAndIgnoresWhatTheHostIgnores) {
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &terminate, nullptr), 0);
    struct sigaction ignoring {
    }, handling{};
    ignoring.sa_handler = SIG_IGN;
    handling.sa_handler = [](int) {};
    ASSERT_EQ(sigaction(SIGUSR2, &ignoring, nullptr) | sigaction(SIGUSR1, &handling, nullptr), 0);
    const std::string hosts = ReadFile("/proc/self/status");
    ASSERT_NE(SignalLine(hosts, "SigBlk"), "SigBlk:\t0000000000000000");

    Pipe output = MakePipe();
    const char* const arguments[] = {"cat", "/proc/self/status", nullptr};
    ChildProcess child = ChildProcess::Start("cat", arguments, -1, output.writeEnd.Get());
    ASSERT_TRUE(child);
    output.writeEnd = {};
    std::string programs;
    for (char byte = 0;
         AwaitReadable(output.readEnd.Get(), Clock::now() + 60s) && read(output.readEnd.Get(), &byte, 1) == 1;) {
        programs += byte;
    }
    EXPECT_EQ(SignalLine(programs, "SigBlk"), "SigBlk:\t0000000000000000");
    EXPECT_EQ(SignalLine(programs, "SigIgn"), SignalLine(hosts, "SigIgn"));
    int status = -1;
    EXPECT_TRUE(child.Reap(status));
    EXPECT_EQ(status, 0);
}

// The host's errno and signal mask are as they were after a start, and a program that cannot be run is no child.
TEST(ChildProcess, AnswersWhetherTheProgramRuns) {
    const ScratchFolder scratch;
    WriteFile(scratch / "unmarked", "exit 0\n");
    const std::string unmarked = (scratch / "unmarked").string();
    // It is found only after a search that fails where it begins.
    ASSERT_EQ(setenv("PATH", ("/no/such/folder:" + std::string(std::getenv("PATH"))).c_str(), 1), 0);
    struct Case {
        const char* program;
        int error;
    };
    for (const auto& [program, error] : {Case{"true", EDOM},
                                         {"no-such-program", ENOENT},
                                         {"/no/such/program", ENOENT},
                                         {"/", EACCES},
                                         {unmarked.c_str(), EACCES}}) {
        SCOPED_TRACE(program);
        const std::string blocked = SignalLine(ReadFile("/proc/thread-self/status"), "SigBlk");
        const char* const arguments[] = {program, nullptr};
        errno = EDOM;
        ChildProcess child = ChildProcess::Start(program, arguments, -1, -1);
        EXPECT_EQ(errno, error);
        EXPECT_EQ(SignalLine(ReadFile("/proc/thread-self/status"), "SigBlk"), blocked);

        EXPECT_EQ(bool(child), error == EDOM);
        int status = -1;
        if (child) {
            EXPECT_TRUE(child.Reap(status) && status == 0);
        }
        // Nothing else is left to be reaped, not even a zombie.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
}

// The pipes of a host without standard descriptors take their numbers, with close-on-exec.
TEST(ChildProcess, PutsDescriptorsInPlaceWhateverTheirNumbers) {
    // A child that has lost its input reports it here as a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    struct Case {
        const char* arrangement;
        int input;
        int output;
    };
    // -1 leaves an end where it was made.
    for (const auto& [arrangement, input, output] : {Case{"input at 0", 0, -1},
                                                     {"output at 1", -1, 1},
                                                     {"both in place", 0, 1},
                                                     {"each at the other's place", 1, 0}}) {
        SCOPED_TRACE(arrangement);
        Pipe in = MakePipe(), out = MakePipe();
        const FileDescriptor standardInput(dup(STDIN_FILENO)), standardOutput(dup(STDOUT_FILENO));
        const auto place = [](const FileDescriptor& end, int number) {
            return number < 0 ? end.Get() : dup3(end.Get(), number, O_CLOEXEC);
        };
        const int inputNumber = place(in.readEnd, input), outputNumber = place(out.writeEnd, output);
        const char* const arguments[] = {"cat", nullptr};
        ChildProcess child = ChildProcess::Start("cat", arguments, inputNumber, outputNumber);
        dup2(standardInput.Get(), STDIN_FILENO);
        dup2(standardOutput.Get(), STDOUT_FILENO);
        ASSERT_TRUE(child);
        in.readEnd = {};
        out.writeEnd = {};
        EXPECT_EQ(write(in.writeEnd.Get(), "text", 4), 4);
        in.writeEnd = {};
        EXPECT_EQ(ReadLine(out.readEnd), "text");
        int status = -1;
        EXPECT_TRUE(child.Reap(status));
        EXPECT_EQ(status, 0);
    }
}

// A host that is ending waits no longer for a child's answer, even one that has come; other waits are not cut short.
// The child answers only once the host has ended its wait.
TEST(ChildProcess, AWaitForAnAnswerEndsOnceTheHostSaysThatItIsEnding) {
    const HangGuard guard(std::chrono::seconds(120));
    Pipe ending = MakePipe();
    Child child = StartShell("read go; echo answer");
    EndAnswerWaitsOnceReadable(ending.readEnd.Get());
    std::thread ends([&] {
        // Once the host waits, if it can.
        std::this_thread::sleep_for(10ms);
        EXPECT_EQ(write(ending.writeEnd.Get(), "", 1), 1);
    });
    EXPECT_FALSE(AwaitAnswer(child.output.Get(), Clock::time_point::max()));
    ends.join();
    ASSERT_EQ(write(child.input.Get(), "\n", 1), 1);
    EXPECT_EQ(ReadLine(child.output), "answer");

    const Child answered = StartShell("echo answer");
    EXPECT_TRUE(AwaitReadable(answered.output.Get(), Clock::time_point::max()));
    EXPECT_FALSE(AwaitAnswer(answered.output.Get(), Clock::time_point::max()));
    EndAnswerWaitsOnceReadable(-1);
    EXPECT_TRUE(AwaitAnswer(answered.output.Get(), Clock::time_point::max()));
}

}  // namespace
