// Tells the person who runs the program of something that no caller can answer for, such as settings that could not
// be kept: one line on standard error, by way of Qt's message handler, as the platform's own remarks go.
#pragma once

#include <string_view>

void TellOnStandardError(std::string_view line);
