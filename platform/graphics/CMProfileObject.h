// What an open profile is made of. For this layer's own sources only.
#pragma once

#include "foundation/CFObject.h"
#include "foundation/Owned.h"
#include "graphics/LittleCMS.h"

struct CMProfileObject final : CFObject {
    using Handle = Owned<cmsHPROFILE, CloseLittleCMSProfile>;

    explicit CMProfileObject(Handle handle) : CFObject('prof'), fHandle(std::move(handle)) {}

    Handle fHandle;
};
