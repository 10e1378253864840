/*
 * Hands qWarning a zero-terminated copy, and as an argument, so that a percent sign in it stays
 * plain text.
 */
#include "foundation/StandardError.h"

#include <QtGlobal>
#include <string>

void TellOnStandardError(std::string_view line) { qWarning("%s", std::string(line).c_str()); }
