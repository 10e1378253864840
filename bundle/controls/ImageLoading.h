// Decodes a picture file into an image, in colour or in grey.
#pragma once

#include <memory>
#include <optional>

#include "graphics/CGImage.h"
#include "graphics/GraphicsImporter.h"

// Any other kind is grey.
inline constexpr SInt32 kColorImageKind = 0;

// Null when the URL names no picture.
OwnedGraphicsImporter OpenGraphicsImporterForURL(CFURLRef url);

// Colour is 32-bit premultiplied ARGB, and grey has 8 bits and no alpha. Null when the file cannot be decoded or the
// picture is too large.
CFRef<CGImageRef> LoadImageWithQuickTime(CFURLRef url, const SInt32* imageKind);

// LoadImageWithQuickTime in two steps. The first makes no object of the platform's, so it may run on another thread;
// the second makes the image of its pixels, which are laid out as above.
struct DecodedPicture {
    std::unique_ptr<void, void (*)(void*)> bytes;
    size_t width;
    size_t height;
    size_t bytesPerRow;
    bool isColor;
};
std::optional<DecodedPicture> DecodeWithQuickTime(const FSRef& file, SInt32 imageKind);
CFRef<CGImageRef> CreateImageFromPicture(std::optional<DecodedPicture> picture);
