// The pictures of one folder of a bundle's resources, each decoded when it is first asked for, or ahead of that on
// another thread, and then kept.
#pragma once

#include <future>
#include <list>

#include "controls/ImageLoading.h"
#include "support/AQVString.h"

class AResourceImagesHolder {
public:
    // Without a bundle there are no images. Without a subdirectory the resource folder itself is searched.
    AResourceImagesHolder(CFBundleRef bundle, CFStringRef subDirectory);
    AResourceImagesHolder(CFStringRef bundleIdentifier, CFStringRef subDirectory);
    virtual ~AResourceImagesHolder() = default;

    // `name` includes the extension. The image is the holder's, and is null for a missing or damaged file.
    CGImageRef GetImage(const AQVString& name, SInt32 imageKind);
    // Has another thread decode the picture that GetImage will be asked for, which then waits for it if it must. A
    // picture that is held already, or a missing file, is left alone.
    void Prefetch(const AQVString& name, SInt32 imageKind);
    void Clear() { fEntries.clear(); }

private:
    class ImageEntry {
    public:
        ImageEntry(AQVString name, SInt32 imageKind, std::future<std::optional<DecodedPicture>> decoding)
            : fName(std::move(name)), fImageKind(imageKind), fDecoding(std::move(decoding)) {}

        bool Matches(const AQVString& name, SInt32 imageKind) const { return fName == name && fImageKind == imageKind; }
        CGImageRef GetImage();

    private:
        AQVString fName;
        SInt32 fImageKind;
        // Until the image is first asked for.
        std::future<std::optional<DecodedPicture>> fDecoding;
        // Null for a damaged file, which is then not tried again.
        CFRef<CGImageRef> fImage;
    };

    ImageEntry* Find(const AQVString& name, SInt32 imageKind);
    // Null for a missing file.
    ImageEntry* Add(const AQVString& name, SInt32 imageKind, std::launch policy);

    CFRef<CFBundleRef> fBundle;
    CFRef<CFStringRef> fSubDirectory;
    std::list<ImageEntry> fEntries;
};
