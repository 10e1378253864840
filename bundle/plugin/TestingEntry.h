// What the tests may reach inside the loaded module, in place of names that only its symbol table knows. The module
// that is built for the tests, from the product's objects and this entry, exports it under one plain name; the
// product's module has neither the entry nor anything behind it.
#pragma once

#include "devices/IExternProcess.h"
#include "toolbox/ToolboxTypes.h"

class AJobSettings;

struct ATestingEntry {
    // The job settings that the panes of a dialog window share; null for a window that has none.
    const AJobSettings* (*jobSettingsOf)(WindowRef window) noexcept;
    // How long the module's dialogs wait for their device tool, from now until the module is unloaded.
    void (*setToolPatience)(AChildPatience patience) noexcept;
};

extern "C" const ATestingEntry* TorvelTestingEntry() noexcept;
// What a host looks up, beside the factories.
inline constexpr char kTestingEntryName[] = "TorvelTestingEntry";
