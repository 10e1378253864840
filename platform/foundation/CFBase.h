// Reference-counted foundation objects, and CFRef, the handle that owns one reference.
//
// A function with "Create" or "Copy" in its name hands the caller a reference; one with "Get" only lends it.
// Objects work in static initialisers and at unload, with or without an application object.
#pragma once

#include <utility>

#include "foundation/Types.h"

using CFTypeRef = const void*;
using CFTypeID = unsigned long;
using CFIndex = long;
using CFOptionFlags = unsigned long;

// There is one allocator; the argument is accepted and not used.
using CFAllocatorRef = const struct CFAllocatorObject*;
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;
inline constexpr CFAllocatorRef kCFAllocatorSystemDefault = nullptr;
inline CFAllocatorRef CFAllocatorGetDefault() { return kCFAllocatorDefault; }

using CFStringRef = const struct CFStringObject*;
using CFNumberRef = const struct CFNumberObject*;
using CFBooleanRef = const struct CFBooleanObject*;
using CFDataRef = const struct CFDataObject*;
using CFArrayRef = const struct CFArrayObject*;
using CFMutableArrayRef = struct CFArrayObject*;
using CFDictionaryRef = const struct CFDictionaryObject*;
using CFMutableDictionaryRef = struct CFDictionaryObject*;
using CFURLRef = const struct CFURLObject*;
using CFUUIDRef = const struct CFUUIDObject*;
using CFBundleRef = struct CFBundleObject*;

// All four accept null: it is not counted, has type 0 and equals only null.
CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFTypeID CFGetTypeID(CFTypeRef object);
Boolean CFEqual(CFTypeRef a, CFTypeRef b);

CFTypeID CFStringGetTypeID();
CFTypeID CFNumberGetTypeID();
CFTypeID CFBooleanGetTypeID();
CFTypeID CFDataGetTypeID();
CFTypeID CFArrayGetTypeID();
CFTypeID CFDictionaryGetTypeID();

// The object as a `Ref` (a string, number, boolean, data, array or dictionary), or null when it is anything else.
template <class Ref>
Ref CFCast(CFTypeRef object);

template <class Ref>
class CFRef {
public:
    CFRef() = default;
    CFRef(const CFRef& other) : fObject(other.fObject) { CFRetain(fObject); }
    CFRef(CFRef&& other) noexcept : fObject(other.Detach()) {}
    template <class Other>
    CFRef(CFRef<Other> other) noexcept : fObject(other.Detach()) {}
    ~CFRef() { CFRelease(fObject); }

    CFRef& operator=(CFRef other) noexcept {
        std::swap(fObject, other.fObject);
        return *this;
    }

    // Takes over the reference of a Create or Copy function.
    static CFRef Adopt(Ref object) {
        CFRef ref;
        ref.fObject = object;
        return ref;
    }

    // Adds a reference to a borrowed object.
    static CFRef Retain(Ref object) {
        CFRetain(object);
        return Adopt(object);
    }

    Ref Get() const { return fObject; }
    explicit operator bool() const { return fObject != nullptr; }

    // Hands the reference to the caller.
    [[nodiscard]] Ref Detach() { return std::exchange(fObject, nullptr); }

    // For a function that answers a new reference through a pointer.
    Ref* Receive() {
        *this = {};
        return &fObject;
    }

private:
    Ref fObject = nullptr;
};

// CFRef<Ref>::Adopt with the type taken from the argument.
template <class Ref>
CFRef<Ref> AdoptCF(Ref object) {
    return CFRef<Ref>::Adopt(object);
}
