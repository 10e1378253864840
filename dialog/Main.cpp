// print-dialog: shows the bundle's panes for one printer, and writes the job's ticket on Print.

#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "DialogError.h"
#include "PrintDialog.h"
#include "ScriptPlayer.h"
#include "StartUp.h"
#include "foundation/Gestalt.h"

namespace {

enum ExitStatus { kPrinted = 0, kNotPrinted = 1, kError = 2 };

void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "The print dialog of a disc-label printer. Exit status: 0 printed, 1 not printed, 2 error.");
    parser.addOptions({
        {"model", "The printer model (default: printers/disc.toml).", "FILE", DEFAULT_MODEL},
        {"ticket", "Read if it exists, written on Print (default: ticket.plist).", "FILE", "ticket.plist"},
        {"system-version", "The system version that the driver is told, such as 1039 for 10.3.9.", "HEX"},
        {"option-key", "As if Option were held; holding Alt does the same."},
        {"script", "Plays a script, without a display; - is standard input.", "FILE"},
        {{"h", "help"}, "Shows this text."},
    });
}

SInt32 ParseSystemVersion(const QString& text) {
    bool isNumber = false;
    const SInt32 version = text.toUShort(&isNumber, 16);
    if (!isNumber) throw DialogError("--system-version: \"" + text.toStdString() + "\" is no hexadecimal version");
    return version;
}

// Qt aborts when it finds no display, so the choice is made here.
void ChoosePlatform(bool scripted) {
    if (scripted) input::DropOffscreenRemarks();
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (scripted) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        throw DialogError("there is no display; --script needs none");
    }
}

bool PlayScript(const std::string& script, const PrintDialog::Files& files) {
    if (script == "-") return ScriptPlayer(std::cin, "standard input", std::cout).Play(files);
    std::ifstream file(script);
    return ScriptPlayer(file, script, std::cout).Play(files);
}

bool ShowWindow(const PrintDialog::Files& files) {
    PrintDialog dialog(files, {});
    dialog.show();
    QApplication::exec();
    return dialog.result() == QDialog::Accepted;
}

int Run(int argc, char** argv) {
    QCommandLineParser parser;
    AddOptions(parser);
    if (!parser.parse(QStringList(argv, argv + argc))) throw DialogError(parser.errorText().toStdString());
    if (const QStringList rest = parser.positionalArguments(); !rest.isEmpty()) {
        throw DialogError("Unexpected argument '" + rest.first().toStdString() + "'.");
    }
    if (parser.isSet("help")) {
        const QCoreApplication application(argc, argv);
        std::cout << parser.helpText().toStdString();
        return EXIT_SUCCESS;
    }
    if (parser.isSet("system-version")) SetGestaltSystemVersion(ParseSystemVersion(parser.value("system-version")));

    const bool scripted = parser.isSet("script");
    ChoosePlatform(scripted);
    PrepareHeap();
    const QApplication application(argc, argv);
    PaintOnOneThread();
    ApplyToolboxLook();
    const std::jthread preloading = PreloadToolbox();
    ForceOptionKey(parser.isSet("option-key"));

    const PrintDialog::Files files{
        .bundle = std::filesystem::path(QApplication::applicationDirPath().toStdString()) / BUNDLE_NAME,
        .model = parser.value("model").toStdString(),
        .ticket = parser.value("ticket").toStdString(),
    };
    const bool printed = scripted ? PlayScript(parser.value("script").toStdString(), files) : ShowWindow(files);
    return printed ? kPrinted : kNotPrinted;
}

// By now the dialog is gone, the bundle unloaded, the ticket written and Qt shut down: what the static destructors
// and the unloading of every library would add is only time. The sanitizers' leak check runs at exit, so their build
// leaves the usual way.
int Leave(int status) {
#ifndef __SANITIZE_ADDRESS__
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(status);
#endif
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Leave(Run(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "print-dialog: " << error.what() << '\n';
        return Leave(kError);
    }
}
