// Numbers, which are integers or reals, and the two booleans.
#pragma once

#include "foundation/CFBase.h"

enum CFNumberType : int {
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloatType = 12,
    kCFNumberDoubleType = 13,
};

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value);
Boolean CFNumberIsFloatType(CFNumberRef number);

// Converts between integers and reals, saturating. Answers false when the stored result is not exact, and also, with
// nothing stored, for a null number.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* outValue);

CFRef<CFNumberRef> CFNumberFromInteger(SInt64 value);
CFRef<CFNumberRef> CFNumberFromReal(double value);

// Both booleans are immortal.
CFBooleanRef CFBooleanFromBool(bool value);
Boolean CFBooleanGetValue(CFBooleanRef boolean);
