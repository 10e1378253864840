// Times whole processes in turn, on the offscreen platform: print-dialog opening with its three panes and its device
// tool, painting and cancelling, against a Qt program that shows one empty window.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "support/TestSupport.h"

namespace {

constexpr int kWarmUpRounds = 5;
constexpr int kRounds = 201;

struct Contender {
    const char* name;
    std::vector<std::string> command;
    int expectedStatus;
    std::vector<double> milliseconds = {};
    std::vector<double> mebibytes = {};
};

void RunOnce(Contender& contender) {
    std::vector<char*> arguments;
    arguments.reserve(contender.command.size() + 1);
    for (std::string& word : contender.command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0 ||
        wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != contender.expectedStatus) {
        throw std::runtime_error(contender.command[0] + " failed");
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    contender.milliseconds.push_back(elapsed.count());
    contender.mebibytes.push_back(static_cast<double>(usage.ru_maxrss) / 1024);
}

double Median(std::vector<double> samples) {
    samples.erase(samples.begin(), samples.begin() + kWarmUpRounds);
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

}  // namespace

int main() try {
    const PrivateHome home;
    const ScratchFolder scratch;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    WriteFile(scratch / "cancel.script", "cancel\n");

    const auto dialog = [&](const char* name) {
        constexpr int kNotPrinted = 1;
        return Contender{name,
                         {BuildPath("print-dialog"), "--model", SourcePath("printers") / name, "--ticket",
                          scratch / "ticket.plist", "--script", scratch / "cancel.script"},
                         kNotPrinted};
    };
    std::vector contenders{Contender{"empty window", {BuildPath("bench/empty_window")}, 0}, dialog("disc.toml"),
                           dialog("full.toml")};
    for (int round = 0; round < kWarmUpRounds + kRounds; ++round) std::ranges::for_each(contenders, RunOnce);

    std::printf("Start-up, median of %d\n", kRounds);
    for (const Contender& contender : contenders) {
        const double time = Median(contender.milliseconds);
        std::printf("  %-14s %6.1f ms  %4.2f x  %5.1f MiB\n", contender.name, time,
                    time / Median(contenders[0].milliseconds), Median(contender.mebibytes));
    }
} catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return EXIT_FAILURE;
}
