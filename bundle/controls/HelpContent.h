// What the help callbacks of controls and menu items share: filling a help record, and taking its text back.
#pragma once

#include "plugin/EventBoundary.h"
#include "support/AQVString.h"
#include "toolbox/HelpTags.h"

// For use inside a control's help callback.
Rect ToGlobalRect(const Rect& bounds);

// The record then holds a reference to the text, so call it only when answering kHMContentProvided.
void SupplyHelpContent(HMHelpContentRec& content, const AQVString& text, const Rect& globalHotRect);
// Gives that reference back, on kHMDisposeContent.
void DisposeHelpContent(HMHelpContentRec& content);

// The whole of a help callback. `supply` answers whether it has filled `content` with SupplyHelpContent.
template <class Supply>
OSStatus AnswerHelpRequest(HMContentRequest request, HMContentProvidedType* outProvided, HMHelpContentPtr content,
                           Supply&& supply) noexcept {
    if (!outProvided || !content) return paramErr;
    *outProvided = kHMContentNotProvided;
    return AtEventBoundary([&] {
        if (request == kHMSupplyContent && supply()) *outProvided = kHMContentProvided;
        if (request == kHMDisposeContent) DisposeHelpContent(*content);
        return noErr;
    });
}
