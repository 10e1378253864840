/*
 * Fills help records with a string that they hold a reference to until DisposeHelpContent releases
 * it, and converts local rectangles to global ones.
 */
#include "controls/HelpContent.h"

Rect ToGlobalRect(const Rect& bounds) {
    Point topLeft{bounds.top, bounds.left};
    Point bottomRight{bounds.bottom, bounds.right};
    // Converts from the current port, which must be the one that `bounds` is measured in.
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    return {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void SupplyHelpContent(HMHelpContentRec& content, const AQVString& text, const Rect& globalHotRect) {
    content.version = kMacHelpVersion;
    content.absHotRect = globalHotRect;
    content.tagSide = kHMDefaultSide;
    content.content[kHMMinimumContentIndex] = {kHMCFStringContent,
                                               CFRef<CFStringRef>::Retain(text.GetCFString()).Detach()};
}

void DisposeHelpContent(HMHelpContentRec& content) {
    // Emptying the entry leaves no stale pointer in the record.
    CFRelease(std::exchange(content.content[kHMMinimumContentIndex], {}).tagCFString);
}
