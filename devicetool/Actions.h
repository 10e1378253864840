// What the tool can be asked to do (docs/device-services.md). Each answers whether it succeeded.
// They lie in a module that Main.cpp loads, and finds them in by these names.
#pragma once

#include "Options.h"

extern "C" {

// Writes the printer's media to standard output.
bool GetMedia(const Options& options);
// Answers the requests of a session that has been accepted, on the response port, until standard input ends.
bool StartServe(const Options& options);
// Starts the printer utility that is installed beside the tool, and leaves it running.
bool LaunchPU(const Options& options);
}
