// One change of media type in the real dialog, from the menu item's choice to the refreshed pane. Opening the menu and
// painting are not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <chrono>

#include "DialogInput.h"
#include "GeneratedModel.h"

namespace {

// Each needs several untimed choices, which take far longer than the timed one.
constexpr int kIterations = 200;

struct MediaChange {
    std::string from;
    std::string toCategory;
    std::string toItem;
};

// The item outlives its menu's closing, until the menu is next opened.
QAction& FindItem(ControlRef popup, const std::string& category, const std::string& item) {
    const QList<QAction*> items = input::OpenMenu(popup, category).actions();
    input::CloseMenu(popup);
    const auto found = std::ranges::find(items, QString::fromStdString(item), &QAction::text);
    if (found == items.end()) throw input::Error("there is no item " + item);
    return **found;
}

// The new medium cannot be printed in draft, so every change has a solution to find and to apply.
void ChangeMedia(benchmark::State& state, const std::filesystem::path& model, const MediaChange& change) {
    const ScratchFolder scratch;
    PrintDialog dialog({BuiltBundlePath(), model, scratch / "ticket.plist"}, {});
    input::ShowAndActivate(dialog);
    const ControlRef media = input::FindControl(dialog.PaneWindow(), {'pbtn', 402});
    const ControlRef quality = input::FindControl(dialog.PaneWindow(), {'pbtn', 404});

    // Gets the question about two-sided printing out of the way.
    const input::AlertResponder alerts;
    input::Choose(media, change.toCategory + " > " + change.toItem);

    for (auto _ : state) {
        input::Choose(media, change.from);
        input::Choose(quality, "Draft");
        QAction& item = FindItem(media, change.toCategory, change.toItem);

        const auto start = std::chrono::steady_clock::now();
        item.trigger();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        if (input::Describe(media).text != change.toItem || input::Describe(quality).text == "Draft") {
            return state.SkipWithError("The pane did not follow the change");
        }
    }
}

void MediaChangeOnTheFullPrinter(benchmark::State& state) {
    ChangeMedia(state, SourcePath("printers/full.toml"), {"Plain Paper", "Discs", "Printable CD"});
}

// The argument is the number of media, which should cost no more than in proportion.
void MediaChangeAmongGenerated(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const GeneratedModel model(count);
    const int last = count - 1;
    ChangeMedia(state, model.Path(),
                {"Category 0 > Medium 0", "Category " + std::to_string(last / GeneratedModel::kMediaPerCategory),
                 "Medium " + std::to_string(last)});
}

BENCHMARK(MediaChangeOnTheFullPrinter)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(MediaChangeAmongGenerated)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    ApplyToolboxLook();
    benchmark::RunSpecifiedBenchmarks();
}
