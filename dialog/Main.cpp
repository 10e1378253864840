// print-dialog: shows the bundle's panes for one printer, and writes the job's ticket on Print.

#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "DialogError.h"
#include "EndingSignals.h"
#include "Opening.h"
#include "ScriptPlayer.h"
#include "StartUp.h"
#include "TerminalText.h"
#include "foundation/CFString.h"
#include "foundation/ChildReaper.h"
#include "foundation/Gestalt.h"
#include "foundation/WholeFiles.h"

namespace {

void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "The print dialog of a disc-label printer. Exit status: 0 printed, 1 not printed, 2 error.");
    parser.addOptions({
        {"model", "The printer model (default: printers/disc.toml).", "FILE", DEFAULT_MODEL},
        {"ticket", "Read if it exists, written on Print (default: ticket.plist).", "FILE", "ticket.plist"},
        {"system-version", "The system version that the driver is told, such as 1028 for 10.2.8 (default: 1049).",
         "HEX"},
        {"option-key", "As if Option were held; holding Alt while the panes start does the same."},
        {"script", "Plays a script, without a display; - is standard input.", "FILE"},
        {{"h", "help"}, "Shows this text."},
    });
}

// Qt names an unknown option without the dashes that were typed before it.
std::string DescribeParseError(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) return parser.errorText().toStdString();
    QString typed = (unknown.first().size() == 1 ? "-" : "--") + unknown.first();
    for (const QString& argument : arguments.mid(1)) {
        if (argument == "--") break;
        const QString name = argument.section('=', 0, 0);
        if (name.startsWith('-') && QString(name).remove(0, name.startsWith("--") ? 2 : 1) == unknown.first()) {
            typed = name;
            break;
        }
    }
    return "Unknown option '" + typed.toStdString() + "'.";
}

SInt32 ParseSystemVersion(const QString& text) {
    bool isNumber = false;
    const SInt32 version = text.toUShort(&isNumber, 16);
    if (!isNumber) {
        throw DialogError("--system-version: \"" + text.toStdString() +
                          "\" is not a hexadecimal version, such as 1049.");
    }
    return version;
}

// Qt aborts when it finds no display, so the choice is made here.
void ChoosePlatform(bool scripted) {
    if (scripted) input::DropOffscreenRemarks();
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (scripted) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        throw DialogError("There is no display to show the dialog on. A script plays without one: see --script.");
    }
}

ScriptPlayer ReadScript(const std::string& script) {
    if (script == "-") return ScriptPlayer(STDIN_FILENO, "standard input", std::cout);
    // Opening a FIFO waits for its writer, as a script that is played while it is written needs.
    CFRef<CFStringRef> reason;
    const FileDescriptor file = OpenToRead(script, reason.Receive());
    if (!file) throw DialogError(CFStringGetUTF8(reason.Get()));
    return ScriptPlayer(file.Get(), script, std::cout);
}

int Run(int argc, char** argv) {
    TellQtMessagesAsErrors();
    QCommandLineParser parser;
    AddOptions(parser);
    const QStringList arguments(argv, argv + argc);
    if (!parser.parse(arguments)) throw DialogError(DescribeParseError(parser, arguments));
    if (const QStringList rest = parser.positionalArguments(); !rest.isEmpty()) {
        throw DialogError("Unexpected argument '" + rest.first().toStdString() + "'.");
    }
    if (parser.isSet("help")) {
        const QCoreApplication application(argc, argv);
        std::cout << parser.helpText().toStdString();
        return EXIT_SUCCESS;
    }
    if (parser.isSet("system-version")) SetGestaltSystemVersion(ParseSystemVersion(parser.value("system-version")));

    if (std::string tooFew = FindTooFewDescriptors(); !tooFew.empty()) throw DialogError(tooFew);
    const bool scripted = parser.isSet("script");
    ChoosePlatform(scripted);
    const std::jthread populating = PrepareHeap();
    const QApplication application(argc, argv);
    if (!KeepPaintingThreads()) {
        throw DialogError(kNoPaintingThread + std::string(std::strerror(errno)) + ".");
    }
    ApplyToolboxLook();
    // On one processor the fonts are found as the first text is measured, at the same cost without a thread.
    const std::jthread preloading = RunsOnOneProcessor() ? std::jthread() : PreloadToolbox();
    ForceOptionKey(parser.isSet("option-key"));

    const PrintDialog::Files files{
        .bundle = std::filesystem::path(QApplication::applicationDirPath().toStdString()) / BUNDLE_NAME,
        .model = parser.value("model").toStdString(),
        .ticket = parser.value("ticket").toStdString(),
    };
    // Until the first tool starts there is nothing that a signal's own action would leave behind; so one ends the
    // reading of a script, which lasts as long as its writer likes, at once.
    if (!scripted) {
        CatchEndingSignals();
        return ShowWindow(files);
    }
    ScriptPlayer player = ReadScript(parser.value("script").toStdString());
    CatchEndingSignals();
    return player.Play(files) ? kPrinted : kNotPrinted;
}

// By now the dialog is gone, the bundle unloaded, the ticket written and Qt shut down: what the static destructors
// and the unloading of every library would add is only time. The device tool may still be ending, which is awaited
// first. A program that a signal has ended is ended by it now. Else the sanitizers' leak check runs at exit, so their
// build leaves the usual way.
int Leave(int status) {
    LeaveChildren();
    EndLibraryLines();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    EndByEndingSignal();
#ifndef __SANITIZE_ADDRESS__
    _exit(status);
#endif
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (!OpenMissingStandardDescriptors()) {
        TellError(std::string("/dev/null: ") + std::strerror(errno));
        return kError;
    }
    LetWritesFailBeyondTheFileSizeLimit();
    TellLibraryLinesAsErrors();
    try {
        return Leave(Run(argc, argv));
    } catch (const std::exception& error) {
        TellError(error.what());
        return Leave(kError);
    }
}
