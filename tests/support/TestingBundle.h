// A copy of the built bundle whose module is the one built for the tests, which exports the entry of
// plugin/TestingEntry.h. A dialog opened on Path() loads that module, and Entry() reaches into it while it is loaded.
// Link `testing_bundle`.
#pragma once

#include <filesystem>

#include "plugin/TestingEntry.h"

class TestingBundle {
public:
    // Copies the bundle to `folder`, which must not exist yet.
    explicit TestingBundle(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return fPath; }
    // Where the copy holds its module, under the same name as the built one.
    std::filesystem::path ModulePath() const;

    // Of the copy's module as it is loaded now. Raises std::logic_error when nothing has it loaded.
    const ATestingEntry& Entry() const;
    // Raises std::logic_error for a window whose panes have no job settings.
    const AJobSettings& JobSettingsOf(WindowRef window) const;

private:
    std::filesystem::path fPath;
};
