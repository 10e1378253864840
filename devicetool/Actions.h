// What the tool leaves to its module, which is built on the platform and so loads QtCore: starting the printer
// utility, and the device files and profile paths that the plain property lists decline. Each answers whether it
// succeeded. The tool loads the module the first time that it needs one of them, and finds them in it by these names.
#pragma once

#include <filesystem>
#include <string>

#include "Options.h"
#include "PlainList.h"

extern "C" {

// Starts the printer utility that is installed beside the tool, and leaves it running.
bool LaunchPU(const Options& options);
// Reads a device file with the platform's reader; standard error says why it cannot.
bool ReadDeviceFile(const std::filesystem::path& file, plain::Value& outRoot);
// The URL of the canonical path of `file` in `folder`, as the platform makes it; false where there is none.
bool FindProfileURL(const std::filesystem::path& folder, const std::u16string& file, std::u16string& outURL);
}

// The module's function of that name, the module loaded the first time; null, with the reason on standard error,
// where there is none. Only in the tool.
void* FindInModuleNamed(const char* name);

template <class Function>
Function FindInModule(const char* name) {
    return reinterpret_cast<Function>(FindInModuleNamed(name));
}
