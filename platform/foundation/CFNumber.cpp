/*
 * Keeps every number as a long double with a flag for integer or real, so that one object type
 * serves all four number types. Load widens the caller's value on creation, and Store narrows it
 * on reading and tells whether anything was lost. The two booleans are single objects, told apart
 * by their address.
 */
#include "foundation/CFNumber.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/CFObject.h"

namespace {

// Holds every SInt64 and every double exactly.
using Exact = long double;
// A 53-bit double would not do: it rounds 2^63 - 1 up to 2^63.
static_assert(std::numeric_limits<Exact>::digits >= std::numeric_limits<SInt64>::digits);

// NaN differs from itself under ==, yet must count as read back exactly and as equal to another
// NaN.
bool IsSame(Exact a, Exact b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Copied as bytes, since a caller's 64-bit integer may be a long or a long long.
template <class T>
Exact Load(const void* source) {
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

// Into SInt32, 3.7 stores 3 and 5e9 stores 2147483647, both answering false. An infinity passes
// unchanged into a real type but is clamped for an integer one. NaN stores 0 in an integer.
template <class T>
bool Store(Exact value, void* destination) {
    using Limits = std::numeric_limits<T>;
    T stored = 0;
    if (!Limits::is_integer && !std::isfinite(value)) {
        stored = static_cast<T>(value);
    } else if (!std::isnan(value)) {
        // The clamp comes before the cast, because casting a value outside the range of T is
        // undefined.
        stored = static_cast<T>(std::clamp<Exact>(value, Limits::lowest(), Limits::max()));
    }
    std::memcpy(destination, &stored, sizeof stored);
    return IsSame(stored, value);
}

}  // namespace

struct CFNumberObject final : CFObject {
    CFNumberObject(Exact value, bool isReal) : CFObject(CFNumberGetTypeID()), fIsReal(isReal), fValue(value) {}

    // The flag is left out, so integer 1 equals real 1.0.
    bool Equals(const CFObject& other) const override {
        return IsSame(fValue, static_cast<const CFNumberObject&>(other).fValue);
    }

    bool fIsReal;
    Exact fValue;
};

// `value` must point to a number of the kind that `type` names. An unknown type gives null.
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value) {
    switch (type) {
        case kCFNumberSInt32Type: return new CFNumberObject(Load<SInt32>(value), false);
        case kCFNumberSInt64Type: return new CFNumberObject(Load<SInt64>(value), false);
        case kCFNumberFloatType: return new CFNumberObject(Load<float>(value), true);
        case kCFNumberDoubleType: return new CFNumberObject(Load<double>(value), true);
    }
    return nullptr;
}

Boolean CFNumberIsFloatType(CFNumberRef number) { return number && number->fIsReal; }

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* outValue) {
    if (!number) return false;
    switch (type) {
        case kCFNumberSInt32Type: return Store<SInt32>(number->fValue, outValue);
        case kCFNumberSInt64Type: return Store<SInt64>(number->fValue, outValue);
        case kCFNumberFloatType: return Store<float>(number->fValue, outValue);
        case kCFNumberDoubleType: return Store<double>(number->fValue, outValue);
    }
    return false;
}

CFRef<CFNumberRef> CFNumberFromInteger(SInt64 value) {
    return AdoptCF(CFNumberCreate(nullptr, kCFNumberSInt64Type, &value));
}

CFRef<CFNumberRef> CFNumberFromReal(double value) {
    return AdoptCF(CFNumberCreate(nullptr, kCFNumberDoubleType, &value));
}

struct CFBooleanObject final : CFObject {
    CFBooleanObject() : CFObject(CFBooleanGetTypeID()) { MakeImmortal(); }
};

// Both objects are made on first use and shared from then on, which is what lets CFBooleanGetValue
// compare pointers. Null therefore reads as false.
CFBooleanRef CFBooleanFromBool(bool value) {
    static const CFBooleanRef yes = new CFBooleanObject;
    static const CFBooleanRef no = new CFBooleanObject;
    return value ? yes : no;
}

Boolean CFBooleanGetValue(CFBooleanRef boolean) { return boolean == CFBooleanFromBool(true); }
