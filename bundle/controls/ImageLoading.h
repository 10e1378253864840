// Decodes a picture file into an image, in colour or in grey.
#pragma once

#include "graphics/CGImage.h"
#include "graphics/GraphicsImporter.h"

// Any other kind is grey.
inline constexpr SInt32 kColorImageKind = 0;

// Null when the URL names no picture.
OwnedGraphicsImporter OpenGraphicsImporterForURL(CFURLRef url);

// Colour is 32-bit premultiplied ARGB, and grey has 8 bits and no alpha. Null when the file cannot be decoded or the
// picture is too large.
CFRef<CGImageRef> LoadImageWithQuickTime(CFURLRef url, const SInt32* imageKind);
