// The platform's property lists as plain ones.
#pragma once

#include "PlainList.h"
#include "foundation/CFBase.h"

// Of a tree that the platform's reader made, which holds nothing else than a property list may.
plain::Value FromPlatform(CFTypeRef value);
