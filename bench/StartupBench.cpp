// Times whole processes in turn, on the offscreen platform: print-dialog opening with its three panes and its device
// tool, painting and cancelling, against two yardsticks: a Qt program that shows one empty window, and one that shows
// Qt's own print dialog. Each round runs every contender once, so that the ratios within a round share the machine's
// load; the report gives the median of those ratios with their quartiles, for the time that passed and for the
// processor time that the process and the children that it waited for took.
//
//   startup_bench [--rounds N] [--baseline TREE] [--media COUNT]
//
// TREE is the source folder of another commit with its release build, whose dialog then runs in the same rounds.
// COUNT adds the full printer with that many media, named once by a relative and once by its absolute path.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GeneratedModel.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWarmUpRounds = 5;
constexpr int kDefaultRounds = 201;

struct Contender {
    std::string name;
    std::vector<std::string> command;
    int expectedStatus;
    std::vector<double> milliseconds = {};
    std::vector<double> cpuMilliseconds = {};
    std::vector<double> mebibytes = {};
};

double Milliseconds(const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3; }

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
    contender.cpuMilliseconds.push_back(Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime));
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

using Samples = std::vector<double> Contender::*;

Spread RatioQuartiles(const Contender& contender, const Contender& yardstick, Samples samples) {
    std::vector<double> ratios((contender.*samples).size());
    std::ranges::transform(contender.*samples, yardstick.*samples, ratios.begin(), std::divides());
    return Quartiles(ratios);
}

// Made by a child of its own: a child that this process starts counts this process's peak memory as its own.
std::filesystem::path WriteGeneratedModel(int media, const std::filesystem::path& folder) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int status = EXIT_FAILURE;
        try {
            const GeneratedModel model(media);
            std::filesystem::copy(model.Path().parent_path(), folder, std::filesystem::copy_options::recursive);
            status = EXIT_SUCCESS;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "startup_bench: %s\n", error.what());
        }
        _exit(status);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the generated model could not be written");
    }
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".toml") return entry.path();
    }
    throw std::runtime_error("there is no model in " + folder.string());
}

struct Options {
    int rounds = kDefaultRounds;
    std::filesystem::path baseline;
    int media = 0;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int at = 1; at < argc; ++at) {
        const std::string_view option = argv[at];
        if (at + 1 == argc) {
            throw std::runtime_error("usage: startup_bench [--rounds N] [--baseline TREE] [--media COUNT]");
        }
        if (option == "--rounds") {
            options.rounds = std::max(1, std::atoi(argv[++at]));
        } else if (option == "--baseline") {
            options.baseline = argv[++at];
        } else if (option == "--media") {
            options.media = std::max(1, std::atoi(argv[++at]));
        } else {
            throw std::runtime_error("unknown option " + std::string(option));
        }
    }
    return options;
}

void Report(const char* title, const std::vector<Contender>& contenders, Samples samples, const char* unit) {
    const Contender& empty = contenders[0];
    const Contender& qtDialog = contenders[1];
    std::printf("  %-32s %8s  %-22s %-22s\n", title, unit, "to the empty window", "to QPrintDialog");
    for (const Contender& contender : contenders) {
        const Spread value = Quartiles(contender.*samples);
        const Spread toEmpty = RatioQuartiles(contender, empty, samples);
        const Spread toQt = RatioQuartiles(contender, qtDialog, samples);
        std::printf("  %-32s %5.1f (%5.1f-%5.1f)  %4.2f x (%4.2f-%4.2f)     %4.2f x (%4.2f-%4.2f)\n",
                    contender.name.c_str(), value.median, value.lower, value.upper, toEmpty.median, toEmpty.lower,
                    toEmpty.upper, toQt.median, toQt.lower, toQt.upper);
    }
}

}  // namespace

int main(int argc, char** argv) try {
    const Options options = ReadOptions(argc, argv);
    const ScratchFolder scratch;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    WriteFile(scratch / "cancel.script", "cancel\n");

    const auto dialog = [&](const std::string& name, const std::filesystem::path& model, bool earlier) {
        constexpr int kNotPrinted = 1;
        const std::filesystem::path program =
            earlier ? options.baseline / "build/release/print-dialog" : BuildPath("print-dialog");
        return Contender{earlier ? name + " (earlier)" : name,
                         {program, "--model", model, "--ticket", std::string(kHomeWord) + "/ticket.plist", "--script",
                          scratch / "cancel.script"},
                         kNotPrinted};
    };
    std::vector contenders{Contender{"empty window", {BuildPath("bench/empty_window")}, 0},
                           Contender{"QPrintDialog", {BuildPath("bench/qt_print_dialog")}, 0}};
    const auto add = [&](const std::string& name, const std::filesystem::path& model,
                         const std::filesystem::path& earlierModel) {
        contenders.push_back(dialog(name, model, false));
        if (!options.baseline.empty()) contenders.push_back(dialog(name, earlierModel, true));
    };
    for (const char* model : {"disc.toml", "full.toml"}) {
        add(model, SourcePath("printers") / model, options.baseline / "printers" / model);
    }
    if (options.media) {
        const std::string name = std::to_string(options.media) + " media";
        const std::filesystem::path model = WriteGeneratedModel(options.media, scratch / "generated");
        add(name, relative(model), relative(model));
        add(name + ", absolute", model, model);
    }
    const int rounds = kWarmUpRounds + options.rounds;
    for (int round = 0; round < rounds; ++round) {
        // Each goes first as often as last.
        if (round % 2 == 0) {
            std::ranges::for_each(contenders, RunOnce);
        } else {
            std::ranges::for_each(contenders.rbegin(), contenders.rend(), RunOnce);
        }
    }

    std::printf("Start-up, medians of %d rounds with their quartiles; a ratio is that of one round\n", options.rounds);
    Report("time", contenders, &Contender::milliseconds, "ms");
    Report("processor time", contenders, &Contender::cpuMilliseconds, "ms");
    Report("memory at the peak", contenders, &Contender::mebibytes, "MiB");
} catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return EXIT_FAILURE;
}
