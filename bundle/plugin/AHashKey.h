// The key of the class registries. Keys compare by their hashes alone, so two that collide share one entry.
#pragma once

#include "foundation/Types.h"

class AHashKey {
public:
    // The text is borrowed. Both raise AQVBadParameterException for a null or empty one.
    explicit AHashKey(const char* key);
    static AHashKey ForNewEntry(const char* key);

    const char* GetKey() const { return fKey; }

    friend bool operator<(const AHashKey& a, const AHashKey& b) { return a.fHash < b.fHash; }

private:
    AHashKey(const char* key, const char* textIfEmpty);

    UInt32 fHash;
    const char* fKey;
};
