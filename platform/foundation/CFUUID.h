// UUIDs. Their string form is upper case.
#pragma once

#include "foundation/CFBase.h"

struct CFUUIDBytes {
    UInt8 bytes[16];
};

CFUUIDRef CFUUIDCreate(CFAllocatorRef);
// Null when the string is no UUID.
CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef, CFStringRef string);
CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes);
// The result is immortal.
CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef, CFUUIDBytes bytes);

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid);
CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);
