// What the tool can be asked to do (docs/device-services.md). Each answers whether it succeeded.
#pragma once

#include "Options.h"

// Writes the printer's media to standard output.
bool GetMedia(const Options& options);
// Answers requests on the response port until standard input ends.
bool StartServe(const Options& options);
// Starts the printer utility that is installed beside the tool, and leaves it running.
bool LaunchPU(const Options& options);
