/*
 * Finds pictures in a bundle by name and kind, and loads those that it does not hold yet. The
 * holder retains its bundle and subdirectory, and GetImage lends out images that its entries own,
 * so a caller who needs one beyond Clear or the holder's life must retain it.
 */
#include "controls/AResourceImagesHolder.h"

#include "controls/ImageLoading.h"
#include "foundation/CFBundle.h"

AResourceImagesHolder::AResourceImagesHolder(CFBundleRef bundle, CFStringRef subDirectory)
    : fBundle(CFRef<CFBundleRef>::Retain(bundle)), fSubDirectory(CFRef<CFStringRef>::Retain(subDirectory)) {}

AResourceImagesHolder::AResourceImagesHolder(CFStringRef bundleIdentifier, CFStringRef subDirectory)
    : AResourceImagesHolder(bundleIdentifier ? CFBundleGetBundleWithIdentifier(bundleIdentifier) : nullptr,
                            subDirectory) {}

CGImageRef AResourceImagesHolder::GetImage(const AQVString& name, SInt32 imageKind) {
    if (!fBundle) return nullptr;
    for (const ImageEntry& entry : fEntries) {
        if (entry.Matches(name, imageKind)) return entry.GetImage();
    }

    const auto url = AdoptCF(CFBundleCopyResourceURL(fBundle.Get(), name.GetCFString(), nullptr, fSubDirectory.Get()));
    // A file that is not found leaves no entry, so a later call searches the bundle again.
    if (!url) return nullptr;
    return fEntries.emplace_back(name, imageKind, LoadImageWithQuickTime(url.Get(), &imageKind)).GetImage();
}
