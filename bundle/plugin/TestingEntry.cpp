/*
 * Fills the testing entry with two plain functions that reach the shared job settings and the
 * device tool's patience.
 */
#include "plugin/TestingEntry.h"

#include "devices/ATQLEnginesInfo.h"
#include "info/core/ATorvelInfoMgr.h"

namespace {

const AJobSettings* JobSettingsOf(WindowRef window) noexcept {
    // Exists is asked first, so Get runs only for a window that has a manager.
    return ATorvelInfoMgr::Exists(window) ? ATorvelInfoMgr::Get(window)->GetJobSettings() : nullptr;
}

void SetToolPatience(AChildPatience patience) noexcept { ATQLEnginesInfo::SetToolPatienceForTesting(patience); }

constexpr ATestingEntry kEntry{.jobSettingsOf = &JobSettingsOf, .setToolPatience = &SetToolPatience};

}  // namespace

const ATestingEntry* TorvelTestingEntry() noexcept { return &kEntry; }
