/*
 * Runs small shell scripts as children of APipedProcess and checks what its pipes, time limits and
 * exit status report. A script is written to the scratch folder and started, then numbers or bytes
 * are exchanged, and Wait or End closes the story. Several tests change state of the whole
 * process, such as signal handlers, the timer or standard input, and put back what would disturb
 * later tests. Checks on descriptors and zombies first let children that are still ending settle,
 * because reaping may go on after the process object is gone.
 */
#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <poll.h>

#include <QScopeGuard>
#include <atomic>
#include <csignal>
#include <thread>

#include "devices/APipedProcess.h"
#include "devices/PipeStreams.h"
#include "foundation/ChildReaper.h"
#include "foundation/FileDescriptor.h"
#include "support/Exceptions.h"
#include "support/HangGuard.h"
#include "support/OnePagePipe.h"
#include "support/ScopeGuards.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The first limit is for an answer and the second for the grace of a child that is being ended.
// The long pair is never meant to run out; the short pair is for children that are expected to
// exceed it.
constexpr AChildPatience kPatient{60s, 60s}, kImpatient{200ms, 200ms};

struct Pipes {
    bool toInput = true;
    bool fromOutput = true;
};

class PipedProcess : public testing::Test {
protected:
    // Each start overwrites the same script file, so a test has one set of commands on disk at a
    // time.
    std::unique_ptr<IExternProcess> Start(const std::string& commands, Pipes pipes = {},
                                          AChildPatience patience = kPatient) {
        WriteScript(fScratch / "child", commands);
        return Run((fScratch / "child").c_str(), pipes, patience);
    }
    std::unique_ptr<IExternProcess> Start(const std::string& commands, bool pipes) {
        return Start(commands, {pipes, pipes});
    }

    static std::unique_ptr<IExternProcess> Run(const char* path, Pipes pipes = {}, AChildPatience patience = kPatient) {
        const char* const arguments[] = {path, nullptr};
        return std::make_unique<APipedProcess>(path, arguments, pipes.toInput, pipes.fromOutput, patience);
    }

    // Reads single bytes because a read succeeds only when it gets all that it asked for; a larger
    // request would fail on a short remainder. It returns at the end of the output or when the
    // patience runs out.
    static std::string ReadAll(IExternProcess& process) {
        std::string output;
        for (char byte = 0; process.Read(&byte, 1);) output += byte;
        return output;
    }

    ScratchFolder fScratch;
    // A value that no script sends, so that a failed read can be seen to leave it alone.
    SInt32 fValue = 99;
};

TEST_F(PipedProcess, CarriesNumbersAndMoreBytesThanItsBuffersHold) {
    // The odd byte keeps the length from being a multiple of the buffer size, so the last piece is
    // a partial one. The bytes count from 0 to 255 and over again, which makes a lost or swapped
    // byte visible.
    std::string sent(3 * kPipeBufferSize + 1, '\0'), received = sent;
    std::generate(sent.begin(), sent.end(), [next = 0]() mutable { return char(next++); });

    const auto cat = Start("exec cat");
    ASSERT_TRUE(cat->Write(sent.data(), sent.size()) && cat->WriteLong(-4));
    ASSERT_TRUE(cat->Read(received.data(), received.size()) && cat->ReadLong(fValue));
    EXPECT_EQ(received, sent);
    EXPECT_EQ(fValue, -4);
    // Having echoed everything, cat still waits for more input, since the pipe to it is open.
    EXPECT_TRUE(cat->IsRunning());
}

TEST_F(PipedProcess, CanBeReadAfterItsEndAndKeepsItsStatus) {
    const auto child = Start("printf abcdef; exit 3");
    EXPECT_EQ(child->Wait(), W_EXITCODE(3, 0));
    // A child can be reaped only once, so the second call has to answer from the stored status.
    EXPECT_EQ(child->Wait(), W_EXITCODE(3, 0));
    EXPECT_FALSE(child->IsRunning() || child->WriteLong(1));

    // Six bytes were printed: the first number takes "abcd", and the remaining "ef" is too short
    // for another, so the second read fails and fValue stays 99.
    SInt32 first = 0;
    EXPECT_TRUE(child->ReadLong(first));
    EXPECT_FALSE(child->ReadLong(fValue));
    EXPECT_EQ(fValue, 99);
}

TEST_F(PipedProcess, ReportsWhatCannotBeRunOrHasNoPipes) {
    for (const char* path : {static_cast<const char*>(nullptr), "", "/etc/passwd"}) {
        EXPECT_THAT([&] { Run(path); }, Raises<AQVInternalException>("Cannot find executable"));
    }
    // A folder passes the check and fails at the exec, which leaves no child.
    EXPECT_THAT([&] { Run("/"); }, Raises<AQVInternalException>("Process creation error"));

    const auto child = Start("exit", false);
    EXPECT_FALSE(child->WriteLong(1) || child->ReadLong(fValue));
    EXPECT_EQ(child->Wait(), 0);
}

// Root may run a program that has any execute bit, or one in a folder closed to others.
TEST_F(PipedProcess, ReportsAProgramThatTheUserMayNotRun) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    // The other user has to be able to pass through the scratch folder, or each case would be
    // refused for the wrong reason.
    fs::permissions(fScratch.Path(), fs::perms(0755));
    WriteScript(fScratch / "open/child", "exit 0");
    WriteScript(fScratch / "closed/child", "exit 0");
    WriteScript(fScratch / "owners/child", "exit 0");
    for (const char* program : {"open/child", "closed/child"}) fs::permissions(fScratch / program, fs::perms(0755));
    fs::permissions(fScratch / "open", fs::perms(0755));
    // Here the program itself may be run by others, but the folder cannot be searched by them.
    fs::permissions(fScratch / "closed", fs::perms(0700));
    fs::permissions(fScratch / "owners", fs::perms(0755));
    // Here the folder is open, but only the owner has the execute bit.
    fs::permissions(fScratch / "owners/child", fs::perms(0744));

    struct Case {
        const char* program;
        bool runs;
    };
    for (const auto& [program, runs] :
         {Case{"open/child", true}, Case{"closed/child", false}, Case{"owners/child", false}}) {
        SCOPED_TRACE(program);
        const std::string path = fScratch / program;
        // The current user can run all three, so a refusal below comes from the change of user and
        // not from a broken script.
        EXPECT_EQ(Run(path.c_str())->Wait(), 0);
        // The function returns true only for the expected outcome: a clean run where one is due,
        // or a refusal with exactly this message where it is not.
        EXPECT_TRUE(SucceedsAsAnotherUser([&, runs = runs] {
            try {
                return Run(path.c_str())->Wait() == 0 && runs;
            } catch (const AQVInternalException& refusal) {
                return !runs && std::string(refusal.what()) == "Cannot find executable";
            }
        }));
    }
}

TEST_F(PipedProcess, SurvivesAChildThatClosesItsInput) {
    // With the default action a SIGPIPE that escaped the write would kill the test program.
    const auto hostHandler = std::signal(SIGPIPE, SIG_DFL);
    const auto child = Start("exec <&-; exec yes");
    // The child starts yes only after closing its input, so the first output proves that the pipe
    // has no reader before anything is written.
    ASSERT_TRUE(child->ReadLong(fValue));
    EXPECT_FALSE(child->WriteLong(1));

    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_FALSE(sigismember(&blocked, SIGPIPE));
    // Setting the handler returns the previous one, which puts the host's back and shows that the
    // write left the default in place.
    EXPECT_EQ(std::signal(SIGPIPE, hostHandler), SIG_DFL);
}

// A SIGPIPE that another process sends the host while a write to the tool is under way is the host's, and reaches its
// handler once the write is done; only the one that a write to a reader that has gone raises is kept from it.
TEST(PipeStreams, KeepFromTheHostOnlyTheBrokenPipeThatTheirWriteRaised) {
    // Static, because a signal handler is a plain function and can capture nothing.
    static std::atomic<int> heard = 0;
    struct sigaction counting {};
    counting.sa_handler = [](int) { ++heard; };
    struct sigaction host {};
    ASSERT_EQ(sigaction(SIGPIPE, &counting, &host), 0);
    const auto restore = qScopeGuard([&] { sigaction(SIGPIPE, &host, nullptr); });

    for (const bool readerGoes : {false, true}) {
        SCOPED_TRACE(readerGoes ? "the reader goes" : "the reader reads");
        heard = 0;
        auto pipe = OnePagePipe();
        FileDescriptor& reading = pipe.first;
        const FileDescriptor& writing = pipe.second;
        const std::string bytes(65536, 'x');
        // The reader, which takes no SIGPIPE itself, sends one to the whole process while the write waits on the full
        // pipe, and then reads it all or goes.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        sigset_t before;
        // A new thread inherits the signal mask, so SIGPIPE is blocked around its creation.
        // Afterwards this thread takes its old mask back, and the signal sent to the process can
        // be delivered to it.
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
        std::thread reader([&] {
            // A poll without a timeout returns 1 as long as the pipe has room, so the loop ends
            // once the writer has filled it and must wait.
            for (pollfd full{.fd = writing.Get(), .events = POLLOUT, .revents = 0}; poll(&full, 1, 0) == 1;) {
                std::this_thread::yield();
            }
            kill(getpid(), SIGPIPE);
            if (readerGoes) {
                // Dropping the only reading end makes the waiting write fail and raise a SIGPIPE
                // of its own.
                reading = FileDescriptor();
                return;
            }
            char buffer[4096];
            for (std::size_t got = 0; got < bytes.size();)
                got += std::size_t(read(reading.Get(), buffer, sizeof buffer));
        });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        EXPECT_EQ(WriteToPipe(writing.Get(), bytes), !readerGoes);
        reader.join();
        // One is the host's signal. None would mean that the write had swallowed it, and two that
        // the write's own had got through as well.
        EXPECT_EQ(heard.load(), 1);
    }
}

TEST_F(PipedProcess, CarriesOnAfterSignals) {
    // The pauses keep the write, the read and the wait each blocked for about 50 ms, long enough
    // for many timer signals to hit them.
    const auto child = Start("sleep .05; head -c 200000 > /dev/null; sleep .05; printf abcd; sleep .05; exit 3");

    struct sigaction withoutRestart {};
    // An empty handler is needed, since an ignored signal interrupts nothing and the default
    // action ends the process. Without SA_RESTART, blocked calls fail with EINTR and have to be
    // taken up again.
    withoutRestart.sa_handler = [](int) {};
    sigaction(SIGALRM, &withoutRestart, nullptr);
    constexpr itimerval kEveryMillisecond{{0, 1000}, {0, 1000}}, kNever{};
    setitimer(ITIMER_REAL, &kEveryMillisecond, nullptr);
    const ScopeExit stopTimer([&] { setitimer(ITIMER_REAL, &kNever, nullptr); });

    const std::string moreThanAPipeHolds(200'000, 'x');
    EXPECT_TRUE(child->Write(moreThanAPipeHolds.data(), moreThanAPipeHolds.size()));
    EXPECT_TRUE(child->ReadLong(fValue));
    EXPECT_EQ(child->Wait(), W_EXITCODE(3, 0));
}

// Descriptors that another part of the host has opened without O_CLOEXEC, low and high.
TEST_F(PipedProcess, KeepsEveryDescriptorButTheStandardOnesFromTheChild) {
    std::vector<FileDescriptor> hosts;
    // A descriptor made by dup2 does not carry the close-on-exec flag, so the child would inherit
    // these unless they are closed for it.
    for (const int number : {3, 127, 128, 200, 251, 1000}) hosts.emplace_back(dup2(STDERR_FILENO, number));
    ASSERT_TRUE(std::ranges::all_of(hosts, [](const FileDescriptor& descriptor) { return bool(descriptor); }));
    const std::set<int> before = OpenDescriptors();

    // Leaked numbers are printed before the link of the standard input, so the one check that the
    // output starts with that link also shows that nothing leaked.
    const char* const commands =
        "for n in 3 127 128 200 251 1000; do test -e /proc/$$/fd/$n && echo $n; done; readlink /proc/$$/fd/0";
    for (const auto& [pipeToInput, input] : {std::pair(true, "pipe:"), {false, "/dev/null"}}) {
        SCOPED_TRACE(input);
        // The last child is reaped on a thread of the platform's, which opens descriptors of its own meanwhile.
        AwaitEndingChildren();
        const auto child = Start(commands, {pipeToInput, true});
        EXPECT_THAT(ReadAll(*child), testing::StartsWith(input));

        // The pipes, and the child's process descriptor.
        EXPECT_EQ(OpenDescriptors().size(), before.size() + (pipeToInput ? 3 : 2));
        // The new descriptors must be closed on exec themselves, or a program that the host starts
        // in the meantime would hold the pipes open.
        for (const int descriptor : OpenDescriptors()) {
            EXPECT_TRUE(before.contains(descriptor) || fcntl(descriptor, F_GETFD) == FD_CLOEXEC);
        }
        EXPECT_EQ(child->Wait(), 0);
    }
    EXPECT_TRUE(SettleChildren());
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(PipedProcess, WorksInAHostWithoutStandardInput) {
    const FileDescriptor saved(dup(STDIN_FILENO));
    const ScopeExit restore([&] { dup2(saved.Get(), STDIN_FILENO); });
    // The lowest free number is now 0, so the next descriptor opened, possibly one of the pipe's
    // ends, would get the number that the child needs for its input.
    close(STDIN_FILENO);

    const auto child = Start("exec head -c 4");
    EXPECT_TRUE(child->Write("abcd", 4));
    EXPECT_EQ(ReadAll(*child), "abcd");

    const auto withoutInput = Start("readlink /proc/$$/fd/0", {false, true});
    EXPECT_EQ(ReadAll(*withoutInput), "/dev/null\n");
    // Both processes still hold their pipes here, so a closed 0 shows that none of them was left
    // in the place of the standard input.
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFD), -1);
}

// Each read has the limit to itself, and a read that ends in time is not a failure, however slow the child.
TEST_F(PipedProcess, GivesUpOnAChildThatIsTooSlow) {
    const HangGuard guard;
    // The third child sends a byte every 100 ms, which is less than the limit of 200 ms, but its
    // fourth comes after about 300 ms. The limit is therefore for the whole number and does not
    // start again at each byte.
    for (const char* commands : {"exec sleep 30", "printf ab; exec sleep 30",
                                 "for byte in a b c d; do printf $byte; sleep .1; done; exec sleep 30"}) {
        SCOPED_TRACE(commands);
        const auto child = Start(commands, {}, kImpatient);
        EXPECT_FALSE(child->ReadLong(fValue));
        EXPECT_EQ(fValue, 99);
        EXPECT_EQ(child->Wait(), IExternProcess::kStillRunning);
        EXPECT_TRUE(child->IsRunning());
        child->End();
    }

    // The pieces come at about 0, 0.4 and 0.8 s and the end at 1.2 s. The total is over the limit
    // of 1 s, but no single call waits more than about 0.4 s.
    const auto child = Start("printf ab; sleep .4; printf cd; sleep .4; printf efgh; sleep .4", {}, {1s, 1s});
    std::string received(4, '\0');
    EXPECT_TRUE(child->Read(received.data(), 2) && child->Read(received.data() + 2, 2) && child->ReadLong(fValue));
    EXPECT_EQ(received, "abcd");
    EXPECT_EQ(child->Wait(), 0);
}

// How the child is ended is the platform's (EndChild); End lets go of it.
TEST_F(PipedProcess, EndsAChildThatOutlivesItsInputWithoutWaitingForIt) {
    const HangGuard guard;
    std::vector<pid_t> ids;
    // The first child ends when its input closes. The second never reads its input, and an ignored
    // TERM stays ignored across exec, so asking it to stop is not enough.
    for (const char* commands : {"exec cat", "trap '' TERM; exec sleep 30"}) {
        SCOPED_TRACE(commands);
        const auto child = Start(std::string("echo $$; ") + commands, {}, kImpatient);
        std::string id;
        // Reads only up to the line's end; these children keep their output open, so reading to
        // the end would use up the patience.
        for (char byte = 0; child->Read(&byte, 1) && byte != '\n';) id += byte;
        ids.push_back(std::stoi(id));

        child->End();
        EXPECT_FALSE(child->IsRunning());
        // The process was let go before its status was known, so there is no exit code to report.
        EXPECT_EQ(child->Wait(), IExternProcess::kStillRunning);
        EXPECT_FALSE(child->WriteLong(1) || child->ReadLong(fValue));
    }
    AwaitEndingChildren();
    // Signal 0 only asks whether the process exists, and would still succeed for a zombie, so -1
    // means ended and reaped.
    for (const pid_t id : ids) EXPECT_EQ(kill(id, 0), -1) << id;
}

TEST_F(PipedProcess, LeavesARunningChildAloneAndReapsItLater) {
    // Sending the output elsewhere lets ReadAll finish while the child lives. The child then waits
    // for its input to close and for the file "go", or for its own script to vanish, so it does
    // not loop for ever if the test stops early.
    auto child = Start("echo $$; exec > /dev/null; cat; until [ -e go ] || [ ! -e child ]; do sleep .01; done; exit 5");
    const pid_t id = std::stoi(ReadAll(*child));
    child.reset();

    WriteFile(fScratch / "go", "");
    siginfo_t ended{};
    // WNOWAIT leaves the ended child as a zombie, so that reaping it is still up to the code under
    // test. An exit with 5, and not a signal, shows that dropping the object did not kill it.
    ASSERT_EQ(waitid(P_PID, id, &ended, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(std::pair(ended.si_code, ended.si_status), std::pair(int(CLD_EXITED), 5));

    Run("/bin/true")->Wait();
    AwaitEndingChildren();
    // With the child already reaped, there is nothing left to wait for and the call fails.
    EXPECT_EQ(waitpid(id, nullptr, WNOHANG), -1);
}

}  // namespace
