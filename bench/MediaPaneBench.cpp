// One change of media type in the real dialog, from the menu item's choice to the refreshed pane. Opening the menu and
// painting are not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <chrono>
#include <optional>

#include "DialogInput.h"
#include "GeneratedModel.h"

namespace {

// Each needs several untimed choices, which take far longer than the timed one; a first change needs a new dialog,
// and so does a first opening, of up to 30,000 media.
constexpr int kIterations = 200;
constexpr int kFirstIterations = 20;
constexpr int kFirstOpenings = 10;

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

// The new medium cannot be printed in draft, so every change has a solution to find and to apply. The first timed
// change of a dialog, which follows only the one that asks about two-sided printing, is timed apart from the later
// ones, each in a dialog of its own.
void ChangeMedia(benchmark::State& state, const std::filesystem::path& model, const MediaChange& change, bool first) {
    const ScratchFolder scratch;
    std::optional<PrintDialog> dialog;
    ControlRef media = nullptr;
    ControlRef quality = nullptr;
    const input::AlertResponder alerts;
    const auto open = [&] {
        dialog.reset();
        dialog.emplace(PrintDialog::Files{BuiltBundlePath(), model, scratch / "ticket.plist"},
                       PrintDialog::Listeners{});
        input::ShowAndActivate(*dialog);
        media = input::FindControl(dialog->PaneWindow(), {'pbtn', 402});
        quality = input::FindControl(dialog->PaneWindow(), {'pbtn', 404});
        // Gets the question about two-sided printing out of the way. The item is triggered, as the timed one is: a
        // category far down a long menu opens its submenu below the screen, where no click reaches it.
        FindItem(media, change.toCategory, change.toItem).trigger();
        return input::Describe(media).text == change.toItem;
    };
    if (!first && !open()) return state.SkipWithError("The pane did not follow the first change");

    for (auto _ : state) {
        if (first && !open()) return state.SkipWithError("The pane did not follow the first change");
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

void MediaChangeOnTheFullPrinter(benchmark::State& state, bool first) {
    ChangeMedia(state, SourcePath("printers/full.toml"), {"Plain Paper", "Discs", "Printable CD"}, first);
}

// The argument is the number of media, which should cost no more than in proportion.
void MediaChangeAmongGenerated(benchmark::State& state, bool first) {
    const int count = static_cast<int>(state.range(0));
    const GeneratedModel model(count);
    const int last = count - 1;
    ChangeMedia(state, model.Path(),
                {"Category 0 > Medium 0", "Category " + std::to_string(last / GeneratedModel::kMediaPerCategory),
                 "Medium " + std::to_string(last)},
                first);
}

// The generated form of a model is beyond the 4 MiB that a model may have from about 11,000 media on.
GeneratedModel::Form FormFor(int mediaCount) {
    return mediaCount <= 10000 ? GeneratedModel::Form::kGenerated : GeneratedModel::Form::kCompact;
}

// Opening the media popup after a change of medium, until it has been painted. The first opening, which makes the
// items, is timed apart from the later ones, which show what the change did to them. The arguments are the number of
// media, and whether they stand in the popup itself (1) or in categories of 25 (0).
void MediaMenuOpening(benchmark::State& state, bool first) {
    const int count = static_cast<int>(state.range(0));
    const bool flat = state.range(1) != 0;
    const GeneratedModel model(count, flat ? GeneratedModel::Menu::kFlat : GeneratedModel::Menu::kInCategories,
                               FormFor(count));
    const auto category = [&](int medium) {
        return flat ? std::string() : "Category " + std::to_string(medium / GeneratedModel::kMediaPerCategory);
    };
    const ScratchFolder scratch;
    std::optional<PrintDialog> dialog;
    ControlRef media = nullptr;
    const auto open = [&] {
        dialog.emplace(PrintDialog::Files{BuiltBundlePath(), model.Path(), scratch / "ticket.plist"},
                       PrintDialog::Listeners{});
        input::ShowAndActivate(*dialog);
        media = input::FindControl(dialog->PaneWindow(), {'pbtn', 402});
    };
    const input::AlertResponder alerts;
    if (!first) open();

    int round = 0;
    for (auto _ : state) {
        if (first) {
            open();
        } else {
            // Triggered, as a change of medium is above: a category far down opens its submenu below the screen.
            const int medium = ++round % 2 == 0 ? 0 : count - 1;
            FindItem(media, category(medium), "Medium " + std::to_string(medium)).trigger();
        }
        const auto start = std::chrono::steady_clock::now();
        const QMenu& menu = input::OpenMenu(media);
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        if (!menu.isVisible() || menu.actions().isEmpty()) return state.SkipWithError("The menu did not open");
        state.counters["items"] = static_cast<double>(menu.actions().size());
        input::CloseMenu(media);
    }
}

// What Qt's own layout of the open popup costs, measuring the text of each item, as a yardstick for the first
// opening, which has to lay every item out once. The arguments are those of the opening.
void MediaMenuLayout(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool flat = state.range(1) != 0;
    const GeneratedModel model(count, flat ? GeneratedModel::Menu::kFlat : GeneratedModel::Menu::kInCategories,
                               FormFor(count));
    const ScratchFolder scratch;
    const input::AlertResponder alerts;
    PrintDialog dialog(PrintDialog::Files{BuiltBundlePath(), model.Path(), scratch / "ticket.plist"},
                       PrintDialog::Listeners{});
    input::ShowAndActivate(dialog);
    const ControlRef media = input::FindControl(dialog.PaneWindow(), {'pbtn', 402});
    QMenu& menu = input::OpenMenu(media);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A change of style is one after which Qt lays every item out again.
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(&menu, &changed);
        benchmark::DoNotOptimize(menu.sizeHint());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    input::CloseMenu(media);
}

// Flat at every count, in categories at two.
void WithMenus(benchmark::internal::Benchmark* run) {
    for (const int count : {1000, 3000, 10000, 30000}) run->Args({count, 1});
    for (const int count : {1000, 10000}) run->Args({count, 0});
    run->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(MediaChangeOnTheFullPrinter, Later, false)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MediaChangeOnTheFullPrinter, First, true)
    ->UseManualTime()
    ->Iterations(kFirstIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MediaChangeAmongGenerated, Later, false)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MediaChangeAmongGenerated, First, true)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(kFirstIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MediaMenuOpening, First, true)->Apply(WithMenus)->Iterations(kFirstOpenings);
BENCHMARK_CAPTURE(MediaMenuOpening, Later, false)->Apply(WithMenus)->Iterations(20);
BENCHMARK(MediaMenuLayout)->Apply(WithMenus)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    ApplyToolboxLook();
    benchmark::RunSpecifiedBenchmarks();
}
