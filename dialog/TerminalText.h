// Text for a terminal: what the program writes on its standard output and standard error may quote a script's line, a
// file's name or a printer's texts, whose control characters must not reach the terminal as they are.
#pragma once

#include <string>
#include <string_view>

// Each C0 and C1 control and DEL becomes \xHH, each byte of its UTF-8; everything else is kept.
std::string EscapedControls(std::string_view text);

// One line on standard error: "print-dialog: " and the message, its controls escaped as above.
void TellError(std::string_view message);

// Has every message of Qt, the platform's remarks among them, go out as such a line, so that each line that the dialog
// writes on standard error says whose it is.
void TellQtMessagesAsErrors();

// Has every line that a library writes to stdio's standard error go out as such a line too: fontconfig, for one, writes
// its complaints about a configuration there itself. Until EndLibraryLines, a line that is not ended yet waits.
void TellLibraryLinesAsErrors();
// Writes out what a library has written of a line that it did not end.
void EndLibraryLines();
