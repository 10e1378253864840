// Is offered the edits that pass an ATextEditControl's checks, before the field applies them.
#pragma once

#include "support/AQVString.h"
#include "toolbox/Events.h"

class ATextEditControl;

// The answer is the event's: eventNotHandledErr lets the field go ahead, and noErr swallows the edit.
// `candidate` is the text that the field would hold afterwards.
class ATextEditDelegate {
public:
    virtual ~ATextEditDelegate() = default;

    virtual OSStatus OnUpdateInputArea(ATextEditControl&, EventRef) { return eventNotHandledErr; }
    virtual OSStatus OnKeyInput(ATextEditControl&, EventRef, const AQVString& /*candidate*/) {
        return eventNotHandledErr;
    }
    virtual OSStatus OnPaste(ATextEditControl&, EventRef, const AQVString& /*candidate*/) { return eventNotHandledErr; }
    virtual OSStatus OnCut(ATextEditControl&, EventRef, const AQVString& /*candidate*/) { return eventNotHandledErr; }
    virtual OSStatus OnClear(ATextEditControl&, EventRef) { return eventNotHandledErr; }
    virtual OSStatus OnSetFocusPart(ATextEditControl&, EventRef) { return eventNotHandledErr; }
    virtual OSStatus OnControlHit(ATextEditControl&, EventRef) { return eventNotHandledErr; }
};
