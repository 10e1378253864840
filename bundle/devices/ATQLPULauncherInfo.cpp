/*
 * Finds out at each start whether the printer utility is there as a bundle, and has the device
 * tool open it on request.
 */
#include "devices/ATQLPULauncherInfo.h"

#include "devices/ATQLEnginesInfo.h"
#include "foundation/CFBundle.h"
#include "foundation/CFURL.h"
#include "support/Exceptions.h"

namespace {

// The URL is tested first, so CFBundleCreate is not called with null.
bool IsBundle(const AQVString& path) {
    const auto url = AdoptCF(CFURLCreateWithFileSystemPath(nullptr, path.GetCFString(), kCFURLPOSIXPathStyle, true));
    return url && AdoptCF(CFBundleCreate(nullptr, url.Get()));
}

}  // namespace

ATQLInfoObjectPtr ATQLPULauncherInfo::Create(AJobSettings*, CFBundleRef bundle) {
    return ATQLInfoObjectPtr(new ATQLPULauncherInfo(bundle));
}

void ATQLPULauncherInfo::Start(ATQLEnginesInfo* engines) {
    fEnginesInfo = engines;
    fUtilityAvailable = IsBundle(engines->GetUtilityURL());
}

void ATQLPULauncherInfo::Launch(CFStringRef plugInPath) const {
    // The flag also guards fEnginesInfo, which is null until Start has run: before that, the flag
    // is false and nothing is launched.
    if (fUtilityAvailable) Discarding<AQVException>([&] { fEnginesInfo->RunLaunchPU(plugInPath)->Wait(); });
}

ATQLAlertMessage ATQLPULauncherInfo::MakeCannotAddCustomMediaAlert() const {
    return ATQLAlertMessage::Localized(kSeverityWarning, "Cannot Add Custom Media", "cannot_add_custom_media_message",
                                       fBundle);
}
