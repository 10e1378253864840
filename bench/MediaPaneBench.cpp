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

// Each needs several untimed choices, which take far longer than the timed one; a first change needs a new dialog.
constexpr int kIterations = 200;
constexpr int kFirstIterations = 20;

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

// Opening the media popup after a change of medium, until it has been painted. The first opening, which makes the
// items, is timed apart from the later ones, which show what the change did to them. The arguments are the number of
// media, and whether they stand in the popup itself (1) or in categories of 25 (0).
void MediaMenuOpening(benchmark::State& state, bool first) {
    const int count = static_cast<int>(state.range(0));
    const bool flat = state.range(1) != 0;
    const GeneratedModel model(count, flat ? GeneratedModel::Menu::kFlat : GeneratedModel::Menu::kInCategories);
    const auto path = [&](int medium) {
        const std::string item = "Medium " + std::to_string(medium);
        return flat ? item : "Category " + std::to_string(medium / GeneratedModel::kMediaPerCategory) + " > " + item;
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
            input::Choose(media, path(++round % 2 == 0 ? 0 : count - 1));
        }
        const auto start = std::chrono::steady_clock::now();
        const QMenu& menu = input::OpenMenu(media);
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        if (!menu.isVisible() || menu.actions().isEmpty()) return state.SkipWithError("The menu did not open");
        input::CloseMenu(media);
    }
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
BENCHMARK_CAPTURE(MediaMenuOpening, First, true)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(kFirstIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MediaMenuOpening, Later, false)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    ApplyToolboxLook();
    benchmark::RunSpecifiedBenchmarks();
}
