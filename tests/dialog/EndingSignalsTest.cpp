// A signal that the dialog catches, wherever in its event loops it comes: each is left as a Cancel would leave it, and
// the program then ends by that signal. Each case runs in a program of its own, which the signal ends.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "DialogError.h"
#include "EndingSignals.h"
#include "foundation/CFString.h"
#include "support/HangGuard.h"
#include "support/TestSupport.h"
#include "toolbox/Alerts.h"

namespace {

DialogItemIndex RunAlert() {
    AlertStdCFStringAlertParamRec parameters{};
    GetStandardAlertDefaultParams(&parameters, kStdCFStringAlertVersionOne);
    parameters.cancelText = kAlertDefaultCancelText;
    DialogRef alert = nullptr;
    DialogItemIndex button = 0;
    if (CreateStandardAlert(kAlertCautionAlert, CFSTR("Go on?"), nullptr, &parameters, &alert) != noErr ||
        RunStandardAlert(alert, nullptr, &button) != noErr) {
        return 0;
    }
    return button;
}

struct Case {
    const char* where;
    std::function<bool()> loop;
};

TEST(EndingSignalsDeathTest, EachLoopIsLeftAsACancelLeavesItAndThenTheSignalEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case cases[] = {
        {"the main loop", [] { return QApplication::exec() == 1; }},
        // One that comes later, while the program leaves, returns at once, so that nothing waits for a person who
        // has asked the program to end.
        {"an alert",
         [] { return RunAlert() == kAlertStdAlertCancelButton && RunAlert() == kAlertStdAlertCancelButton; }},
    };
    for (const auto& [where, loop] : cases) {
        SCOPED_TRACE(where);
        for (const int signal : {SIGTERM, SIGPIPE}) {
            const auto endInTheLoop = [&, signal] {
                const HangGuard guard;
                CatchEndingSignals();
                QTimer::singleShot(0, [signal] { kill(getpid(), signal); });
                if (!loop() || EndingSignal() != signal) std::_Exit(EXIT_FAILURE);
                std::fputs("left as a Cancel leaves\n", stderr);
                EndByEndingSignal();
                std::_Exit(EXIT_FAILURE);
            };
            EXPECT_EXIT(endInTheLoop(), testing::KilledBySignal(signal), "left as a Cancel leaves")
                << strsignal(signal);
        }
    }
}

// Where no descriptor is left for what wakes the loops, the program is told why, and a signal keeps its own action
// rather than being caught and then never acted on.
TEST(EndingSignalsDeathTest, WithoutADescriptorToBeWokenByNoneIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto withoutDescriptors = [] {
        const rlimit few{.rlim_cur = 64, .rlim_max = 64};
        if (setrlimit(RLIMIT_NOFILE, &few) != 0) std::_Exit(EXIT_FAILURE);
        std::vector<int> taken;
        taken.reserve(64);
        for (int descriptor = 0; (descriptor = dup(STDERR_FILENO)) >= 0;) taken.push_back(descriptor);
        try {
            CatchEndingSignals();
        } catch (const DialogError& error) {
            // The sanitizers need a descriptor of their own to look at an object.
            for (const int descriptor : taken) close(descriptor);
            struct sigaction action {};
            if (sigaction(SIGTERM, nullptr, &action) != 0 || action.sa_handler != SIG_DFL) std::_Exit(EXIT_FAILURE);
            std::fprintf(stderr, "%s\n", error.what());
            raise(SIGTERM);
        }
        std::_Exit(EXIT_FAILURE);
    };
    EXPECT_EXIT(withoutDescriptors(), testing::KilledBySignal(SIGTERM),
                std::string(kCannotCatchEndingSignals) + std::strerror(EMFILE) + "\\.");
}

// No signal has come: leaving does what it did before.
TEST(EndingSignalsDeathTest, WithoutASignalTheProgramLeavesAsItWould) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto leave = [] {
        CatchEndingSignals();
        EndByEndingSignal();
        std::_Exit(3);
    };
    EXPECT_EXIT(leave(), testing::ExitedWithCode(3), "");
}

}  // namespace
