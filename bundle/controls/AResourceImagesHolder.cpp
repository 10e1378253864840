#include "controls/AResourceImagesHolder.h"

#include "foundation/CFBundle.h"

AResourceImagesHolder::AResourceImagesHolder(CFBundleRef bundle, CFStringRef subDirectory)
    : fBundle(CFRef<CFBundleRef>::Retain(bundle)), fSubDirectory(CFRef<CFStringRef>::Retain(subDirectory)) {}

AResourceImagesHolder::AResourceImagesHolder(CFStringRef bundleIdentifier, CFStringRef subDirectory)
    : AResourceImagesHolder(bundleIdentifier ? CFBundleGetBundleWithIdentifier(bundleIdentifier) : nullptr,
                            subDirectory) {}

CGImageRef AResourceImagesHolder::GetImage(const AQVString& name, SInt32 imageKind) {
    ImageEntry* entry = Find(name, imageKind);
    if (!entry) entry = Add(name, imageKind, std::launch::deferred);
    return entry ? entry->GetImage() : nullptr;
}

void AResourceImagesHolder::Prefetch(const AQVString& name, SInt32 imageKind) {
    if (!Find(name, imageKind)) Add(name, imageKind, std::launch::async);
}

AResourceImagesHolder::ImageEntry* AResourceImagesHolder::Find(const AQVString& name, SInt32 imageKind) {
    for (ImageEntry& entry : fEntries) {
        if (entry.Matches(name, imageKind)) return &entry;
    }
    return nullptr;
}

AResourceImagesHolder::ImageEntry* AResourceImagesHolder::Add(const AQVString& name, SInt32 imageKind,
                                                              std::launch policy) {
    if (!fBundle) return nullptr;
    const auto url = AdoptCF(CFBundleCopyResourceURL(fBundle.Get(), name.GetCFString(), nullptr, fSubDirectory.Get()));
    if (!url) return nullptr;
    // A file that is gone by now is damaged, as one that cannot be decoded. The decoding touches no object of the
    // platform's, which are not for two threads at once.
    FSRef file;
    const bool exists = CFURLGetFSRef(url.Get(), &file);
    const auto decode = [file = std::move(file), exists, imageKind] {
        return exists ? DecodeWithQuickTime(file, imageKind) : std::nullopt;
    };
    std::future<std::optional<DecodedPicture>> decoding;
    try {
        decoding = std::async(exists ? policy : std::launch::deferred, decode);
    } catch (const std::system_error&) {
        // Without a thread to be had, the picture is decoded when it is asked for.
        decoding = std::async(std::launch::deferred, decode);
    }
    return &fEntries.emplace_back(name, imageKind, std::move(decoding));
}

CGImageRef AResourceImagesHolder::ImageEntry::GetImage() {
    if (fDecoding.valid()) fImage = CreateImageFromPicture(fDecoding.get());
    return fImage.Get();
}
