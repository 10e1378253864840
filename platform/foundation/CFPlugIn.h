// Plug-ins: bundles whose Info.plist lists factories, and the IUnknown-style instances that those make.
#pragma once

#include "foundation/CFString.h"
#include "foundation/CFUUID.h"

// Info.plist: factory UUID -> name of the exported function, and type UUID -> array of factory UUIDs.
#define kCFPlugInFactoriesKey CFSTR("CFPlugInFactories")
#define kCFPlugInTypesKey CFSTR("CFPlugInTypes")

using HRESULT = SInt32;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80000004);

// An instance starts with a pointer to this table.
struct IUnknownVTbl {
    void* reserved;
    HRESULT (*QueryInterface)(void* instance, CFUUIDBytes interfaceID, void** outInterface);
    UInt32 (*AddRef)(void* instance);
    UInt32 (*Release)(void* instance);
};

using CFPlugInFactoryFunction = void* (*)(CFAllocatorRef allocator, CFUUIDRef type);

// A plug-in counts its live instances, so that the host knows when the module may be unloaded.
void CFPlugInAddInstanceForFactory(CFUUIDRef factory);
void CFPlugInRemoveInstanceForFactory(CFUUIDRef factory);
CFIndex CFPlugInGetInstanceCount(CFUUIDRef factory);
