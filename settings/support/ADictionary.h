// Foundation dictionaries and arrays as values with typed access. Copies are independent.
#pragma once

#include "foundation/CFCollections.h"
#include "support/Conversions.h"

class AArray {
public:
    AArray() = default;
    // Retains the array; null gives an empty one.
    explicit AArray(CFArrayRef array) : fArray(CFRef<CFArrayRef>::Retain(array)) {}

    size_t GetCount() const { return CFArrayGetCount(fArray.Get()); }
    // Borrowed; null past the end.
    CFTypeRef GetValue(size_t index) const { return CFArrayGetValueAtIndex(fArray.Get(), static_cast<CFIndex>(index)); }

    // Those elements that FromCFType can read as a `T`, in order.
    template <class T>
    std::vector<T> GetElements() const {
        std::vector<T> elements;
        for (size_t index = 0; index < GetCount(); ++index) {
            if (T element{}; FromCFType(GetValue(index), &element)) elements.push_back(element);
        }
        return elements;
    }

private:
    CFRef<CFArrayRef> fArray;
};

class ADictionary;

CFRef<CFTypeRef> ToCFType(const ADictionary& value);
bool FromCFType(CFTypeRef object, ADictionary* outValue);
bool FromCFType(CFTypeRef object, AArray* outValue);

// An entry can be of any type that ToCFType and FromCFType know. One of another type counts as missing.
class ADictionary {
public:
    ADictionary() : ADictionary(nullptr) {}
    // Retains the dictionary, and never changes it; null gives an empty one.
    explicit ADictionary(CFDictionaryRef dictionary);
    ADictionary(const ADictionary&) = default;
    ADictionary& operator=(const ADictionary&) = default;

    // Raises AQVBadParameterException unless the data is a property list with a dictionary at its root.
    static ADictionary FromXML(CFDataRef xml);

    // Never null. Valid until the dictionary is changed or destroyed.
    CFDictionaryRef GetCFDictionary() const { return fDictionary.Get(); }

    size_t GetCount() const { return CFDictionaryGetCount(GetCFDictionary()); }
    bool ContainsKey(const AQVString& key) const { return Find(key) != nullptr; }

    // Borrowed. For a missing key Find answers null and GetDataAsCFType raises AQVNotFoundException.
    CFTypeRef Find(const AQVString& key) const;
    CFTypeRef GetDataAsCFType(const AQVString& key) const;

    // A miss leaves the output alone: GetDataIfPresent answers false and GetData raises AQVNotFoundException.
    // The output may be this dictionary.
    template <class T>
    bool GetDataIfPresent(const AQVString& key, T* outValue) const {
        return FromCFType(Find(key), outValue);
    }
    template <class T>
    void GetData(const AQVString& key, T* outValue) const {
        if (!GetDataIfPresent(key, outValue)) ThrowNotFound(key);
    }
    template <class T>
    T GetDataOr(const AQVString& key, T fallback = {}) const {
        GetDataIfPresent(key, &fallback);
        return fallback;
    }

    void SetDataAsCFType(const AQVString& key, CFTypeRef value);
    template <class T>
    void SetData(const AQVString& key, const T& value) {
        SetDataAsCFType(key, ToCFType(value).Get());
    }

    void Delete(const AQVString& key);

    friend bool operator==(const ADictionary& a, const ADictionary& b) {
        return CFEqual(a.GetCFDictionary(), b.GetCFDictionary());
    }

private:
    [[noreturn]] static void ThrowNotFound(const AQVString& key);

    // Shared between copies, so a change replaces it.
    CFRef<CFDictionaryRef> fDictionary;
};
