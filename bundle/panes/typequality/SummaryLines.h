// The kinds of line that the "Media Type/Quality" pane gives the dialog's summary. Titles and values are localised.
#pragma once

#include "support/AQVString.h"

class APrintQualityInfo;
class ATorvelValueTypeUnique;

// The value's user string.
void AppendValueLine(CFMutableArrayRef titles, CFMutableArrayRef values, const char* title,
                     const ATorvelValueTypeUnique& value);
// "On" or "Off".
void AppendSwitchLine(CFMutableArrayRef titles, CFMutableArrayRef values, const char* title, bool isOn);

// Three lines, or none for a printer that does not tell its resolutions.
void AppendResolutionLines(CFMutableArrayRef titles, CFMutableArrayRef values, const APrintQualityInfo& info);
