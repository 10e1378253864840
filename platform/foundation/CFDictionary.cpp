// Dictionaries: entries in the order of their arrival, with a hash index once there are more than a few.
#include <bit>

#include "foundation/CFCollections.h"
#include "foundation/CFString.h"
#include "foundation/CFStringObject.h"

// Its methods need a non-null key, which OrEmpty sees to. Set, Remove and CopyFrom keep fCount
// equal to the number of entries that still have a key, and Rebuild relies on that.
struct CFDictionaryObject final : CFObject {
    CFDictionaryObject() : CFObject(CFDictionaryGetTypeID()) {}

    // Removed entries are copied too, because the copied slots hold positions that must mean the
    // same in both vectors.
    void CopyFrom(const CFDictionaryObject& other) {
        fEntries = other.fEntries;
        fSlots = other.fSlots;
        fCount = other.fCount;
    }

    CFIndex Count() const { return fCount; }
    bool Contains(CFStringRef key) const { return Find(key) != kNone; }

    CFTypeRef Value(CFStringRef key) const {
        const size_t index = Find(key);
        return index != kNone ? fEntries[index].value.Get() : nullptr;
    }

    // The pointers are lent, so they last only as long as something still holds the keys.
    std::vector<CFStringRef> Keys() const {
        std::vector<CFStringRef> keys;
        keys.reserve(fCount);
        for (const Entry& entry : fEntries) {
            if (entry.key) keys.push_back(entry.key.Get());
        }
        return keys;
    }

    // Replacing a value keeps the entry's place and its first key object. A key that was removed
    // and is set again goes to the end.
    void Set(CFStringRef key, CFRef<CFTypeRef> value) {
        if (const size_t index = Find(key); index != kNone) {
            fEntries[index].value = std::move(value);
            return;
        }
        // Removed entries count here as well, so repeated setting and removing also leads to a
        // rebuild that drops them. It must come before the append, as it makes room for one more
        // entry and may change every position.
        if (fEntries.size() >= std::max(kMostWithoutIndex, fSlots.size() / 2)) Rebuild();
        fEntries.push_back({CFRef<CFStringRef>::Retain(key), std::move(value)});
        if (!fSlots.empty()) Index(fEntries.size() - 1);
        ++fCount;
    }

    void Remove(CFStringRef key) {
        const size_t index = Find(key);
        if (index == kNone) return;
        // The slot that points here is left alone: emptying it would cut the probe chain and hide
        // keys placed further along.
        --fCount;
        fEntries[index] = {};
    }

    bool Equals(const CFObject& object) const override {
        const auto& other = static_cast<const CFDictionaryObject&>(object);
        // Order does not matter. Keys are unique, so with equal counts it is enough that this
        // side's keys are all in the other with equal values. Contains comes first because Value
        // answers null for a missing key.
        return fCount == other.fCount && std::ranges::all_of(fEntries, [&](const Entry& entry) {
                   const CFStringRef key = entry.key.Get();
                   return !key || (other.Contains(key) && CFEqual(entry.value.Get(), other.Value(key)));
               });
    }

private:
    // A removed entry stays, without its key, until the next rebuild, so that the index remains right.
    struct Entry {
        CFRef<CFStringRef> key;
        CFRef<CFTypeRef> value;

        bool Has(CFStringRef wanted) const {
            const CFStringRef own = key.Get();
            // The hashes are compared first to spare most full comparisons. A removed entry has a
            // null key and so matches no wanted key.
            return own == wanted || (own && own->Hash() == wanted->Hash() && own->Equals(*wanted));
        }
    };

    static constexpr size_t kNone = -1;
    static constexpr size_t kMostWithoutIndex = 8;

    // Works as a remainder because the size is a power of two: with 32 slots, hash 33 gives 33 &
    // 31 = 1. Needs a non-empty fSlots.
    size_t Wrap(size_t slot) const { return slot & (fSlots.size() - 1); }

    size_t Find(CFStringRef key) const {
        if (fSlots.empty()) {
            for (size_t index = 0; index < fEntries.size(); ++index) {
                if (fEntries[index].Has(key)) return index;
            }
            return kNone;
        }
        // The probe ends at the key or at a free slot, whose kNone is then the answer. At least
        // half the slots are free, so it does end.
        size_t slot = Wrap(key->Hash());
        while (fSlots[slot] != kNone && !fEntries[fSlots[slot]].Has(key)) slot = Wrap(slot + 1);
        return fSlots[slot];
    }

    // Does not look for an equal key, so the caller must know that there is none.
    void Index(size_t index) {
        size_t slot = Wrap(fEntries[index].key.Get()->Hash());
        while (fSlots[slot] != kNone) slot = Wrap(slot + 1);
        fSlots[slot] = index;
    }

    // Leaves room for half as many entries again.
    void Rebuild() {
        // With 8 live entries, 3 * 9 = 27 rounds up to 32 slots, which serve until there are 16
        // entries. With 4 live ones, 3 * 5 = 15 gives 16, and the next line goes back to searching
        // without an index.
        fSlots = std::vector(std::bit_ceil(3 * (static_cast<size_t>(fCount) + 1)), kNone);
        if (fSlots.size() <= 2 * kMostWithoutIndex) fSlots.clear();
        std::erase_if(fEntries, [](const Entry& entry) { return !entry.key; });
        if (fSlots.empty()) return;
        for (size_t index = 0; index < fEntries.size(); ++index) Index(index);
    }

    std::vector<Entry> fEntries;
    // Positions in fEntries, probed linearly: a power of two of them, at most half in use.
    std::vector<size_t> fSlots;
    CFIndex fCount = 0;
};

namespace {

// A null key must not reach the object: Find calls Hash on it, and Has would match it to a removed
// entry.
CFStringRef OrEmpty(CFStringRef key) { return key ? key : CFSTR(""); }

}  // namespace

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef) { return new CFDictionaryObject; }

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFDictionaryRef dictionary) {
    auto copy = AdoptCF(new CFDictionaryObject);
    if (dictionary) copy.Get()->CopyFrom(*dictionary);
    return copy.Detach();
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary) { return dictionary ? dictionary->Count() : 0; }

Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, CFStringRef key) {
    return dictionary && dictionary->Contains(OrEmpty(key));
}

CFTypeRef CFDictionaryGetValue(CFDictionaryRef dictionary, CFStringRef key) {
    return dictionary ? dictionary->Value(OrEmpty(key)) : nullptr;
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value) {
    // The value is retained before Set releases the old one, so setting the same object again
    // cannot free it.
    if (dictionary) dictionary->Set(OrEmpty(key), CFRef<CFTypeRef>::Retain(value));
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, CFStringRef key) {
    if (dictionary) dictionary->Remove(OrEmpty(key));
}

std::vector<CFStringRef> CFDictionaryGetKeys(CFDictionaryRef dictionary) {
    return dictionary ? dictionary->Keys() : std::vector<CFStringRef>();
}
