// The pictures of one folder of a bundle's resources, each decoded when it is first asked for and then kept.
#pragma once

#include <list>

#include "graphics/CGImage.h"
#include "support/AQVString.h"

class AResourceImagesHolder {
public:
    // Without a bundle there are no images. Without a subdirectory the resource folder itself is searched.
    AResourceImagesHolder(CFBundleRef bundle, CFStringRef subDirectory);
    AResourceImagesHolder(CFStringRef bundleIdentifier, CFStringRef subDirectory);
    virtual ~AResourceImagesHolder() = default;

    // `name` includes the extension. The image is the holder's, and is null for a missing or damaged file.
    CGImageRef GetImage(const AQVString& name, SInt32 imageKind);
    void Clear() { fEntries.clear(); }

private:
    class ImageEntry {
    public:
        ImageEntry(AQVString name, SInt32 imageKind, CFRef<CGImageRef> image)
            : fName(std::move(name)), fImageKind(imageKind), fImage(std::move(image)) {}

        bool Matches(const AQVString& name, SInt32 imageKind) const { return fName == name && fImageKind == imageKind; }
        CGImageRef GetImage() const { return fImage.Get(); }

    private:
        AQVString fName;
        SInt32 fImageKind;
        // Null for a damaged file, which is then not tried again.
        CFRef<CGImageRef> fImage;
    };

    CFRef<CFBundleRef> fBundle;
    CFRef<CFStringRef> fSubDirectory;
    std::list<ImageEntry> fEntries;
};
