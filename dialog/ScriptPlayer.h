// Plays a script of a person's actions on a print dialog, and writes what they would see. See docs/scripts.md.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "DialogInput.h"

class ScriptPlayer {
public:
    // Reads the whole script from the descriptor, a pipe's too, so that a bad line is found before anything is done. A
    // line longer than any that a person writes, or a script of more than a few MiB, is such a bad line. Raises
    // DialogError.
    ScriptPlayer(int script, std::string scriptName, std::ostream& out);

    // Opens a dialog and plays on it. Answers whether it printed; raises DialogError.
    bool Play(const PrintDialog::Files& files);

private:
    struct Command;
    static const Command kCommands[];

    struct Step {
        const Command* command;
        int line;
        std::string control;
        std::string text;

        ControlRef ControlIn(const PrintDialog& dialog) const;
    };

    static Step Parse(QString statement, int line);
    void Write(std::initializer_list<std::string> fields) const;
    std::string Place(int line) const;

    void DoPane(PrintDialog& dialog, const Step& step);
    void DoClick(PrintDialog& dialog, const Step& step);
    void DoUp(PrintDialog& dialog, const Step& step);
    void DoDown(PrintDialog& dialog, const Step& step);
    void DoType(PrintDialog& dialog, const Step& step);
    void DoChoose(PrintDialog& dialog, const Step& step);
    void DoAnswer(PrintDialog& dialog, const Step& step);
    void DoShow(PrintDialog& dialog, const Step& step);
    void DoMenu(PrintDialog& dialog, const Step& step);
    void DoPaper(PrintDialog& dialog, const Step& step);
    void DoOrientation(PrintDialog& dialog, const Step& step);
    void DoScale(PrintDialog& dialog, const Step& step);
    void DoSummary(PrintDialog& dialog, const Step& step);
    void DoScreenshot(PrintDialog& dialog, const Step& step);
    void DoPrint(PrintDialog& dialog, const Step& step);
    void DoCancel(PrintDialog& dialog, const Step& step);

    std::string fScriptName;
    std::ostream& fOut;
    std::vector<Step> fSteps;
    input::AlertResponder fAlerts;
};
