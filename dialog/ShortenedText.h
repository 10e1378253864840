// Texts that come from a printer or a ticket can be of any length, and the window keeps its width: such a text is
// shortened to the room that it has.
#pragma once

#include <QString>

class QLabel;

// Shows `text` on one line, shortened with an ellipsis where the label would be wider than `width`; a label so
// shortened gives the whole text in its tool tip and as its accessible name, and one that is not has neither.
void ShowShortened(QLabel& label, const QString& text, int width);
