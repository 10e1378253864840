// One seeded random walk through the loaded module, over both models and every system version. Each step is of one of
// the kinds in kSteps, and after each one every check in kChecks holds what the dialog shows against the job.
//
//     WALK_SEED=7 WALK_STEPS=100000 build/optimised/tests/dialog/random_walk_test
#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>
#include <cmath>
#include <map>
#include <random>

#include "PageSetupDialog.h"
#include "foundation/CFBundle.h"
#include "foundation/CFCollections.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFURL.h"
#include "foundation/Gestalt.h"
#include "job/AJobSettings.h"
#include "model/SettingCatalog.h"
#include "session/APrintSession.h"
#include "support/DialogFixture.h"
#include "support/FileFaults.h"
#include "support/ScratchTool.h"
#include "support/TestingBundle.h"
#include "support/UserFolders.h"

// What a person would read of a value.
static void PrintTo(const AVariant& value, std::ostream* out) {
    try {
        *out << '"' << value.ToCodeString().ToUTF8() << '"';
    } catch (const std::exception&) {
        *out << "a value of " << value.GetTypeName().GetName();
    }
}

// As the page setup shows it.
static void PrintTo(const PMPageSetup& setup, std::ostream* out) {
    *out << setup.paper << ", orientation " << setup.orientation << ", " << setup.scale << " %";
}

namespace {

using Answer = input::AlertResponder::Answer;
// Every setting that the printer has, by code name.
using Snapshot = std::map<std::string, AVariant>;

constexpr char kMediaPane[] = "Media Type/Quality";
constexpr char kDiscPane[] = "Disc Printing";
constexpr char kDriverPane[] = "Printer Driver Information";
constexpr char kPaperTypeQuestion[] = "Invalid paper type selection.";
constexpr char kNotPrinted[] = "The job was not printed.";
constexpr rlim_t kPartOfATicket = 64;
constexpr std::array kModels{"printers/disc.toml", "printers/full.toml"};
constexpr std::array kSystemVersions{0x1015, 0x1028, 0x1039, 0x1049, 0x1058};
constexpr int kStepsOnOneSystem = 60;

// The disc pane's diameters from the outside in, with their settings.
constexpr std::array kDiameterFields{"tedt:20001", "tedt:20003", "tedt:20006", "tedt:20008"};
constexpr std::array kDiameterKeys{Setting::kOuterDiameter, Setting::kInnerDiameter, Setting::kHubOuterDiameter,
                                   Setting::kHubInnerDiameter};
constexpr char kHubBox[] = "chbx:20005";
constexpr char kRestoreButton[] = "psbt:20010";
constexpr char kCreatePCLFolderBox[] = "chbx:107";
constexpr char kDumpRawBox[] = "chbx:109";

unsigned long NumberFromEnvironment(const char* variable, unsigned long fallback) {
    const char* text = std::getenv(variable);
    return text ? std::stoul(text) : fallback;
}

std::string NameOf(ControlRef control) {
    ControlID id{};
    GetControlID(control, &id);
    std::string name;
    for (const int shift : {24, 16, 8, 0}) name += static_cast<char>(id.signature >> shift);
    return name + ':' + std::to_string(id.id);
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

// The control whose widget takes the keyboard for `widget`; null for the dialog's own widgets.
ControlRef ControlOfWidget(ControlRef parent, const QWidget* widget) {
    UInt16 count = 0;
    CountSubControls(parent, &count);
    for (UInt16 index = 1; index <= count; ++index) {
        ControlRef control = nullptr;
        GetIndexedSubControl(parent, index, &control);
        if (GetControlFocusWidget(control) == widget) return control;
        if (ControlRef inner = ControlOfWidget(control, widget)) return inner;
    }
    return nullptr;
}

std::string LastPart(const std::string& path) {
    const size_t separator = path.rfind(" > ");
    return separator == std::string::npos ? path : path.substr(separator + 3);
}

// As a step edit reads what its field shows: the beginning of a number, such as "-", is 0.
float FieldNumber(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty() || text == "-") return 0;
    return static_cast<float>(QString::fromStdString(text).toDouble());
}

// Whole tenths, halves to the even neighbour, as the pane counts a field.
long FieldTenths(const std::string& text) { return std::lrint(FieldNumber(text) * 10.0F); }

std::string Millimeters(unsigned tenths) { return QString::number(tenths / 10.0, 'f', 1).toStdString(); }

constexpr AChildPatience kShortPatience{std::chrono::milliseconds(300), std::chrono::milliseconds(100)};

// Holds the module of `bundle` loaded, so that the patience that it is given holds for the next dialog's load of it.
// Once it is let go, the next load has the product's patience again.
class ModulePatience {
public:
    ModulePatience(const TestingBundle& bundle, AChildPatience patience)
        : fModule(dlopen(bundle.ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(fModule, nullptr) << dlerror();
        if (fModule) bundle.Entry().setToolPatience(patience);
    }
    ~ModulePatience() {
        if (fModule) dlclose(fModule);
    }
    ModulePatience(const ModulePatience&) = delete;
    ModulePatience& operator=(const ModulePatience&) = delete;

private:
    void* fModule;
};

// Tools that misbehave, each in a way that a dialog must bound or survive.
struct BadTool {
    const char* name;
    const char* commands;
};
constexpr BadTool kBadTools[] = {{"a silent tool", ScratchTool::kSilent},
                                 {"a tool that never answers", ScratchTool::kNeverAnswers},
                                 {"a tool that never ends", ScratchTool::kNeverEnds},
                                 {"a tool that closes its input", ScratchTool::kClosesItsInput},
                                 {"a tool that answers junk and lingers", nullptr},
                                 {"a tool that dies", "kill -KILL $$"}};

constexpr std::array kOrientationCodes{"portrait", "landscape", "reverse-portrait", "reverse-landscape"};

class RandomWalk : public DialogFixture {
protected:
    // The dialogs load the tests' build of the module, in a copy of the bundle whose device tool is fTool.
    RandomWalk() {
        fFiles.bundle = fCopy.Path();
        const std::filesystem::path file = fFiles.bundle / "Contents/Info.plist";
        const auto built = AdoptCF(CFPropertyListCreateFromFile(file, nullptr));
        const auto info = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, CFCast<CFDictionaryRef>(built.Get())));
        CFDictionarySetValue(info.Get(), CFSTR("TQLToolURL"), CFStringFromUTF8(fTool.Path().native()).Get());
        EXPECT_TRUE(CFPropertyListWriteToFile(info.Get(), file, nullptr));
    }

    // What a step leaves for the checks. Made afresh before each step.
    struct StepRecord {
        Snapshot before;
        Answer answer = Answer::kOK;
        std::vector<input::Alert> alerts;
        // The popup and the item chosen.
        std::optional<std::pair<std::string, std::string>> choice;
        bool choiceHolds = true;
        // A box that was toggled, by its ID.
        std::string toggled;
        // The disc pane's edited fields and hub box, before a step that commits them.
        std::optional<std::vector<std::string>> discFields;
        bool discHub = false;
        // The step changes what the controls hold, and not the job.
        bool keepsJob = false;
        // The job as it was printed, to compare with the one that the next dialog reads from the ticket.
        std::optional<Snapshot> printed;
        // The step synced the panes, so that the disc pane's edits are in the job, whatever else it kept.
        bool synced = false;
    };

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
        fFiles.model = SourcePath(model);
        const auto session = AdoptCF(PMSessionCreate(fFiles.model, nullptr, nullptr));
        fPrinterVersion = PMSessionGetPrinter(session.Get()).version;
        OpenAndNote();
        fPages = fDialog->PaneChooser().count();
    }

    void OpenAndNote() {
        fOptionKeyAtOpen = fOptionKey;
        Open();
        NoteSetUp(true);
    }

    // What the panes were set up with, which stays until they start again. Only a dialog's start puts the remembered
    // pens back, not a page setup.
    void NoteSetUp(bool dialogStart) {
        fPensPutBack = dialogStart;
        if (dialogStart) CheckRememberedPens();
        fCreatePCLFolderTicked = false;
        fPictureMirrored = false;
        fDiscLoaded = true;
        fOffered = {{"pbtn:402", Offers(Setting::kMediaType)},
                    {"pbtn:404", Offers(Setting::kPrintQuality)},
                    {"pbtn:406", true},
                    {"pbtn:408", StateOf(Setting::kOptimization) == kStateEnabled},
                    {"pbtn:410", OffersPensPopup()},
                    {"pbtn:413", Offers(Setting::kPaperSource)},
                    {"chbx:411", IsAvailable(Setting::kAutoMediaWidthSensor) &&
                                     StateOf(Setting::kAutoMediaWidthSensor) != kStateUnsupported},
                    {"chbx:414", IsAvailable(Setting::kDisableAutoCutter)},
                    {"chbx:415", IsAvailable(Setting::kRemoveBlankAreas)},
                    {"chbx:416", IsAvailable(Setting::kQuietPrinting)},
                    {"chbx:417", IsAvailable(Setting::kMirrorImage)}};
    }

    void Step() {
        fAlerts.AnswerNext(fRecord.answer = OneIn(2) ? Answer::kOK : Answer::kCancel);
        fOptionKey = OneIn(3);
        ForceOptionKey(fOptionKey);

        int total = 0;
        for (const StepKind& kind : kSteps) total += kind.weight;
        int pick = Below(total);
        for (const StepKind& kind : kSteps) {
            if ((pick -= kind.weight) < 0) {
                (this->*kind.take)();
                break;
            }
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Steps

    std::vector<ControlRef> UsableControls() const {
        ControlRef root = nullptr;
        GetRootControl(fDialog->PaneWindow(), &root);
        std::vector<ControlRef> controls;
        CollectUsable(root, controls);
        return controls;
    }

    void ChooseAnyPane() {
        const QComboBox& chooser = fDialog->PaneChooser();
        ChoosePaneAndNote(chooser.itemText(Below(chooser.count())).toStdString());
    }

    void ChoosePaneAndNote(const std::string& title) {
        Note("pane " + title);
        const std::string before = ShownPane();
        RememberDiscFields();
        ChoosePane(title);
        if (ShownPane() == kDiscPane && before != kDiscPane) fDiscLoaded = true;
    }

    void WorkAnyControl() {
        const std::vector<ControlRef> controls = UsableControls();
        if (controls.empty()) return ChooseAnyPane();
        Work(AnyOf(controls));
    }

    void Work(ControlRef control) {
        const std::string name = NameOf(control);
        const bool onDisc = ShownPane() == kDiscPane;
        if (name.starts_with("pbtn")) {
            std::vector<input::MenuItem> items = input::ListItems(control);
            CheckMenu(name, items);
            std::erase_if(items, [&](const auto& item) { return !item.enabled || IsCategory(item, items); });
            ASSERT_FALSE(items.empty()) << "popup " << name << " offers nothing";
            Choose(control, AnyOf(items).path);
        } else if (name.starts_with("tedt")) {
            const std::string text = RandomDiameter();
            Note("type " + name + " " + text);
            input::Type(control, text);
            EditedDisc();
        } else if (name.starts_with("sted")) {
            const bool up = OneIn(2);
            Note((up ? "up " : "down ") + name);
            input::ClickArrow(control, up ? input::Arrow::kUp : input::Arrow::kDown);
            EditedDisc();
        } else {
            Note("click " + name);
            Pressed(name, onDisc);
            input::Click(control);
        }
    }

    void Choose(ControlRef popup, const std::string& path) {
        const std::string name = NameOf(popup);
        Note("choose " + name + " " + path);
        fRecord.choice = {name, path};
        // A source that is offered only to explain why it cannot take the paper may be unable to take the job.
        fRecord.choiceHolds = name != "pbtn:413" || ValidNames(Setting::kPaperSource).contains(path);
        input::Choose(popup, path);
    }

    // Pens from whichever popup offers them, so that the next dialog has pens to put back.
    void ChooseAnyPens() {
        if (ShownPane() != kMediaPane) return ChoosePaneAndNote(kMediaPane);
        for (const char* id : {"pbtn:410", "pbtn:406"}) {
            ControlRef popup = Control(id);
            if (!IsControlVisible(popup) || !IsControlEnabled(popup)) continue;
            std::vector<input::MenuItem> items = input::ListItems(popup);
            std::erase_if(items, [&](const auto& item) {
                return !item.enabled || IsCategory(item, items) ||
                       (id == std::string("pbtn:406") && !item.path.starts_with("ColorSync > "));
            });
            if (!items.empty()) return Choose(popup, AnyOf(items).path);
        }
        WorkAnyControl();
    }

    // Before a button or box is worked, by mouse or keyboard.
    void Pressed(const std::string& name, bool onDisc) {
        if (name == kRestoreButton) {
            fDiscLoaded = true;
        } else if (name.starts_with("chbx")) {
            fRecord.toggled = name;
            if (onDisc) EditedDisc();
            if (name == kCreatePCLFolderBox) fCreatePCLFolderTicked = !fCreatePCLFolderTicked;
        }
    }

    void EditedDisc() {
        fDiscLoaded = false;
        fRecord.keepsJob = true;
    }

    static bool IsCategory(const input::MenuItem& item, const std::vector<input::MenuItem>& all) {
        return std::ranges::any_of(all, [&](const auto& other) { return other.path.starts_with(item.path + " > "); });
    }

    std::string RandomDiameter() {
        if (OneIn(5)) return AnyOf(std::array{"", "-", ".", "-5", "abc", "1e9", "0", "6583.6", "99999999999", "1.2.3"});
        return std::to_string(15 + Below(110)) + "." + std::to_string(Below(10));
    }

    // Tab and Shift-Tab anywhere; Space on a box or button of a pane; digits and Backspace in a field.
    void PressAnyKey() {
        QWidget* focus = QApplication::focusWidget();
        ControlRef root = nullptr;
        GetRootControl(fDialog->PaneWindow(), &root);
        ControlRef control = focus ? ControlOfWidget(root, focus) : nullptr;
        const std::string name = control ? NameOf(control) : "";
        if (!focus || OneIn(3)) {
            const bool back = OneIn(3);
            Note(back ? "shift-tab" : "tab");
            QTest::keyClick(focus ? focus : static_cast<QWidget*>(&*fDialog), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (name.starts_with("chbx") || name.starts_with("psbt")) {
            Note("space on " + name);
            Pressed(name, ShownPane() == kDiscPane);
            QTest::keyClick(focus, Qt::Key_Space);
        } else if (name.starts_with("tedt")) {
            const bool erase = OneIn(4);
            const std::string keys = erase ? "" : std::to_string(Below(10));
            Note((erase ? "backspace in " : "key " + keys + " in ") + name);
            if (erase) {
                QTest::keyClick(focus, Qt::Key_Backspace);
            } else {
                input::TypeKeys(control, keys);
            }
            EditedDisc();
        } else {
            Note("tab from " + (name.empty() ? std::string("the dialog") : name));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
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
        RememberDiscFields();
        if (!Print()) {
            EXPECT_THAT(fFailures, testing::Contains(Failure{"sync", kPMDontSwitchPDEError}));
            EXPECT_EQ(TicketBytes(), before);
            return;
        }
        CheckCommitted();
        fRecord.discFields.reset();
        fRecord.printed = TakeSnapshot();
        input::ShowAndActivate(*fDialog);
        const std::vector<Line> printed = SummaryOfTicket();
        EXPECT_FALSE(printed.empty());
        OpenAndNote();
        EXPECT_EQ(SummaryOfTicket(), printed);
    }

    void CancelAndReopen() {
        const bool escape = OneIn(2);
        Note(escape ? "escape" : "cancel");
        const std::string before = TicketBytes();
        if (escape) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &*fDialog, Qt::Key_Escape);
        } else {
            input::Click(fDialog->CancelButton());
        }
        EXPECT_FALSE(fDialog->isVisible());
        OpenAndNote();
        EXPECT_EQ(TicketBytes(), before);
    }

    // Paper, orientation or scale, or nothing, and then OK or Cancel. Only OK with a change starts the panes again,
    // and they read back what they synced as the page setup opened, with the new page.
    void ChangePageSetup() {
        RememberDiscFields();
        const PMPageSetup before = fDialog->CurrentPageSetup();
        const ControlRef popup = Control("pbtn:406");
        input::Click(fDialog->PageSetupButton());
        PageSetupDialog* pageSetup = fDialog->PageSetup();
        if (!pageSetup) return Note("page setup, refused");
        fRecord.synced = true;
        CheckCommitted();
        const Snapshot synced = TakeSnapshot();
        input::ShowAndActivate(*pageSetup);

        PMPageSetup expected = before;
        std::string action = "page setup";
        switch (Below(4)) {
            case 0: {
                const int row = Below(pageSetup->PaperSize().count());
                input::ChooseRow(pageSetup->PaperSize(), row);
                const PMPaper& paper = fDialog->Printer().papers.at(row);
                expected.paper = paper.key;
                action += " paper " + paper.name;
                break;
            }
            case 1: {
                const int row = Below(pageSetup->Orientation().count());
                input::ChooseRow(pageSetup->Orientation(), row);
                expected.orientation = static_cast<PMOrientation>(kPMPortrait + row);
                action += std::string(" orientation ") + kOrientationCodes.at(row);
                break;
            }
            case 2: {
                const int percent = static_cast<int>(kPMLeastScale) + Below(kPMGreatestScale - kPMLeastScale + 1);
                QSpinBox& scale = pageSetup->Scale();
                input::Click(scale);
                QTest::keySequence(&scale, QKeySequence::SelectAll);
                QTest::keyClicks(&scale, QString::number(percent));
                // The ticket keeps a fraction, so a whole percentage comes back near enough, and the shown one is
                // no change.
                if (percent != std::lround(before.scale)) expected.scale = percent;
                action += " scale " + std::to_string(percent);
                break;
            }
            default: action += " unchanged";
        }
        const bool cancel = OneIn(4);
        Note(action + (cancel ? ", cancel" : ", OK"));
        input::Click(cancel ? pageSetup->CancelButton() : pageSetup->OKButton());
        input::ShowAndActivate(*fDialog);
        if (cancel) expected = before;
        const PMPageSetup now = fDialog->CurrentPageSetup();
        EXPECT_TRUE(now.paper == expected.paper && now.orientation == expected.orientation &&
                    std::abs(now.scale - expected.scale) < 1e-9)
            << testing::PrintToString(now) << " is not what was chosen";
        if (expected == before) {
            EXPECT_EQ(Control("pbtn:406"), popup) << "the panes have started again";
            if (!fRecord.discFields) fRecord.keepsJob = true;
            return;
        }

        fOptionKeyAtOpen = fOptionKey;
        NoteSetUp(false);
        EXPECT_EQ(ValueOf(Setting::kMediaSize).ToCodeString().ToUTF8(), expected.paper);
        EXPECT_EQ(ValueOf(Setting::kPageOrientation).ToCodeString().ToUTF8(),
                  kOrientationCodes.at(expected.orientation - kPMPortrait));
        // Another paper may send the job to another source.
        if (expected.paper == before.paper) fRecord.printed = synced;
    }

    // A new dialog whose device tool misbehaves is whole and prints, and the job that it printed is read back by a
    // dialog with the real tool. The tool is ended once the dialog has closed.
    void OpenWithBadTool() {
        const BadTool& tool = AnyOf(kBadTools);
        Note(std::string("open with ") + tool.name);
        Close();
        if (tool.commands) {
            fTool.Use(tool.commands);
        } else {
            fTool.Answer("junk", true);
        }
        Snapshot printed;
        {
            const ModulePatience patience(fCopy, kShortPatience);
            OpenAndNote();
            EXPECT_EQ(fDialog->PaneChooser().count(), fPages);
            printed = TakeSnapshot();
            EXPECT_TRUE(Print()) << "the job was not printed";
            Close();
        }
        EXPECT_TRUE(fTool.AwaitEnd()) << "the tool was not ended";
        fTool.Use(ScratchTool::kReal);
        OpenAndNote();
        fRecord.printed = printed;
    }

    // A ticket that cannot be written whole stays as it was, and the dialog stays open.
    void PrintOnAFullDisk() {
        Note("print on a full disk");
        const std::string before = TicketBytes();
        RememberDiscFields();
        {
            // Well short of any ticket: one from another printer may be half the size of this one's.
            const FileSizeLimit limit(kPartOfATicket);
            input::Click(fDialog->PrintButton());
        }
        fRecord.synced = true;
        EXPECT_TRUE(fDialog->isVisible());
        EXPECT_NE(fDialog->result(), QDialog::Accepted);
        EXPECT_EQ(TicketBytes(), before);
        const std::vector<Failure> failures = TakeFailures();
        if (failures.empty()) {
            CheckCommitted();
            const std::vector<input::Alert>& alerts = fAlerts.Alerts();
            EXPECT_TRUE(!alerts.empty() && alerts.back().title == kNotPrinted) << "no alert says so";
        } else {
            EXPECT_THAT(failures, testing::Each(Failure{"sync", kPMDontSwitchPDEError}));
        }
    }

    // Between two dialogs the file of remembered settings is damaged. The next dialog is whole, and its set-up, which
    // remembers nothing, leaves the file as it is.
    void DamageDefaultsAndReopen() {
        Note("damage the defaults");
        Close();
        const std::filesystem::path file = GetUserConfigFolder() / "torvel/com.qel.print.pde.Torvel.plist";
        std::filesystem::create_directories(file.parent_path());
        // Those that earlier damage left, as a person would clear them away: past a hundred nothing is saved.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged")) {
                std::filesystem::remove(entry.path());
            }
        }
        const std::string junk = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>cut short";
        WriteFile(file, junk);
        fRememberedPens.reset();

        OpenAndNote();
        EXPECT_EQ(fDialog->PaneChooser().count(), fPages);
        EXPECT_EQ(ReadFile(file), junk);
    }

    // The disc pane commits its fields when it is left, and before the summary and printing.
    void RememberDiscFields() {
        if (ShownPane() != kDiscPane || fDiscLoaded) return;
        std::vector<std::string> fields;
        for (const char* id : kDiameterFields) fields.push_back(Shown(id).text);
        fRecord.discFields = fields;
        fRecord.discHub = Shown(kHubBox).value != 0;
    }

    void CheckCommitted() {
        if (!fRecord.discFields) return;
        const std::vector<std::string>& fields = *fRecord.discFields;
        EXPECT_EQ(variant_cast<bool>(ValueOf(Setting::kPrintOnHub)), fRecord.discHub);
        // A hub diameter that went untested is stored only when its setting takes it.
        const size_t tested = fRecord.discHub ? fields.size() : 2;
        for (size_t i = 0; i < tested; ++i) {
            EXPECT_EQ(variant_cast<unsigned short>(ValueOf(kDiameterKeys[i])), FieldTenths(fields[i]))
                << "committed " << kDiameterFields[i];
        }
    }

    // Checks

    void CheckJob() {
        EXPECT_THAT(TakeFailures(), testing::Each(Failure{"sync", kPMDontSwitchPDEError}));
        for (const auto& [codeName, value] : Job().FindValidSolution(false))
            ADD_FAILURE() << codeName << " is in conflict";
        if (ShownPane() != kDiscPane) CheckCommitted();
    }

    // Only the answer OK to the question about two-sided printing lets a step with an alert change the job. Cancel
    // puts everything back, and a refusal changes nothing.
    void CheckAlerts() {
        const std::vector<input::Alert>& alerts = fRecord.alerts;
        const bool question = !alerts.empty() && alerts.front().title == kPaperTypeQuestion;
        if (question && fRecord.answer == Answer::kOK) {
            const auto duplex = fRecord.before.find(Setting::kDuplex.CodeName().ToUTF8());
            ASSERT_NE(duplex, fRecord.before.end());
            EXPECT_NE(ValueOf(Setting::kDuplex), duplex->second) << "OK leaves two-sided printing on";
        } else if (!alerts.empty() || fRecord.keepsJob) {
            ExpectJobAsBefore();
        }
    }

    // Except for the disc pane's edits, where the step synced it.
    void ExpectJobAsBefore() {
        const Snapshot now = TakeSnapshot();
        EXPECT_EQ(now.size(), fRecord.before.size());
        std::set<std::string> committed;
        if (fRecord.synced && fRecord.discFields) {
            for (const SettingIndex key : kDiameterKeys) committed.insert(key.CodeName().ToUTF8());
            committed.insert(Setting::kPrintOnHub.CodeName().ToUTF8());
        }
        for (const auto& [codeName, value] : fRecord.before) {
            if (committed.contains(codeName)) continue;
            const auto found = now.find(codeName);
            EXPECT_TRUE(found != now.end() && found->second == value) << codeName << " has changed";
        }
    }

    // The next dialog, or the panes after a page setup, read from the ticket what was printed or synced, but for the
    // pens, where a dialog's start put the remembered ones back over the ticket's.
    void CheckTicket() {
        if (!fRecord.printed) return;
        const Snapshot read = TakeSnapshot();
        const bool putBack = fPensPutBack && fRememberedPens && PensChoosable() &&
                             ValueOf(Setting::kInstalledPens).ToCodeString().ToUTF8() == *fRememberedPens;
        for (const auto& [codeName, value] : *fRecord.printed) {
            if (codeName == Setting::kColorProfile.CodeName().ToUTF8() &&
                fRecord.printed->at(Setting::kColorMode.CodeName().ToUTF8()) == AVariant(kColorOption5)) {
                continue;
            }
            if (putBack && (codeName == Setting::kInstalledPens.CodeName().ToUTF8() ||
                            codeName == Setting::kAllPens.CodeName().ToUTF8())) {
                continue;
            }
            const auto found = read.find(codeName);
            EXPECT_TRUE(found != read.end() && found->second == value)
                << codeName << " is not read back from the ticket";
        }
    }

    // A choice that no alert stopped, or that the user agreed to, is what the popup shows.
    void CheckChoice() {
        const bool agreed = fRecord.alerts.size() == 1 && fRecord.alerts.front().title == kPaperTypeQuestion &&
                            fRecord.answer == Answer::kOK;
        if (!fRecord.choice || !(fRecord.alerts.empty() || agreed)) return;
        const auto& [id, path] = *fRecord.choice;
        if (!fRecord.choiceHolds) return ExpectJobAsBefore();
        std::string expected = LastPart(path);
        if (id == "pbtn:406" && path.starts_with("ColorSync > ")) expected = "ColorSync - " + expected;
        EXPECT_EQ(Shown(id).text, expected) << "after choosing " << path;
    }

    // Popups are not dimmed; a box is dimmed while its setting is locked or its other value is not valid, the roll's
    // also while the source is another.
    void CheckMediaPane() {
        if (ShownPane() != kMediaPane) return;
        using Row = std::pair<const char*, SettingIndex>;
        constexpr std::array kLabels{std::pair{"pbtn:402", "stxt:401"}, std::pair{"pbtn:404", "stxt:403"},
                                     std::pair{"pbtn:406", "stxt:405"}, std::pair{"pbtn:408", "stxt:407"},
                                     std::pair{"pbtn:410", "stxt:409"}, std::pair{"pbtn:413", "stxt:412"}};
        for (const auto& [popup, label] : kLabels) {
            EXPECT_EQ(Shown(label).visible, fOffered.at(popup)) << label;
        }
        for (const auto& [id, key] :
             {Row{"pbtn:402", Setting::kMediaType}, Row{"pbtn:404", Setting::kPrintQuality},
              Row{"pbtn:406", Setting::kColorMode}, Row{"pbtn:408", Setting::kOptimization},
              Row{"pbtn:410", Setting::kInstalledPens}, Row{"pbtn:413", Setting::kPaperSource}}) {
            const input::ControlState shown = Shown(id);
            EXPECT_EQ(shown.visible, fOffered.at(id)) << id;
            if (!shown.visible) continue;
            EXPECT_TRUE(shown.enabled) << id;
            EXPECT_EQ(shown.text, PopupText(key)) << id;
        }
        const bool roll = PopupText(Setting::kPaperSource) == "Roll";
        struct Box {
            const char* id;
            SettingKey<bool> key;
            bool enabled;
        };
        for (const auto& [id, key, enabled] :
             {Box{"chbx:411", Setting::kAutoMediaWidthSensor, Toggles(Setting::kAutoMediaWidthSensor)},
              Box{"chbx:414", Setting::kDisableAutoCutter, Toggles(Setting::kDisableAutoCutter)},
              Box{"chbx:415", Setting::kRemoveBlankAreas, roll && Toggles(Setting::kRemoveBlankAreas)},
              Box{"chbx:416", Setting::kQuietPrinting, Toggles(Setting::kQuietPrinting)},
              Box{"chbx:417", Setting::kMirrorImage, Toggles(Setting::kMirrorImage)}}) {
            const input::ControlState shown = Shown(id);
            EXPECT_EQ(shown.visible, fOffered.at(id)) << id;
            if (!shown.visible) continue;
            EXPECT_EQ(shown.enabled, enabled) << id;
            // The roll's box is clear, whatever its setting, while the source is another.
            const bool applies = key.index != Setting::kRemoveBlankAreas.index || roll;
            EXPECT_EQ(shown.value != 0, applies && variant_cast<bool>(ValueOf(key))) << id;
        }
    }

    // Which items of a popup are enabled, before one of them is chosen.
    void CheckMenu(const std::string& id, const std::vector<input::MenuItem>& items) {
        std::set<std::string> expected;
        bool allEnabled = false;
        if (id == "pbtn:402") {
            expected = ValidNames(Setting::kMediaType);
        } else if (id == "pbtn:404") {
            expected = ValidNames(Setting::kPrintQuality);
        } else if (id == "pbtn:413") {
            expected = ValidNames(Setting::kPaperSource);
            for (const auto& [reference, value] : Lookup(Setting::kPaperSource).GetAllValidValues()) {
                if (variant_cast<APaperSourceUnique>(value).GetMediaSizesValidationIgnore())
                    expected.insert(Localized(value));
            }
        } else if (id == "pbtn:406") {
            expected = ValidNames(Setting::kColorMode);
            const std::string colorSync = ColorSyncName();
            const bool colorSyncValid = expected.erase(colorSync) > 0 && fSystemVersion != kSystemVersions.front();
            const bool withPens =
                StateOf(Setting::kInstalledPens) == kStateEnabled && variant_cast<bool>(ValueOf(Setting::kPensSubmenu));
            if (colorSyncValid && withPens) {
                for (const std::string& pens : ValidNames(Setting::kInstalledPens))
                    expected.insert(colorSync + " > " + pens);
            }
            if (colorSyncValid) expected.insert(colorSync);
        } else {
            allEnabled = true;
        }
        for (const input::MenuItem& item : items) {
            if (item.separator || IsCategory(item, items)) continue;
            const std::string name = id == "pbtn:406" ? item.path : LastPart(item.path);
            EXPECT_EQ(item.enabled, allEnabled || expected.contains(name)) << id << " " << item.path;
        }
    }

    // Each state shows its own picture: grey for the grey colour modes, and mirrored while mirror image is on.
    void CheckQualityPicture() {
        if (ShownPane() != kMediaPane) return;
        const SInt32 quality = variant_cast<AQualityValue>(ValueOf(Setting::kPrintQuality)).GetValue();
        const SInt32 color = variant_cast<AColorModeValue>(ValueOf(Setting::kColorMode)).GetValue();
        if (IsAvailable(Setting::kMirrorImage)) fPictureMirrored = variant_cast<bool>(ValueOf(Setting::kMirrorImage));
        const std::map<SInt32, std::string> kPictures{{1, "Draft"},   {4, "Draft"}, {6, "FastNormal"}, {8, "Normal"},
                                                      {10, "Normal"}, {13, "Best"}, {15, "Best"}};
        const bool gray = !std::set{0, 1, 5, 6}.contains(color);
        const auto picture = kPictures.find(quality);
        const std::string name =
            picture == kPictures.end()
                ? "none"
                : std::string(gray ? "Grayscale" : "Color") + picture->second + (fPictureMirrored ? " mirrored" : "");

        // Inside the frame, which follows whether the window is active.
        constexpr int kFrame = 4;
        const QImage whole = GetControlWidget(Control("epiq:400"))->grab().toImage();
        const QImage image = whole.copy(whole.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame));
        if (picture != kPictures.end()) {
            EXPECT_EQ(image.allGray(), gray) << name;
        }
        for (const auto& [other, seen] : fPictures) {
            EXPECT_EQ(seen == image, other == name) << name << " shows as " << other;
        }
        fPictures.emplace(name, image);
    }

    // The hub's controls follow its box, and Restore Defaults is dimmed at the defaults. Until an edit the fields show
    // the job.
    void CheckDiscPane() {
        if (ShownPane() != kDiscPane) return;
        const std::vector<std::string> fields = DiscFields();
        const bool hub = Shown(kHubBox).value != 0;
        for (const char* id : {"tedt:20006", "sted:20007", "tedt:20008", "sted:20009", "stxt:20012", "stxt:20013",
                               "stxt:20014", "stxt:20015"}) {
            const input::ControlState shown = Shown(id);
            EXPECT_TRUE(shown.visible) << id;
            EXPECT_EQ(shown.enabled, hub) << id;
        }
        for (const char* id : {"tedt:20001", "sted:20002", "tedt:20003", "sted:20004", kHubBox, kRestoreButton}) {
            EXPECT_TRUE(Shown(id).visible) << id;
        }
        for (const char* id : {"tedt:20001", "sted:20002", "tedt:20003", "sted:20004", kHubBox}) {
            EXPECT_TRUE(Shown(id).enabled) << id;
        }

        bool atDefaults = hub == variant_cast<bool>(DefaultOf(Setting::kPrintOnHub));
        for (size_t i = 0; i < fields.size(); ++i) {
            atDefaults &= FieldTenths(fields[i]) == variant_cast<unsigned short>(DefaultOf(kDiameterKeys[i]));
        }
        EXPECT_EQ(Shown(kRestoreButton).enabled, !atDefaults);

        if (!fDiscLoaded) return;
        EXPECT_EQ(hub, variant_cast<bool>(ValueOf(Setting::kPrintOnHub)));
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i], Millimeters(variant_cast<unsigned short>(ValueOf(kDiameterKeys[i]))))
                << kDiameterFields[i];
        }
    }

    // While the fields are in order the preview draws their rings: white where the disc is printed on.
    void CheckDiscPreview() {
        if (ShownPane() != kDiscPane) return;
        const bool hub = Shown(kHubBox).value != 0;
        std::vector<float> rings;
        for (const std::string& field : DiscFields()) rings.push_back(FieldNumber(field) * 10.0F);
        if (!hub) rings.resize(2);
        const float largest = MaximumOf(Setting::kOuterDiameter);
        std::vector<float> limits{largest};
        limits.insert(limits.end(), rings.begin(), rings.end());
        limits.push_back(MinimumOf(Setting::kHubInnerDiameter));
        if (!std::ranges::is_sorted(limits, std::greater<>()) || largest <= 0) return;

        constexpr int kMargin = 5;
        constexpr int kBetweenGreyAndWhite = 217;
        constexpr float kNearAnEdge = 1.5;
        const QImage image = GetControlWidget(Control("dppr:20011"))->grab().toImage();
        const float scale = static_cast<float>(image.width() - 2 * kMargin) / largest;
        const float outermost = largest * scale / 2;
        // Each pixel is looked at in its middle.
        for (int x = 0; x + 0.5F < outermost - kNearAnEdge; ++x) {
            const float radius = static_cast<float>(x) + 0.5F;
            const float diameter = 2 * radius / scale;
            if (std::ranges::any_of(rings,
                                    [&](float ring) { return std::abs(ring * scale / 2 - radius) < kNearAnEdge; }))
                continue;
            bool printed = rings[1] < diameter && diameter < rings[0];
            if (hub) printed |= rings[3] < diameter && diameter < rings[2];
            const bool white = qGray(image.pixel(image.width() / 2 + x, image.height() / 2)) > kBetweenGreyAndWhite;
            EXPECT_EQ(white, printed) << "at " << diameter / 10 << " mm of " << testing::PrintToString(DiscFields());
        }
    }

    // The name and version are the driver's; the options show while Option was held as the pane was made.
    void CheckDriverPane() {
        if (ShownPane() != kDriverPane) return;
        const auto name =
            static_cast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(fBundle.Get(), CFSTR("DriverName")));
        EXPECT_EQ(Shown("stxt:102").text, CFStringGetUTF8(name));
        EXPECT_EQ(Shown("stxt:104").text, fPrinterVersion);

        const input::ControlState create = Shown(kCreatePCLFolderBox);
        EXPECT_EQ(create.visible, fOptionKeyAtOpen);
        EXPECT_EQ(create.value != 0, fCreatePCLFolderTicked);
        for (const auto& [id, key] :
             {std::pair{kDumpRawBox, Setting::kDumpRawImage}, {"chbx:110", Setting::kDontSendPCL}}) {
            const input::ControlState shown = Shown(id);
            EXPECT_EQ(shown.visible, fOptionKeyAtOpen && IsAvailable(key)) << id;
            if (shown.visible) {
                EXPECT_EQ(shown.value != 0, variant_cast<bool>(ValueOf(key))) << id;
            }
        }

        // The fixture has moved the dump folders, and PrivateHome the desktop, into a scratch folder.
        const auto exists = [](const char* folder) {
            const std::filesystem::path home = std::getenv("HOME"), temporary = GetTemporaryFolder();
            return std::filesystem::is_directory(temporary / folder) &&
                   std::filesystem::is_symlink(home / "Desktop" / folder);
        };
        if (fRecord.toggled == kCreatePCLFolderBox) {
            EXPECT_EQ(exists("qvpcldump"), fCreatePCLFolderTicked);
            EXPECT_EQ(variant_cast<bool>(ValueOf(Setting::kCreatePCLDumpFolder)), fCreatePCLFolderTicked);
        }
        if (fRecord.toggled == kDumpRawBox) {
            EXPECT_EQ(exists("qvrawdump"), Shown(kDumpRawBox).value != 0);
        }
    }

    // A new job setup puts back the pens that the user last chose, where the printer lists them and nothing else of the
    // job has to move for them: what the ticket holds is what opens. The set-up itself remembers nothing.
    void CheckRememberedPens() {
        if (!PensChoosable() || !fRememberedPens) return;
        const AVariant pens = ValueOf(Setting::kInstalledPens);
        if (pens.ToCodeString().ToUTF8() == *fRememberedPens) return;
        for (const auto& [reference, value] : Lookup(Setting::kInstalledPens).GetAllValidValues()) {
            if (value.ToCodeString().ToUTF8() != *fRememberedPens) continue;
            ASolution solution;
            AHeuristicsList heuristics;
            bool movesOthers = true;
            try {
                Lookup(Setting::kInstalledPens).FindSolution(value, solution, heuristics);
                movesOthers = std::ranges::any_of(solution, [](const auto& change) {
                    return change.first != Setting::kAllPens.CodeName() &&
                           change.first != Setting::kInstalledPens.CodeName();
                });
            } catch (const AQVNotFoundException&) {
                // No solution at all lets them hold.
            }
            EXPECT_TRUE(movesOthers) << "the remembered pens " << *fRememberedPens << " are not put back over "
                                     << testing::PrintToString(pens);
        }
    }

    // Only the user's choice of pens is remembered, from the pens popup or the colour popup's pens, and only where
    // it was kept: pens that the rules move as another setting changes are not.
    void NoteLeftPens() {
        if (!fRecord.choice || !PensChoosable()) return;
        const auto& [id, path] = *fRecord.choice;
        std::string chosen = path;
        if (id == "pbtn:406") {
            const std::string prefix = ColorSyncName() + " > ";
            if (!path.starts_with(prefix)) return;
            chosen = path.substr(prefix.size());
        } else if (id != "pbtn:410") {
            return;
        }
        const AVariant pens = ValueOf(Setting::kInstalledPens);
        if (Localized(pens) == chosen) fRememberedPens = pens.ToCodeString().ToUTF8();
    }

    // The keyboard is with a control that can take it, or with none.
    void CheckFocus() {
        if (const QWidget* focus = QApplication::focusWidget()) {
            EXPECT_TRUE(focus->isVisible() && focus->isEnabled()) << focus->metaObject()->className();
        }
        ControlRef focused = nullptr;
        GetKeyboardFocus(fDialog->PaneWindow(), &focused);
        if (focused) {
            EXPECT_TRUE(IsControlVisible(focused) && IsControlEnabled(focused)) << NameOf(focused) << " has the focus";
        }
    }

    // The job

    // Those of the open dialog's panes.
    const AJobSettings& Job() const { return fCopy.JobSettingsOf(fDialog->PaneWindow()); }
    const ASetting& Lookup(SettingIndex key) const { return *Job().SettingFromCodeName(key.CodeName()); }
    AVariant ValueOf(SettingIndex key) const { return Job().GetSettingValue(key.CodeName()); }
    AVariant DefaultOf(SettingIndex key) const { return Job().GetSettingDefaultValue(key.CodeName()); }
    EnabledState StateOf(SettingIndex key) const {
        const AJobSettings& job = Job();
        return job.SettingFromCodeName(key.CodeName()) ? job.GetSettingEnabledState(key.CodeName()) : kStateUnavailable;
    }
    bool IsAvailable(SettingIndex key) const { return StateOf(key) != kStateUnavailable; }
    bool IsLocked(SettingIndex key) const { return StateOf(key) == kStateLocked; }
    // Whether a click on the switch's box could change it: unlocked, with the other value among the valid ones.
    bool Toggles(SettingKey<bool> key) const {
        return !IsLocked(key) && ValidValues(key).contains(AVariant(!variant_cast<bool>(ValueOf(key))));
    }
    bool PensChoosable() const { return StateOf(Setting::kInstalledPens) == kStateEnabled; }
    bool Offers(SettingIndex key) const {
        return StateOf(key) == kStateEnabled && Lookup(key).GetAllValidValues().size() > 1;
    }
    static AColorModeValue ColorSyncMode() { return AColorModeValue(kColorModeColorSync); }
    // As the printer names it.
    std::string ColorSyncName() const {
        for (const auto& [reference, value] : Lookup(Setting::kColorMode).GetAllValidValues()) {
            if (value == AVariant(ColorSyncMode())) return Localized(value);
        }
        return {};
    }

    // The pens have a popup of their own only where the ColorSync mode can be neither offered nor chosen.
    bool OffersPensPopup() const {
        if (StateOf(Setting::kInstalledPens) != kStateEnabled) return false;
        const AVariant colorSync(ColorSyncMode());
        const bool listed = std::ranges::any_of(Lookup(Setting::kColorMode).GetAllValidValues(),
                                                [&](const auto& entry) { return entry.second == colorSync; });
        // System version 10.1 lists no ColorSync mode.
        return (fSystemVersion == kSystemVersions.front() || !listed) &&
               !ValidValues(Setting::kColorMode).contains(colorSync);
    }

    std::vector<AVariant> ValidValuesList(SettingIndex key) const {
        const ASetting& setting = Lookup(key);
        return setting.ResolveValueReferencePick(setting.GetValidValues()).values;
    }
    struct VariantSet {
        std::vector<AVariant> values;
        bool contains(const AVariant& value) const { return std::ranges::find(values, value) != values.end(); }
    };
    VariantSet ValidValues(SettingIndex key) const { return {ValidValuesList(key)}; }

    std::string Localized(const AVariant& value) const { return value.ToUserString().Localize(fBundle.Get()).ToUTF8(); }
    std::set<std::string> ValidNames(SettingIndex key) const {
        std::set<std::string> names;
        for (const AVariant& value : ValidValuesList(key)) names.insert(Localized(value));
        return names;
    }

    float MaximumOf(SettingIndex key) const {
        float largest = 0;
        for (const auto& [reference, value] : Lookup(key).GetAllValidValues())
            largest = std::max<float>(largest, variant_cast<unsigned short>(value));
        return largest;
    }
    float MinimumOf(SettingIndex key) const {
        float smallest = std::numeric_limits<float>::max();
        for (const auto& [reference, value] : Lookup(key).GetAllValidValues())
            smallest = std::min<float>(smallest, variant_cast<unsigned short>(value));
        return smallest;
    }

    Snapshot TakeSnapshot() const {
        const AJobSettings& job = Job();
        Snapshot snapshot;
        for (const SettingKind& kind : AllSettingKinds()) {
            if (kind.trait == SettingKind::kFromSession || !job.SettingFromCodeName(AQVString(kind.codeName))) {
                continue;
            }
            snapshot.emplace(kind.codeName, job.GetSettingValue(AQVString(kind.codeName)));
        }
        return snapshot;
    }

    std::vector<std::string> DiscFields() const {
        std::vector<std::string> fields;
        for (const char* id : kDiameterFields) fields.push_back(Shown(id).text);
        return fields;
    }

    std::string PopupText(SettingIndex key) const {
        const AVariant value = ValueOf(key);
        const std::string text = Localized(value);
        if (value == AVariant(kColorOption1)) {
            // System version 10.1 shows the ColorSync mode as a dimmed item, without the pens.
            if (fSystemVersion == kSystemVersions.front()) return text;
            if (ValueOf(Setting::kPensSubmenu) == AVariant(true))
                return text + " - " + PopupText(Setting::kInstalledPens);
        }
        return text;
    }

    void TakeStep() {
        fRecord = {};
        fRecord.before = TakeSnapshot();
        EXPECT_NO_THROW(Step());
        fRecord.alerts = fAlerts.TakeAlerts();
        for (const Check& check : kChecks) {
            SCOPED_TRACE(check.name);
            (this->*check.look)();
        }
        NoteLeftPens();
    }

    struct StepKind {
        const char* name;
        int weight;
        void (RandomWalk::*take)();
    };
    // The ways in which a person works the dialog, and how often each is taken.
    static constexpr StepKind kSteps[] = {
        {"print", 5, &RandomWalk::PrintAndCompare},
        {"cancel", 2, &RandomWalk::CancelAndReopen},
        {"pane", 24, &RandomWalk::ChooseAnyPane},
        {"control", 145, &RandomWalk::WorkAnyControl},
        {"keys", 24, &RandomWalk::PressAnyKey},
        {"page setup", 6, &RandomWalk::ChangePageSetup},
        {"bad tool", 2, &RandomWalk::OpenWithBadTool},
        {"full disk", 2, &RandomWalk::PrintOnAFullDisk},
        {"damaged defaults", 2, &RandomWalk::DamageDefaultsAndReopen},
        {"pens", 4, &RandomWalk::ChooseAnyPens},
    };

    struct Check {
        const char* name;
        void (RandomWalk::*look)();
    };
    static constexpr Check kChecks[] = {
        {"the job", &RandomWalk::CheckJob},
        {"the alerts", &RandomWalk::CheckAlerts},
        {"the ticket", &RandomWalk::CheckTicket},
        {"the choice", &RandomWalk::CheckChoice},
        {"the media pane", &RandomWalk::CheckMediaPane},
        {"the quality picture", &RandomWalk::CheckQualityPicture},
        {"the disc pane", &RandomWalk::CheckDiscPane},
        {"the disc preview", &RandomWalk::CheckDiscPreview},
        {"the driver pane", &RandomWalk::CheckDriverPane},
        {"the focus", &RandomWalk::CheckFocus},
    };

    const unsigned long fSeed = NumberFromEnvironment("WALK_SEED", 1);
    std::mt19937 fRandom{fSeed};
    int fSystemVersion = 0;
    std::string fPrinterVersion;
    std::vector<std::string> fTrail;
    CFRef<CFBundleRef> fBundle = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(BuiltBundlePath()).Get()));

    TestingBundle fCopy{fScratch / "Copy.plugin"};
    ScratchTool fTool;
    // The dialog's pages when it opens with a sound tool and file, the summary included.
    int fPages = 0;
    // The code of the pens that the next job setup puts back, as far as the printer and the job can take them.
    std::optional<std::string> fRememberedPens;
    // Whether the panes' last start was the dialog's, which may have put the remembered pens back.
    bool fPensPutBack = false;
    StepRecord fRecord;
    bool fOptionKey = false, fOptionKeyAtOpen = false;
    std::map<std::string, bool> fOffered;
    // The fields show what the job holds, as no edit has come since they were filled from it.
    bool fDiscLoaded = true;
    bool fCreatePCLFolderTicked = false;
    bool fPictureMirrored = false;
    std::map<std::string, QImage> fPictures;
};

}  // namespace

// That nothing has leaked is LeakSanitizer's to say, at the end.
TEST_F(RandomWalk, KeepsTheJobValidAndShown) {
    const size_t steps =
        NumberFromEnvironment("WALK_STEPS", kStepsOnOneSystem * kModels.size() * kSystemVersions.size());
    for (size_t step = 0; step < steps; ++step) {
        if (step % kStepsOnOneSystem == 0) MoveToSystem(step / kStepsOnOneSystem);
        TakeStep();
        ASSERT_FALSE(HasFailure()) << "at step " << step << " of seed " << fSeed << ", after "
                                   << testing::PrintToString(fTrail);
    }
}
