// Which bundle the plug-in was loaded from.
#pragma once

#include "foundation/CFBundle.h"

// Remembers the bundle whose module holds this address. An address outside any bundle changes nothing.
void InitBundlePaths(const void* addressInBundle);

// For a program that has the bundle's code linked in, and names the folder with its resources itself.
void SetPDEBundle(CFBundleRef bundle);

// Not owned by the caller. Null until one of the above has found a bundle.
CFBundleRef GetPDEBundle();
