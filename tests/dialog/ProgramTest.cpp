// print-dialog as a process: its options, its script language, its output and its exit status.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcess>
#include <QScopeGuard>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "TicketFile.h"
#include "foundation/CFCollections.h"
#include "foundation/CFPropertyList.h"
#include "foundation/FileDescriptor.h"
#include "printing/PMPageFormat.h"
#include "support/FileFaults.h"
#include "support/HangGuard.h"
#include "support/ModelVariant.h"
#include "support/OnePagePipe.h"
#include "support/ScratchTool.h"
#include "support/TestSupport.h"

extern "C" {
#include <sys/pidfd.h>
}

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class Program : public testing::Test {
protected:
    Outcome Run(const std::string& script, QStringList options = {}) {
        options << "--script"
                << "-";
        return Start(options, script);
    }

    // `inChild` runs in the child just before the program, as prlimit would.
    Outcome Start(const QStringList& options, const std::string& input = {},
                  const std::function<void()>& inChild = {}) {
        QProcess process;
        Prepare(process, inChild);
        process.start(fProgram.c_str(), options);
        process.write(input.c_str());
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // Its window, as a person has it open, on a display of Qt's own; its remembered settings in fScratch's config.
    // The ending signals have their default actions in it, as a shell leaves them, and a signal that dumps core
    // dumps none.
    std::unique_ptr<QProcess> OpenWindow(const QStringList& options) {
        auto process = std::make_unique<QProcess>();
        Prepare(*process, [] {
            const rlimit noCore{.rlim_cur = 0, .rlim_max = 0};
            setrlimit(RLIMIT_CORE, &noCore);
            for (const int signal : kEndingSignals) std::signal(signal, SIG_DFL);
        });
        QProcessEnvironment environment = process->processEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(fConfig.string()));
        process->setProcessEnvironment(environment);
        process->start(fProgram.c_str(), options);
        process->closeWriteChannel();
        return process;
    }

    void Prepare(QProcess& process, const std::function<void()>& inChild) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            environment.remove(variable);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(fScratch.Path().c_str());
        if (inChild) process.setChildProcessModifier(inChild);
    }

    // A copy of the program beside a copy of the bundle whose device tool is fTool.
    void UseScratchTool() {
        const fs::path folder = fScratch / "installed";
        fs::create_directories(folder);
        fs::copy_file(fProgram, folder / "print-dialog");
        fProgram = folder / "print-dialog";
        const fs::path bundle = folder / BuiltBundlePath().filename();
        fs::copy(BuiltBundlePath(), bundle, fs::copy_options::recursive);
        const fs::path file = bundle / "Contents/Info.plist";
        const auto built = AdoptCF(CFPropertyListCreateFromFile(file, nullptr));
        const auto info = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, CFCast<CFDictionaryRef>(built.Get())));
        CFDictionarySetValue(info.Get(), CFSTR("TQLToolURL"), CFStringFromUTF8(fTool.Path().native()).Get());
        ASSERT_TRUE(CFPropertyListWriteToFile(info.Get(), file, nullptr));
    }

    // The number that the tool has written to `file`, once it has; -1 when it has not within a minute.
    pid_t AwaitToolsNumber(const char* file) const {
        const fs::path path = fTool.Path().parent_path() / file;
        for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
             std::chrono::steady_clock::now() < giveUp; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
            if (const std::string number = fs::exists(path) ? ReadFile(path) : ""; number.ends_with('\n')) {
                return std::stoi(number);
            }
        }
        return -1;
    }

    // A home of kAnotherUser's own, and a scratch folder that it may enter; false, with the reason, when that user may
    // not run the built program, its bundle and the models as they are.
    testing::AssertionResult PrepareAnotherUser() {
        const auto readable = [&] {
            return access(fProgram.c_str(), X_OK) == 0 && access(BuiltBundlePath().c_str(), R_OK | X_OK) == 0 &&
                   access(SourcePath("printers/full.toml").c_str(), R_OK) == 0;
        };
        if (!fs::exists(kSetpriv)) return testing::AssertionFailure() << kSetpriv << " is missing";
        if (!SucceedsAsAnotherUser(readable)) return testing::AssertionFailure() << "the build is not open to others";
        fs::permissions(fScratch.Path(), fs::perms(0755));
        fs::create_directories(fHome / ".config");
        GiveToAnotherUser(fHome);
        return testing::AssertionSuccess();
    }

    // As kAnotherUser, at home in fHome.
    Outcome RunAsAnotherUser(const std::string& script, const QStringList& options) {
        const QString user = QString::number(kAnotherUser);
        QStringList command{"--reuid=" + user,
                            "--regid=" + user,
                            "--clear-groups",
                            "env",
                            QString::fromStdString("HOME=" + fHome.string()),
                            QString::fromStdString("XDG_CONFIG_HOME=" + (fHome / ".config").string()),
                            QString::fromStdString("XDG_DATA_HOME=" + (fHome / ".local/share").string()),
                            QString::fromStdString("TMPDIR=" + fHome.string()),
                            fProgram.c_str()};
        command << options << "--script"
                << "-";
        const fs::path program = std::exchange(fProgram, kSetpriv);
        const Outcome outcome = Start(command, script);
        fProgram = program;
        return outcome;
    }

    // A script played as `user`, whom no other process counts against, with `resource` limited to `limit` in the
    // child, as prlimit would; its home and remembered settings in fScratch, which must be open to that user.
    Outcome RunLimited(const QString& user, int resource, rlim_t limit, const std::string& script) {
        const fs::path program = std::exchange(fProgram, kSetpriv);
        const Outcome outcome =
            Start({"--reuid=" + user, "--regid=" + user, "--clear-groups", "env",
                   QString::fromStdString("HOME=" + fScratch.Path().string()),
                   QString::fromStdString("XDG_CONFIG_HOME=" + fConfig.string()), program.c_str(), "--script", "-"},
                  script, [resource, limit] {
                      const rlimit tight{.rlim_cur = limit, .rlim_max = limit};
                      setrlimit(resource, &tight);
                  });
        fProgram = program;
        return outcome;
    }

    // A sticky folder that everybody may write, as /tmp is, in fScratch, which others may then enter.
    fs::path MakeFolderOpenToAll() const {
        fs::permissions(fScratch.Path(), fs::perms(0755));
        const fs::path folder = fScratch / "open-to-all";
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms(01777));
        return folder;
    }

    static void ExpectError(const Outcome& outcome, const std::string& text) {
        EXPECT_EQ(outcome.status, 2) << text;
        EXPECT_THAT(outcome.err, HasSubstr(text));
        EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
    }

    static inline const fs::path kSetpriv = "/usr/bin/setpriv";
    static constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM};

    ScratchFolder fScratch;
    const fs::path fHome = fScratch / "home";
    fs::path fProgram = BuildPath("print-dialog");
    fs::path fTicket = fScratch / "ticket.plist";
    const fs::path fConfig = fScratch / "config";
    ScratchTool fTool;
};

// Looked at by its process descriptor, which no later process with the same number answers for. A minute at most.
bool AwaitEnd(pid_t id) {
    const FileDescriptor watched(pidfd_open(id, 0));
    pollfd ending{.fd = watched.Get(), .events = POLLIN, .revents = 0};
    return !watched || poll(&ending, 1, 60'000) == 1;
}

}  // namespace

TEST_F(Program, PlaysTheExampleAndOpensAgainAsItWasLeft) {
    const Outcome first = Start({"--script", SourcePath("examples/label-a-disc.script").c_str()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_THAT(first.out, AllOf(HasSubstr("117.0"), HasSubstr("40.1"), Not(HasSubstr("status\t"))));
    EXPECT_THAT(ReadFile(fScratch / "label-a-disc.png"), testing::StartsWith("\x89PNG"));

    const Outcome second = Run("summary");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, first.out);
}

TEST_F(Program, ChoosesFromPopupsAndAnswersAlerts) {
    const Outcome outcome = Run(R"(
        answer cancel
        choose pbtn:402 Discs > Printable CD
        show pbtn:402
        choose pbtn:402 Discs > Printable CD
        menu pbtn:402
    )",
                                {"--model", SourcePath("printers/full.toml").c_str()});

    EXPECT_THAT(outcome.out, testing::ContainsRegex(
                                 "^alert\t[^\n]+\nshow\tpbtn:402\tvisible\tenabled\t[0-9]+\tPlain Paper\nalert\t"));
    EXPECT_THAT(
        outcome.out,
        HasSubstr("item\tDiscs > Printable CD\tenabled\tchecked\nitem\tDiscs > Printable DVD\tenabled\tunchecked\n"));
}

// The printer's texts reach the records whole but for their controls: tabs and line breaks become spaces, so that a
// record stays one line, and the others are escaped as on standard error, so that none can work on the terminal.
TEST_F(Program, WritesNoControlOfThePrintersTextsToTheTerminal) {
    ModelVariant model("full");
    model
        .Replace("media-type",
                 R"(values = [{ code = 'plain', name = "Plain\u001b[2J\tPaper\u009b" }, { code = 'other' }])")
        .Replace("paper-source", R"(values = [
            { code = 'main', name = 'Main', size-range = [1, 1, 2000, 2000] },
            { code = 'small', name = 'Tray 2', size-range = [1, 1, 9, 9], always-selectable = true, )"
                                 R"(alert-title = "Tray\u001b]0;owned\u0007", alert-body = "No.\r\nNever\u0085" }])");
    const Outcome outcome = Run("summary\npane Media Type/Quality\nchoose pbtn:413 Tray 2\nshow pbtn:413\n",
                                {"--model", model.Path().c_str()});

    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_THAT(outcome.out,
                AllOf(HasSubstr("summary\tMedia Type\tPlain\\x1B[2J Paper\\xC2\\x9B\n"),
                      HasSubstr("alert\tTray\\x1B]0;owned\\x07\tNo.  Never\\xC2\\x85\n"), HasSubstr("\tMain\n")));
    // C1 controls are U+0080 to U+009F, in UTF-8 0xC2 and then 0x80 to 0x9F.
    const std::string_view out = outcome.out;
    for (std::size_t at = 0; at < out.size(); ++at) {
        const auto byte = static_cast<unsigned char>(out[at]);
        const auto next = at + 1 < out.size() ? static_cast<unsigned char>(out[at + 1]) : 0;
        const bool isControl =
            (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F || (byte == 0xC2 && (next & 0xE0) == 0x80);
        EXPECT_FALSE(isControl) << "at " << at << " of " << out;
    }
}

TEST_F(Program, GoesOnAfterARefusalAndShowsThePaneThatRefused) {
    const Outcome outcome = Run(R"(
        pane Disc Printing
        type tedt:20001 120.1
        print
        summary
        show tedt:20001
        show tedt:20006
    )");

    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, testing::MatchesRegex("(alert\tOuter Diameter is incorrect\\.\t[^\t\n]+\n"
                                                   "status\tsync\t-9531\n){2}"
                                                   "show\ttedt:20001\tvisible\tenabled\t[0-9]+\t120\\.1\n"
                                                   "show\ttedt:20006\tvisible\tdisabled\t[0-9]+\t36\\.0\n"));
    EXPECT_FALSE(fs::exists(fTicket));
}

TEST_F(Program, LeavesTheTicketAsItWasUnlessItPrints) {
    const std::string original = "<plist><dict><key>theirs</key><string>kept</string></dict></plist><!-- as typed -->";
    WriteFile(fTicket, original);
    const std::string change = "pane Disc Printing\ntype tedt:20001 100\nsummary\n";

    for (const char* ending : {"", "cancel\nprint", "pane Disc Printing\ntype tedt:20003 101\nprint",
                               "click chbx:20005\nprint", "print\nprint now"}) {
        EXPECT_NE(Run(change + ending).status, 0) << ending;
        EXPECT_EQ(ReadFile(fTicket), original) << ending;
    }

    EXPECT_EQ(Run(change + "print").status, 0);
    EXPECT_THAT(ReadFile(fTicket), AllOf(HasSubstr("<string>kept</string>"), HasSubstr("<integer>1000</integer>")));
}

// A saved ticket is the user's file too: of a setting given twice the later counts, and an entry whose name only
// resembles one of ours, by its case or a letter more, is another's, which a print keeps as it was.
TEST_F(Program, ReadsTheLaterOfASettingGivenTwiceAndKeepsWhatOnlyResemblesOne) {
    const std::string others =
        "<key>com.qel.print.setting.Outer-Diameter</key><integer>900</integer>"
        "<key>com.qel.print.setting.outer-diameters</key><integer>901</integer>"
        "<key>com.qel.print.settings.outer-diameter</key><integer>902</integer>";
    WriteFile(fTicket,
              "<plist><dict><key>com.qel.print.setting.outer-diameter</key><integer>1000</integer>"
              "<key>com.qel.print.setting.outer-diameter</key><integer>1100</integer>" +
                  others + "</dict></plist>");
    const Outcome outcome = Run("pane Disc Printing\nshow tedt:20001\nprint");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, testing::MatchesRegex("show\ttedt:20001\tvisible\tenabled\t[0-9]+\t110\\.0\n"));
    const std::string written = ReadFile(fTicket);
    for (const char* kept :
         {"Outer-Diameter</key>\\s*<integer>900<", "outer-diameters</key>\\s*<integer>901<",
          "settings.outer-diameter</key>\\s*<integer>902<", "setting.outer-diameter</key>\\s*<integer>1100<"}) {
        EXPECT_THAT(written, testing::ContainsRegex(kept));
    }
}

TEST_F(Program, FollowsNoLinkThatAnotherUserPlantedInAFolderOpenToAll) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    const fs::path openToAll = MakeFolderOpenToAll();
    const fs::path secret = fScratch / "secret";
    WriteFile(secret, "the user's own");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path planted = openToAll / "ticket.plist";
    ASSERT_TRUE(SucceedsAsAnotherUser([&] { return symlink("../secret", planted.c_str()) == 0; }));

    ExpectError(
        Run("print", {"--ticket", planted.c_str()}),
        planted.string() + ": It is a link that another user made in a folder open to all, so it is not followed.");
    EXPECT_EQ(ReadFile(secret), "the user's own");
    // The user's own link there is followed, also to a ticket that is yet to be written.
    fs::remove(planted);
    fs::create_symlink("../secret", planted);
    fs::remove(secret);
    EXPECT_EQ(Run("print", {"--ticket", planted.c_str()}).status, 0);
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_THAT(ReadFile(secret), HasSubstr("<plist"));
}

// Nor is a ticket that another user made there written over, which would leave root's ticket theirs to rewrite: the
// dialog ends with the reason, and their file is as it was.
TEST_F(Program, WritesNoTicketOverAFileThatAnotherUserMadeInAFolderOpenToAll) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    const fs::path openToAll = MakeFolderOpenToAll();
    ASSERT_EQ(Run("print").status, 0);
    const std::string ticket = ReadFile(fTicket);
    const fs::path planted = openToAll / "t.plist";
    ASSERT_TRUE(SucceedsAsAnotherUser([&] {
        const FileDescriptor made(open(planted.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        return made && fchmod(made.Get(), 0666) == 0 &&
               write(made.Get(), ticket.data(), ticket.size()) == static_cast<ssize_t>(ticket.size());
    }));

    ExpectError(
        Run("print", {"--ticket", planted.c_str()}),
        planted.string() + ": It is a file that another user made in a folder open to all, so it is not written over.");
    struct stat status {};
    ASSERT_EQ(lstat(planted.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kAnotherUser);
    EXPECT_EQ(status.st_mode, S_IFREG | 0666);
    EXPECT_EQ(ReadFile(planted), ticket);
    EXPECT_THAT(std::vector(fs::directory_iterator(openToAll), fs::directory_iterator()), ElementsAre(planted));
}

// Root may write anywhere, so these are refusals that only another user meets: a ticket in a folder that is not the
// user's ends the program with the reason, and a folder of defaults that is not the user's only keeps the pens from
// being remembered.
TEST_F(Program, ARefusedWriteAsAnotherUserIsReportedOnce) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    if (const auto prepared = PrepareAnotherUser(); !prepared) GTEST_SKIP() << prepared.message();
    const QStringList full{"--model", SourcePath("printers/full.toml").c_str()};
    const fs::path locked = fScratch / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms(0755));
    const fs::path refused = locked / "ticket.plist";
    ExpectError(RunAsAnotherUser("print", QStringList(full) << "--ticket" << refused.c_str()),
                refused.string() + ": Permission denied.\n");
    EXPECT_FALSE(fs::exists(refused));

    const fs::path defaults = fHome / ".config/torvel";
    fs::create_directory(defaults);
    fs::permissions(defaults, fs::perms(0755));
    const fs::path ticket = fHome / "ticket.plist";
    const Outcome printed = RunAsAnotherUser("choose pbtn:406 ColorSync > Color and Photo\nprint",
                                             QStringList(full) << "--ticket" << ticket.c_str());
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_THAT(printed.err, testing::EndsWith((defaults / "com.qel.print.pde.Torvel.plist").string() +
                                               ": Permission denied. The remembered settings are not saved.\n"));
    EXPECT_EQ(std::ranges::count(printed.err, '\n'), 1) << printed.err;
    EXPECT_THAT(ReadFile(ticket), HasSubstr("<string>color-photo</string>"));
    EXPECT_TRUE(fs::is_empty(defaults));
}

// Each choice of pens saves the remembered settings again; the second save in one dialog replaces the first and leaves
// no new file of its own beside them. A damaged file is set aside by the first save alone: the second takes the
// first's file for its own, and does not set that aside as well.
TEST_F(Program, ASecondSaveOfTheRememberedSettingsLeavesOnlyThem) {
    const QStringList full{"--model", SourcePath("printers/full.toml").c_str()};
    const fs::path folder = fs::path(std::getenv("XDG_CONFIG_HOME")) / "torvel";
    const fs::path file = folder / "com.qel.print.pde.Torvel.plist";
    for (const std::string damaged : {"", "<plist><dict><key>pens"}) {
        SCOPED_TRACE(damaged);
        fs::remove_all(folder);
        std::vector<fs::path> left{file};
        if (!damaged.empty()) {
            fs::create_directories(folder);
            WriteFile(file, damaged);
            left.push_back(file.string() + ".damaged");
        }
        const Outcome printed =
            Run("choose pbtn:406 ColorSync > Color and Photo\n"
                "choose pbtn:406 ColorSync > Color Cartridge\nprint",
                full);
        ASSERT_EQ(printed.status, 0) << printed.err;
        EXPECT_EQ(printed.err, "");
        EXPECT_THAT(std::vector(fs::directory_iterator(folder), fs::directory_iterator()),
                    testing::UnorderedElementsAreArray(left));
        if (!damaged.empty()) {
            EXPECT_EQ(ReadFile(left.back()), damaged);
        }
        const std::string second = ReadFile(file);
        EXPECT_THAT(second, HasSubstr("<plist"));
        // A choice of the pens that are remembered already writes nothing, not even the same again.
        const auto inode = [&] {
            struct stat status {};
            EXPECT_EQ(stat(file.c_str(), &status), 0);
            return status.st_ino;
        };
        const ino_t before = inode();
        ASSERT_EQ(Run("choose pbtn:406 ColorSync > Color Cartridge\nprint", full).status, 0);
        EXPECT_EQ(ReadFile(file), second);
        EXPECT_EQ(inode(), before);
    }
}

// The remembered settings are the user's own file, which may give a key twice: the later one counts, as for any key
// given twice in a property list. A key that only resembles the pens' is none of theirs.
TEST_F(Program, PutsBackThePensThatTheRememberedSettingsGiveLast) {
    const fs::path file = fs::path(std::getenv("XDG_CONFIG_HOME")) / "torvel/com.qel.print.pde.Torvel.plist";
    const std::string key = "com.qel.print.defaults.QELTorvelPenCfg";
    const auto pens = [](const std::string& name, const std::string& codes) {
        return "<key>" + name + "</key><dict>" + codes + "</dict>";
    };
    const auto code = [](const char* code) { return std::string("<key>code</key><string>") + code + "</string>"; };
    struct Case {
        std::string entries;
        const char* checked;
    };
    for (const auto& [entries, checked] :
         {Case{pens(key, code("tricolor")) + pens(key, code("color-photo")), "Color and Photo"},
          Case{pens(key, code("color-photo")) + pens(key, code("tricolor")), "Color Cartridge"},
          Case{pens(key, code("tricolor") + code("color-photo")), "Color and Photo"},
          Case{pens("com.qel.print.defaults.QELTorvelPenCFG", code("tricolor")), "Color and Black"},
          Case{pens(key + "s", code("tricolor")), "Color and Black"}}) {
        WriteFile(file, "<plist><dict>" + entries + "</dict></plist>");
        const Outcome outcome = Run("menu pbtn:406", {"--model", SourcePath("printers/full.toml").c_str()});
        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_THAT(outcome.out, HasSubstr(std::string("item\tColorSync > ") + checked + "\tenabled\tchecked\n"))
            << entries;
    }
}

// A folder in HOME or XDG_CONFIG_HOME that is no absolute path is none, as the base directory rules have it: the pens
// are remembered in the home's .config, or nowhere, and never in a folder of that name below the current one.
TEST_F(Program, RemembersThePensWhereOnlyAnAbsoluteHomeOrConfigFolderSays) {
    const std::string script = "choose pbtn:406 ColorSync > Color and Photo\nprint";
    const fs::path inHome = fHome / ".config/torvel/com.qel.print.pde.Torvel.plist";
    struct Case {
        std::string home;
        std::string config;
        fs::path remembered;  // Or empty, for nowhere.
    };
    for (const auto& [home, config, remembered] :
         {Case{fHome, "relative", inHome}, Case{fHome, "", inHome}, Case{fHome, "./", inHome},
          Case{fHome, fConfig, fConfig / "torvel/com.qel.print.pde.Torvel.plist"}, Case{"home", "", {}},
          Case{"", "", {}}, Case{"~", "config", {}}}) {
        SCOPED_TRACE("HOME=" + home + " XDG_CONFIG_HOME=" + config);
        for (const fs::path& made : std::vector(fs::directory_iterator(fScratch.Path()), fs::directory_iterator())) {
            fs::remove_all(made);
        }
        fs::create_directories(fHome);
        const fs::path program = std::exchange(fProgram, "/usr/bin/env");
        const Outcome outcome =
            Start({QString::fromStdString("HOME=" + home), QString::fromStdString("XDG_CONFIG_HOME=" + config),
                   program.c_str(), "--model", SourcePath("printers/full.toml").c_str(), "--script", "-"},
                  script);
        fProgram = program;
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(fScratch.Path())) {
            if (!entry.is_directory()) files.push_back(entry.path());
        }
        std::vector<fs::path> expected{fTicket};
        if (!remembered.empty()) expected.push_back(remembered);
        EXPECT_THAT(files, testing::UnorderedElementsAreArray(expected));
    }
}

// Each choice of pens saves them; a save that cannot be made, here for a file in the folder's place, is told once a
// dialog, as a file that cannot be read is, however often the pens are chosen or the page is set up, and the dialog
// prints.
TEST_F(Program, ASaveOfTheRememberedSettingsThatFailsIsToldOnceADialog) {
    const fs::path blocked = fs::path(std::getenv("XDG_CONFIG_HOME")) / "torvel";
    fs::remove_all(blocked);
    WriteFile(blocked, "a file in the folder's place");
    const auto unblock = qScopeGuard([&] { fs::remove(blocked); });
    const Outcome printed =
        Run("choose pbtn:406 ColorSync > Color and Photo\norientation landscape\n"
            "choose pbtn:406 ColorSync > Color Cartridge\nchoose pbtn:406 ColorSync > Color and Photo\nprint",
            {"--model", SourcePath("printers/full.toml").c_str()});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err, "print-dialog: " + blocked.string() + ": " + std::strerror(ENOTDIR) +
                               ". The remembered settings are not saved.\n");
    EXPECT_EQ(ReadFile(blocked), "a file in the folder's place");
}

TEST_F(Program, SetsUpThePageForThisJobAndTheNext) {
    const QStringList full{"--model", SourcePath("printers/full.toml").c_str()};
    ASSERT_EQ(Run("paper Disc Tray\norientation landscape\nscale 120\nprint\n", full).status, 0);
    EXPECT_EQ(PMPageFormatGetPageSetup(ReadTicketFile(fTicket).pageFormat.Get()),
              (PMPageSetup{.paper = "disc-tray", .orientation = kPMLandscape, .scale = 120}));

    // The ticket is read as it was written.
    const std::string written = ReadFile(fTicket);
    ASSERT_EQ(Run("print", full).status, 0);
    EXPECT_EQ(ReadFile(fTicket), written);
}

// A script hears what the page setup set aside on standard error alone, and prints all the same.
TEST_F(Program, SaysWhatItSetsAsideAsThePageIsSetUp) {
    ModelVariant model("full");
    const QStringList options{
        "--model",
        model.Add("[papers.a5]\nname = 'A5'\nsize = [419.5, 595.3]\n[[rules]]\nforbid = { paper-size = 'a5' }")
            .Path()
            .c_str()};
    const std::string mismatch =
        "print-dialog: The printer cannot print on A5 with any of its settings, so the job is set up for US Letter.\n";
    const auto saveScale = [&] {
        const auto pageFormat = AdoptCF(PMTicketCreate());
        PMTicketSetDouble(pageFormat.Get(), nullptr, kPMPageScalingKey, 5, false);
        WriteTicketFile(AdoptCF(PMTicketCreate()).Get(), pageFormat.Get(), fTicket);
    };
    const auto saveOrientation = [&] {
        const auto pageFormat = AdoptCF(PMTicketCreate());
        PMTicketSetUInt32(pageFormat.Get(), nullptr, kPMPageOrientationKey, 5, false);
        WriteTicketFile(AdoptCF(PMTicketCreate()).Get(), pageFormat.Get(), fTicket);
    };
    struct Case {
        const char* script;
        std::function<void()> before;
        std::string told;
    };
    for (const auto& [script, before, told] : {
             Case{"print", saveScale,
                  "print-dialog: ticket.plist: The scale of its page format is not one from 10 % to 400 %, so the page "
                  "is set up at 100 %.\n"},
             Case{"print", saveOrientation,
                  "print-dialog: ticket.plist: The orientation of its page format is none of the four, so the page is "
                  "set up in Portrait.\n"},
             Case{"paper A5\nprint", {}, mismatch},
             Case{"print", {}, mismatch},
             Case{"paper A4\nprint", {}, mismatch},
             Case{"print", {}, ""},
         }) {
        SCOPED_TRACE(script);
        if (before) before();
        const Outcome outcome = Run(script, options);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, told);
        EXPECT_THAT(outcome.out, Not(HasSubstr("alert")));
    }
}

// What the driver tells on standard error has its controls escaped as the dialog's own lines have them: a printer's
// paper, whatever the page setup shows in its place, and the path of the remembered settings.
TEST_F(Program, EscapesWhatTheDriverTellsOnStandardError) {
    ModelVariant model("full");
    model.Add(
        "[papers.odd]\nname = \"Odd\\u001b[2J\\u009b\"\nsize = [300, 400]\n[[rules]]\nforbid = { paper-size = 'odd' }");
    const Outcome paper = Run("paper Odd\uFFFD[2J\uFFFD\nprint", {"--model", model.Path().c_str()});
    EXPECT_EQ(paper.status, 0) << paper.err;
    EXPECT_EQ(paper.err,
              "print-dialog: The printer cannot print on Odd\\x1B[2J\\xC2\\x9B with any of its settings, so "
              "the job is set up for US Letter.\n");

    const std::string config = std::getenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] { setenv("XDG_CONFIG_HOME", config.c_str(), 1); });
    const fs::path odd = fScratch / "odd\x1b[2J\xc2\x9b";
    fs::create_directories(odd / "torvel");
    ASSERT_EQ(mkfifo((odd / "torvel/com.qel.print.pde.Torvel.plist").c_str(), S_IRUSR | S_IWUSR), 0);
    setenv("XDG_CONFIG_HOME", odd.c_str(), 1);
    const Outcome defaults = Run("print", {"--model", SourcePath("printers/full.toml").c_str()});
    EXPECT_EQ(defaults.status, 0) << defaults.err;
    EXPECT_EQ(defaults.err,
              "print-dialog: " + fScratch.Path().string() +
                  "/odd\\x1B[2J\\xC2\\x9B/torvel/com.qel.print.pde.Torvel.plist: It is not a regular file. "
                  "The remembered settings are neither used nor saved this time.\n");
}

TEST_F(Program, OpensWithoutAPaneThatTheModelCannotFeedAndRefusesOneThatNoPaneCouldWorkWith) {
    ModelVariant lacksAPanesSetting("disc");
    const Outcome opened = Run("summary\nprint", {"--model", lacksAPanesSetting.Remove("optimization").Path().c_str()});
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_THAT(opened.out, AllOf(HasSubstr("status\tinitialise\t-9530\n"), HasSubstr("summary\tOuter Diameter"),
                                  Not(HasSubstr("summary\tMedia Type"))));
    EXPECT_EQ(opened.err,
              "print-dialog: The Media Type/Quality pane is not shown: the printer's model lacks \"optimization\".\n");

    fs::remove(fTicket);
    ModelVariant lacksTheSessions("disc");
    const fs::path model = lacksTheSessions.Remove("dialog-open").Remove("color-profile").Path();
    const Outcome refused = Run("print", {"--model", model.c_str()});
    ExpectError(refused,
                "print-dialog: " + model.string() +
                    ": The model lacks \"dialog-open\" and \"color-profile\", which the print session needs.\n");
    // The panes that could not start say nothing of their own: the model is refused before any of them counts.
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(fs::exists(fTicket));
}

// An entry of ours in a ticket that looks almost right, as an edit or another program may leave it, is passed over as
// one that is not there, and the rest of the ticket is used: only the printer's code for a value names it, a setting's
// key is ours only as we write it, and a number counts as the number that it is, whatever its element.
TEST_F(Program, PassesOverATicketsEntryThatLooksAlmostRight) {
    const QStringList full{"--model", SourcePath("printers/full.toml").c_str()};
    ASSERT_EQ(
        Run("choose pbtn:402 Bright White Paper\nclick chbx:417\npane Disc Printing\ntype tedt:20001 100\nprint", full)
            .status,
        0);
    const std::string printed = ReadFile(fTicket);
    const std::string chosen = "Media Type\tBright White Paper\nMirror Image\tOn\nOuter Diameter mm\t100.0\n";
    const std::string plain = "Media Type\tPlain Paper\nMirror Image\tOn\nOuter Diameter mm\t100.0\n";
    const std::string unmirrored = "Media Type\tBright White Paper\nMirror Image\tOff\nOuter Diameter mm\t100.0\n";
    const std::string wideDisc = "Media Type\tBright White Paper\nMirror Image\tOn\nOuter Diameter mm\t118.0\n";
    const std::string mirrorKey = "<key>com.qel.print.setting.mirror-image</key>";
    struct Case {
        std::string entry;
        std::string replacement;
        const std::string& shown;
    };
    for (const auto& [entry, replacement, shown] : {
             Case{"", "", chosen},
             Case{"<string>bright-white</string>", "<string>Bright-White</string>", plain},
             Case{"<string>bright-white</string>", "<string>bright-white </string>", plain},
             Case{"<string>1002</string>", "<string>1003</string>", chosen},
             Case{"<true/>", "<string>true</string>", unmirrored},
             Case{"<true/>", "<integer>1</integer>", unmirrored},
             Case{mirrorKey, "<key>com.qel.print.setting.mirror-image </key>", unmirrored},
             Case{mirrorKey, "<key>com.qel.print.settings.mirror-image</key>", unmirrored},
             Case{mirrorKey, "<key>Com.qel.print.setting.mirror-image</key>", unmirrored},
             Case{"<integer>1000</integer>", "<real>1000.5</real>", wideDisc},
             Case{"<integer>1000</integer>", "<string>1000</string>", wideDisc},
             Case{"<integer>1000</integer>", "<integer>99999</integer>", wideDisc},
             Case{"<integer>1000</integer>", "<integer>-1000</integer>", wideDisc},
             Case{"<integer>1000</integer>", "<real>1e3</real>", chosen},
         }) {
        SCOPED_TRACE(replacement);
        std::string ticket = printed;
        if (!entry.empty()) {
            ASSERT_NE(ticket.find(entry), std::string::npos);
            ticket.replace(ticket.find(entry), entry.size(), replacement);
        }
        WriteFile(fTicket, ticket);
        const Outcome outcome = Run("summary", full);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "");
        std::string lines;
        std::istringstream records(outcome.out);
        for (std::string record; std::getline(records, record);) {
            for (const char* title : {"Media Type\t", "Mirror Image\t", "Outer Diameter mm\t"}) {
                if (record.starts_with(std::string("summary\t") + title)) lines += record.substr(8) + "\n";
            }
        }
        EXPECT_EQ(lines, shown);
    }
}

// A comment is a line of its own, so that a script can name what the printer names, "#" and all.
TEST_F(Program, NamesAPaperWithAHashAndPassesOverCommentLines) {
    ModelVariant model("full");
    model.Add("[papers.envelope-10]\nname = 'Envelope #10'\nsize = [297, 684]");
    const Outcome outcome =
        Run("# paper A4\n  \t# print\npaper Envelope #10\nprint\n", {"--model", model.Path().c_str()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(PMPageFormatGetPageSetup(ReadTicketFile(fTicket).pageFormat.Get()).paper, "envelope-10");
}

// A name wider than the screen makes an item wider than the menu that Qt keeps on the screen: it is clicked where it
// is shown, and chosen.
TEST_F(Program, ChoosesAnItemWiderThanTheScreen) {
    const std::string wide = "Wide " + std::string(330, 'w');
    ModelVariant model("disc");
    const std::string shipped = ReadFile(SourcePath("printers/disc.toml"));
    const size_t start = shipped.find("values = [", shipped.find("[settings.media-type]"));
    std::string values = shipped.substr(start, shipped.find("\n]", start) - start);
    std::ranges::replace(values, '\n', ' ');
    model.Change("media-type", values + "{ code = 'wide', name = '" + wide +
                                   "', id = '2010', category = "
                                   "'kRootLevelMenuItem' }]");
    const Outcome chosen = Run("choose pbtn:402 " + wide + "\nshow pbtn:402\nprint", {"--model", model.Path().c_str()});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_THAT(chosen.out, HasSubstr("show\tpbtn:402\tvisible\tenabled\t4\t" + wide + "\n"));
    EXPECT_THAT(ReadFile(fTicket), HasSubstr("<string>wide</string>"));
}

TEST_F(Program, NamesTheLineOfABadScript) {
    for (const auto& [line, text] : std::initializer_list<std::pair<std::string, std::string>>{
             {"dance", "unknown command \"dance\""},
             {"click", "expected \"click ID\""},
             {"answer maybe", "expected \"answer ok|cancel\""},
             {"click 20005", "\"20005\" is no control ID"},
             {"click chbx:9", "there is no control chbx:9"},
             {"type tedt:20006 30", "tedt:20006 is disabled"},
             {"pane Elsewhere", "there is no pane \"Elsewhere\""},
             {"paper Nowhere", "there is no paper \"Nowhere\""},
             {"orientation sideways", "expected \"orientation portrait|landscape|reverse-portrait|reverse-landscape\""},
             {"scale half", "expected \"scale PERCENT\""},
             {"scale 9", "the scale goes from 10 to 400 %"},
             {"scale 99999999999", "the scale goes from 10 to 400 %"},
             {"screenshot nowhere/a.png",
              "The screenshot cannot be written. nowhere/a.png: No such file or directory."},
             // Control characters, C1's too, are written so that they cannot work on the terminal.
             {"dance\x1b[2J", "unknown command \"dance\\x1B[2J\""},
             {"pane Else\twhere\x7f\xc2\x9b\xc4\x9b", "there is no pane \"Else\\x09where\\x7F\\xC2\\x9B\xc4\x9b\""}}) {
        ExpectError(Run("# a comment\npane Disc Printing\n" + line), "standard input:3: " + text);
    }
}

TEST_F(Program, NamesTheFileOrOptionAtFault) {
    WriteFile(fScratch / "junk.plist", "no property list");
    WriteFile(fScratch / "list.plist", "<plist><array/></plist>");
    const std::string model = ReadFile(SourcePath("printers/disc.toml"));
    fs::copy(SourcePath("printers/profiles"), fScratch / "profiles");
    WriteFile(fScratch / "odd.toml", model + "[settings.warp-drive]\n");
    const std::string oddLine = std::to_string(std::ranges::count(model, '\n') + 1);

    ExpectError(Run("", {"--colour=red"}), "Unknown option '--colour'.");
    ExpectError(Run("", {"-x"}), "Unknown option '-x'.");
    ExpectError(Run("", {"--system-version", "ten"}), "--system-version");
    ExpectError(Run("", {"--model", "absent.toml"}), "absent.toml: ");
    ExpectError(Run("", {"--model", "odd.toml"}), "odd.toml:" + oddLine + ": ");
    ExpectError(Run("", {"--ticket", "junk.plist"}), "junk.plist:1: ");
    ExpectError(Run("", {"--ticket", "list.plist"}), "list.plist: ");
    ExpectError(Run("print", {"--ticket", "nowhere/ticket.plist"}), "nowhere/ticket.plist: ");
    ExpectError(Start({"--script", "absent.script"}), "absent.script: ");
    ExpectError(Start({}), "There is no display to show the dialog on. A script plays without one: see --script.");

    fs::copy_file(fProgram, fScratch / "print-dialog");
    fProgram = fScratch / "print-dialog";
    ExpectError(Run(""), BuiltBundlePath().filename().string() + ": ");
}

TEST_F(Program, RefusesAFileThatIsNoRegularOneOrFarTooLargeWithoutWaiting) {
    ASSERT_EQ(mkfifo((fScratch / "fifo").c_str(), S_IRUSR | S_IWUSR), 0);
    WriteFile(fScratch / "huge", "");
    fs::resize_file(fScratch / "huge", std::uintmax_t{600} << 20);

    struct Case {
        const char* option;
        std::string file;
        std::string reason;
    };
    for (const auto& [option, file, reason] : {Case{"--ticket", "fifo", "It is not a regular file."},
                                               {"--ticket", "/dev/zero", "It is not a regular file."},
                                               {"--ticket", "huge", "It is larger than 4 MiB."},
                                               {"--model", "fifo", "It is not a regular file."},
                                               {"--model", "huge", "It is larger than 4 MiB."}}) {
        ExpectError(Run("", {option, file.c_str()}), file + ": " + reason);
    }

    // The defaults are the driver's own business: it passes over what is no file, says so once a dialog as the dialog
    // says everything, however often a page setup or a choice of pens reads them again, leaves it, and prints.
    const fs::path defaults = fs::path(std::getenv("XDG_CONFIG_HOME")) / "torvel/com.qel.print.pde.Torvel.plist";
    fs::create_directories(defaults.parent_path());
    ASSERT_EQ(mkfifo(defaults.c_str(), S_IRUSR | S_IWUSR), 0);
    const Outcome printed =
        Run("orientation landscape\nchoose pbtn:406 ColorSync > Color and Photo\nscale 99\npaper A4\n"
            "choose pbtn:406 ColorSync > Color Cartridge\nprint",
            {"--model", SourcePath("printers/full.toml").c_str()});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err,
              "print-dialog: " + defaults.string() +
                  ": It is not a regular file. The remembered settings are neither used nor saved this time.\n");
    EXPECT_TRUE(fs::is_fifo(defaults));
    EXPECT_FALSE(fs::exists(defaults.string() + ".damaged"));
}

// A ticket's path means what it means to the kernel: a slash at its end names a folder, and a shell's <(...) a pipe.
TEST_F(Program, TakesTheTicketsPathAsTheKernelDoes) {
    WriteFile(fTicket, "kept");
    ExpectError(Run("print", {"--ticket", "ticket.plist/"}), "ticket.plist/: Not a directory.");
    EXPECT_EQ(ReadFile(fTicket), "kept");
    fs::remove(fTicket);
    ExpectError(Run("print", {"--ticket", "ticket.plist/"}), "ticket.plist/: Is a directory.");
    EXPECT_FALSE(fs::exists(fTicket));

    const fs::path program = std::exchange(fProgram, "/bin/bash");
    const Outcome piped = Start({"-c", R"(exec "$0" --ticket <(printf kept) --script -)", program.c_str()}, "print");
    fProgram = program;
    ExpectError(piped, ": It is not a regular file.");
    EXPECT_THAT(piped.err, HasSubstr("/dev/fd/"));
    EXPECT_THAT(piped.err, Not(HasSubstr("No such file")));
}

// The script is read whole before anything is done, so a script that goes beyond its bounds prints nothing.
TEST_F(Program, RefusesAScriptBeyondItsBoundsAndNamesTheLine) {
    const std::string comment = "# " + std::string(1021, 'x') + "\n";
    std::string large = "print\n";
    for (int line = 0; line < 4096; ++line) large += comment;
    for (const auto& [script, text] : std::initializer_list<std::pair<std::string, std::string>>{
             {"print\ntype tedt:20001 " + std::string(64 << 10, '1'),
              "standard input:2: The line is longer than 64 KiB."},
             {large, "standard input:4097: The lines up to this one are more than 4 MiB."}}) {
        ExpectError(Run(script), text);
        EXPECT_FALSE(fs::exists(fTicket));
    }
    ExpectError(Start({"--script", "/dev/zero"}), "/dev/zero:1: The line is longer than 64 KiB.");
    ExpectError(Start({"--script", fScratch.Path().c_str()}), fScratch.Path().string() + ":1: ");
    EXPECT_FALSE(fs::exists(fTicket));
}

// Each bound holds up to its figure and not a byte beyond: a line of 64 KiB, and a script of 4 MiB, play.
TEST_F(Program, PlaysAScriptUpToItsBoundsAndNotAByteBeyond) {
    // `bytes` with the line break.
    const auto comment = [](std::size_t bytes) { return "#" + std::string(bytes - 2, 'x') + "\n"; };
    // `bytes` in all, of lines of 1 KiB and a print.
    const auto script = [&](std::size_t bytes) {
        std::string text;
        while (bytes - text.size() > 1030) text += comment(1024);
        return text + comment(bytes - text.size() - 6) + "print\n";
    };
    constexpr std::size_t kLongestLine = std::size_t{64} << 10;
    constexpr std::size_t kMostBytes = std::size_t{4} << 20;
    for (const auto& [text, refusal] : std::initializer_list<std::pair<std::string, std::string>>{
             {comment(kLongestLine + 1) + "print\n", ""},
             {comment(kLongestLine + 2) + "print\n", "standard input:1: The line is longer than 64 KiB."},
             {script(kMostBytes), ""},
             {script(kMostBytes + 1), "standard input:4097: The lines up to this one are more than 4 MiB."}}) {
        SCOPED_TRACE(text.size());
        fs::remove(fTicket);
        const Outcome outcome = Run(text);
        if (refusal.empty()) {
            EXPECT_EQ(outcome.status, 0) << outcome.err;
        } else {
            ExpectError(outcome, refusal);
        }
        EXPECT_EQ(fs::exists(fTicket), refusal.empty());
    }
}

// A name is the script's only as it is written: one that differs from it by its case, or by a letter more or less, is
// refused as an unknown one is, and nothing is printed.
TEST_F(Program, TakesNoNameThatOnlyResemblesOne) {
    const std::string orientations = "expected \"orientation portrait|landscape|reverse-portrait|reverse-landscape\"";
    for (const auto& [line, text] : std::initializer_list<std::pair<std::string, std::string>>{
             {"Print", "unknown command \"Print\""},
             {"prints", "unknown command \"prints\""},
             {"answer OK", "expected \"answer ok|cancel\""},
             {"answer cancels", "expected \"answer ok|cancel\""},
             {"orientation Landscape", orientations},
             {"orientation reverse", orientations},
             {"pane disc printing", "there is no pane \"disc printing\""},
             {"pane Disc Print", "there is no pane \"Disc Print\""},
             {"paper disc tray", "there is no paper \"disc tray\""},
             {"paper Disc Tra", "there is no paper \"Disc Tra\""},
             {"choose pbtn:402 plain paper", "pbtn:402 has no item \"plain paper\""},
             {"click CHBX:20005", "there is no control CHBX:20005"}}) {
        ExpectError(Run(line + "\nprint"), "standard input:1: " + text);
        EXPECT_FALSE(fs::exists(fTicket)) << line;
    }
}

TEST_F(Program, PlaysAScriptFromAFIFO) {
    const HangGuard guard(std::chrono::seconds(180));
    const fs::path fifo = fScratch / "script";
    ASSERT_EQ(mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR), 0);
    std::thread writer([&] {
        const FileDescriptor script(open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
        const std::string_view text = "pane Disc Printing\ntype tedt:20001 100\nprint\n";
        EXPECT_EQ(write(script.Get(), text.data(), text.size()), ssize_t(text.size()));
    });
    const Outcome outcome = Start({"--script", fifo.c_str()});
    writer.join();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(ReadFile(fTicket), HasSubstr("<integer>1000</integer>"));
}

TEST_F(Program, APrintOnAFullDiskFailsAndLeavesTheTicketForTheNextDialog) {
    const SmallFileSystem disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a file system of its own needs root";
    const fs::path ticket = disk / "ticket.plist";
    const std::string original = "<plist><dict><key>theirs</key><string>kept</string></dict></plist>";
    WriteFile(ticket, original);
    disk.Fill("filler");

    ExpectError(Run("pane Disc Printing\ntype tedt:20001 100\nprint", {"--ticket", ticket.c_str()}),
                ticket.string() + ": No space left on device");
    EXPECT_EQ(ReadFile(ticket), original);
    EXPECT_THAT(std::vector(fs::directory_iterator(disk.Path()), fs::directory_iterator()),
                testing::UnorderedElementsAre(disk / "filler", ticket));
    EXPECT_EQ(Run("summary", {"--ticket", ticket.c_str()}).status, 1);
}

TEST_F(Program, TellsTheDriverTheSystemVersion) {
    for (const auto& [version, writesPrinter] : {std::pair{"1028", true}, {"0x1039", false}}) {
        fs::remove(fTicket);
        ASSERT_EQ(Run("print", {"--system-version", version}).status, 0);
        EXPECT_EQ(ReadFile(fTicket).find("QELDestinationPrinterID") != std::string::npos, writesPrinter) << version;
    }
    // A version has four hexadecimal digits at most.
    EXPECT_EQ(Run("print", {"--system-version", "FFFF"}).status, 0);
    ExpectError(Run("print", {"--system-version", "10000"}),
                "--system-version: \"10000\" is not a hexadecimal version, such as 1049.");
}

// A caller that reads the dialog's standard error to its end, as a shell's command substitution does, and a tool that
// leaves behind what neither ends with its input nor gives way to SIGTERM, and holds that standard error.
TEST_F(Program, WhatTheToolHasStartedEndsWithTheDialog) {
    fTool.Use(R"(printf '\0\0\0\0'
                 (trap '' TERM; while [ -e tool ]; do sleep .05; done) &
                 echo $! > left; exec cat > /dev/null)");
    UseScratchTool();
    const std::string reader = R"("$@" 2>&1 > /dev/null | cat)";
    const std::string dialog = fProgram;
    fProgram = "/bin/sh";
    const Outcome outcome = Run("print", {"-c", reader.c_str(), "sh", dialog.c_str()});
    EXPECT_EQ(outcome.out, "");
    const pid_t left = AwaitToolsNumber("left");
    ASSERT_GT(left, 0);
    EXPECT_TRUE(AwaitEnd(left));
}

// A signal is no Print: the program leaves as a Cancel leaves, and then ends by the signal, as its parent expects of
// it. The tool starts something of its own before it answers, and the window may be opening or open when the signal
// comes.
TEST_F(Program, AWindowEndedByASignalLeavesAsACancelDoesAndThenEndsByIt) {
    fTool.Use(R"(sleep 300 & echo $! > left
                 printf '\0\0\0\0'; exec cat > /dev/null)");
    UseScratchTool();
    const std::string ticket = "<plist><dict><key>theirs</key><string>kept</string></dict></plist>";
    WriteFile(fTicket, ticket);
    const fs::path defaults = fConfig / "torvel/com.qel.print.pde.Torvel.plist";
    fs::create_directories(defaults.parent_path());
    const std::string remembered = "<plist><dict><key>theirs</key><string>kept</string></dict></plist>";
    WriteFile(defaults, remembered);

    for (const int signal : kEndingSignals) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(fTool.Path().parent_path() / "left");
        const auto window = OpenWindow({});
        const pid_t left = AwaitToolsNumber("left");
        ASSERT_GT(left, 0);
        const FileDescriptor watched(pidfd_open(left, 0));
        ASSERT_TRUE(watched);

        ASSERT_EQ(kill(pid_t(window->processId()), signal), 0);
        ASSERT_TRUE(window->waitForFinished(120'000));
        EXPECT_EQ(std::pair(window->exitStatus(), window->exitCode()), std::pair(QProcess::CrashExit, signal));
        pollfd ending{.fd = watched.Get(), .events = POLLIN, .revents = 0};
        EXPECT_EQ(poll(&ending, 1, 60'000), 1) << "what the tool started outlives the dialog";
        pidfd_send_signal(watched.Get(), SIGKILL, nullptr, 0);
        EXPECT_EQ(ReadFile(fTicket), ticket);
        EXPECT_EQ(ReadFile(defaults), remembered);
    }
}

// The tool signals the program while the panes start and wait for its answer, before any event loop has run; the
// script's Print after it is not played.
TEST_F(Program, ASignalWhileThePanesStartIsActedOnOnceTheyHaveStarted) {
    fTool.Use(R"(sleep 300 & echo $! > left; kill -INT $PPID
                 printf '\0\0\0\0'; exec cat > /dev/null)");
    UseScratchTool();
    const std::string ticket = "<plist><dict><key>theirs</key><string>kept</string></dict></plist>";
    WriteFile(fTicket, ticket);

    QProcess process;
    Prepare(process, [] { std::signal(SIGINT, SIG_DFL); });
    process.start(fProgram.c_str(), {"--script", "-"});
    process.write("pane Disc Printing\ntype tedt:20001 100\nprint\n");
    ASSERT_TRUE(process.waitForBytesWritten());
    process.closeWriteChannel();
    const pid_t left = AwaitToolsNumber("left");
    ASSERT_GT(left, 0);
    const FileDescriptor watched(pidfd_open(left, 0));
    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(std::pair(process.exitStatus(), process.exitCode()), std::pair(QProcess::CrashExit, SIGINT));
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(ReadFile(fTicket), ticket);
    pollfd ending{.fd = watched.Get(), .events = POLLIN, .revents = 0};
    EXPECT_TRUE(!watched || poll(&ending, 1, 60'000) == 1) << "what the tool started outlives the dialog";
    if (watched) pidfd_send_signal(watched.Get(), SIGKILL, nullptr, 0);
}

// The program waits for the tool's answer as the panes start, and the tool answers only once the signal has reached
// the program: that wait ends with the signal rather than at its bound, and the late answer leads to no request.
TEST_F(Program, ASignalEndsTheWaitForTheToolsAnswerAndTheLateAnswerIsNotActedOn) {
    fTool.Use(R"(echo $$ > waiting; while [ ! -e go ]; do sleep .05; done
                 printf '\0\0\0\0'; exec cat > more)");
    UseScratchTool();
    QProcess process;
    Prepare(process, [] { std::signal(SIGTERM, SIG_DFL); });
    process.start(fProgram.c_str(), {"--script", "-"});
    process.write("pane Disc Printing\nprint\n");
    ASSERT_TRUE(process.waitForBytesWritten());
    process.closeWriteChannel();
    const pid_t tool = AwaitToolsNumber("waiting");
    ASSERT_GT(tool, 0);
    const FileDescriptor watched(pidfd_open(tool, 0));
    ASSERT_TRUE(watched);

    const pid_t dialog = pid_t(process.processId());
    ASSERT_EQ(kill(dialog, SIGTERM), 0);
    // Until a thread of the program has taken the signal.
    const auto pending = [dialog] {
        std::ifstream status("/proc/" + std::to_string(dialog) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("ShdPnd:")) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
        }
        return 0ULL;
    };
    while (pending() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    WriteFile(fTool.Path().parent_path() / "go", "");

    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(std::pair(process.exitStatus(), process.exitCode()), std::pair(QProcess::CrashExit, SIGTERM));
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    pollfd ending{.fd = watched.Get(), .events = POLLIN, .revents = 0};
    ASSERT_EQ(poll(&ending, 1, 60'000), 1);
    const fs::path more = fTool.Path().parent_path() / "more";
    EXPECT_EQ(fs::exists(more) ? ReadFile(more) : "", "") << "the late answer was acted on";
}

namespace {

// Whether `signal` waits for a thread of `process` to take it; an ignored one never does, as the kernel drops it.
bool IsPending(pid_t process, int signal) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("ShdPnd:")) return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
    }
    return false;
}

// Whether a thread of `process` has `signal` blocked, as one that runs a handler of an ending signal has every ending
// signal.
bool IsBlockedInAThread(pid_t process, int signal) {
    const fs::path tasks = "/proc/" + std::to_string(process) + "/task";
    std::error_code error;
    for (const auto& task : fs::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("SigBlk:") && ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Only the first signal counts, however many follow it, and one that the dialog was started with ignored, as nohup
// leaves SIGHUP, stays ignored, in the tool as well: each case comes as the window is open, and in the middle of a
// long script, which is held there by a full pipe on its standard output. What is left of the script is not played.
TEST_F(Program, TheFirstSignalThatItCatchesEndsTheDialogAndOneIgnoredAtStartStaysIgnored) {
    fTool.Use(R"(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > ignored
                 sleep 300 & echo $! > left
                 printf '\0\0\0\0'; exec cat > /dev/null)");
    UseScratchTool();
    const std::string ticket = "<plist><dict><key>theirs</key><string>kept</string></dict></plist>";
    WriteFile(fTicket, ticket);
    constexpr int kSummaries = 200;
    const auto linesOfASummary = std::ranges::count(Run("summary").out, '\n');
    ASSERT_GT(linesOfASummary, 0);
    std::string script;
    for (int summary = 0; summary < kSummaries; ++summary) script += "summary\n";
    script += "print\n";

    struct Case {
        int ignored;  // At start, or 0.
        std::vector<int> sent;
        int endsBy;
    };
    for (const bool scripted : {true, false}) {
        for (const auto& [ignored, sent, endsBy] :
             {Case{0, {SIGTERM, SIGHUP}, SIGTERM}, Case{0, {SIGHUP, SIGINT}, SIGHUP},
              Case{0, {SIGPIPE, SIGTERM, SIGPIPE}, SIGPIPE}, Case{0, {SIGTERM, SIGTERM}, SIGTERM},
              Case{SIGHUP, {SIGHUP, SIGTERM}, SIGTERM}}) {
            SCOPED_TRACE(std::string(scripted ? "in a script" : "in a window") + ", ignoring " +
                         std::to_string(ignored) + ", ended by " + strsignal(endsBy));
            const fs::path ignoredByTool = fTool.Path().parent_path() / "ignored";
            fs::remove(ignoredByTool);
            fs::remove(fTool.Path().parent_path() / "left");
            // A page, which a few summaries fill.
            auto [out, in] = OnePagePipe();
            QProcess process;
            const int written = in.Get();
            Prepare(process, [ignored, scripted, written] {
                const rlimit noCore{.rlim_cur = 0, .rlim_max = 0};
                setrlimit(RLIMIT_CORE, &noCore);
                for (const int signal : kEndingSignals) std::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
                if (scripted) dup2(written, STDOUT_FILENO);
            });
            if (!scripted) {
                QProcessEnvironment environment = process.processEnvironment();
                environment.insert("QT_QPA_PLATFORM", "offscreen");
                process.setProcessEnvironment(environment);
            }
            process.start(fProgram.c_str(), scripted ? QStringList{"--script", "-"} : QStringList{});
            in = FileDescriptor();
            process.write(scripted ? script.c_str() : "");
            ASSERT_TRUE(process.waitForBytesWritten(60'000) || !scripted);
            process.closeWriteChannel();
            // The tool runs by now, so the signals are caught; a record on standard output is the script under way.
            const pid_t left = AwaitToolsNumber("left");
            ASSERT_GT(left, 0);
            const FileDescriptor leftWatched(pidfd_open(left, 0));
            ASSERT_TRUE(leftWatched);
            char byte = 0;
            if (scripted) {
                ASSERT_EQ(read(out.Get(), &byte, 1), 1);
            }
            const pid_t dialog = pid_t(process.processId());
            const FileDescriptor watched(pidfd_open(dialog, 0));
            ASSERT_TRUE(watched);
            for (const int signal : sent) {
                ASSERT_EQ(pidfd_send_signal(watched.Get(), signal, nullptr, 0), 0);
                // The next is sent once a thread has taken this one and its handler has returned, which unblocks it
                // again: else two threads could handle the two at once, and either be the first to be kept. An ended
                // dialog keeps what was pending as it ended.
                for (pollfd ended{.fd = watched.Get(), .events = POLLIN, .revents = 0};
                     (IsPending(dialog, signal) || IsBlockedInAThread(dialog, signal)) && poll(&ended, 1, 1) == 0;) {
                }
            }
            std::string played(1, byte);
            for (char buffer[4096]; const ssize_t got = read(out.Get(), buffer, sizeof buffer);) {
                ASSERT_GT(got, 0) << std::strerror(errno);
                played.append(buffer, std::size_t(got));
            }

            ASSERT_TRUE(process.waitForFinished(120'000));
            EXPECT_EQ(std::pair(process.exitStatus(), process.exitCode()), std::pair(QProcess::CrashExit, endsBy));
            EXPECT_EQ(ReadFile(fTicket), ticket);
            pollfd leftEnding{.fd = leftWatched.Get(), .events = POLLIN, .revents = 0};
            EXPECT_EQ(poll(&leftEnding, 1, 60'000), 1) << "what the tool started outlives the dialog";
            pidfd_send_signal(leftWatched.Get(), SIGKILL, nullptr, 0);
            if (scripted) {
                EXPECT_LT(std::ranges::count(played, '\n'), kSummaries * linesOfASummary);
            }
            const unsigned long long ignoredMask = std::stoull(ReadFile(ignoredByTool), nullptr, 16);
            for (const int signal : kEndingSignals) {
                EXPECT_EQ((ignoredMask >> (signal - 1)) & 1, signal == ignored ? 1U : 0U) << strsignal(signal);
            }
        }
    }
}

namespace {

// The threads or the descriptors of `process`.
std::size_t CountEntries(pid_t process, const char* folder) {
    const fs::path path = "/proc/" + std::to_string(process) + "/" + folder;
    return std::size_t(std::distance(fs::directory_iterator(path), fs::directory_iterator()));
}

// Once the main thread of `process` waits to write a line of less than 512 bytes to the full pipe of page size that is
// read at `out`; false once it has ended.
bool AwaitWaitForPipe(pid_t process, int out) {
    const FileDescriptor watched(pidfd_open(process, 0));
    const fs::path syscall = "/proc/" + std::to_string(process) + "/syscall";
    for (pollfd ended{.fd = watched.Get(), .events = POLLIN, .revents = 0};;) {
        if (const int polled = poll(&ended, 1, 1); polled != 0 && !(polled < 0 && errno == EINTR)) {
            return false;
        }
        std::string number;
        int unread = 0;
        if (std::ifstream(syscall) >> number && number == std::to_string(SYS_write) &&
            ioctl(out, FIONREAD, &unread) == 0 && unread > 4096 - 512) {
            return true;
        }
    }
}

}  // namespace

// An open dialog keeps the threads and descriptors that it has once it is open, however often its panes start again:
// counted where the script is held by a full pipe, once after the first summaries and again after page setups,
// summaries and choices, which leave neither a thread nor a descriptor behind. By then it runs on its main thread and
// the two painting threads of Qt's alone, as the README says; one that helps it open may still run at the first count.
TEST_F(Program, KeepsTheThreadsAndDescriptorsThatItOpensWithOverPageSetups) {
    const QStringList full{"--model", SourcePath("printers/full.toml").c_str()};
    const std::size_t bytesOfASummary = Run("summary", full).out.size();
    ASSERT_GT(bytesOfASummary, 0U);
    constexpr int kSummaries = 40;
    std::string held;
    for (int summary = 0; summary < kSummaries; ++summary) held += "summary\n";
    std::string script = held;
    for (const char* step : {"orientation landscape\n", "paper A4\n", "scale 90\n", "pane Media Type/Quality\n",
                             "choose pbtn:406 ColorSync > Color and Photo\n", "pane Disc Printing\n",
                             "paper US Letter\n", "orientation portrait\n"}) {
        script += step;
    }
    script += held;

    auto [out, in] = OnePagePipe();
    QProcess process;
    const int written = in.Get();
    Prepare(process, [written] { dup2(written, STDOUT_FILENO); });
    process.start(fProgram.c_str(), QStringList(full) << "--script"
                                                      << "-");
    in = FileDescriptor();
    process.write(script.c_str());
    ASSERT_TRUE(process.waitForBytesWritten(60'000));
    process.closeWriteChannel();
    const pid_t dialog = pid_t(process.processId());

    // Held after the first summaries, and then after the rest but for the last summaries.
    ASSERT_TRUE(AwaitWaitForPipe(dialog, out.Get()));
    const std::pair opened(CountEntries(dialog, "task"), CountEntries(dialog, "fd"));
    std::string played(bytesOfASummary * kSummaries, '\0');
    for (std::size_t at = 0; at < played.size();) {
        const ssize_t got = read(out.Get(), played.data() + at, played.size() - at);
        ASSERT_GT(got, 0) << std::strerror(errno);
        at += std::size_t(got);
    }
    ASSERT_TRUE(AwaitWaitForPipe(dialog, out.Get())) << "the dialog has ended";
    const std::size_t threads = CountEntries(dialog, "task");
    EXPECT_LE(threads, opened.first);
    EXPECT_LE(threads, 3U);
    EXPECT_LE(CountEntries(dialog, "fd"), opened.second);
    for (char buffer[4096]; read(out.Get(), buffer, sizeof buffer) > 0;) {
    }
    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitCode(), 1) << process.readAllStandardError().toStdString();
}

// Reported as a full disk is, rather than ended by SIGXFSZ.
TEST_F(Program, ATicketBeyondTheFileSizeLimitIsReportedAndTheOldOneKept) {
    const std::string original = "<plist><dict><key>theirs</key><string>kept</string></dict></plist>";
    WriteFile(fTicket, original);
    const auto limitFileSize = [] {
        const rlimit limit{.rlim_cur = 200, .rlim_max = 200};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    ExpectError(Start({"--script", "-"}, "pane Disc Printing\ntype tedt:20001 100\nprint\n", limitFileSize),
                "ticket.plist: File too large");
    EXPECT_EQ(ReadFile(fTicket), original);
    EXPECT_THAT(std::vector(fs::directory_iterator(fScratch.Path()), fs::directory_iterator()), ElementsAre(fTicket));
}

// Qt opens a descriptor of its own for its event loop, which would take the closed number, and the script reader
// waited on it for ever.
TEST_F(Program, AScriptFromAClosedStandardInputIsAnEmptyOne) {
    const HangGuard guard(std::chrono::seconds(180));
    const Outcome outcome = Start({"--script", "-"}, "", [] { close(STDIN_FILENO); });
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.err, "");
}

namespace {

// Every line on standard error is the dialog's own, fontconfig's complaint at a few descriptors among them.
bool EveryLineIsTheDialogs(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("print-dialog: ")) return false;
    }
    return true;
}

// The opens of one file fail with this error, as at a full table of descriptors, through a library that the program
// is started with.
struct OpenFault {
    std::string name;
    int error;
    // Of its first opens; 0 for all.
    int count = 0;
};

// Once no process or thread of the user is left, as seen in /proc; false when some still run after a minute.
bool AwaitNoProcessOf(uid_t user) {
    const auto runsOne = [user] {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream status(entry.path() / "status");
            for (std::string line; std::getline(status, line);) {
                if (!line.starts_with("Uid:")) continue;
                std::istringstream ids(line.substr(4));
                uid_t real = 0;
                if (ids >> real && real == user) return true;
                break;
            }
        }
        return false;
    };
    for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1); runsOne();
         std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
    }
    return true;
}

// The sanitizers' runtime must come first among the program's libraries, before one that is preloaded.
QString Preloads() {
    QString preloads = OPEN_FAULTS;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (const size_t path = line.find('/');
            path != std::string::npos && line.find("/libasan.so") != std::string::npos) {
            return QString::fromStdString(line.substr(path)) + ":" + preloads;
        }
    }
    return preloads;
}

}  // namespace

// Root is not held to the limit on processes, so the dialog runs as a user of its own, whom no other process counts
// against. Qt's painting waited for ever for a thread that the limit kept from starting, and GLib ended the program
// where a thread found no descriptor for its event loop; and where the descriptors ran out as a pane's nib, the
// bundle's Info.plist or its texts were read, the pane was left out of a dialog that printed with status 0, or the
// dialog said that Info.plist names no factory. Now every run prints all that an unlimited run prints, the ticket
// included, from the README's 3 processes up; with few descriptors it does so too, or ends with status 2 and says
// why: the limit, or the file and the reason. Which file the descriptors run out at depends on the threads at a real
// limit, so each file that the dialog reads as it opens also has them run out at its own opens: at all of them, and at
// only the first, as where one is given back in between.
TEST_F(Program, UnderTightLimitsTheDialogPrintsOrSaysWhyButNeitherHangsNorDies) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    ASSERT_TRUE(PrepareAnotherUser());
    const HangGuard guard(std::chrono::seconds(600));
    const QString user = QString::number(kAnotherUser - 1);
    fs::permissions(fScratch.Path(), fs::perms::all);
    const std::string script = "summary\nprint\n";
    const auto expectWholeOrSaysWhy = [&](const Outcome& outcome, const Outcome& whole, const std::string& wholeTicket,
                                          const testing::Matcher<std::string>& why) {
        EXPECT_TRUE(EveryLineIsTheDialogs(outcome.err)) << outcome.err;
        if (outcome.status == 0) {
            EXPECT_EQ(outcome.out, whole.out) << outcome.err;
            EXPECT_EQ(fs::exists(fTicket) ? ReadFile(fTicket) : "", wholeTicket);
        } else {
            EXPECT_EQ(outcome.status, 2) << outcome.out;
            EXPECT_THAT(outcome.err, why) << outcome.out;
        }
    };

    fs::remove(fTicket);
    const Outcome unlimited = RunLimited(user, RLIMIT_NOFILE, 1024, script);
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    const std::string ticket = ReadFile(fTicket);
#ifdef __SANITIZE_ADDRESS__
    constexpr int kRuns = 2;
#else
    constexpr int kRuns = 5;
#endif
    for (const auto& [resource, limit] : {std::pair{RLIMIT_NPROC, rlim_t{3}},
                                          {RLIMIT_NPROC, 6},
                                          {RLIMIT_NOFILE, 14},
                                          {RLIMIT_NOFILE, 17},
                                          {RLIMIT_NOFILE, 20},
                                          {RLIMIT_NOFILE, 24}}) {
        // The README's figure of processes prints; fewer descriptors end with the limit, or the file and the reason.
        const auto why = testing::AnyOf(HasSubstr("(RLIMIT_NOFILE) is " + std::to_string(limit) + "."),
                                        HasSubstr(": Too many open files."));
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(std::to_string(resource) + " at " + std::to_string(limit) + ", run " + std::to_string(run));
            fs::remove(fTicket);
            // The limit on processes counts those of the run before, until the last of them has gone.
            ASSERT_TRUE(AwaitNoProcessOf(kAnotherUser - 1));
            const Outcome outcome = RunLimited(user, resource, limit, script);
            if (resource == RLIMIT_NPROC) {
                EXPECT_EQ(outcome.status, 0) << outcome.err;
            }
            expectWholeOrSaysWhy(outcome, unlimited, ticket, why);
        }
    }

    const auto runWith = [&](const std::optional<OpenFault>& fault) {
        QProcess process;
        Prepare(process, {});
        QProcessEnvironment environment = process.processEnvironment();
        environment.insert("HOME", QString::fromStdString(fHome.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(fConfig.string()));
        if (fault) {
            environment.insert("LD_PRELOAD", Preloads());
            environment.insert("OPEN_FAULT_NAME", QString::fromStdString(fault->name));
            environment.insert("OPEN_FAULT_ERRNO", QString::number(fault->error));
            environment.insert("OPEN_FAULT_COUNT", QString::number(fault->count));
        }
        process.setProcessEnvironment(environment);
        process.start(fProgram.c_str(), {"--model", SourcePath("printers/disc.toml").c_str(), "--script", "-"});
        process.write(script.c_str());
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return Outcome{process.exitCode(), process.readAllStandardOutput().toStdString(),
                       process.readAllStandardError().toStdString()};
    };
    fs::remove(fTicket);
    const Outcome whole = runWith(std::nullopt);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string wholeTicket = ReadFile(fTicket);
    // The bundle's files, the printer's model, and a ticket that is there to be read.
    std::vector<std::string> names{"disc.toml", fTicket.filename()};
    for (const auto& entry : fs::recursive_directory_iterator(BuiltBundlePath())) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename());
    }
    ASSERT_GE(names.size(), 8U);
    for (const std::string& name : names) {
        for (const OpenFault& fault : {OpenFault{name, EMFILE}, {name, ENFILE, 1}, {name, ENOMEM, 1}}) {
            SCOPED_TRACE(name + " failing with " + std::strerror(fault.error) + " " +
                         (fault.count == 0 ? "always" : "once"));
            const bool readsTheTicket = name == fTicket.filename();
            if (readsTheTicket) {
                WriteFile(fTicket, wholeTicket);
            } else {
                fs::remove(fTicket);
            }
            const Outcome outcome = runWith(fault);
            expectWholeOrSaysWhy(outcome, whole, wholeTicket,
                                 HasSubstr(name + ": " + std::strerror(fault.error) + "."));
            if (outcome.status != 0) {
                EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
                EXPECT_EQ(fs::exists(fTicket) ? ReadFile(fTicket) : "", readsTheTicket ? wholeTicket : "");
            }
        }
    }
}

// Which numbers are free decided whether a pane's nib, the bundle's Info.plist or the ticket could be read or written,
// and fewer painting threads left more of them: so some runs printed at 11 and 16 while others ended, and a pane that
// could not be read was left out of a dialog that printed with status 0. Each run at each count from 8 to 24 now prints
// all that an unlimited run prints, or ends with status 2 and a line that names the limit or the file and the reason.
// Below the README's 17 the dialog ends before it opens anything, fontconfig included.
TEST_F(Program, AtEveryLimitOnOpenFilesTheDialogPrintsWholeOrEndsAndSaysWhy) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    ASSERT_TRUE(PrepareAnotherUser());
    const HangGuard guard(std::chrono::seconds(600));
    constexpr rlim_t kLeast = 17;
#ifdef __SANITIZE_ADDRESS__
    constexpr int kRuns = 3;
#else
    constexpr int kRuns = 10;
#endif
    const std::string script = "summary\nprint\n";
    const Outcome whole = Run(script);
    ASSERT_EQ(whole.status, 0) << whole.err;
    // A user of its own: the limit on processes of the test above counts every process of its user.
    const QString user = QString::number(kAnotherUser - 2);
    fs::permissions(fScratch.Path(), fs::perms::all);
    for (rlim_t limit = 8; limit <= 24; ++limit) {
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(std::to_string(limit) + " open files, run " + std::to_string(run));
            fs::remove(fTicket);
            const Outcome outcome = RunLimited(user, RLIMIT_NOFILE, limit, script);
            EXPECT_TRUE(EveryLineIsTheDialogs(outcome.err)) << outcome.err;
            if (limit >= kLeast && outcome.status == 0) {
                EXPECT_EQ(outcome.out, whole.out) << outcome.err;
                EXPECT_TRUE(fs::exists(fTicket));
            } else {
                EXPECT_EQ(outcome.status, 2) << outcome.out;
                EXPECT_THAT(outcome.err, testing::AnyOf(HasSubstr("(RLIMIT_NOFILE) is " + std::to_string(limit) + "."),
                                                        HasSubstr(": Too many open files.")));
                EXPECT_FALSE(fs::exists(fTicket));
            }
        }
    }
}

// Each thread that allocated made a heap arena of its own, which reserves 64 MiB as it is made: at 120 to 128 MiB and
// at 248 to 256 MiB the arenas that fitted left too little, and most openings crashed in fontconfig. From the README's
// figure every limit prints, each MiB up to 128, past the most that an unlimited opening maps, and then in steps up to
// what an opening mapped with an arena for each thread.
TEST_F(Program, FromTheStatedAddressSpaceUpwardEveryOpeningPrints) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory, which no limit on address space allows";
#endif
    const HangGuard guard(std::chrono::seconds(300));
    const std::string script = "summary\nprint\n";
    const Outcome whole = Run(script);
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::vector<rlim_t> limits;
    for (rlim_t mebibytes = 120; mebibytes < 128; ++mebibytes) limits.push_back(mebibytes);
    for (rlim_t mebibytes = 128; mebibytes <= 320; mebibytes += 8) limits.push_back(mebibytes);
    for (const rlim_t mebibytes : limits) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(std::to_string(mebibytes) + " MiB, run " + std::to_string(run));
            fs::remove(fTicket);
            const Outcome outcome = Start({"--script", "-"}, script, [mebibytes] {
                const rlimit tight{.rlim_cur = mebibytes << 20, .rlim_max = mebibytes << 20};
                setrlimit(RLIMIT_AS, &tight);
            });
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_EQ(outcome.out, whole.out);
            EXPECT_TRUE(fs::exists(fTicket));
        }
    }
}

// fontconfig writes its complaints to stdio's standard error itself, and a library's line had none of the dialog's
// prefix: a configuration of the user's that does not parse, or a file of configuration that is missing.
TEST_F(Program, ALibrarysLinesOnStandardErrorBeginAsTheDialogsOwn) {
    const fs::path config = fScratch / "fonts" / "fontconfig";
    fs::create_directories(config);
    WriteFile(config / "fonts.conf", "<fontconfig><unclosed");
    const std::string script = "summary\nprint\n";
    const Outcome whole = Run(script);
    for (const std::string& setting :
         {"XDG_CONFIG_HOME=" + config.parent_path().string(), "FONTCONFIG_FILE=" + (fScratch / "none.conf").string()}) {
        SCOPED_TRACE(setting);
        const fs::path program = std::exchange(fProgram, "/usr/bin/env");
        const Outcome outcome = Start({QString::fromStdString(setting), program.c_str(), "--script", "-"}, script);
        fProgram = program;
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, whole.out);
        EXPECT_THAT(outcome.err, testing::StartsWith("print-dialog: Fontconfig error: "));
        EXPECT_TRUE(EveryLineIsTheDialogs(outcome.err)) << outcome.err;
    }
}

TEST_F(Program, ADialogThatIsKilledTakesItsToolWithIt) {
    // It accepts no session, so the dialog waits for its answer.
    fTool.Use(
        "trap '' HUP INT QUIT TERM PIPE ALRM USR1 USR2; echo $$ > ignoring; while [ -e tool ]; do sleep .05; done");
    UseScratchTool();
    for (const int signal : {SIGKILL, SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(fTool.Path().parent_path() / "ignoring");
        QProcess process;
        process.setWorkingDirectory(fScratch.Path().c_str());
        process.start(fProgram.c_str(), {"--script", "-"});
        process.closeWriteChannel();
        const pid_t tool = AwaitToolsNumber("ignoring");
        ASSERT_GT(tool, 0);
        const FileDescriptor watched(pidfd_open(tool, 0));
        ASSERT_TRUE(watched);

        ASSERT_EQ(kill(pid_t(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(std::pair(process.exitStatus(), process.exitCode()), std::pair(QProcess::CrashExit, signal));
        pollfd ending{.fd = watched.Get(), .events = POLLIN, .revents = 0};
        EXPECT_EQ(poll(&ending, 1, 60'000), 1);
    }
}
