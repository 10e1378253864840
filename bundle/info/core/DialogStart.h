// Tells a dialog's start from a start of its panes again. A page setup ends the panes and their info manager and
// starts them again in the same window, and what belongs to the dialog's start alone, such as putting the remembered
// pens back, must not come again then.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Whether the panes have started in this window before.
bool HasDialogBegun(WindowRef window);
// Once the panes have started, until the window is disposed of or the module is unloaded. Does nothing for a window
// that cannot tell of its disposal, such as a key that is no window: a later dialog might get its address.
void NoteDialogBegun(WindowRef window);
