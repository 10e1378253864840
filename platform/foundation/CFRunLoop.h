// The application's event loop, as the sources that it serves see it.
//
// Sources are served only from the outermost event loop: never inside a nested one, a modal scope or another source's
// callout. What arrives meanwhile waits, in order.
#pragma once

#include "foundation/CFString.h"

using CFRunLoopRef = struct CFRunLoopObject*;
// Reference counted: hold one in a CFRef.
using CFRunLoopSourceRef = struct CFRunLoopSourceObject*;

// The only mode.
#define kCFRunLoopDefaultMode CFSTR("kCFRunLoopDefaultMode")

CFRunLoopRef CFRunLoopGetCurrent();

// The loop holds the source until it is invalidated. A process without an application object has no event loop, and
// serves nothing.
void CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFStringRef mode);

// Drops what is waiting and closes what the source listens to. Accepts null, and may be called from the callout.
void CFRunLoopSourceInvalidate(CFRunLoopSourceRef source);

// Held while an alert or a menu is open. Nothing is delivered while any exists; what has waited follows from the event
// loop after the last one ends, never from its destructor.
class CFRunLoopModalScope {
public:
    CFRunLoopModalScope();
    ~CFRunLoopModalScope();
    CFRunLoopModalScope(const CFRunLoopModalScope&) = delete;
    CFRunLoopModalScope& operator=(const CFRunLoopModalScope&) = delete;
};
