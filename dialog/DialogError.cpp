/*
 * Joins the escaped message and the advice, if given, by a blank line.
 */
#include "DialogError.h"

#include "TerminalText.h"

std::string DialogError::AlertText() const {
    std::string text = EscapedControls(what());
    if (!Advice().empty()) text.append("\n\n").append(Advice());
    return text;
}
