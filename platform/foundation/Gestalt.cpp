/*
 * Answers the one selector it knows from a process-wide version, which the host may replace or
 * clear; no lock guards it.
 */
#include "foundation/Gestalt.h"

namespace {

constinit std::optional<SInt32> gSystemVersion = kDefaultSystemVersion;

}  // namespace

OSErr Gestalt(OSType selector, SInt32* outResponse) {
    if (selector != gestaltSystemVersion || !gSystemVersion) return gestaltUndefSelectorErr;
    if (!outResponse) return paramErr;
    *outResponse = *gSystemVersion;
    return noErr;
}

void SetGestaltSystemVersion(std::optional<SInt32> version) { gSystemVersion = version; }
