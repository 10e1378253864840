/*
 * Times the solver and the model loader on generated printers of growing size, and the loader also
 * on two printers from the source tree. A job is built once per run, before the timed loop. The
 * runs on generated printers report their media count as N, from which the library fits how the
 * cost grows.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "GeneratedModel.h"
#include "job/AJobSettings.h"
#include "model/ModelLoader.h"

namespace {

struct GeneratedJob : AJobSettings {
    explicit GeneratedJob(const benchmark::State& state) : AJobSettings(true) {
        SetModel(LoadPrinterModel(GeneratedModel(static_cast<int>(state.range(0))).Path()));
    }

    // The model must have the setting, since the result is dereferenced as it is.
    ASetting& operator[](SettingIndex setting) { return *SettingFromCodeName(setting.CodeName()); }
};

// Chooses the last medium, which makes three other settings give way, and goes back to the defaults. Only the search
// for the solution is timed: applying it and resetting cost more than the search at a few media.
void ConflictingMediaChange(benchmark::State& state) {
    GeneratedJob job(state);
    ASetting& mediaType = job[Setting::kMediaType];
    // The counts registered below are even, so the last medium has an odd number, such as 29 of
    // 30, and is one that conflicts with the defaults.
    const AVariant last = mediaType.GetAllValidValues().rbegin()->second;
    for (auto _ : state) {
        mediaType.SetValue(last, true, false);
        mediaType.SetWeight(kFixedWeight);

        const auto start = std::chrono::steady_clock::now();
        const ASolution solution = job.FindValidSolution(false);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        // Two-sided mode, quality and source: one for each rule against an odd medium.
        if (solution.size() != 3) return state.SkipWithError("The change was to move three settings");
        job.ApplySolution(solution, true, false);
        // Without this the next round would start from a job already solved, with no conflict to
        // search for.
        job.ResetToDefaults(false);
    }
    state.SetComplexityN(state.range(0));
}

// What a refresh of the media pane asks of the solver.
void ValidValuesOfThePopups(benchmark::State& state) {
    GeneratedJob job(state);
    const SettingIndex popups[] = {Setting::kMediaType, Setting::kPaperSource, Setting::kPrintQuality,
                                   Setting::kColorMode, Setting::kInstalledPens};
    for (auto _ : state) {
        for (const SettingIndex popup : popups) {
            benchmark::DoNotOptimize(job[popup].ResolveValueReferencePick(job[popup].GetValidValues()));
        }
    }
    state.SetComplexityN(state.range(0));
}

void Load(benchmark::State& state, const std::filesystem::path& model) {
    for (auto _ : state) benchmark::DoNotOptimize(LoadPrinterModel(model));
}

void LoadGeneratedModel(benchmark::State& state) {
    // The temporary model lives until Load returns and is made before the loop, so making it is
    // not timed.
    Load(state, GeneratedModel(static_cast<int>(state.range(0))).Path());
    state.SetComplexityN(state.range(0));
}

void WithMediaCounts(benchmark::internal::Benchmark* run) {
    run->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
}

BENCHMARK(ConflictingMediaChange)->Apply(WithMediaCounts)->UseManualTime();
BENCHMARK(ValidValuesOfThePopups)->Apply(WithMediaCounts);
BENCHMARK(LoadGeneratedModel)->Apply(WithMediaCounts);
BENCHMARK_CAPTURE(Load, disc, SourcePath("printers/disc.toml"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Load, full, SourcePath("printers/full.toml"))->Unit(benchmark::kMicrosecond);

}  // namespace
