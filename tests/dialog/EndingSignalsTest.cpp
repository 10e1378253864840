// A signal that the dialog catches, wherever in its event loops it comes: each is left as a Cancel would leave it, and
// the program then ends by that signal. Each case runs in a program of its own, which the signal ends.
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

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
