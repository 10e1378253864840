// How the bitmap classes refuse a missing image.
#pragma once

#include "graphics/CGImage.h"
#include "support/Exceptions.h"

[[noreturn]] inline void ThrowNullImage() {
    throw AQVBadParameterException("Failed to create image with input CGImageRef as NULL");
}

inline CFRef<CGImageRef> RetainImageOrThrow(CGImageRef image) {
    if (!image) ThrowNullImage();
    return CFRef<CGImageRef>::Retain(image);
}
