// Times whole processes in turn, on the offscreen platform: print-dialog opening with its three panes and its device
// tool, painting and cancelling, against two yardsticks: a Qt program that shows one empty window, and one that shows
// Qt's own print dialog. Each round runs every contender once, so that the ratios within a round share the machine's
// load; the report gives the median of those ratios with their quartiles.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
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

constexpr char kHomeWord[] = "{home}";

// Every run has a home of its own, and so a ticket and defaults of its own: a run that cancels leaves its ticket
// behind, and the next would otherwise open it.
void RunOnce(Contender& contender) {
    const PrivateHome home;
    const std::string homePath = std::getenv("HOME");
    std::vector<std::string> words = contender.command;
    for (std::string& word : words) {
        if (const size_t at = word.find(kHomeWord); at != std::string::npos)
            word.replace(at, sizeof kHomeWord - 1, homePath);
    }
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // Qt's remarks about the offscreen platform would bury the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::unique_ptr<posix_spawn_file_actions_t, int (*)(posix_spawn_file_actions_t*)> destroying(
        &quiet, posix_spawn_file_actions_destroy);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&child, arguments[0], &quiet, nullptr, arguments.data(), environ) != 0 ||
        wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != contender.expectedStatus) {
        throw std::runtime_error(contender.command[0] + " failed");
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    contender.milliseconds.push_back(elapsed.count());
    contender.mebibytes.push_back(static_cast<double>(usage.ru_maxrss) / 1024);
}

struct Spread {
    double lower;
    double median;
    double upper;
};

// The quartiles of the samples after the warm-up.
Spread Quartiles(std::vector<double> samples) {
    samples.erase(samples.begin(), samples.begin() + kWarmUpRounds);
    std::ranges::sort(samples);
    const auto at = [&](size_t quarters) { return samples[(samples.size() - 1) * quarters / 4]; };
    return {at(1), at(2), at(3)};
}

std::vector<double> Ratios(const Contender& contender, const Contender& yardstick) {
    std::vector<double> ratios(contender.milliseconds.size());
    std::ranges::transform(contender.milliseconds, yardstick.milliseconds, ratios.begin(), std::divides());
    return ratios;
}

}  // namespace

int main() try {
    const ScratchFolder scratch;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    WriteFile(scratch / "cancel.script", "cancel\n");

    const auto dialog = [&](const char* name) {
        constexpr int kNotPrinted = 1;
        return Contender{name,
                         {BuildPath("print-dialog"), "--model", SourcePath("printers") / name, "--ticket",
                          std::string(kHomeWord) + "/ticket.plist", "--script", scratch / "cancel.script"},
                         kNotPrinted};
    };
    std::vector contenders{Contender{"empty window", {BuildPath("bench/empty_window")}, 0},
                           Contender{"QPrintDialog", {BuildPath("bench/qt_print_dialog")}, 0}, dialog("disc.toml"),
                           dialog("full.toml")};
    for (int round = 0; round < kWarmUpRounds + kRounds; ++round) {
        // Each goes first as often as last.
        if (round % 2 == 0) {
            std::ranges::for_each(contenders, RunOnce);
        } else {
            std::ranges::for_each(contenders.rbegin(), contenders.rend(), RunOnce);
        }
    }

    const Contender& empty = contenders[0];
    const Contender& qtDialog = contenders[1];
    std::printf("Start-up, medians of %d rounds; ratios are those of one round, with their quartiles\n", kRounds);
    std::printf("  %-14s %8s %9s  %-22s %-22s\n", "", "time", "memory", "to the empty window", "to QPrintDialog");
    for (const Contender& contender : contenders) {
        const Spread toEmpty = Quartiles(Ratios(contender, empty));
        const Spread toQt = Quartiles(Ratios(contender, qtDialog));
        std::printf("  %-14s %5.1f ms %5.1f MiB  %4.2f x (%4.2f-%4.2f)     %4.2f x (%4.2f-%4.2f)\n", contender.name,
                    Quartiles(contender.milliseconds).median, Quartiles(contender.mebibytes).median, toEmpty.median,
                    toEmpty.lower, toEmpty.upper, toQt.median, toQt.lower, toQt.upper);
    }
} catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return EXIT_FAILURE;
}
