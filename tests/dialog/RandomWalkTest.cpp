// One seeded random walk through the loaded module, over both models and every system version.
//
//     WALK_SEED=7 WALK_STEPS=100000 build/sanitize/tests/dialog/random_walk_test
#include <dlfcn.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <random>

#include "foundation/CFBundle.h"
#include "foundation/CFURL.h"
#include "foundation/Gestalt.h"
#include "job/AJobSettings.h"
#include "session/APrintSession.h"
#include "support/DialogFixture.h"

namespace {

const AJobSettings* gJob = nullptr;

}  // namespace

// The module keeps its job settings to itself. A definition in the program comes before the library's, so this one
// sees them on their way to being filled.
void AJobSettingsCache::Fill(AJobSettings& jobSettings) const {
    using Function = void (*)(const AJobSettingsCache*, AJobSettings&);
    static const auto fill =
        reinterpret_cast<Function>(dlsym(RTLD_NEXT, "_ZNK17AJobSettingsCache4FillER12AJobSettings"));
    fill(this, jobSettings);
    gJob = &jobSettings;
}

namespace {

constexpr char kMediaPane[] = "Media Type/Quality";
constexpr std::array kModels{"printers/disc.toml", "printers/full.toml"};
constexpr std::array kSystemVersions{0x1015, 0x1028, 0x1039, 0x1049, 0x1058};
constexpr int kStepsOnOneSystem = 60;

unsigned long NumberFromEnvironment(const char* variable, unsigned long fallback) {
    const char* text = std::getenv(variable);
    return text ? std::stoul(text) : fallback;
}

void CollectUsable(ControlRef parent, std::vector<ControlRef>& outControls) {
    UInt16 count = 0;
    CountSubControls(parent, &count);
    for (UInt16 index = 1; index <= count; ++index) {
        ControlRef control = nullptr;
        GetIndexedSubControl(parent, index, &control);
        if (!IsControlVisible(control) || !IsControlEnabled(control)) continue;
        ControlID id{};
        GetControlID(control, &id);
        if (std::ranges::count(std::array{'pbtn', 'chbx', 'psbt', 'tedt', 'sted'}, id.signature))
            outControls.push_back(control);
        CollectUsable(control, outControls);
    }
}

class RandomWalk : public DialogFixture {
protected:
    int Below(size_t limit) { return static_cast<int>(fRandom() % limit); }
    bool OneIn(size_t count) { return Below(count) == 0; }
    auto AnyOf(const auto& items) { return items[Below(std::size(items))]; }

    void Note(std::string action) {
        constexpr size_t kRemembered = 30;
        fTrail.push_back(std::move(action));
        if (fTrail.size() > kRemembered) fTrail.erase(fTrail.begin());
    }

    // The ticket stays, so each model also meets the other's.
    void MoveToSystem(size_t leg) {
        const char* model = kModels[leg % kModels.size()];
        fSystemVersion = kSystemVersions[leg % kSystemVersions.size()];
        Note(std::string("open ") + model + " on " + QString::number(fSystemVersion, 16).toStdString());
        Close();
        SetGestaltSystemVersion(fSystemVersion);
        Open(SourcePath(model));
    }

    void Step() {
        using Answer = input::AlertResponder::Answer;
        fAlerts.AnswerNext(OneIn(2) ? Answer::kOK : Answer::kCancel);
        ForceOptionKey(OneIn(3));

        ControlRef root = nullptr;
        GetRootControl(fDialog->PaneWindow(), &root);
        std::vector<ControlRef> controls;
        CollectUsable(root, controls);

        if (OneIn(40)) {
            PrintAndCompare();
        } else if (OneIn(100)) {
            CancelAndReopen();
        } else if (controls.empty() || OneIn(8)) {
            const QComboBox& chooser = fDialog->PaneChooser();
            const std::string title = chooser.itemText(Below(chooser.count())).toStdString();
            Note("pane " + title);
            ChoosePane(title);
        } else {
            Work(AnyOf(controls));
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Work(ControlRef control) {
        ControlID id{};
        GetControlID(control, &id);
        const std::string name = std::to_string(id.id);
        if (id.signature == 'pbtn') {
            std::vector<input::MenuItem> items = input::ListItems(control);
            const auto isCategory = [all = items](const input::MenuItem& item) {
                return std::ranges::any_of(
                    all, [&](const auto& other) { return other.path.starts_with(item.path + " > "); });
            };
            std::erase_if(items, [&](const auto& item) { return !item.enabled || isCategory(item); });
            ASSERT_FALSE(items.empty()) << "popup " << name << " offers nothing";
            const std::string path = AnyOf(items).path;
            Note("choose " + name + " " + path);
            input::Choose(control, path);
        } else if (id.signature == 'tedt') {
            const std::string text = RandomDiameter();
            Note("type " + name + " " + text);
            input::Type(control, text);
        } else if (id.signature == 'sted') {
            const bool up = OneIn(2);
            Note((up ? "up " : "down ") + name);
            input::ClickArrow(control, up ? input::Arrow::kUp : input::Arrow::kDown);
        } else {
            Note("click " + name);
            input::Click(control);
        }
    }

    std::string RandomDiameter() {
        if (OneIn(5)) return AnyOf(std::array{"", "-", ".", "-5", "abc", "1e9", "0", "6583.6", "99999999999", "1.2.3"});
        return std::to_string(15 + Below(110)) + "." + std::to_string(Below(10));
    }

    std::string TicketBytes() const { return std::filesystem::exists(fFiles.ticket) ? ReadFile(fFiles.ticket) : ""; }

    // A ticket names no profile while the application manages the colours, so that line is not the job's to keep.
    std::vector<Line> SummaryOfTicket() {
        std::vector<Line> lines = Summary();
        if (ValueOf(Setting::kColorMode) == AVariant(kColorOption5)) {
            std::erase_if(lines, [](const Line& line) { return line.first == "ColorSync profile"; });
        }
        return lines;
    }

    void PrintAndCompare() {
        Note("print");
        const std::string before = TicketBytes();
        if (!Print()) {
            EXPECT_THAT(fFailures, testing::Contains(Failure{"sync", kPMDontSwitchPDEError}));
            EXPECT_EQ(TicketBytes(), before);
            return;
        }
        input::ShowAndActivate(*fDialog);
        const std::vector<Line> printed = SummaryOfTicket();
        EXPECT_FALSE(printed.empty());
        Open();
        EXPECT_EQ(SummaryOfTicket(), printed);
    }

    void CancelAndReopen() {
        Note("cancel");
        const std::string before = TicketBytes();
        input::Click(fDialog->CancelButton());
        Open();
        EXPECT_EQ(TicketBytes(), before);
    }

    void CheckInvariants() {
        fAlerts.TakeAlerts();
        EXPECT_THAT(TakeFailures(), testing::Each(Failure{"sync", kPMDontSwitchPDEError}));
        ASSERT_NE(gJob, nullptr);
        for (const auto& [codeName, value] : gJob->FindValidSolution(false))
            ADD_FAILURE() << codeName << " is in conflict";
        if (ShownPane() == kMediaPane) CheckMediaPane();
    }

    static AVariant ValueOf(SettingIndex key) { return gJob->GetSettingValue(key.CodeName()); }

    std::string PopupText(SettingIndex key) const {
        const AVariant value = ValueOf(key);
        const AQVString text = value.ToUserString().Localize(fBundle.Get());
        if (value == AVariant(kColorOption1)) {
            // System version 10.1 shows the ColorSync mode as a dimmed item, without the pens.
            if (fSystemVersion == kSystemVersions.front()) return text.ToUTF8();
            if (ValueOf(Setting::kPensSubmenu) == AVariant(true))
                return text.ToUTF8() + " - " + PopupText(Setting::kInstalledPens);
        }
        return text.ToUTF8();
    }

    void CheckMediaPane() {
        using Row = std::pair<const char*, SettingIndex>;
        for (const auto& [id, key] :
             {Row{"pbtn:402", Setting::kMediaType}, Row{"pbtn:404", Setting::kPrintQuality},
              Row{"pbtn:406", Setting::kColorMode}, Row{"pbtn:408", Setting::kOptimization},
              Row{"pbtn:410", Setting::kInstalledPens}, Row{"pbtn:413", Setting::kPaperSource}}) {
            if (const input::ControlState shown = Shown(id); shown.visible) {
                EXPECT_EQ(shown.text, PopupText(key)) << id;
            }
        }
        for (const auto& [id, key] :
             {Row{"chbx:411", Setting::kAutoMediaWidthSensor}, Row{"chbx:414", Setting::kDisableAutoCutter},
              Row{"chbx:415", Setting::kRemoveBlankAreas}, Row{"chbx:416", Setting::kQuietPrinting},
              Row{"chbx:417", Setting::kMirrorImage}}) {
            if (const input::ControlState shown = Shown(id); shown.visible) {
                // The roll's box is clear, whatever its setting, while the source is another.
                const bool applies =
                    key.index != Setting::kRemoveBlankAreas.index || PopupText(Setting::kPaperSource) == "Roll";
                EXPECT_EQ(shown.value != 0, applies && variant_cast<bool>(ValueOf(key))) << id;
            }
        }
    }

    const unsigned long fSeed = NumberFromEnvironment("WALK_SEED", 1);
    std::mt19937 fRandom{fSeed};
    int fSystemVersion = 0;
    std::vector<std::string> fTrail;
    CFRef<CFBundleRef> fBundle = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(BuiltBundlePath()).Get()));
};

}  // namespace

// That nothing has leaked is LeakSanitizer's to say, at the end.
TEST_F(RandomWalk, KeepsTheJobValidAndShown) {
    const size_t steps =
        NumberFromEnvironment("WALK_STEPS", kStepsOnOneSystem * kModels.size() * kSystemVersions.size());
    for (size_t step = 0; step < steps; ++step) {
        if (step % kStepsOnOneSystem == 0) MoveToSystem(step / kStepsOnOneSystem);
        EXPECT_NO_THROW(Step());
        CheckInvariants();
        ASSERT_FALSE(HasFailure()) << "at step " << step << " of seed " << fSeed << ", after "
                                   << testing::PrintToString(fTrail);
    }
}
