// A module that holds its own bundle and uses strings while it is loaded and unloaded, as a plug-in does.
#include "foundation/CFBundle.h"
#include "foundation/CFString.h"

namespace {

struct Resident {
    ~Resident() { AdoptCF(CFBundleCopyLocalizedString(bundle.Get(), CFSTR("first used at unload"))); }

    CFRef<CFBundleRef> bundle = AdoptCF(CFBundleCreateForAddress(this));
    CFStringRef constant = CFSTR("made by the module");
} gResident;

}  // namespace

extern "C" CFBundleRef OwnBundle() { return gResident.bundle.Get(); }
extern "C" CFStringRef OwnConstant() { return gResident.constant; }
