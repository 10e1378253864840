/*
 * Turns a platform tree into a plain one by recursion: each container is built whole before its
 * parent takes it. The casts are tried in turn, and the first that fits decides which alternative
 * the Value holds. Text and bytes are copied, so the result does not refer to the platform's
 * objects.
 */
#include "PlatformList.h"

#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/CFString.h"
#include "foundation/Internal.h"

plain::Value FromPlatform(CFTypeRef value) {
    if (const auto dictionary = CFCast<CFDictionaryRef>(value)) {
        plain::Dictionary entries;
        // A dictionary gives each key once, so appending is enough and needs no search as Set
        // would.
        for (const CFStringRef key : CFDictionaryGetKeys(dictionary)) {
            entries.push_back(
                {std::u16string(CFStringGetView(key)), FromPlatform(CFDictionaryGetValue(dictionary, key))});
        }
        return {std::move(entries)};
    }
    if (const auto array = CFCast<CFArrayRef>(value)) {
        plain::Array elements;
        for (CFIndex index = 0; index < CFArrayGetCount(array); ++index) {
            elements.push_back(FromPlatform(CFArrayGetValueAtIndex(array, index)));
        }
        return {std::move(elements)};
    }
    if (const auto string = CFCast<CFStringRef>(value)) return {std::u16string(CFStringGetView(string))};
    if (const auto number = CFCast<CFNumberRef>(value)) {
        if (CFNumberIsFloatType(number)) {
            double real = 0;
            CFNumberGetValue(number, kCFNumberDoubleType, &real);
            return {real};
        }
        SInt64 integer = 0;
        CFNumberGetValue(number, kCFNumberSInt64Type, &integer);
        return {std::int64_t{integer}};
    }
    if (const auto boolean = CFCast<CFBooleanRef>(value)) return {static_cast<bool>(CFBooleanGetValue(boolean))};
    // Whatever no cast above has claimed is taken as data.
    return {plain::Data{std::string(BytesOf(CFCast<CFDataRef>(value)))}};
}
