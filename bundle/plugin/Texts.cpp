/*
 * Looks up texts in the plug-in's bundle and adds summary lines, one title and one value at a
 * time, so both arrays stay equally long.
 */
#include "plugin/Texts.h"

#include "foundation/CFCollections.h"
#include "plugin/APde.h"

AQVString Localized(const AQVString& key) { return key.Localize(APde::GetPlugInBundle()); }

void AppendSummaryLine(CFMutableArrayRef titles, CFMutableArrayRef values, const AQVString& titleKey,
                       const AQVString& value) {
    // Only the title is a key; the value is appended as it stands.
    CFArrayAppendValue(titles, Localized(titleKey).GetCFString());
    CFArrayAppendValue(values, value.GetCFString());
}
