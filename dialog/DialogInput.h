// Works the dialog's own widgets as a person would. toolbox/input/UserInput.h does the same inside the panes.
#pragma once

#include <string>
#include <vector>

#include "PrintDialog.h"
#include "toolbox/input/UserInput.h"

namespace input {

// Picks from the popup of panes. The dialog stays where it is if the open pane refuses to be left.
void ChoosePane(PrintDialog& dialog, const std::string& title);

// Picks "Summary" and reads it. Empty when a pane refuses.
std::vector<SummaryLine> ShowSummary(PrintDialog& dialog);

}  // namespace input
