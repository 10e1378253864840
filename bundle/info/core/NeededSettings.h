// What the panes need of a printer's model, in one table: the print session's own settings, without which no pane
// starts, and the settings that each pane reads as it starts, summarises and syncs. docs/printer-models.md gives the
// same lists to those who write models.
#pragma once

#include <span>
#include <vector>

#include "job/SettingKeys.h"

class ATorvelPdeInfo;

// The info manager sets some of these from the print session before any pane starts, and writes the others to the
// ticket on every sync: a model without them would have no pane, or none that could print.
std::span<const SettingIndex> GetSessionSettings();

// Those settings of the pane of this kind that the job lacks, in the table's order. A pane that the table does not
// name needs no more than the session's settings.
std::vector<SettingIndex> FindMissingSettings(CFStringRef paneKind, const ATorvelPdeInfo& info);
