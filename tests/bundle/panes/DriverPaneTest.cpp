/*
 * Clicks through the print dialog's driver pane and checks what the pane and the summary show,
 * which switches reach the print ticket, and what appears or vanishes in the temporary folder and
 * on the desktop. A DriverPane test first picks a model or an altered bundle, then opens the
 * dialog, clicks and prints, and reads the switches back from the ticket. That ticket also feeds
 * the next dialog, so loops that open several dialogs either end with the switches off or remove
 * the ticket. The option boxes show when the option key is down while the dialog opens. One test
 * goes without the dialog and calls the plug-in interface directly.
 */
#include <sys/stat.h>

#include <QImage>

#include "support/DialogFixture.h"
#include "support/ModelVariant.h"
#include "support/PdeHost.h"
#include "support/UserFolders.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr char kTitle[] = "Printer Driver Information";
constexpr char kDriverName[] = "Kavimo Disc Printer Driver";

// The pane's .ui file contains these ids as text, which lets a test rename a control by replacing
// its id there.
constexpr char kLogo[] = "tpct:100";
constexpr char kNameLabel[] = "stxt:101";
constexpr char kName[] = "stxt:102";
constexpr char kVersion[] = "stxt:104";
constexpr char kCreatePCLFolder[] = "chbx:107";
constexpr char kContent[] = "usrp:108";
constexpr char kDumpRaw[] = "chbx:109";
constexpr char kDontSendPCL[] = "chbx:110";

// Ties a check box to the folder it makes and to the desktop link that points there. A box without
// a folder has an empty name; Folder() is then the temporary folder itself, so test the name
// before removing or checking anything through it.
struct Dump {
    const char* checkBox;
    const char* name;

    // The fixture has moved both into a scratch folder.
    fs::path Folder() const { return GetTemporaryFolder() / name; }
    fs::path Link() const { return fs::path(getenv("HOME")) / "Desktop" / name; }
};
constexpr std::array kDumps{Dump{kCreatePCLFolder, "qvpcldump"}, Dump{kDumpRaw, "qvrawdump"}};

// Looks at the name itself without following a link, so a link whose target is gone still counts
// as present. Plain fs::exists(path) would call it absent and hide a leftover desktop link.
bool IsAbsent(const fs::path& path) { return !fs::exists(fs::symlink_status(path)); }

class DriverPane : public DialogFixture {
protected:
    // Holds the option key just while the dialog opens and releases it before the pane is chosen,
    // so the pane has to remember the state it found at opening. Set fFiles.model or fFiles.bundle
    // before the call.
    void OpenPane(bool holdOption = false) {
        ForceOptionKey(holdOption);
        Open();
        ForceOptionKey(false);
        ChoosePane(kTitle);
    }

    void Click(const char* id) { input::Click(Control(id)); }

    std::vector<std::string> VisibleOptions() const {
        // The ids keep this order after filtering, and the ElementsAre checks rely on it.
        std::vector<std::string> ids{kCreatePCLFolder, kDumpRaw, kDontSendPCL};
        std::erase_if(ids, [this](const std::string& id) { return !Shown(id).visible; });
        return ids;
    }

    // The ticket holds only what differs from the model's defaults, and all three switches start off.
    std::vector<std::string> PrintedSwitches() {
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Print());
        const std::string ticket = ReadFile(fFiles.ticket);
        std::vector<std::string> names{"create-pcl-dump-folder", "dump-raw-image", "dont-send-pcl"};
        std::erase_if(names, [&](const std::string& name) { return ticket.find(name) == std::string::npos; });
        return names;
    }

    // Keeps the summary's own order, so the tests also pin the version line before the name line.
    std::vector<Line> DriverSummary() {
        std::vector<Line> lines = Summary();
        std::erase_if(lines, [](const Line& line) { return !line.first.starts_with("Driver "); });
        return lines;
    }

    // From now on the dialog loads a copy of the bundle, in one of whose files a text has been replaced.
    void UseAlteredBundle(const std::string& file, const std::string& text, const std::string& replacement) {
        // Has to happen before the dialog opens. The built bundle stays unchanged for the other
        // tests.
        fFiles.bundle = fScratch / "Altered.plugin";
        fs::copy(BuiltBundlePath(), fFiles.bundle, fs::copy_options::recursive);
        std::string content = ReadFile(fFiles.bundle / file);
        // Replaces the first occurrence. If the text is not in the file, find() gives npos and
        // replace() throws, so the test fails instead of passing on an unaltered bundle.
        WriteFile(fFiles.bundle / file, content.replace(content.find(text), text.size(), replacement));
    }
};

using DriverPde = PdeHost;

TEST_F(DriverPde, ComesLastAndHasNoSummaryUntilItIsBuilt) {
    const PlugInBundle bundle(BuiltBundlePath());
    const std::vector<PlugInInterface> interfaces = bundle.CreateInterfaces();
    const PlugInInterface& entries = interfaces.back();

    const Prologue pde = RunPrologue(entries);
    ASSERT_EQ(pde.status, noErr);
    EXPECT_EQ(CFStringGetUTF8(pde.kind), "com.qel.print.pde.TorvelDriverInformation");
    EXPECT_EQ(QSize(pde.width, pde.height), QSize(150, 250));

    // The same call on the same context fails before Initialize and succeeds after it, so the
    // summary depends on that order of calls.
    EXPECT_FALSE(Summarize(entries, pde.context));
    EXPECT_EQ(Initialize(entries, pde.context), noErr);
    EXPECT_TRUE(Summarize(entries, pde.context));
    EXPECT_EQ(entries->Terminate(pde.context, noErr), noErr);
}

TEST_F(DriverPane, ShowsAndSummarizesTheNameAndThePrintersVersion) {
    // Two models with different versions show that the version comes from the printer, while the
    // name stays the same for both.
    for (const auto& [model, version] : {std::pair{"printers/disc.toml", "1.4.2"}, {"printers/full.toml", "2.0.1"}}) {
        fFiles.model = SourcePath(model);
        OpenPane();
        EXPECT_EQ(Shown(kName).text, kDriverName);
        EXPECT_EQ(Shown(kVersion).text, version);
        EXPECT_THAT(DriverSummary(), ElementsAre(Line{"Driver Version", version}, Line{"Driver Name", kDriverName}));
    }
    EXPECT_THAT(TakeFailures(), IsEmpty());
}

TEST_F(DriverPane, IsCenteredWithItsLogoAndBoldLabels) {
    OpenPane();
    const QWidget& content = *GetControlWidget(Control(kContent));
    // Maps the pane's centre into the dialog's coordinates. QRect::center() rounds to whole
    // pixels, so an odd and an even width can differ by one.
    EXPECT_NEAR(content.mapTo(&*fDialog, content.rect().center()).x(), fDialog->rect().center().x(), 1);

    const QImage logo = GetControlWidget(Control(kLogo))->grab().toImage();
    // Samples the middle column one fourteenth of the way down, which is row 10 in an image 140
    // pixels high. The pixel has to be clearly blue: with a red of 40, blue must be at least 81.
    const QColor tile = logo.pixelColor(logo.width() / 2, logo.height() / 14);
    EXPECT_GT(tile.blue(), 2 * tile.red());

    const QFont label = GetControlWidget(Control(kNameLabel))->font();
    const QFont name = GetControlWidget(Control(kName))->font();
    EXPECT_TRUE(label.bold());
    EXPECT_FALSE(name.bold());
    EXPECT_EQ(label.pixelSize(), name.pixelSize());
}

TEST_F(DriverPane, LeavesOutAnEmptyVersion) {
    ModelVariant model("disc");
    // Opens the dialog without choosing the pane, so the summary has to be right even if the user
    // does not visit it.
    Open(model.Add("[printer]\nversion = ''").Path());
    EXPECT_THAT(DriverSummary(), ElementsAre(Line{"Driver Name", kDriverName}));
}

TEST_F(DriverPane, LeavesOutANameThatIsNoString) {
    // The tags are part of the searched text, so the whole string element becomes an integer and
    // the property list stays well formed.
    UseAlteredBundle("Contents/Info.plist", std::string("<string>") + kDriverName + "</string>",
                     "<integer>7</integer>");
    OpenPane();
    EXPECT_EQ(Shown(kName).text, "");
    EXPECT_THAT(DriverSummary(), ElementsAre(Line{"Driver Version", "1.4.2"}));
}

TEST_F(DriverPane, OffersTheOptionsThatThePrinterHasOnlyWithTheOptionKey) {
    OpenPane();
    // The key goes down after the dialog has opened. Leaving the pane and coming back must not
    // reveal the boxes, since the state at opening decides.
    ForceOptionKey(true);
    ChoosePane("Disc Printing");
    ChoosePane(kTitle);
    EXPECT_THAT(VisibleOptions(), IsEmpty());

    OpenPane(true);
    EXPECT_THAT(VisibleOptions(), ElementsAre(kCreatePCLFolder, kDumpRaw, kDontSendPCL));

    ModelVariant model("disc");
    fFiles.model = model.Change("dump-raw-image", "state = 'unavailable'").Path();
    OpenPane(true);
    EXPECT_THAT(VisibleOptions(), ElementsAre(kCreatePCLFolder, kDontSendPCL));

    // Builds on the same variant, so the raw dump is still unavailable and one box remains.
    fFiles.model = model.Remove("dont-send-pcl").Path();
    OpenPane(true);
    EXPECT_THAT(VisibleOptions(), ElementsAre(kCreatePCLFolder));
}

TEST_F(DriverPane, IgnoresAnOptionThatItCouldNotSetUp) {
    // The box is still in the pane but under another id, so looking for the raw dump's box finds
    // nothing.
    UseAlteredBundle("Contents/Resources/DriverInformationPane.ui", kDumpRaw, "chbx:23999");
    OpenPane(true);
    // Shows the renamed box so that it can be clicked. Its click must leave dump-raw-image out of
    // the ticket while the box next to it still works.
    SetControlVisibility(Control("chbx:23999"), true, true);
    Click("chbx:23999");
    Click(kDontSendPCL);
    EXPECT_THAT(PrintedSwitches(), ElementsAre("dont-send-pcl"));
}

TEST_F(DriverPane, TheOptionsReachTheTicketAndTheNextDialog) {
    OpenPane(true);
    for (const char* id : {kCreatePCLFolder, kDumpRaw, kDontSendPCL}) Click(id);
    EXPECT_THAT(PrintedSwitches(), ElementsAre("create-pcl-dump-folder", "dump-raw-image", "dont-send-pcl"));

    OpenPane(true);
    // The boxes start ticked from the ticket just printed, so the second round of clicks switches
    // them off and the next print stores none of them.
    for (const char* id : {kCreatePCLFolder, kDumpRaw, kDontSendPCL}) EXPECT_EQ(Shown(id).value, 1) << id;
    for (const char* id : {kCreatePCLFolder, kDumpRaw, kDontSendPCL}) Click(id);
    EXPECT_THAT(PrintedSwitches(), IsEmpty());
}

// The panes start again after a page setup, and each box comes back as the job has it, so that a click switches it off.
TEST_F(DriverPane, APageSetupShowsEachBoxAsTheJobHasIt) {
    const std::array boxes{Dump{kCreatePCLFolder, "qvpcldump"}, Dump{kDumpRaw, "qvrawdump"}, Dump{kDontSendPCL, ""}};
    for (const Dump& box : boxes) {
        SCOPED_TRACE(box.checkBox);
        OpenPane(true);
        Click(box.checkBox);
        // The panes start again during the page setup and look at the key then; without it the
        // boxes would come back hidden.
        ForceOptionKey(true);
        ASSERT_TRUE(ChoosePaper("Mini Disc (80 mm)"));
        ForceOptionKey(false);
        ChoosePane(kTitle);
        // Compares addresses within one array, so the clicked box must show 1 and the others 0.
        for (const Dump& other : boxes) EXPECT_EQ(Shown(other.checkBox).value, &other == &box) << other.checkBox;
        Click(box.checkBox);
        EXPECT_EQ(Shown(box.checkBox).value, 0);
        if (*box.name) {
            EXPECT_TRUE(IsAbsent(box.Folder()) && IsAbsent(box.Link()));
        }
        EXPECT_THAT(PrintedSwitches(), IsEmpty());
    }
}

// On a printer whose setting takes one value, a click leaves the box showing that value and takes nothing away: an
// untick that does not take leaves the folder that the job still dumps into.
TEST_F(DriverPane, ABoxShowsTheValueThatThePrinterTakes) {
    const std::array boxes{std::pair{Dump{kCreatePCLFolder, "qvpcldump"}, "create-pcl-dump-folder"},
                           std::pair{Dump{kDumpRaw, "qvrawdump"}, "dump-raw-image"},
                           std::pair{Dump{kDontSendPCL, ""}, "dont-send-pcl"}};
    for (const auto& [box, setting] : boxes) {
        for (const char* values : {"[false]", "[true]", "[false, true]"}) {
            SCOPED_TRACE(std::string(setting) + " = " + values);
            const bool takesFalse = std::string_view(values).find("false") != std::string_view::npos;
            const bool takesTrue = std::string_view(values).find("true") != std::string_view::npos;
            // The printer's one value wins: [true] starts ticked, while [false] and [false, true]
            // start unticked.
            const bool isOn = !takesFalse;
            const bool hasFolder = *box.name != '\0';
            // A box that starts ticked has had no click to make its folder, so the test provides
            // the folder, a dump and the link.
            if (hasFolder && isOn) {
                WriteFile(box.Folder() / "job/page", "dump");
                fs::create_directories(box.Link().parent_path());
                fs::create_directory_symlink(box.Folder(), box.Link());
            }
            ModelVariant model("disc");
            fFiles.model = model.Replace(setting, std::string("values = ") + values).Path();
            OpenPane(true);
            EXPECT_EQ(Shown(box.checkBox).value, isOn);

            Click(box.checkBox);
            // A click changes the value if both are allowed: [false, true] goes from 0 to 1,
            // [false] stays at 0 and [true] stays at 1.
            const bool isOnNow = takesFalse && takesTrue ? !isOn : isOn;
            EXPECT_EQ(Shown(box.checkBox).value, isOnNow);
            if (hasFolder) {
                EXPECT_EQ(fs::is_directory(box.Folder()), isOnNow);
                EXPECT_EQ(fs::is_symlink(box.Link()), isOnNow);
                // With [true] the dump written above must survive the refused untick. With [false,
                // true] the folder is new and holds no dump to read.
                if (isOnNow && !takesFalse) {
                    EXPECT_EQ(ReadFile(box.Folder() / "job/page"), "dump");
                }
            }
            ASSERT_TRUE(Print());
            OpenPane(true);
            EXPECT_EQ(Shown(box.checkBox).value, isOnNow);
            // Without this the next case would start from the stored switch instead of the model's
            // default.
            fs::remove(fFiles.ticket);
            if (hasFolder) {
                fs::remove_all(box.Folder());
                fs::remove(box.Link());
            }
        }
    }
    EXPECT_THAT(TakeFailures(), IsEmpty());
}

TEST_F(DriverPane, TickingMakesAnOpenFolderAndItsLinkAndUntickingDeletesThem) {
    WriteFile(fScratch / "documents/letter", "mine");
    OpenPane(true);
    for (const Dump& dump : kDumps) {
        SCOPED_TRACE(dump.name);
        // A mask of 077 would cut a requested mode of 0777 down to 0700, so the expected mode
        // holds only if the pane sets it regardless of the mask. The mask belongs to the whole
        // process and is put back at once.
        const mode_t previousMask = umask(077);
        Click(dump.checkBox);
        umask(previousMask);
        // Sticky, as /tmp is: the printing system may write there, and nobody else may take the dumps away.
        EXPECT_EQ(fs::status(dump.Folder()).permissions(), fs::perms::all | fs::perms::sticky_bit);
        EXPECT_EQ(fs::read_symlink(dump.Link()), dump.Folder());

        WriteFile(dump.Folder() / "job/page", "dump");
        // A link inside the dump leads to the user's documents. Deleting the folder must remove
        // the link without following it, or the letter would be lost.
        fs::create_directory_symlink(fScratch / "documents", dump.Folder() / "job/trap");
        Click(dump.checkBox);
        EXPECT_TRUE(IsAbsent(dump.Folder()));
        EXPECT_TRUE(IsAbsent(dump.Link()));
        EXPECT_EQ(ReadFile(fScratch / "documents/letter"), "mine");
    }
}

TEST_F(DriverPane, ABoxThatFindsNoDesktopMakesNoFolder) {
    // A file in the desktop's place stops even the superuser.
    const fs::path desktop = fs::path(getenv("HOME")) / "Desktop";
    fs::remove_all(desktop);
    WriteFile(desktop, "a file");
    OpenPane(true);
    for (const Dump& dump : kDumps) {
        SCOPED_TRACE(dump.name);
        // The link cannot be made here, so the box has to untick and no folder may be left behind.
        Click(dump.checkBox);
        EXPECT_EQ(Shown(dump.checkBox).value, 0);
        EXPECT_TRUE(IsAbsent(dump.Folder()));
    }
    EXPECT_THAT(PrintedSwitches(), IsEmpty());
    fs::remove(desktop);
}

// A printer may leave the PCL dump's setting out, or take only false for the raw dump's: the box unticks and takes back
// the folder and the link that it made, and leaves a folder that was there before with its dumps.
TEST_F(DriverPane, ABoxWhoseSettingCannotBeStoredTakesBackWhatItMade) {
    ModelVariant withoutPCLSetting("disc"), rawOnlyOff("disc");
    withoutPCLSetting.Remove("create-pcl-dump-folder");
    rawOnlyOff.Replace("dump-raw-image", "values = [false]");
    struct Case {
        fs::path model;
        Dump dump;
        bool hadFolder;
    };
    // The same model runs without and with an earlier folder, which separates taking back a new
    // folder from sparing an old one.
    for (const auto& [model, dump, hadFolder] : {Case{withoutPCLSetting.Path(), kDumps[0], false},
                                                 {withoutPCLSetting.Path(), kDumps[0], true},
                                                 {rawOnlyOff.Path(), kDumps[1], false}}) {
        SCOPED_TRACE(std::string(dump.name) + (hadFolder ? " in a folder that was there" : ""));
        if (hadFolder) WriteFile(dump.Folder() / "job/page", "dump");
        fFiles.model = model;
        OpenPane(true);
        Click(dump.checkBox);
        EXPECT_EQ(Shown(dump.checkBox).value, 0);
        EXPECT_TRUE(IsAbsent(dump.Link()));
        if (hadFolder) {
            EXPECT_EQ(ReadFile(dump.Folder() / "job/page"), "dump");
            // Clears the spared folder, so that the check below holds and the next case starts
            // without one.
            fs::remove_all(dump.Folder());
        }
        EXPECT_TRUE(IsAbsent(dump.Folder()));
        EXPECT_THAT(PrintedSwitches(), IsEmpty());
    }
}

TEST_F(DriverPane, RefusesWhatHasBeenPlantedAtAFoldersName) {
    WriteFile(fScratch / "documents/letter", "mine");
    // In turn a link to a real folder, a link to nothing and a plain file. Following the first
    // would endanger the letter, and following the second would create "nowhere".
    const std::function<void(const fs::path&)> plants[] = {
        [&](const fs::path& name) { fs::create_symlink(fScratch / "documents", name); },
        [&](const fs::path& name) { fs::create_symlink(fScratch / "nowhere", name); },
        [&](const fs::path& name) { WriteFile(name, "a file"); }};

    for (const auto& plant : plants) {
        OpenPane(true);
        for (const Dump& dump : kDumps) {
            SCOPED_TRACE(dump.name);
            // While the option is on, so that unticking meets it as well as ticking.
            Click(dump.checkBox);
            // fs::remove deletes a directory only if it is empty, which holds here because nothing
            // has been dumped yet.
            fs::remove(dump.Folder());
            plant(dump.Folder());
            const fs::file_type planted = fs::symlink_status(dump.Folder()).type();

            // The first click unticks and meets the plant; the second tries to tick again and is
            // refused, which leaves the box at 0.
            Click(dump.checkBox);
            Click(dump.checkBox);
            EXPECT_EQ(Shown(dump.checkBox).value, 0);
            EXPECT_EQ(fs::symlink_status(dump.Folder()).type(), planted);
            EXPECT_TRUE(IsAbsent(dump.Link()));
            fs::remove(dump.Folder());
        }
        EXPECT_THAT(PrintedSwitches(), IsEmpty());
    }
    EXPECT_EQ(ReadFile(fScratch / "documents/letter"), "mine");
    EXPECT_TRUE(IsAbsent(fScratch / "nowhere"));
    EXPECT_THAT(fAlerts.Alerts(), IsEmpty());
}

TEST_F(DriverPane, TheFoldersStayWhereTheyAreWhenTMPDIRChanges) {
    for (const char* name : {"one", "two"}) fs::create_directory(fScratch / name);
    OpenPane(true);
    // The variable changes after the dialog has opened and again between ticking and unticking.
    // Both clicks must still agree on one folder, and neither decoy may receive anything.
    setenv("TMPDIR", (fScratch / "one").c_str(), 1);
    for (const Dump& dump : kDumps) Click(dump.checkBox);
    setenv("TMPDIR", (fScratch / "two").c_str(), 1);
    for (const Dump& dump : kDumps) {
        EXPECT_TRUE(fs::is_directory(dump.Folder())) << dump.name;
        EXPECT_EQ(fs::read_symlink(dump.Link()), dump.Folder()) << dump.name;
        Click(dump.checkBox);
        EXPECT_TRUE(IsAbsent(dump.Folder())) << dump.name;
        EXPECT_TRUE(IsAbsent(dump.Link())) << dump.name;
    }
    EXPECT_TRUE(fs::is_empty(fScratch / "one"));
    EXPECT_TRUE(fs::is_empty(fScratch / "two"));
}

TEST_F(DriverPane, LeavesAnotherUsersFolderAlone) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    const auto giveAway = [](const fs::path& folder) {
        WriteFile(folder / "job/page", "theirs");
        GiveToAnotherUser(folder);
    };
    const auto isUntouched = [](const fs::path& folder) {
        struct stat status {};
        // lstat does not follow a link, so a link put in the folder's place would not pass for the
        // folder through its target's owner.
        return lstat(folder.c_str(), &status) == 0 && status.st_uid == kAnotherUser &&
               ReadFile(folder / "job/page") == "theirs";
    };

    // The click finds the folder given away, leaves the box unticked and touches nothing.
    const auto clickIsRefused = [&](const Dump& dump) {
        Click(dump.checkBox);
        EXPECT_EQ(Shown(dump.checkBox).value, 0);
        EXPECT_TRUE(IsAbsent(dump.Link()));
        EXPECT_TRUE(isUntouched(dump.Folder()));
    };

    OpenPane(true);
    for (const Dump& dump : kDumps) {
        SCOPED_TRACE(dump.name);
        giveAway(dump.Folder());
        clickIsRefused(dump);

        // Given away while the option is on, which unticking then meets.
        fs::remove_all(dump.Folder());
        // Makes the pane's own folder and link. The value must be 1 before going on, or the next
        // click would be a tick and the untick would go untested.
        Click(dump.checkBox);
        ASSERT_EQ(Shown(dump.checkBox).value, 1);
        fs::remove(dump.Folder());
        giveAway(dump.Folder());
        clickIsRefused(dump);
        fs::remove_all(dump.Folder());
    }
    EXPECT_THAT(PrintedSwitches(), IsEmpty());
    EXPECT_THAT(fAlerts.Alerts(), IsEmpty());
}

TEST_F(DriverPane, LeavesTheUsersOwnDesktopItemsAlone) {
    const auto& [pcl, raw] = kDumps;
    // One link name is taken by a file and the other by a link that leads elsewhere, so the pane
    // meets both kinds of item when it ticks and when it unticks.
    WriteFile(pcl.Link(), "my notes");
    fs::create_directory_symlink(fScratch.Path(), raw.Link());

    OpenPane(true);
    for (const Dump& dump : kDumps) {
        Click(dump.checkBox);
        // An occupied link name does not stop the dump: the folder is made all the same, unlike
        // when there is no desktop at all.
        EXPECT_TRUE(fs::is_directory(dump.Folder()));
        Click(dump.checkBox);
        EXPECT_TRUE(IsAbsent(dump.Folder()));
    }
    EXPECT_EQ(ReadFile(pcl.Link()), "my notes");
    // The link must still have its old target, so it was neither replaced on ticking nor deleted
    // on unticking.
    EXPECT_EQ(fs::read_symlink(raw.Link()), fScratch.Path());
}

}  // namespace
