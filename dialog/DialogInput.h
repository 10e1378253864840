// Works the dialog's own widgets as a person would. toolbox/input/UserInput.h does the same inside the panes.
#pragma once

#include <string>
#include <vector>

#include "PrintDialog.h"
#include "printing/PMTicketKeys.h"
#include "toolbox/input/UserInput.h"

namespace input {

// Picks from the popup of panes. The dialog stays where it is if the open pane refuses to be left.
void ChoosePane(PrintDialog& dialog, const std::string& title);

// Picks "Summary" and reads it. Empty when a pane refuses.
std::vector<SummaryLine> ShowSummary(PrintDialog& dialog);

// Opens the box and picks the row, as a person would.
void ChooseRow(QComboBox& box, int row);

// Each presses Page Setup, changes one thing and presses OK. False when the page setup did not open because a pane
// refused to give up its values, as its alert has said.
bool ChoosePaper(PrintDialog& dialog, const std::string& name);
bool ChooseOrientation(PrintDialog& dialog, PMOrientation orientation);
bool SetScale(PrintDialog& dialog, int percent);

}  // namespace input
