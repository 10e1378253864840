#include "ScriptPlayer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <ostream>

#include "DialogError.h"
#include "EndingSignals.h"
#include "PageSetupDialog.h"
#include "TerminalText.h"
#include "foundation/CFString.h"
#include "foundation/LineReader.h"
#include "foundation/WholeFiles.h"

namespace {

bool NoText(const QString& text) { return text.isEmpty(); }
bool SomeText(const QString& text) { return !text.isEmpty(); }
bool AnyText(const QString&) { return true; }
bool OkOrCancel(const QString& text) { return text == "ok" || text == "cancel"; }
bool Digits(const QString& text) {
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; });
}

const OrientationName* FindOrientation(const QString& word) {
    const auto* found = std::ranges::find_if(kOrientationNames, [&](const auto& name) { return word == name.word; });
    return found == std::end(kOrientationNames) ? nullptr : found;
}
bool AnOrientation(const QString& text) { return FindOrientation(text) != nullptr; }

// Takes the first word off the text.
QString TakeWord(QString& text) {
    const auto length = std::ranges::find_if(std::as_const(text), [](QChar c) { return c.isSpace(); }) - text.cbegin();
    QString word = text.left(length);
    text = text.mid(length).trimmed();
    return word;
}

const char* Enabled(bool enabled) { return enabled ? "enabled" : "disabled"; }

}  // namespace

struct ScriptPlayer::Command {
    const char* name;
    bool takesControl;
    // Judges what follows the name and the control.
    bool (*acceptsText)(const QString& text);
    const char* usage;
    void (ScriptPlayer::*perform)(PrintDialog&, const Step&);
};

const ScriptPlayer::Command ScriptPlayer::kCommands[] = {
    {"pane", false, SomeText, "pane TITLE", &ScriptPlayer::DoPane},
    {"click", true, NoText, "click ID", &ScriptPlayer::DoClick},
    {"up", true, NoText, "up ID", &ScriptPlayer::DoUp},
    {"down", true, NoText, "down ID", &ScriptPlayer::DoDown},
    {"type", true, AnyText, "type ID TEXT", &ScriptPlayer::DoType},
    {"choose", true, SomeText, "choose ID [CATEGORY >] ITEM", &ScriptPlayer::DoChoose},
    {"answer", false, OkOrCancel, "answer ok|cancel", &ScriptPlayer::DoAnswer},
    {"show", true, NoText, "show ID", &ScriptPlayer::DoShow},
    {"menu", true, NoText, "menu ID", &ScriptPlayer::DoMenu},
    {"paper", false, SomeText, "paper NAME", &ScriptPlayer::DoPaper},
    {"orientation", false, AnOrientation, "orientation portrait|landscape|reverse-portrait|reverse-landscape",
     &ScriptPlayer::DoOrientation},
    {"scale", false, Digits, "scale PERCENT", &ScriptPlayer::DoScale},
    {"summary", false, NoText, "summary", &ScriptPlayer::DoSummary},
    {"screenshot", false, SomeText, "screenshot FILE", &ScriptPlayer::DoScreenshot},
    {"print", false, NoText, "print", &ScriptPlayer::DoPrint},
    {"cancel", false, NoText, "cancel", &ScriptPlayer::DoCancel},
};

ScriptPlayer::ScriptPlayer(int script, std::string scriptName, std::ostream& out)
    : fScriptName(std::move(scriptName)), fOut(out), fAlerts([this](const input::Alert& alert) {
          Write({"alert", alert.title, alert.text});
      }) {
    // Far longer than any line that a person writes, and far more than any dialog needs.
    constexpr LineReader::Bounds kBounds{.longestLine = std::size_t{64} << 10, .mostBytes = std::size_t{4} << 20};
    LineReader lines(script, kBounds);
    for (std::string line; lines.Next(&line);) {
        // A comment is a line of its own, so that the rest of a line can name anything that a printer names, "#" too.
        const QString statement = QString::fromStdString(line).trimmed();
        try {
            if (!statement.isEmpty() && !statement.startsWith('#'))
                fSteps.push_back(Parse(statement, lines.LineNumber()));
        } catch (const input::Error& error) {
            throw DialogError(Place(lines.LineNumber()), error.what());
        }
    }
    if (!lines.Failure().empty()) throw DialogError(Place(lines.LineNumber()), lines.Failure());
}

ScriptPlayer::Step ScriptPlayer::Parse(QString statement, int line) {
    const std::string name = TakeWord(statement).toStdString();
    const auto* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands)) throw input::Error("unknown command \"" + name + "\"");

    const QString control = command->takesControl ? TakeWord(statement) : QString();
    if ((command->takesControl && control.isEmpty()) || !command->acceptsText(statement)) {
        throw input::Error(std::string("expected \"") + command->usage + "\"");
    }
    if (command->takesControl) input::ParseControlID(control.toStdString());
    return {command, line, control.toStdString(), statement.toStdString()};
}

bool ScriptPlayer::Play(const PrintDialog::Files& files) {
    // Raised here once the click has returned, since no exception may cross Qt.
    std::optional<DialogError> writeFailure;
    PrintDialog dialog(files, {.onEntryFailure =
                                   [this](const char* entry, OSStatus status) {
                                       Write({"status", entry, std::to_string(status)});
                                   },
                               .onWriteFailure = [&](const DialogError& error) { writeFailure = error; },
                               // Said on standard error, and a script has no one to show an alert to.
                               .onSetAside = [](const std::string&) {}});
    input::ShowAndActivate(dialog);

    for (const Step& step : fSteps) {
        // A signal is a Cancel, wherever in the steps it comes.
        if (EndingSignal() != 0) return false;
        try {
            (this->*step.command->perform)(dialog, step);
        } catch (const input::Error& error) {
            throw DialogError(Place(step.line), error.what());
        }
        if (writeFailure) throw DialogError(*writeFailure);
        if (!dialog.isVisible()) return dialog.result() == QDialog::Accepted;
        QCoreApplication::processEvents();
    }
    if (EndingSignal() == 0) input::Click(dialog.CancelButton());
    return false;
}

std::string ScriptPlayer::Place(int line) const { return fScriptName + ":" + std::to_string(line); }

// A record is one line, so a field gives up its own tabs and line breaks; and it goes to a terminal as often as not,
// so its other controls are escaped as on standard error.
void ScriptPlayer::Write(std::initializer_list<std::string> fields) const {
    const char* separator = "";
    for (std::string field : fields) {
        std::ranges::replace_if(
            field, [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        fOut << std::exchange(separator, "\t") << EscapedControls(field);
    }
    fOut << std::endl;
}

ControlRef ScriptPlayer::Step::ControlIn(const PrintDialog& dialog) const {
    return input::FindControl(dialog.PaneWindow(), input::ParseControlID(control));
}

void ScriptPlayer::DoPane(PrintDialog& dialog, const Step& step) { input::ChoosePane(dialog, step.text); }

void ScriptPlayer::DoClick(PrintDialog& dialog, const Step& step) { input::Click(step.ControlIn(dialog)); }

void ScriptPlayer::DoUp(PrintDialog& dialog, const Step& step) {
    input::ClickArrow(step.ControlIn(dialog), input::Arrow::kUp);
}

void ScriptPlayer::DoDown(PrintDialog& dialog, const Step& step) {
    input::ClickArrow(step.ControlIn(dialog), input::Arrow::kDown);
}

void ScriptPlayer::DoType(PrintDialog& dialog, const Step& step) { input::Type(step.ControlIn(dialog), step.text); }

void ScriptPlayer::DoChoose(PrintDialog& dialog, const Step& step) { input::Choose(step.ControlIn(dialog), step.text); }

void ScriptPlayer::DoAnswer(PrintDialog&, const Step& step) {
    using Answer = input::AlertResponder::Answer;
    fAlerts.AnswerNext(step.text == "ok" ? Answer::kOK : Answer::kCancel);
}

void ScriptPlayer::DoShow(PrintDialog& dialog, const Step& step) {
    const input::ControlState state = input::Describe(step.ControlIn(dialog));
    Write({"show", step.control, state.visible ? "visible" : "hidden", Enabled(state.enabled),
           std::to_string(state.value), state.text});
}

void ScriptPlayer::DoMenu(PrintDialog& dialog, const Step& step) {
    for (const input::MenuItem& item : input::ListItems(step.ControlIn(dialog))) {
        Write({"item", item.path, Enabled(item.enabled), item.checked ? "checked" : "unchecked"});
    }
}

void ScriptPlayer::DoPaper(PrintDialog& dialog, const Step& step) { input::ChoosePaper(dialog, step.text); }

void ScriptPlayer::DoOrientation(PrintDialog& dialog, const Step& step) {
    input::ChooseOrientation(dialog, FindOrientation(QString::fromStdString(step.text))->orientation);
}

// Digits that no int holds are a scale out of range, too.
void ScriptPlayer::DoScale(PrintDialog& dialog, const Step& step) {
    bool isNumber = false;
    const int percent = QString::fromStdString(step.text).toInt(&isNumber);
    input::SetScale(dialog, isNumber ? percent : -1);
}

void ScriptPlayer::DoSummary(PrintDialog& dialog, const Step&) {
    for (const SummaryLine& line : input::ShowSummary(dialog))
        Write({"summary", line.title.toStdString(), line.value.toStdString()});
}

// Through the one writer, like every file that the dialog writes: a failed write leaves the old picture whole.
void ScriptPlayer::DoScreenshot(PrintDialog& dialog, const Step& step) {
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    if (!dialog.grab().save(&buffer, "PNG")) throw input::Error("The screenshot cannot be made.");
    CFRef<CFStringRef> reason;
    if (!WriteWholeFile(step.text, {picture.constData(), size_t(picture.size())}, reason.Receive())) {
        throw input::Error("The screenshot cannot be written. " + CFStringGetUTF8(reason.Get()));
    }
}

void ScriptPlayer::DoPrint(PrintDialog& dialog, const Step&) { input::Click(dialog.PrintButton()); }

void ScriptPlayer::DoCancel(PrintDialog& dialog, const Step&) { input::Click(dialog.CancelButton()); }
