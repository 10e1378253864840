// The reference-counted object that a factory gives the dialog, and from which the dialog gets the PDE interface.
#pragma once

#include "foundation/CFUUID.h"

// A new instance with one reference; null unless the type is that of a printing dialog extension.
void* CreatePDEPlugInInstance(CFAllocatorRef allocator, CFUUIDRef requestedType, CFUUIDRef factoryID);
