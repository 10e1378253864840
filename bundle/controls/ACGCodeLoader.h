// Finds the graphics library's opacity test at run time, since not every system has one.
#pragma once

#include "foundation/CFBase.h"
#include "graphics/CGImage.h"
#include "support/AMutex.h"

class ACGCodeLoader {
public:
    static ACGCodeLoader& GetInstance();

    ACGCodeLoader() = default;
    virtual ~ACGCodeLoader() { Unload(); }

    // Does nothing after a failure, until Unload. Raises nothing.
    void Load();
    void Unload();
    bool IsAvailable() const { return fFunction && !fFailed; }

    // Without the test, every image counts as opaque.
    bool IsImageOpaque(CGImageRef image);

    // Null when none is held.
    CFRef<CFBundleRef> GetBundle() const { return fBundle; }

private:
    using OpacityTest = bool (*)(CGImageRef);

    OpacityTest FindFunction();

    CFRef<CFBundleRef> fBundle;
    bool fLoadedByUs = false;
    OpacityTest fFunction = nullptr;
    bool fFailed = false;
    AMutex fLock;
};
