/*
 * Finds the system's opacity test when it is first needed and keeps it in a single shared object.
 * A lock covers the search, and a failed search is remembered rather than repeated.
 */
#include "controls/ACGCodeLoader.h"

#include "foundation/CFBundle.h"
#include "foundation/CFString.h"
#include "support/Exceptions.h"

ACGCodeLoader& ACGCodeLoader::GetInstance() {
    static ACGCodeLoader instance;
    return instance;
}

void ACGCodeLoader::Load() {
    DiscardingAll([&] {
        const AMutex::ALock lock(&fLock, AMutex::ALock::kNoTimeout);
        // A thread that waited for the lock finds the work already done.
        if (fFunction || fFailed) return;
        fFunction = FindFunction();
        if (fFunction) return;
        Unload();
        // Set after Unload, which would clear it.
        fFailed = true;
    });
}

ACGCodeLoader::OpacityTest ACGCodeLoader::FindFunction() {
    fBundle = CFRef<CFBundleRef>::Retain(CFBundleGetBundleWithIdentifier(CFSTR("com.apple.CoreGraphics")));
    // Where the graphics library is no bundle, it is the one that we are linked with.
    if (!fBundle) return CGImageIsOpaque;

    if (!CFBundleIsExecutableLoaded(fBundle.Get())) {
        fLoadedByUs = CFBundleLoadExecutable(fBundle.Get());
        if (!fLoadedByUs) return nullptr;
    }
    return reinterpret_cast<OpacityTest>(CFBundleGetFunctionPointerForName(fBundle.Get(), CFSTR("CGImageIsOpaque")));
}

void ACGCodeLoader::Unload() {
    // Only code that was loaded here is unloaded.
    if (std::exchange(fLoadedByUs, false)) CFBundleUnloadExecutable(fBundle.Get());
    fBundle = {};
    fFunction = nullptr;
    fFailed = false;
}

bool ACGCodeLoader::IsImageOpaque(CGImageRef image) {
    if (!image) return true;
    if (!fBundle) Load();
    // Without the function, as for a null image, the answer is opaque.
    return !IsAvailable() || fFunction(image);
}
