// The weights of a dialog's settings, kept over a start of its panes again. A ticket holds values and no weights, and
// of a value that equals the printer's default not even the value, so the job that a page setup starts again would
// hold the user's choices with the ticket's weight, or with none, and give them up where they held before.
#pragma once

#include "job/AJobSettings.h"
#include "toolbox/ToolboxTypes.h"

// Replaces what the window kept before. Keeps nothing for a window that cannot tell of its disposal.
void KeepWeights(WindowRef window, const AJobSettings& jobSettings);
// Gives each setting that still has the value that was kept for it the weight that it had then.
void PutWeightsBack(WindowRef window, AJobSettings& jobSettings);
