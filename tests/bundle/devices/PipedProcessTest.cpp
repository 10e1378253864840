#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <csignal>

#include "devices/APipedProcess.h"
#include "support/Exceptions.h"
#include "support/ScopeGuards.h"
#include "support/TestSupport.h"

namespace {

class PipedProcess : public testing::Test {
protected:
    std::unique_ptr<IExternProcess> Start(const std::string& commands, bool pipes = true) {
        WriteScript(fScratch / "child", commands);
        return Run((fScratch / "child").c_str(), pipes);
    }

    static std::unique_ptr<IExternProcess> Run(const char* path, bool pipes = true) {
        const char* const arguments[] = {path, nullptr};
        return std::make_unique<APipedProcess>(path, arguments, pipes, pipes);
    }

    static std::string ReadAll(IExternProcess& process) {
        std::string output;
        for (char byte = 0; process.Read(&byte, 1);) output += byte;
        return output;
    }

    ScratchFolder fScratch;
    SInt32 fValue = 99;
};

TEST_F(PipedProcess, CarriesNumbersAndMoreBytesThanItsBuffersHold) {
    std::string sent(3 * kPipeBufferSize + 1, '\0'), received = sent;
    std::generate(sent.begin(), sent.end(), [next = 0]() mutable { return char(next++); });

    const auto cat = Start("exec cat");
    ASSERT_TRUE(cat->Write(sent.data(), sent.size()) && cat->WriteLong(-4));
    ASSERT_TRUE(cat->Read(received.data(), received.size()) && cat->ReadLong(fValue));
    EXPECT_EQ(received, sent);
    EXPECT_EQ(fValue, -4);
    EXPECT_TRUE(cat->IsRunning());
}

TEST_F(PipedProcess, CanBeReadAfterItsEndAndKeepsItsStatus) {
    const auto child = Start("printf abcdef; exit 3");
    EXPECT_EQ(child->Wait(), W_EXITCODE(3, 0));
    EXPECT_EQ(child->Wait(), W_EXITCODE(3, 0));
    EXPECT_FALSE(child->IsRunning() || child->WriteLong(1));

    SInt32 first = 0;
    EXPECT_TRUE(child->ReadLong(first));
    EXPECT_FALSE(child->ReadLong(fValue));
    EXPECT_EQ(fValue, 99);
}

TEST_F(PipedProcess, ReportsWhatCannotBeRunOrHasNoPipes) {
    for (const char* path : {static_cast<const char*>(nullptr), "", "/etc/passwd"}) {
        EXPECT_THAT([&] { Run(path); }, Raises<AQVInternalException>("Cannot find executable"));
    }
    // A folder passes the check and fails in the child.
    EXPECT_EQ(Run("/")->Wait(), W_EXITCODE(255, 0));

    const auto child = Start("exit", false);
    EXPECT_FALSE(child->WriteLong(1) || child->ReadLong(fValue));
    EXPECT_EQ(child->Wait(), 0);
}

TEST_F(PipedProcess, SurvivesAChildThatClosesItsInput) {
    const auto hostHandler = std::signal(SIGPIPE, SIG_DFL);
    const auto child = Start("exec <&-; exec yes");
    ASSERT_TRUE(child->ReadLong(fValue));
    EXPECT_FALSE(child->WriteLong(1));

    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_FALSE(sigismember(&blocked, SIGPIPE));
    EXPECT_EQ(std::signal(SIGPIPE, hostHandler), SIG_DFL);
}

TEST_F(PipedProcess, CarriesOnAfterSignals) {
    const auto child = Start("sleep .05; head -c 200000 > /dev/null; sleep .05; printf abcd; sleep .05; exit 3");

    struct sigaction withoutRestart {};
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

TEST_F(PipedProcess, KeepsItsPipesAndTheHostsLowDescriptorsFromOtherPrograms) {
    const FileDescriptor low(dup2(STDERR_FILENO, 127)), high(dup2(STDERR_FILENO, 128));
    const std::set<int> before = OpenDescriptors();
    const auto child = Start("for n in 127 128; do test -e /proc/$$/fd/$n && echo $n; done");
    EXPECT_EQ(ReadAll(*child), "128\n");

    EXPECT_EQ(OpenDescriptors().size(), before.size() + 2);
    for (const int descriptor : OpenDescriptors()) {
        EXPECT_TRUE(before.contains(descriptor) || fcntl(descriptor, F_GETFD) == FD_CLOEXEC);
    }
}

TEST_F(PipedProcess, WorksInAHostWithoutStandardInput) {
    const FileDescriptor saved(dup(STDIN_FILENO));
    const ScopeExit restore([&] { dup2(saved.Get(), STDIN_FILENO); });
    close(STDIN_FILENO);

    const auto child = Start("exec head -c 4");
    EXPECT_TRUE(child->Write("abcd", 4));
    EXPECT_EQ(ReadAll(*child), "abcd");
}

TEST_F(PipedProcess, LeavesARunningChildAloneAndReapsItLater) {
    auto child = Start("echo $$; exec > /dev/null; cat; until [ -e go ] || [ ! -e child ]; do sleep .01; done; exit 5");
    const pid_t id = std::stoi(ReadAll(*child));
    child.reset();

    WriteFile(fScratch / "go", "");
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, id, &ended, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(std::pair(ended.si_code, ended.si_status), std::pair(int(CLD_EXITED), 5));

    Run("/bin/true")->Wait();
    EXPECT_EQ(waitpid(id, nullptr, WNOHANG), -1);
}

}  // namespace
