#include "support/BundlePaths.h"

namespace {

CFRef<CFBundleRef> gPDEBundle;

}  // namespace

void InitBundlePaths(const void* addressInBundle) {
    if (auto bundle = AdoptCF(CFBundleCreateForAddress(addressInBundle))) gPDEBundle = std::move(bundle);
}

void SetPDEBundle(CFBundleRef bundle) { gPDEBundle = CFRef<CFBundleRef>::Retain(bundle); }

CFBundleRef GetPDEBundle() { return gPDEBundle.Get(); }
