// Bytes that copies share until one of them writes.
#pragma once

#include <memory>
#include <vector>

#include "foundation/Types.h"

class ABuffer {
public:
    ABuffer() = default;
    // Filled with zeros.
    explicit ABuffer(size_t count) { resize(count, false); }

    size_t size() const { return fBytes ? fBytes->size() : 0; }
    bool empty() const { return size() == 0; }
    const UInt8* data() const { return fBytes ? fBytes->data() : nullptr; }
    UInt8* writable_data();

    // Bytes that are new, or not kept, are zero.
    void resize(size_t count, bool keep);

private:
    std::shared_ptr<std::vector<UInt8>> fBytes;
};
