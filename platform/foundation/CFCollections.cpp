#include "foundation/CFCollections.h"

#include <algorithm>

#include "foundation/CFObject.h"

struct CFDataObject final : CFObject {
    CFDataObject() : CFObject(CFDataGetTypeID()) {}

    bool Equals(const CFObject& other) const override {
        return fBytes == static_cast<const CFDataObject&>(other).fBytes;
    }

    std::vector<UInt8> fBytes;
};

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    auto data = AdoptCF(new CFDataObject);
    if (bytes && length > 0) data.Get()->fBytes.assign(bytes, bytes + length);
    return data.Detach();
}

CFIndex CFDataGetLength(CFDataRef data) { return data ? std::ssize(data->fBytes) : 0; }

const UInt8* CFDataGetBytePtr(CFDataRef data) { return data ? data->fBytes.data() : nullptr; }

struct CFArrayObject final : CFObject {
    CFArrayObject() : CFObject(CFArrayGetTypeID()) {}

    bool Equals(const CFObject& other) const override {
        return std::ranges::equal(fValues, static_cast<const CFArrayObject&>(other).fValues,
                                  [](const auto& a, const auto& b) -> bool { return CFEqual(a.Get(), b.Get()); });
    }

    std::vector<CFRef<CFTypeRef>> fValues;
};

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks*) { return new CFArrayObject; }

void CFArrayAppendValue(CFMutableArrayRef array, CFTypeRef value) {
    if (array) array->fValues.push_back(CFRef<CFTypeRef>::Retain(value));
}

CFIndex CFArrayGetCount(CFArrayRef array) { return array ? std::ssize(array->fValues) : 0; }

CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    return index >= 0 && index < CFArrayGetCount(array) ? array->fValues[index].Get() : nullptr;
}
