/*
 * Gives a buffer bytes of its own when it is resized, or written to while shared.
 */
#include "support/ABuffer.h"

#include <algorithm>

UInt8* ABuffer::writable_data() {
    if (fBytes.use_count() > 1) resize(size(), true);
    return fBytes ? fBytes->data() : nullptr;
}

void ABuffer::resize(size_t count, bool keep) {
    auto bytes = std::make_shared<std::vector<UInt8>>(count);
    // Must come before fBytes is replaced, since data() and size() still mean the old bytes.
    if (keep) std::copy_n(data(), std::min(count, size()), bytes->begin());
    fBytes = std::move(bytes);
}
