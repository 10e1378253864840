/*
 * Drives the Media Type/Quality pane through the print dialog and compares its menus and boxes
 * with the summary and the printed ticket. A test opens the dialog on a printer's TOML model,
 * often a ModelVariant with tables replaced or rules added, chooses items by their menu path and
 * reads back what is shown. Two things pass from one dialog to the next: the ticket file, which
 * printing writes, and the pens that the user chose, which are remembered even without a ticket.
 * Many tests therefore depend on whether the ticket is kept or removed between two calls of Open.
 */
#include <QComboBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "SummaryView.h"
#include "foundation/Gestalt.h"
#include "printing/PMDialogExtension.h"
#include "support/DialogFixture.h"
#include "support/ModelVariant.h"
#include "support/PlistText.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::StartsWith;

namespace {

// The part before the colon tells the kind of control: pbtn is a popup, chbx a box and epiq the
// picture.
constexpr char kPicture[] = "epiq:400";
constexpr char kMedia[] = "pbtn:402";
constexpr char kQuality[] = "pbtn:404";
constexpr char kColor[] = "pbtn:406";
constexpr char kOptimization[] = "pbtn:408";
constexpr char kPens[] = "pbtn:410";
constexpr char kSource[] = "pbtn:413";
constexpr char kSensor[] = "chbx:411";
constexpr char kCutter[] = "chbx:414";
constexpr char kRoll[] = "chbx:415";
constexpr char kQuiet[] = "chbx:416";
constexpr char kMirror[] = "chbx:417";

// VisibleRows and States go through the controls in this order, so a list that a test expects from
// VisibleRows has to follow it too. It is not the order of the rows on the screen.
constexpr std::array kRows{kMedia,  kQuality, kColor,  kOptimization, kSource, kPens,
                           kMirror, kQuiet,   kSensor, kCutter,       kRoll};

// Without a ColorSync entry the colour popup has no submenu of pens, so the pens get a popup of
// their own, kPens. Grayscale is listed first here, yet the popup shows Color first.
constexpr char kNoColorSync[] = R"(rank = 60
    values = [{ number = 2, code = 'grayscale', name = 'Grayscale' }, { number = 0, code = 'color', name = 'Color' }])";

using Texts = std::vector<std::string>;

// Gives the tests short names for working the pane's controls and reads its state as plain
// strings, so that a whole menu or summary can be compared at once. The dialog, the ticket file,
// the alerts and the recorded failures come from DialogFixture.
class TypeQualityPane : public DialogFixture {
protected:
    // This is the model that a test gets from Open() when it has named no other.
    TypeQualityPane() { fFiles.model = SourcePath("printers/full.toml"); }

    // A test that expects a failure has to take it from the list itself, as
    // IsNotOfferedWhenItCannotBeSetUp does; one that is left over fails the test here.
    void TearDown() override { EXPECT_THAT(TakeFailures(), IsEmpty()); }

    void Choose(const char* popup, const std::string& path) { input::Choose(Control(popup), path); }
    void Click(const char* box) { input::Click(Control(box)); }
    QWidget& Widget(const char* id) const { return *GetControlWidget(Control(id)); }

    // Each item's path, in brackets when it is disabled.
    Texts Menu(const char* popup) const {
        Texts paths;
        for (const input::MenuItem& item : input::ListItems(Control(popup))) {
            // A separator keeps its plain path, as in "First > -", so that brackets mark nothing
            // but items that a user might otherwise choose.
            paths.push_back(item.enabled || item.separator ? item.path : "(" + item.path + ")");
        }
        return paths;
    }

    // "on" or "off", in brackets when the box is disabled.
    std::string Box(const char* id) const {
        const input::ControlState state = Shown(id);
        const std::string value = state.value != 0 ? "on" : "off";
        return state.enabled ? value : "(" + value + ")";
    }

    Texts VisibleRows() const {
        Texts rows;
        std::ranges::copy_if(kRows, std::back_inserter(rows), [&](const char* id) { return Shown(id).visible; });
        return rows;
    }

    // Comparing two of these lists compares the rows' values, texts, enabled states and visibility
    // in one step, for hidden rows as well.
    std::vector<input::ControlState> States() const {
        std::vector<input::ControlState> states;
        for (const char* id : kRows) states.push_back(Shown(id));
        return states;
    }

    // This pane's lines, which come before the disc pane's. Goes back to the pane.
    std::vector<Line> PaneSummary() {
        std::vector<Line> lines = Summary();
        // When the disc pane adds no such line, find returns the end and nothing is cut off.
        lines.erase(std::ranges::find(lines, "Outer Diameter mm", &Line::first), lines.end());
        ChoosePane("Media Type/Quality");
        return lines;
    }

    // The summary's rows as they are shown: a heading has neither title nor value. Goes back to the pane.
    std::vector<Line> ShownSummary() {
        // Called for its effect alone: it brings up the summary, whose widgets are read below. The
        // lines that it returns are the data behind them and not the text on the screen.
        Summary();
        std::vector<Line> rows;
        // The cast to a reference throws std::bad_cast for any other kind of layout, so the test
        // fails there instead of reading through a null pointer.
        const auto& form = dynamic_cast<const QFormLayout&>(*fDialog->Summary()->layout());
        for (int row = 0; row < form.rowCount(); ++row) {
            const auto text = [&](QFormLayout::ItemRole role) {
                // An empty cell gives no item and a cell without a label gives a null cast; both
                // end as an empty string, which keeps one entry for each row of the form.
                const QLayoutItem* item = form.itemAt(row, role);
                const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
                return label ? label->text().toStdString() : std::string();
            };
            rows.emplace_back(text(QFormLayout::LabelRole), text(QFormLayout::FieldRole));
        }
        ChoosePane("Media Type/Quality");
        return rows;
    }

    QImage Picture() const { return Widget(kPicture).grab().toImage(); }

    // Takes the file away, so that the next dialog starts afresh.
    std::string PrintedTicket() {
        // An ASSERT macro returns without a value and so does not compile in a function that
        // returns a string. A test that needs the ticket for its next dialog calls Print instead
        // of this method, because the file is gone afterwards.
        EXPECT_TRUE(Print());
        std::string ticket = ReadFile(fFiles.ticket);
        std::filesystem::remove(fFiles.ticket);
        return ticket;
    }
};

// The ticket as one line.
std::string Squeezed(std::string text) {
    // Blanks stay, so a name such as "Color and Photo" is still whole while the line breaks and
    // the indentation between two elements are gone.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\t'; });
    return text;
}

// The ticket's entry for the pens, as Squeezed has it.
std::string PensEntry(const char* code, const char* name, long number) {
    // The entry is compared as text: key, code, name and number all have to agree, in the order in
    // which the plist helper writes them. A number that belongs to another printer's table is
    // therefore enough to miss.
    return plist::Value("key", "com.qel.print.setting.installed-pens").xml +
           plist::Dict({{"code", code}, {"name", name}, {"number", number}}).xml;
}

// The mean difference of two pictures' brightness, from 0 to 255.
double Distance(const QImage& a, const QImage& b) {
    // Both pictures need the same size, which must not be empty, since b is read at a's
    // coordinates and the sum is divided by a's area. Two pixels that differ by 0 and by 100 give
    // 50. The sum is a double, so the fraction of the mean is kept.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    }
    return sum / (a.width() * a.height());
}

// Two-sided printing

TEST_F(TypeQualityPane, CancelLeavesEverySettingAsItWas) {
    Open();
    Choose(kQuality, "Draft");
    // The reference for the end of the test: the same choice, printed without a visit to the disc.
    // Printing it this way also removes the ticket, so the second dialog starts from the same
    // state as the first.
    const std::string untouched = PrintedTicket();

    Open();
    Choose(kQuality, "Draft");
    const auto before = States();
    const auto menuBefore = input::ListItems(Control(kMedia));
    // The answer has to be queued first, because the alert comes up while Choose is still running.
    fAlerts.AnswerNext(input::AlertResponder::Answer::kCancel);
    Choose(kMedia, "Discs > Printable CD");

    EXPECT_THAT(fAlerts.TakeAlerts(),
                ElementsAre(input::Alert{"Invalid paper type selection.",
                                         "The paper type you have selected does not support two sided printing. "
                                         "Continuing shall turn off two sided printing. Do you wish to continue?"}));
    // The whole rows are compared and not just the medium, since the solution that was turned down
    // would also have moved others, such as the quality from Draft to Normal.
    EXPECT_EQ(States(), before);
    EXPECT_EQ(input::ListItems(Control(kMedia)), menuBefore);
    EXPECT_EQ(PrintedTicket(), untouched);
}

TEST_F(TypeQualityPane, OKAppliesTheSolutionAndTheNextDialogShowsIt) {
    Open();
    Choose(kQuality, "Draft");
    Choose(kMedia, "Discs > Printable CD");
    // No answer was queued, and the alert then counts as accepted, as the values below show: the
    // disc is taken, Draft gives way to Normal and the sensor box is on and locked.
    EXPECT_EQ(fAlerts.TakeAlerts().size(), 1u);
    EXPECT_EQ(Shown(kMedia).text, "Printable CD");
    EXPECT_EQ(Shown(kQuality).text, "Normal");
    EXPECT_EQ(Box(kSensor), "(on)");
    const auto printed = States();
    // The ticket has to stay, since the next dialog is to open on it.
    ASSERT_TRUE(Print());

    Open();
    EXPECT_EQ(ShownPane(), "Media Type/Quality");
    EXPECT_EQ(States(), printed);
    Choose(kMedia, "Discs > Printable DVD");
    EXPECT_THAT(fAlerts.TakeAlerts(), IsEmpty()) << "two-sided printing is off already";
}

TEST_F(TypeQualityPane, OtherSettingsGiveWayWithoutAQuestion) {
    // Glossy photo paper rules out both the draft qualities and black ink alone. Each of the two
    // choices falls to a value that the paper allows, and no alert comes up, unlike for the loss
    // of two-sided printing.
    Open();
    Choose(kQuality, "Draft");
    Choose(kColor, "Black Ink Only");
    Choose(kMedia, "Photo Papers > Kavimo Glossy Photo");

    EXPECT_THAT(fAlerts.TakeAlerts(), IsEmpty());
    EXPECT_THAT(Menu(kQuality),
                ElementsAre("(Fast Draft)", "(Draft)", "(Fast Normal)", "Normal", "Best", "Maximum dpi"));
    EXPECT_EQ(Shown(kQuality).text, "Normal");
    EXPECT_THAT(Menu(kColor), Contains("(Black Ink Only)"));
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Black");
}

// Menus and layout

TEST_F(TypeQualityPane, GroupsMediaByCategoryAndVendor) {
    // The printer lists its media in an order that the menu must not follow, and its categories
    // cover the special cases: one without media, one with a single medium, the root level, and
    // two that the list of categories does not name.
    ModelVariant model;
    // Ranked below the quality, so that the quality's rule disables media.
    model.Replace("media-categories", "values = ['Second', 'Alone', 'Empty', 'kRootLevelMenuItem', 'First']")
        .Replace("media-type", R"(rank = 40
            values = [
                { code = 'r', name = 'Root', category = 'kRootLevelMenuItem' },
                { code = 'd', name = 'D', category = 'First', vendor = 'one' },
                { code = 'c', name = 'C', category = 'First', vendor = 'two' },
                { code = 'b', name = 'B', category = 'First', vendor = 'one' },
                { code = 'a', name = 'A', category = 'First', vendor = 'one' },
                { code = 'e', name = 'E', category = 'Unlisted' },
                { code = 'f', name = 'F', category = 'Unlisted', vendor = 'one' },
                { code = 'g', name = 'G', category = 'Second' },
                { code = 'h', name = 'H', category = 'Second' },
                { code = 'i', name = 'I', category = 'Unlisted and alone' },
                { code = 'j', name = 'J', category = 'Alone' },
            ])")
        .Add("[[rules]]\nforbid = { media-type = ['c', 'g', 'h', 'i'], paper-size = 'letter' }")
        .Add("[[rules]]\nforbid = { media-type = ['a', 'f', 'j'], print-quality = 'best' }");
    Open(model.Path());

    const Texts opened{"Second",       "(Second > G)", "(Second > H)", "Root",      "First",     "First > A",
                       "First > B",    "First > -",    "(First > C)",  "First > -", "First > D", "Unlisted",
                       "Unlisted > E", "Unlisted > -", "Unlisted > F", "J",         "(I)"};
    EXPECT_EQ(Menu(kMedia), opened);
    Choose(kMedia, "J");
    EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "J"}));

    // Each refresh finds the item of every media type, although the menu's order is not the printer's.
    Choose(kMedia, "First > D");
    // Best dims A, F and J by the second rule, while the four that the paper rules out keep their
    // brackets. D is chosen beforehand because J, the medium until then, is one of the three, and
    // D is touched by neither rule.
    Choose(kQuality, "Best");
    EXPECT_EQ(Menu(kMedia), (Texts{"Second", "(Second > G)", "(Second > H)", "Root", "First", "(First > A)",
                                   "First > B", "First > -", "(First > C)", "First > -", "First > D", "Unlisted",
                                   "Unlisted > E", "Unlisted > -", "(Unlisted > F)", "(J)", "(I)"}));
    Choose(kQuality, "Normal");
    EXPECT_EQ(Menu(kMedia), opened);
}

TEST_F(TypeQualityPane, OffersTheRowsThatThePrinterHas) {
    Open(SourcePath("printers/disc.toml"));
    EXPECT_EQ(VisibleRows(), (Texts{kMedia, kQuality, kColor, kOptimization, kSource, kMirror, kQuiet}));
    EXPECT_THAT(Menu(kOptimization), ElementsAre("Text/Images", "Line Drawings"));
    EXPECT_THAT(Menu(kColor), ElementsAre("Color", "ColorSync", "Grayscale"));

    // Locked, unavailable and unsupported each take a setting's row away and its summary line with
    // it. The colour, whose state is not changed, is all that remains.
    ModelVariant little("disc");
    for (const char* setting : {"media-type", "print-quality", "paper-source", "optimization"}) {
        little.Change(setting, "state = 'locked'");
    }
    little.Change("mirror-image", "state = 'unavailable'").Change("quiet-printing", "state = 'unavailable'");
    little.Change("auto-media-width-sensor", "state = 'unsupported'");
    Open(little.Path());
    EXPECT_EQ(VisibleRows(), Texts{kColor});
    EXPECT_THAT(PaneSummary(), ElementsAre(Line{"Color", "ColorSync"}));
}

TEST_F(TypeQualityPane, ListsQualitiesFromCoarsestToFinest) {
    ModelVariant model;
    // The numbers 13, 4 and 8 put the menu in the order Draft, Normal, Best, which is not that of
    // the table. Best is third in the menu and first in the table, so a popup that took one index
    // for the other would set Normal.
    Open(model
             .Replace("print-quality", R"(default = 'normal'
                 values = [{ number = 13, code = 'best', name = 'Best' }, { number = 4, code = 'draft', name = 'Draft' },
                           { number = 8, code = 'normal', name = 'Normal' }])")
             .Path());
    EXPECT_THAT(Menu(kQuality), ElementsAre("Draft", "Normal", "Best"));
    Choose(kQuality, "Best");
    EXPECT_EQ(Shown(kQuality).text, "Best");
}

TEST_F(TypeQualityPane, NothingOverlapsOrIsCutOffWithEveryRow) {
    ModelVariant model;
    // The separate popup for the pens is what completes the set of rows; with ColorSync in the
    // list it would be hidden.
    Open(model.Replace("color-mode", kNoColorSync).Path());
    ASSERT_EQ(VisibleRows().size(), kRows.size());

    const QWidget& pane = *Widget(kPicture).parentWidget();
    // This gathers the area of the widgets that have been checked, so each new one is compared
    // with all those before it and every pair is covered once. Only direct children count, because
    // their geometry is given in the pane's own coordinates.
    QRegion taken;
    for (const QWidget* widget : pane.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(testing::Message() << "at " << widget->x() << ", " << widget->y());
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(pane.rect().contains(widget->geometry()));
        EXPECT_FALSE(taken.intersects(widget->geometry()));
        EXPECT_LE(widget->sizeHint().width(), widget->width());
        taken += widget->geometry();
    }
}

TEST_F(TypeQualityPane, RowsMoveUpIntoTheGap) {
    // The first three move with the gap, stxt:405 together with the colour popup, and the last two
    // must stay where they are.
    constexpr std::array kControls{kColor, "stxt:405", kOptimization, kSource, kMirror};
    const auto tops = [&] {
        std::vector<int> result;
        for (const char* id : kControls) result.push_back(Widget(id).y());
        return result;
    };
    Open();
    const std::vector<int> all = tops();
    const int topRow = Widget(kMedia).y();

    struct Case {
        bool hasMedia, hasQuality;
        int shift;
    };
    // A gap is 32 high. Without media the quality moves to the top and the colour goes up by 32;
    // without both, the colour itself is at the top, 64 higher than before.
    for (const auto [hasMedia, hasQuality, shift] : {Case{false, true, 32}, {true, false, 32}, {false, false, 64}}) {
        ModelVariant model;
        // A setting with a single value offers no choice, so its row goes away.
        if (!hasMedia) model.Replace("media-type", "values = [{ code = 'plain', name = 'Plain Paper' }]");
        if (!hasQuality) model.Replace("print-quality", "values = [{ number = 8, code = 'normal', name = 'Normal' }]");
        Open(model.Path());

        EXPECT_THAT(tops(), ElementsAre(all[0] - shift, all[1] - shift, all[2] - shift, all[3], all[4]));
        EXPECT_EQ(Widget(hasMedia ? kMedia : hasQuality ? kQuality : kColor).y(), topRow);
    }
}

TEST_F(TypeQualityPane, IsEmptyInTheSplitterLayout) {
    ModelVariant model;
    // With this value the pane can still be chosen and shown, but it builds no controls: the
    // lookup throws, and the pane adds no line to the summary.
    Open(model.Replace("constraint-messages", "values = [true]").Path());
    EXPECT_EQ(ShownPane(), "Media Type/Quality");
    EXPECT_THROW(Control(kMedia), input::Error);
    EXPECT_THAT(PaneSummary(), IsEmpty());
}

TEST_F(TypeQualityPane, ShowsHelpTags) {
    Open();
    EXPECT_THAT(input::HelpTag(Control(kQuality), "Best"), HasSubstr("high quality"));
    EXPECT_THAT(input::HelpTag(Control(kColor), "Grayscale"), HasSubstr("shades of gray"));
    EXPECT_THAT(input::HelpTag(Control(kColor), "ColorSync"), HasSubstr("color profile"));
    EXPECT_THAT(input::HelpTag(Control(kSource), "Manual Feed"), HasSubstr("by hand"));
    EXPECT_EQ(input::HelpTag(Control(kMirror)), "Reverse the image or document.");
    EXPECT_THAT(input::HelpTag(Control(kQuiet)), HasSubstr("less noise"));

    // The box's tag tells what the next click will do, so it has to change with the box.
    EXPECT_THAT(input::HelpTag(Control(kCutter)), StartsWith("Checking"));
    Click(kCutter);
    EXPECT_THAT(input::HelpTag(Control(kCutter)), StartsWith("Unchecking"));
}

// Colour and pens

TEST_F(TypeQualityPane, OneChoiceSetsColorSyncAndThePens) {
    Open();
    Choose(kColor, "Grayscale");
    EXPECT_EQ(Shown(kColor).text, "Grayscale");
    Choose(kColor, "ColorSync > Color and Photo");
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo");
    EXPECT_THAT(PaneSummary(), Contains(Line{"Color", "ColorSync"}));

    // Nothing was printed, so no ticket carries the choice. ColorSync is back because it is the
    // printer's default, and the pens come from the memory.
    Open();
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo") << "pens are remembered without a ticket";
}

TEST_F(TypeQualityPane, ChosenPensAreSetAlsoWhenColorSyncLocksThem) {
    ModelVariant model;
    // The pens lock as soon as ColorSync and Best hold together. The sub-item sets the mode and
    // the pens in one choice: if the mode took effect alone first, the pens would be locked at
    // Color and Black before the chosen ones arrived.
    model.Add(
        "[[states]]\nsettings = 'installed-pens'\nstate = 'locked'\n"
        "when = { color-mode = 'colorsync', print-quality = 'best' }");
    Open(model.Path());
    // Grayscale keeps the lock off while the quality goes to Best, so that the last choice is the
    // one that brings it on.
    Choose(kColor, "Grayscale");
    Choose(kQuality, "Best");
    Choose(kColor, "ColorSync > Color and Photo");
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo");
}

TEST_F(TypeQualityPane, ColorPopupFollowsChangesAfterItWasBuilt) {
    struct Case {
        const char* tables;
        const char* disabledItem;
        const char* shown;
    };
    // Bright white paper rules out the mode in the first case, the photo pens in the second, and
    // any change of pens in the third. In the first the popup falls to Color; in the others it
    // keeps ColorSync with the default pens and dims the item concerned.
    constexpr Case kCases[] = {
        {"[[rules]]\nforbid = { media-type = 'bright-white', color-mode = 'colorsync' }",
         "(ColorSync > Color and Black)", "Color"},
        {"[[rules]]\nforbid = { media-type = 'bright-white', installed-pens = 'color-photo' }",
         "(ColorSync > Color and Photo)", "ColorSync - Color and Black"},
        {"[[states]]\nsettings = 'installed-pens'\nstate = 'locked'\nwhen = { media-type = 'bright-white' }",
         "(ColorSync > Color Cartridge)", "ColorSync - Color and Black"},
    };
    for (const auto& [tables, disabledItem, shown] : kCases) {
        SCOPED_TRACE(tables);
        ModelVariant model;
        Open(model.Add(tables).Path());
        Choose(kMedia, "Bright White Paper");
        // The submenu's title has no brackets even where its items do, so the submenu can still be
        // opened.
        EXPECT_THAT(Menu(kColor), testing::IsSupersetOf({"ColorSync", disabledItem}));
        EXPECT_EQ(Shown(kColor).text, shown);
        EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Bright White Paper"}));
    }
}

TEST_F(TypeQualityPane, ColorSyncThatBecomesValidCanBeChosen) {
    ModelVariant model;
    Open(model.Add("[[rules]]\nforbid = { media-type = 'plain', color-mode = 'colorsync' }").Path());
    EXPECT_THAT(Menu(kColor), Contains("(ColorSync > Color and Black)"));

    // The other medium lifts the rule, and the item that was dimmed as the popup was built has to
    // become a working choice.
    Choose(kMedia, "Bright White Paper");
    Choose(kColor, "ColorSync > Color and Black");
    EXPECT_THAT(PaneSummary(), Contains(Line{"Color", "ColorSync"}));
}

// A sub-item sets ColorSync and its pens together, so it is enabled only where both can hold at once.
TEST_F(TypeQualityPane, APensItemUnderColorSyncIsEnabledWhereThePairCanHold) {
    ModelVariant model;
    // The pens rank above the colour mode, so Color and Photo alone would be valid now, by moving the colour mode.
    Open(model.Add("[[rules]]\nforbid = { color-mode = 'colorsync', installed-pens = 'color-photo' }").Path());
    Choose(kColor, "Color");
    EXPECT_THAT(Menu(kColor), testing::IsSupersetOf({"ColorSync > Color Cartridge", "ColorSync > Color and Black",
                                                     "(ColorSync > Color and Photo)"}));
    Choose(kColor, "ColorSync > Color Cartridge");
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color Cartridge");
    EXPECT_THAT(PaneSummary(), Contains(Line{"Color", "ColorSync"}));
}

// The form of the colour popup is what the printer lists, whatever the ticket's medium rules out as the dialog opens or
// as a page setup starts the panes again: ColorSync keeps its submenu of pens, dimmed until another medium allows it.
TEST_F(TypeQualityPane, TheColorSyncSubmenuIsBuiltWhateverTheMediumRulesOut) {
    ModelVariant model;
    model.Add("[[rules]]\nforbid = { media-type = 'transfer', color-mode = 'colorsync' }");
    Open(model.Path());
    Choose(kMedia, "Specialty Media > Iron-On Transfer");
    // The ticket now holds the transfer medium. The loop does not print, so both rounds open on
    // this ticket although the first of them ends on plain paper.
    ASSERT_TRUE(Print());

    for (const bool pageSetup : {false, true}) {
        SCOPED_TRACE(pageSetup ? "after a page setup" : "as the dialog opens");
        Open(model.Path());
        if (pageSetup) {
            ASSERT_TRUE(ChoosePaper("A4"));
        }
        EXPECT_EQ(Shown(kMedia).text, "Iron-On Transfer");
        EXPECT_THAT(Menu(kColor),
                    testing::IsSupersetOf({"(ColorSync > Color and Black)", "(ColorSync > Color and Photo)"}));
        // The pens belong to the submenu even while all of it is dimmed, so no popup of their own
        // appears.
        EXPECT_FALSE(Shown(kPens).visible);
        Choose(kMedia, "Plain Paper");
        Choose(kColor, "ColorSync > Color and Photo");
        EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo");
        EXPECT_THAT(PaneSummary(),
                    testing::IsSupersetOf({Line{"Color", "ColorSync"}, Line{"Media Type", "Plain Paper"}}));
    }
}

TEST_F(TypeQualityPane, OpensOnSystemsWithoutTheColorSyncMode) {
    SetGestaltSystemVersion(0x1015);
    Open();
    EXPECT_EQ(Shown(kColor).text, "ColorSync") << "the printer's default";
    // The mode is listed here, dimmed and without pens, because it is the value in force. Once a
    // ticket with Grayscale is opened, the item is gone from the menu altogether.
    EXPECT_THAT(Menu(kColor), Contains("(ColorSync)"));
    Choose(kColor, "Grayscale");
    Choose(kMedia, "Photo Papers > Kavimo Matte Photo");
    ASSERT_TRUE(Print());

    Open();
    EXPECT_THAT(Menu(kColor), Not(Contains(HasSubstr("ColorSync"))));
    EXPECT_THAT(PaneSummary(),
                testing::IsSupersetOf({Line{"Color", "Grayscale"}, Line{"Media Type", "Kavimo Matte Photo"}}));
}

TEST_F(TypeQualityPane, RememberedPensThatTheMenuLacksDoNotStopLaterDialogs) {
    // Three kinds of printer take turns over the same remembered pens: one with a popup for the
    // pens, one with the ColorSync submenu, and one that does not have those pens at all.
    ModelVariant separatePopup, subMenu, otherPens;
    separatePopup.Replace("color-mode", kNoColorSync);
    Open(separatePopup.Path());
    EXPECT_THAT(Menu(kColor), ElementsAre("Color", "Grayscale"));
    EXPECT_THAT(Menu(kPens), ElementsAre("Color Cartridge", "Color and Black", "Color and Photo"));
    Choose(kPens, "Color and Photo");

    // Pens that would move the medium are not put back: the printer's own medium and pens open.
    constexpr char kNotOnPlainPaper[] = "[[rules]]\nforbid = { media-type = 'plain', installed-pens = 'color-photo' }";
    ModelVariant notOnPlainPaper;
    Open(notOnPlainPaper.Replace("color-mode", kNoColorSync).Add(kNotOnPlainPaper).Path());
    EXPECT_EQ(Shown(kPens).text, "Color and Black");
    EXPECT_EQ(Shown(kMedia).text, "Plain Paper");

    // The same rule as before, now with the pens in the submenu.
    Open(subMenu.Add(kNotOnPlainPaper).Path());
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Black");
    EXPECT_EQ(Shown(kMedia).text, "Plain Paper");

    // The remembered color-photo is not in this list, so there is nothing to put back and the
    // printer's single pen is shown.
    otherPens.Replace("color-mode", kNoColorSync)
        .Replace("installed-pens", "values = [{ number = 7, code = 'mono', name = 'Black' }]");
    Open(otherPens.Path());
    EXPECT_EQ(Shown(kPens).text, "Black");

    // None of them has forgotten the pens that the user chose.
    Open(separatePopup.Path());
    EXPECT_EQ(Shown(kPens).text, "Color and Photo");
}

TEST_F(TypeQualityPane, RememberedPensThatNoRuleHereAllowsLeaveThePaneWhole) {
    Open();
    Choose(kColor, "ColorSync > Color and Photo");
    const Texts whole = VisibleRows();
    ModelVariant never;
    never.Add("[[rules]]\nforbid = { installed-pens = 'color-photo' }");
    // The second round shows that a put-back that failed in the first leaves nothing behind that
    // would spoil a later dialog.
    for (const int dialog : {1, 2}) {
        SCOPED_TRACE(dialog);
        Open(never.Path());
        EXPECT_EQ(VisibleRows(), whole);
        EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Black");
        EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Plain Paper"}));
    }
    Open(SourcePath("printers/full.toml"));
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo") << "a printer that cannot take the pens forgets none";
    EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Plain Paper"}));
    // The ticket gets the pens although nobody touched them in this dialog, so a put-back counts
    // as a real setting of the job and not just as a title in the popup.
    EXPECT_THAT(PrintedTicket(), HasSubstr("<string>color-photo</string>"));
}

TEST_F(TypeQualityPane, RememberedPensGetThisPrintersOwnNumber) {
    // Code and name are the same for both printers, and the number alone tells whose table the
    // entry was made from.
    const auto pensNumbered = [](long number) { return PensEntry("color-photo", "Color and Photo", number); };

    Open();
    Choose(kColor, "ColorSync > Color and Photo");
    ModelVariant renumbered;
    // This printer gives the photo pens the number 7, where the stock one has 3. The remembered
    // pens are found by their code, and each ticket must have the number from the table of the
    // printer that is open.
    renumbered.Change("installed-pens",
                      "values = [{ number = 3, code = 'tricolor', name = 'Color Cartridge' }, "
                      "{ number = 2, code = 'color-black', name = 'Color and Black' }, "
                      "{ number = 7, code = 'color-photo', name = 'Color and Photo' }]");
    Open(renumbered.Path());
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo");
    EXPECT_THAT(Squeezed(PrintedTicket()), HasSubstr(pensNumbered(7)));

    Open(SourcePath("printers/full.toml"));
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo");
    EXPECT_THAT(Squeezed(PrintedTicket()), HasSubstr(pensNumbered(3)));
}

// Transparency film does not take the photo pens, and the medium outranks the pens.
TEST_F(TypeQualityPane, AMediumChosenAgainstTheRememberedPensIsKept) {
    ModelVariant separatePopup;
    separatePopup.Replace("color-mode", kNoColorSync);
    struct Case {
        std::filesystem::path model;
        const char* popup;
        const char* photoPens;
        const char* otherPens;
    };
    const Case cases[]{
        {SourcePath("printers/full.toml"), kColor, "ColorSync > Color and Photo", "ColorSync - Color and Black"},
        {separatePopup.Path(), kPens, "Color and Photo", "Color and Black"},
    };
    for (const auto& [model, popup, photoPens, otherPens] : cases) {
        SCOPED_TRACE(popup);
        Open(model);
        Choose(popup, photoPens);
        // From here the photo pens are in force because they were remembered and not because they
        // were chosen in this dialog.
        Open(model);
        Choose(kMedia, "Specialty Media > Transparency Film");
        EXPECT_EQ(Shown(kMedia).text, "Transparency Film");
        EXPECT_EQ(Shown(popup).text, otherPens);
        EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Transparency Film"}));
        ASSERT_TRUE(Print());
        EXPECT_THAT(ReadFile(fFiles.ticket), HasSubstr("<string>transparency</string>"));

        // The medium in the ticket and the pens in the memory disagree here, and the ticket wins:
        // putting the pens back would move the medium.
        Open(model);
        EXPECT_EQ(Shown(kMedia).text, "Transparency Film") << "what the ticket holds is what opens";
        EXPECT_EQ(Shown(popup).text, otherPens);
        // The ticket would otherwise carry the film over to the next case, which needs to start on
        // the printer's own medium.
        std::filesystem::remove(fFiles.ticket);
    }
}

// The remembered pens are the cartridges that the user says are installed: a medium whose rules move the pens leaves
// them alone, even when it is then given up and the dialog cancelled.
TEST_F(TypeQualityPane, LookingAtAMediumLeavesTheRememberedPensAlone) {
    Open();
    Choose(kColor, "ColorSync > Color and Photo");
    ASSERT_TRUE(Print());
    const std::string printed = ReadFile(fFiles.ticket);

    Open();
    // The film moves the pens to Color and Black by rule, not by the user's hand, so the memory
    // must keep Color and Photo.
    Choose(kMedia, "Specialty Media > Transparency Film");
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Black");
    Choose(kMedia, "Plain Paper");
    // Closing without printing leaves the ticket from the first dialog as it was, with the photo
    // pens.
    Close();

    // The round with the ticket has to come first, because the other one deletes it.
    for (const bool withTicket : {true, false}) {
        SCOPED_TRACE(withTicket ? "on the printed ticket" : "without a ticket");
        if (!withTicket) std::filesystem::remove(fFiles.ticket);
        Open();
        EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo");
        EXPECT_EQ(Shown(kMedia).text, "Plain Paper");
        EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Plain Paper"}));
    }
    Open();
    EXPECT_THAT(PrintedTicket(), HasSubstr("<string>color-photo</string>"));
    EXPECT_THAT(printed, HasSubstr("<string>color-photo</string>"));
}

// Pens chosen in another dialog are not put back over a ticket whose medium they would move.
TEST_F(TypeQualityPane, ASavedTicketOpensAsItWasPrinted) {
    Open();
    Choose(kMedia, "Specialty Media > Transparency Film");
    ASSERT_TRUE(Print());
    const std::filesystem::path transparency = fFiles.ticket;

    // There is no file at this path yet, so the dialog opens afresh and takes the pens without the
    // film in the way. The pens are remembered for the user and not for a ticket, and so they
    // reach the dialog on the first one.
    fFiles.ticket = fScratch / "another.plist";
    Open();
    Choose(kColor, "ColorSync > Color and Photo");
    Close();

    fFiles.ticket = transparency;
    Open();
    EXPECT_EQ(Shown(kMedia).text, "Transparency Film");
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Black");
    EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Transparency Film"}));
    // This also removes the ticket with the film, so the dialog that follows opens on plain paper,
    // which the photo pens do not move.
    EXPECT_THAT(PrintedTicket(), AllOf(HasSubstr("<string>transparency</string>"), Not(HasSubstr("color-photo"))));

    // Where they move nothing else, they come back.
    Open();
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo");
}

// Here bright white paper takes only the photo pens, which are neither the printer's default nor its first: the pens
// move there, as the popup, the ticket and a dialog on that ticket show, and the pens that the user chose stay theirs.
TEST_F(TypeQualityPane, AMediumThatTakesOtherPensMovesThemAndLeavesTheUsersPens) {
    // The rule forbids bright white paper with any pens but these, so whatever else is in force
    // has to move to color-photo.
    constexpr char kPhotoPensOnly[] =
        "[[rules]]\nforbid = { media-type = 'bright-white', installed-pens = { not = 'color-photo' } }";
    ModelVariant separatePopup, subMenu;
    separatePopup.Replace("color-mode", kNoColorSync).Add(kPhotoPensOnly);
    subMenu.Add(kPhotoPensOnly);
    struct Case {
        std::filesystem::path model;
        const char* popup;
        const char* prefix;
        const char* shownPrefix;
    };
    const Case cases[]{{separatePopup.Path(), kPens, "", ""}, {subMenu.Path(), kColor, "ColorSync > ", "ColorSync - "}};
    for (const auto& [model, popup, prefix, shownPrefix] : cases) {
        SCOPED_TRACE(popup);
        // One pen is written in two ways under ColorSync: "ColorSync > Color and Photo" is its
        // path in the menu and "ColorSync - Color and Photo" the title of the closed popup. With a
        // separate popup both prefixes are empty.
        const auto item = [&](const char* pens) { return std::string(prefix) + pens; };
        const auto shown = [&](const char* pens) { return std::string(shownPrefix) + pens; };
        Open(model);
        // The user's own choice, which has to differ both from the printer's default and from what
        // the paper forces, or the end of the round could not tell them apart.
        Choose(popup, item("Color Cartridge"));
        Choose(kMedia, "Bright White Paper");
        EXPECT_THAT(fAlerts.TakeAlerts(), IsEmpty());
        EXPECT_EQ(Shown(popup).text, shown("Color and Photo"));
        EXPECT_THAT(Menu(popup), testing::IsSupersetOf({"(" + item("Color Cartridge") + ")",
                                                        "(" + item("Color and Black") + ")", item("Color and Photo")}));
        EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Bright White Paper"}));
        ASSERT_TRUE(Print());
        EXPECT_THAT(Squeezed(ReadFile(fFiles.ticket)),
                    AllOf(HasSubstr(PensEntry("color-photo", "Color and Photo", 3)), HasSubstr("bright-white")));

        // The remembered pens are not put back over the ticket, whose medium they would move.
        Open(model);
        EXPECT_EQ(Shown(kMedia).text, "Bright White Paper");
        EXPECT_EQ(Shown(popup).text, shown("Color and Photo"));
        EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Bright White Paper"}));

        // Without the ticket nothing asks for bright white paper, so the user's cartridge comes
        // back on plain paper, with the number 1 that the printer gives it.
        std::filesystem::remove(fFiles.ticket);
        Open(model);
        EXPECT_EQ(Shown(popup).text, shown("Color Cartridge"));
        EXPECT_EQ(Shown(kMedia).text, "Plain Paper");
        EXPECT_THAT(Squeezed(PrintedTicket()), HasSubstr(PensEntry("tricolor", "Color Cartridge", 1)));
    }
}

// The remembered pens come back once, as the dialog starts. A page setup starts the panes again, and they keep the pens
// in force as they keep every other choice, whether the rules moved them or the put-back was passed over at the start.
TEST_F(TypeQualityPane, APageSetupMovesNoPens) {
    ModelVariant notOnPlainPaper;
    notOnPlainPaper.Add("[[rules]]\nforbid = { media-type = 'plain', installed-pens = 'color-photo' }");
    struct Printer {
        std::filesystem::path model;
        Texts media;
    };
    // On the stock printer the pens are put back, the film moves them, and plain paper would allow
    // them again. On the other one plain paper keeps them from being put back at all. Both ways
    // end on Color and Black with a medium that would take the photo pens, which is where a second
    // put-back would show.
    const Printer printers[]{
        {SourcePath("printers/full.toml"), {"Specialty Media > Transparency Film", "Plain Paper"}},
        // The put-back is passed over at the start, and this medium would let it through.
        {notOnPlainPaper.Path(), {"Bright White Paper"}},
    };
    struct PageSetup {
        const char* what;
        std::function<bool()> change;
    };
    // The first entry changes nothing. It tells whether a difference comes from the page setup or
    // was there before it.
    const PageSetup pageSetups[]{
        {"none", [] { return true; }},
        {"orientation", [this] { return ChooseOrientation(kPMLandscape); }},
        {"scale", [this] { return SetScale(99); }},
        {"paper", [this] { return ChoosePaper("A4"); }},
    };
    Open();
    Choose(kColor, "ColorSync > Color and Photo");
    // Closed without printing: the eight rounds below start without a ticket and with the photo
    // pens remembered, and each of them removes the ticket that it prints.
    Close();

    for (const auto& [model, media] : printers) {
        for (const auto& [what, change] : pageSetups) {
            SCOPED_TRACE(model.string() + ", page setup " + what);
            Open(model);
            for (const std::string& medium : media) Choose(kMedia, medium);
            EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Black");
            ASSERT_TRUE(change());
            EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Black");
            EXPECT_THAT(PaneSummary(), Contains(Line{"Color", "ColorSync"}));
            // The printer's default pens, which the ticket leaves out.
            EXPECT_THAT(PrintedTicket(), Not(HasSubstr("installed-pens")));
        }
    }
    Open(SourcePath("printers/full.toml"));
    EXPECT_EQ(Shown(kColor).text, "ColorSync - Color and Photo") << "the user's pens are still remembered";
}

// Both menus of pens list every pen of the printer, so that pens that the ticket's medium rules out at the start can be
// chosen once another medium allows them.
TEST_F(TypeQualityPane, PensThatTheRulesAllowAgainCanBeChosen) {
    ModelVariant separatePopup;
    separatePopup.Replace("color-mode", kNoColorSync);
    struct Case {
        std::filesystem::path model;
        const char* popup;
        const char* item;
        const char* shown;
    };
    const Case cases[]{
        {SourcePath("printers/full.toml"), kColor, "ColorSync > Color and Photo", "ColorSync - Color and Photo"},
        {separatePopup.Path(), kPens, "Color and Photo", "Color and Photo"},
    };
    for (const auto& [model, popup, item, shown] : cases) {
        SCOPED_TRACE(popup);
        Open(model);
        Choose(kMedia, "Specialty Media > Transparency Film");
        // The next dialog has to start on the film, so that the photo pens are ruled out from the
        // moment that the menu is built.
        ASSERT_TRUE(Print());

        Open(model);
        EXPECT_EQ(Shown(kMedia).text, "Transparency Film");
        EXPECT_THAT(Menu(popup), Contains("(" + std::string(item) + ")"));
        Choose(kMedia, "Plain Paper");
        EXPECT_THAT(Menu(popup), Contains(item));
        Choose(popup, item);
        EXPECT_EQ(Shown(popup).text, shown);
        EXPECT_THAT(Squeezed(PrintedTicket()), HasSubstr(PensEntry("color-photo", "Color and Photo", 3)));

        // The ticket was removed as it was read, so what this dialog shows can only be the
        // remembered pens.
        Open(model);
        EXPECT_EQ(Shown(popup).text, shown) << "a choice from the item is remembered as any choice of pens";
    }
}

// A printer whose pens take any value can get, with a ticket, pens that it does not list: both popups show them.
TEST_F(TypeQualityPane, ShowsThePensThatATicketHoldsWhereTheMenuLacksThem) {
    // The stock table with a fourth entry. It serves to print a ticket with pens that the second
    // printer of each case does not list.
    constexpr char kWithMono[] =
        "values = [{ number = 1, code = 'tricolor', name = 'Color Cartridge' }, "
        "{ number = 2, code = 'color-black', name = 'Color and Black' }, "
        "{ number = 3, code = 'color-photo', name = 'Color and Photo' }, { number = 7, code = 'mono', name = 'Black' "
        "}]";
    ModelVariant withMono, open, withMonoSeparate, openSeparate;
    withMono.Change("installed-pens", kWithMono);
    // This printer keeps its own three pens in the menu but accepts any value, so the ticket's
    // mono is not turned away.
    open.Change("installed-pens", "open = true");
    withMonoSeparate.Change("installed-pens", kWithMono).Replace("color-mode", kNoColorSync);
    openSeparate.Change("installed-pens", "open = true").Replace("color-mode", kNoColorSync);
    struct Case {
        const ModelVariant& printed;
        const ModelVariant& opened;
        const char* popup;
        const char* item;
        const char* shown;
    };
    for (const auto& [printed, opened, popup, item, shown] :
         {Case{withMono, open, kColor, "ColorSync > Black", "ColorSync - Black"},
          Case{withMonoSeparate, openSeparate, kPens, "Black", "Black"}}) {
        SCOPED_TRACE(popup);
        Open(printed.Path());
        Choose(popup, item);
        ASSERT_TRUE(Print());

        Open(opened.Path());
        EXPECT_EQ(Shown(popup).text, shown);
        // Dimmed, as pens that the printer does not list cannot be chosen again once others are.
        EXPECT_THAT(Menu(popup), Contains("(" + std::string(item) + ")"));
        // The code, name and number are those of the ticket, since this printer's table has none
        // for mono.
        EXPECT_THAT(Squeezed(PrintedTicket()), HasSubstr(PensEntry("mono", "Black", 7)));
    }
}

TEST_F(TypeQualityPane, IsNotOfferedWhenItCannotBeSetUp) {
    ModelVariant model;
    Open(model.Remove("installed-pens").Path());
    // Taking the failure here is also what lets the check in TearDown pass.
    EXPECT_THAT(TakeFailures(), ElementsAre(Failure{"initialise", kPMInvalidPDEContext}));
    Texts offered;
    const QComboBox& chooser = fDialog->PaneChooser();
    for (int index = 0; index < chooser.count(); ++index) offered.push_back(chooser.itemText(index).toStdString());
    // Only the pane that could not start is missing; the failure does not keep the others out of
    // the dialog.
    EXPECT_THAT(offered, ElementsAre("Disc Printing", "Printer Driver Information", "Summary"));
}

// Sources and boxes

TEST_F(TypeQualityPane, ASourceExplainsASizeThatItCannotTake) {
    Open();
    // The Disc Tray is dimmed, but the Photo Tray is not, although the paper does not fit it
    // either: an item has to be enabled for a choice to bring up the explanation.
    EXPECT_THAT(Menu(kSource), ElementsAre("Automatic", "(Disc Tray)", "Manual Feed", "Photo Tray", "Roll"));
    Choose(kSource, "Photo Tray");
    EXPECT_THAT(fAlerts.TakeAlerts(),
                ElementsAre(input::Alert{
                    "The Photo Tray cannot take this paper size.",
                    "The Photo Tray holds paper up to 5 x 7 in. Choose another source, or another paper size."}));
    EXPECT_EQ(Shown(kSource).text, "Automatic");
    // Nor does the job keep it behind the popup's back.
    ASSERT_TRUE(Print());
    EXPECT_THAT(ReadFile(fFiles.ticket), Not(HasSubstr("PhotoTray")));
    std::filesystem::remove(fFiles.ticket);

    ModelVariant smallPaper;
    // This printer starts on 4 x 6 paper, which the tray holds, so the same choice now takes
    // without an alert.
    Open(smallPaper.Add("[printer]\npaper = 'photo-4x6'").Path());
    Choose(kSource, "Photo Tray");
    EXPECT_THAT(fAlerts.TakeAlerts(), IsEmpty());
    EXPECT_EQ(Shown(kSource).text, "Photo Tray");
}

TEST_F(TypeQualityPane, ANameThatContainsThePlaceholderIsInsertedOnce) {
    // The name "Tray 2" contains the placeholder "Tray". Each of the title's three places is
    // filled once, and the text put in is not searched again, which would find the placeholder
    // without end. An empty placeholder matches nothing and leaves the title alone.
    for (const auto& [placeholder, title] : {std::pair{"Tray", "Tray 2Tray 2, Tray 2"}, {"", "TrayTray, Tray"}}) {
        ModelVariant model;
        model.Replace("paper-source", std::string(R"(values = [
            { code = 'main', name = 'Main', size-range = [1, 1, 2000, 2000] },
            { code = 'small', name = 'Tray 2', size-range = [1, 1, 9, 9], always-selectable = true, )") +
                                          "alert-title = 'TrayTray, Tray', alert-body = 'No.', alert-placeholder = '" +
                                          placeholder + "' }]");
        Open(model.Path());
        Choose(kSource, "Tray 2");
        EXPECT_THAT(fAlerts.TakeAlerts(), ElementsAre(input::Alert{title, "No."}));
    }
}

TEST_F(TypeQualityPane, RollBoxesFollowTheSource) {
    Open();
    EXPECT_EQ(Box(kRoll), "(off)");
    Choose(kSource, "Roll");
    Click(kRoll);
    Click(kCutter);

    // A sheet source locks both boxes, but in two ways: the blank areas box shows off, while the
    // cutter box keeps its check. Neither setting has a line in the summary then.
    Choose(kSource, "Manual Feed");
    EXPECT_EQ(Box(kRoll), "(off)");
    EXPECT_EQ(Box(kCutter), "(on)");
    EXPECT_THAT(PaneSummary(), Not(Contains(Key(testing::AnyOf(HasSubstr("Cutter"), HasSubstr("Blank"))))));

    // With Automatic the cutter counts again and the blank areas still do not.
    Choose(kSource, "Automatic");
    const std::vector<Line> automatic = PaneSummary();
    EXPECT_THAT(automatic, Contains(Line{"Disable Automatic Cutter", "On"}));
    EXPECT_THAT(automatic, Not(Contains(Key(HasSubstr("Blank")))));

    // Both checks are back without a click, so the settings were kept while the source had no use
    // for them.
    Choose(kSource, "Roll");
    EXPECT_EQ(Box(kRoll), "on");
    EXPECT_EQ(Box(kCutter), "on");
}

TEST_F(TypeQualityPane, BoxesAndPopupsMoveEachOther) {
    Open();
    Choose(kQuality, "Fast Draft");
    EXPECT_EQ(Box(kQuiet), "(off)") << "the quality ranks above it";
    Choose(kQuality, "Normal");
    // The box is turned on where it is allowed, so that the next choice has something to take
    // away: the fastest quality turns it off and locks it.
    Click(kQuiet);
    EXPECT_EQ(Box(kQuiet), "on");
    Choose(kQuality, "Fast Draft");
    EXPECT_EQ(Box(kQuiet), "(off)");

    // The transfer medium turns mirroring on and locks it, and the locked setting has no line in
    // the summary. The film then frees the box, which keeps the value that it was given.
    Choose(kMedia, "Specialty Media > Iron-On Transfer");
    EXPECT_EQ(Box(kMirror), "(on)");
    EXPECT_THAT(PaneSummary(), Not(Contains(Key("Mirror Image"))));
    Choose(kMedia, "Specialty Media > Transparency Film");
    EXPECT_EQ(Box(kMirror), "on");
    EXPECT_THAT(PaneSummary(), Not(Contains(Key("Auto Media Width Sensor"))));
}

// The controls whose values go straight into the change protocol show what the job holds after every outcome. A value
// that cannot hold now, because a setting of a higher rank or no job at all rules it out, is dimmed as a popup's item
// is; one that can is taken, with whatever lower-ranked setting the solution moves.
TEST_F(TypeQualityPane, EveryControlShowsWhatTheJobHoldsWhateverTheOutcome) {
    struct Control {
        const char* id;
        const char* setting;
        const char* chosen;  // In TOML.
        const char* item;    // Null for a box, which is clicked.
        const char* title;
        const char* before;
        const char* after;
        const char* moved;  // The quality that gives way to it.
    };
    // A text value is quoted for TOML inside the C++ string, while true and false stand bare. The
    // sensor is on at first, so its change goes the other way.
    const Control controls[]{
        {kOptimization, "optimization", "'optimize-drawings'", "Line Drawings", "Optimize for", "Text/Images",
         "Line Drawings", "Fast Draft"},
        // Which the printer's own rule keeps from the fastest quality.
        {kQuiet, "quiet-printing", "true", nullptr, "Quiet Printing", "Off", "On", "Draft"},
        {kMirror, "mirror-image", "true", nullptr, "Mirror Image", "Off", "On", "Fast Draft"},
        {kSensor, "auto-media-width-sensor", "false", nullptr, "Auto Media Width Sensor", "On", "Off", "Fast Draft"},
        {kCutter, "disable-auto-cutter", "true", nullptr, "Disable Automatic Cutter", "Off", "On", "Fast Draft"},
    };
    // Taken means that no rule touches the value. For moved and refused one rule forbids it
    // together with the Normal quality, and the ranks decide which of the two gives way. For no
    // solution the value is forbidden by itself, so no other setting could make room for it.
    enum class Outcome { kTaken, kMoved, kRefused, kNoSolution };
    for (const Control& control : controls) {
        for (const Outcome outcome : {Outcome::kTaken, Outcome::kMoved, Outcome::kRefused, Outcome::kNoSolution}) {
            const std::string chosen = std::string(control.setting) + " = " + control.chosen;
            SCOPED_TRACE(chosen + ", outcome " + std::to_string(static_cast<int>(outcome)));
            ModelVariant model;
            if (outcome == Outcome::kMoved || outcome == Outcome::kRefused) {
                // For the mirror box this reads forbid = { print-quality = 'normal', mirror-image
                // = true }. Normal is the quality on which each dialog here opens.
                model.Add("[[rules]]\nforbid = { print-quality = 'normal', " + chosen + " }");
            }
            // Above the quality, which then gives way.
            if (outcome == Outcome::kMoved) model.Change(control.setting, "rank = 90");
            if (outcome == Outcome::kNoSolution) model.Add("[[rules]]\nforbid = { " + chosen + " }");
            Open(model.Path());

            // The value that the job holds unless the choice takes.
            const bool takes = outcome == Outcome::kTaken || outcome == Outcome::kMoved;
            const std::string shown = takes ? control.after : control.before;
            // An item or box that cannot take is just looked at: it has to be dimmed and still
            // show the old value. One that takes is worked and looked at again.
            if (control.item) {
                EXPECT_THAT(Menu(control.id), Contains(takes ? control.item : "(" + std::string(control.item) + ")"));
                if (takes) Choose(control.id, control.item);
                EXPECT_EQ(Shown(control.id).text, shown);
            } else {
                const auto box = [&](const std::string& line) {
                    const std::string value = line == "On" ? "on" : "off";
                    return takes ? value : "(" + value + ")";
                };
                EXPECT_EQ(Box(control.id), box(control.before));
                if (takes) Click(control.id);
                EXPECT_EQ(Box(control.id), box(shown));
            }
            const std::vector<Line> summary = PaneSummary();
            EXPECT_THAT(summary, Contains(Line{control.title, shown}));
            // The quality moves in one of the four outcomes only. In the others it has to stay,
            // which shows that a choice does not disturb settings that it has no conflict with.
            EXPECT_THAT(summary, Contains(Line{"Quality", outcome == Outcome::kMoved ? control.moved : "Normal"}));
        }
    }
}

// The paper comes from the page setup, and no pane's choice moves it: a value that only another paper would allow is
// dimmed, and the pane, the summary and the ticket keep the page setup's paper and its tray.
TEST_F(TypeQualityPane, NoChoiceMovesThePageSetupsPaper) {
    ModelVariant model;
    // At 72 to the inch a 4 x 6 in sheet measures 288 x 432, which lies in the Small Tray's range
    // of 250 to 300 by 400 to 450. A letter sheet of 612 x 792 fits the Large Tray alone. The
    // paper thus decides the source, and neither tray can stand in for the other.
    model.Replace("paper-source", R"(rank = 70
        values = [
            { code = 'Small', name = 'Small Tray', tray = 'MainTray', size-range = [400, 250, 450, 300] },
            { code = 'Large', name = 'Large Tray', tray = 'ManualFeed', size-range = [700, 500, 900, 700] },
        ])");
    // Line drawings would need the Large Tray and with it a larger paper, so they are out of reach
    // while the page setup has the small one.
    model.Add("[[rules]]\nforbid = { paper-source = 'Small', optimization = 'optimize-drawings' }");
    Open(model.Path());
    ASSERT_TRUE(ChoosePaper("Photo 4 x 6 in"));
    EXPECT_EQ(Shown(kSource).text, "Small Tray");
    EXPECT_THAT(Menu(kOptimization), ElementsAre("Text/Images", "(Line Drawings)"));
    EXPECT_THAT(Menu(kSource), ElementsAre("(Large Tray)", "Small Tray"));
    EXPECT_THAT(PaneSummary(),
                testing::IsSupersetOf({Line{"Source", "Small Tray"}, Line{"Optimize for", "Text/Images"}}));
    const std::string ticket = Squeezed(PrintedTicket());
    EXPECT_THAT(ticket, HasSubstr("<key>code</key><string>Small</string>"));
    EXPECT_THAT(ticket, Not(HasSubstr("optimize-drawings")));
}

// The picture

TEST_F(TypeQualityPane, PictureFollowsQualityColorAndMirror) {
    Open();
    Choose(kMedia, "Photo Papers > Kavimo Matte Photo");
    // The picture is taken straight after each choice, and the choices add up: the later ones
    // start from the quality and colour that the earlier ones left.
    const auto pictureFor = [&](const char* popup, const char* item) {
        Choose(popup, item);
        return Picture();
    };

    const QImage best = pictureFor(kQuality, "Best");
    EXPECT_EQ(pictureFor(kQuality, "Maximum dpi"), best);
    double coarseness = 0;
    // exchange stores the new distance and returns the one before, so each quality has to be
    // strictly further from Best than the last: Normal above 0, Fast Normal above Normal, and
    // Draft above Fast Normal.
    for (const char* quality : {"Normal", "Fast Normal", "Draft"}) {
        const double distance = Distance(pictureFor(kQuality, quality), best);
        EXPECT_GT(distance, std::exchange(coarseness, distance)) << quality;
    }

    // The colour modes and the gray ones alternate, so a picture that did not change from one
    // choice to the next would fail.
    for (const auto& [mode, isGray] : {std::pair{"Color", false},
                                       {"Grayscale", true},
                                       {"Application Managed Colors", false},
                                       {"Black Ink Only", true},
                                       {"Printer Managed Colors", false},
                                       {"Composite Gray", true}}) {
        EXPECT_EQ(pictureFor(kColor, mode).allGray(), isGray) << mode;
    }

    const QImage plain = Picture();
    Click(kMirror);
    // The picture is compared with the earlier one flipped left to right. It need not match it to
    // the pixel, but it has to be more than four times closer to it than to the unflipped one.
    EXPECT_LT(Distance(Picture(), plain.mirrored(true, false)), Distance(Picture(), plain) / 4);
}

// The summary

// A printer's names may hold tabs, line breaks and other controls. Each item, title and summary row keeps to its one
// line, where those show as spaces and these as the replacement character; the ticket keeps the names as they are.
TEST_F(TypeQualityPane, ControlsInThePrintersNamesLeaveEveryRowWhole) {
    ModelVariant model;
    // The literal is raw, so the backslashes reach the model as they stand and TOML turns them
    // into controls.
    model.Replace("media-type", R"(rank = 80
        values = [
            { code = 'plain', name = "Plain\tPaper", category = 'kRootLevelMenuItem' },
            { code = 'bright-white', name = "Bright\nWhite\r\nPaper", category = "Odd\tOnes" },
            { code = 'red', name = "Red\u001b[31m Paper\u009b\u007f", category = "Odd\tOnes" },
        ])");
    // The escape, U+009B and U+007F are replaced one for one, while the printable "[31m" stays.
    const std::string red = "Red\uFFFD[31m Paper\uFFFD\uFFFD";
    Open(model.Path());
    // A line feed gives one space, and a carriage return with a line feed gives two, which is why
    // "White" is followed by a double space.
    EXPECT_EQ(Menu(kMedia), (Texts{"Plain Paper", "Odd Ones", "Odd Ones > Bright White  Paper", "Odd Ones > " + red}));
    EXPECT_EQ(Shown(kMedia).text, "Plain Paper");
    Choose(kMedia, "Odd Ones > Bright White  Paper");
    EXPECT_EQ(Shown(kMedia).text, "Bright White  Paper");
    EXPECT_LE(Widget(kMedia).sizeHint().height(), Widget(kMedia).height()) << "a title of one line";
    EXPECT_THAT(ShownSummary(), Contains(Line{"Media Type:", "Bright White  Paper"}));

    Choose(kMedia, "Odd Ones > " + red);
    EXPECT_EQ(Shown(kMedia).text, red);
    EXPECT_THAT(ShownSummary(), Contains(Line{"Media Type:", red}));
    // This is the data behind the summary and not its text on the screen, so the controls are
    // still in it, as they are in the ticket.
    EXPECT_THAT(PaneSummary(), Contains(Line{"Media Type", "Red\x1b[31m Paper\u009b\x7f"}));
    ASSERT_TRUE(Print());
    // The name is written as hex with four digits for each UTF-16 unit, so that 001b is the escape
    // and 009b and 007f are the last two characters.
    EXPECT_THAT(ReadFile(fFiles.ticket), HasSubstr("<string encoding=\"utf-16-hex\">"
                                                   "005200650064001b005b00330031006d00200050006100700065007200"
                                                   "9b007f</string>"));

    Open(model.Path());
    EXPECT_EQ(Shown(kMedia).text, red) << "the ticket is read back";
}

TEST_F(TypeQualityPane, SummaryAndTicketHaveEveryChoice) {
    Open();
    Choose(kMedia, "Bright White Paper");
    Choose(kQuality, "Best");
    // The roll has to be the source before the boxes are clicked, as the one for the blank areas
    // is locked without it.
    Choose(kSource, "Roll");
    Choose(kOptimization, "Line Drawings");
    Choose(kColor, "Grayscale");
    // Each click turns a box over from where it stood. The sensor was on, so it is the one that
    // ends as Off below.
    for (const char* box : {kRoll, kCutter, kQuiet, kSensor, kMirror}) Click(box);
    const auto chosen = States();
    ASSERT_TRUE(Print());

    Open();
    EXPECT_EQ(States(), chosen);
    // The list is compared whole, so the order of the lines counts as well. The last three were
    // not chosen here: they come from the printer.
    EXPECT_EQ(PaneSummary(), (std::vector<Line>{{"Media Type", "Bright White Paper"},
                                                {"Quality", "Best"},
                                                {"Source", "Roll"},
                                                {"Remove Top/Bottom Blank Areas", "On"},
                                                {"Disable Automatic Cutter", "On"},
                                                {"Quiet Printing", "On"},
                                                {"Optimize for", "Line Drawings"},
                                                {"Auto Media Width Sensor", "Off"},
                                                {"Color", "Grayscale"},
                                                {"Mirror Image", "On"},
                                                {"Black render dpi", "600"},
                                                {"Color input dpi", "600"},
                                                {"Color output", "4800 x 1200 dpi"}}));
}

// A model's resolution is shown in whole dots per inch, its fraction dropped, however large it is.
TEST_F(TypeQualityPane, SummaryGivesTheWholeDotsOfAResolution) {
    struct Case {
        std::string resolution;
        std::string shown;
    };
    // Both 599.99 and 600.5 tell dropping the fraction from rounding it up, and 0.99 has to give
    // 0. The last value is 2 to the power of 32 and a half, which would not fit an unsigned
    // integer of 32 bits.
    for (const auto& [resolution, shown] : std::initializer_list<Case>{
             {"599.99", "599"}, {"600", "600"}, {"600.5", "600"}, {"0.99", "0"}, {"4294967296.5", "4294967296"}}) {
        SCOPED_TRACE(resolution);
        ModelVariant model;
        const std::string pair = "[" + resolution + ", " + resolution + "]";
        model.Replace("black-render-resolution", "values = [" + pair + "]\ndefault = " + pair)
            .Replace("color-input-resolution", "values = [" + pair + ", [300, 300]]\ndefault = " + pair);
        Open(model.Path());
        const std::vector<Line> lines = PaneSummary();
        EXPECT_THAT(lines, testing::IsSupersetOf({Line{"Black render dpi", shown}, Line{"Color input dpi", shown}}));
    }
}

TEST_F(TypeQualityPane, SummaryNamesTheProfileOnSystem10_2) {
    // A copy of a real profile, under a path of exactly that many bytes.
    const auto profileAt = [&](size_t length) {
        // The long folder keeps the file's name short enough for file systems that allow 255 bytes
        // in a name. With a scratch path of 30 bytes the folder takes 131, and a path of 300
        // leaves 168 for the name, where it would be 269 without the folder. The subtraction needs
        // a scratch path of at most 152 bytes, or nothing is left for the name at 255.
        const std::filesystem::path folder = fScratch / std::string(100, 'd');
        const std::filesystem::path file = folder / std::string(length - folder.string().size() - 1, 'f');
        WriteFile(file, ReadFile(SourcePath("printers/profiles/photo.icc")));
        return file;
    };
    struct Case {
        SInt32 version;
        std::filesystem::path profile;
        bool hasLine;
    };
    // The version's hex digits read as 10.2.8 and 10.3.9. The line needs the first of these, a
    // path of at most 255 bytes and a file that really is a profile; each of the later cases
    // breaks one of the three.
    for (const auto& [version, profile, hasLine] : {Case{0x1028, profileAt(255), true},
                                                    {0x1028, profileAt(256), false},
                                                    {0x1028, profileAt(300), false},
                                                    {0x1028, SourcePath("printers/full.toml"), false},
                                                    {0x1039, profileAt(255), false}}) {
        SCOPED_TRACE(profile);
        SetGestaltSystemVersion(version);
        ModelVariant model;
        model.Replace("color-profile", "values = [{ file = '" + profile.string() + "', profile-id = 1 }]");
        Open(model.Path());

        const std::vector<Line> lines = PaneSummary();
        // back() may not be called on an empty vector, so the test has to stop here if there are
        // no lines.
        ASSERT_THAT(lines, Not(IsEmpty()));
        // The profile's line comes last when there is one. Otherwise the list ends with the colour
        // output, so one comparison covers both cases.
        EXPECT_EQ(lines.back(), (hasLine ? Line{"ColorSync profile", "Kavimo Photo Paper"}
                                         : Line{"Color output", "4800 x 1200 dpi"}));
    }
}

}  // namespace
