// The base of everything that the event loop serves. For the foundation's own sources only.
#pragma once

#include <memory>

#include "foundation/CFObject.h"
#include "foundation/CFRunLoop.h"

class QSocketNotifier;

struct CFRunLoopSourceObject : CFObject {
    void Schedule();
    void Invalidate();

protected:
    CFRunLoopSourceObject();
    ~CFRunLoopSourceObject() override;

    // Readable while there is something to do; negative once closed.
    virtual int Descriptor() const = 0;
    // Makes one callout, or answers false when none is due.
    virtual bool DeliverOne() = 0;
    virtual void Close() = 0;

private:
    void Serve();

    // Set while the source is scheduled, and for that time the source holds a reference to itself.
    std::unique_ptr<QSocketNotifier> fNotifier;
};
