#include "foundation/CFBase.h"

#include "foundation/CFObject.h"

CFTypeRef CFRetain(CFTypeRef object) {
    if (object) CFObject::From(object)->Retain();
    return object;
}

void CFRelease(CFTypeRef object) {
    if (object) CFObject::From(object)->Release();
}

CFTypeID CFGetTypeID(CFTypeRef object) { return object ? CFObject::From(object)->TypeID() : 0; }

Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
    if (a == b) return true;
    return CFGetTypeID(a) == CFGetTypeID(b) && CFObject::From(a)->Equals(*CFObject::From(b));
}

CFTypeID CFStringGetTypeID() { return 'strg'; }
CFTypeID CFNumberGetTypeID() { return 'numb'; }
CFTypeID CFBooleanGetTypeID() { return 'bool'; }
CFTypeID CFDataGetTypeID() { return 'data'; }
CFTypeID CFArrayGetTypeID() { return 'arry'; }
CFTypeID CFDictionaryGetTypeID() { return 'dict'; }

namespace {

CFTypeID TypeIDOf(CFStringRef) { return CFStringGetTypeID(); }
CFTypeID TypeIDOf(CFNumberRef) { return CFNumberGetTypeID(); }
CFTypeID TypeIDOf(CFBooleanRef) { return CFBooleanGetTypeID(); }
CFTypeID TypeIDOf(CFDataRef) { return CFDataGetTypeID(); }
CFTypeID TypeIDOf(CFArrayRef) { return CFArrayGetTypeID(); }
CFTypeID TypeIDOf(CFDictionaryRef) { return CFDictionaryGetTypeID(); }

}  // namespace

template <class Ref>
Ref CFCast(CFTypeRef object) {
    return CFGetTypeID(object) == TypeIDOf(Ref{}) ? static_cast<Ref>(object) : nullptr;
}

template CFStringRef CFCast(CFTypeRef);
template CFNumberRef CFCast(CFTypeRef);
template CFBooleanRef CFCast(CFTypeRef);
template CFDataRef CFCast(CFTypeRef);
template CFArrayRef CFCast(CFTypeRef);
template CFDictionaryRef CFCast(CFTypeRef);
