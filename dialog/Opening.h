// Opens the dialog's window for a person. When it cannot, it says why on standard error, as a script's run does, and
// in an alert as well, since a person who started it from the desktop sees no standard error.
#pragma once

#include "PrintDialog.h"

enum ExitStatus { kPrinted = 0, kNotPrinted = 1, kError = 2 };

// Needs a QApplication with a display. Shows the window until it closes; a DialogError at start is told in both ways,
// and the status is kError once the alert has been closed.
ExitStatus ShowWindow(const PrintDialog::Files& files);
