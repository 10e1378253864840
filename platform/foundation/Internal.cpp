/*
 * Passes between data objects and plain characters: one way lends a view of the bytes, the other
 * makes a new object.
 */
#include "foundation/Internal.h"

#include "foundation/CFCollections.h"

std::string_view BytesOf(CFDataRef data) {
    return {reinterpret_cast<const char*>(CFDataGetBytePtr(data)), static_cast<size_t>(CFDataGetLength(data))};
}

CFRef<CFDataRef> DataFromBytes(std::string_view bytes) {
    return AdoptCF(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), std::ssize(bytes)));
}
