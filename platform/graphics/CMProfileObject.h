// What an open profile is made of. For this layer's own sources only.
#pragma once

#include <lcms2.h>

#include "foundation/CFObject.h"
#include "foundation/Owned.h"

struct CMProfileObject final : CFObject {
    using Handle = Owned<cmsHPROFILE, cmsCloseProfile>;

    explicit CMProfileObject(Handle handle) : CFObject('prof'), fHandle(std::move(handle)) {}

    Handle fHandle;
};
