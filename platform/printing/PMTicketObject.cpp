/*
 * Keeps a ticket's items in a dictionary from key to TicketItem and guards what goes in. Set
 * checks a value against its type, refuses nesting that would form a circle, respects locks and
 * then puts a new, unchangeable item in place of the old one. Delete respects the same locks.
 * Readers lean on these checks, as Find and Ticket do not judge a value again.
 */
#include "printing/PMTicketObject.h"

#include <algorithm>
#include <utility>

#include "foundation/CFNumber.h"
#include "printing/PMTicketKeys.h"

namespace {

template <class Integer>
bool IsInteger(CFTypeRef value) {
    const auto number = CFCast<CFNumberRef>(value);
    SInt64 integer = 0;
    // A number kept as floating point does not count, even a whole one such as 2.0. 3000000000 is
    // beyond SInt32 but within UInt32; for -1 it is the other way round.
    return !CFNumberIsFloatType(number) && CFNumberGetValue(number, kCFNumberSInt64Type, &integer) &&
           std::in_range<Integer>(integer);
}

bool IsRect(CFArrayRef edges) {
    constexpr CFIndex kEdgeCount = 4;
    for (CFIndex index = 0; index < kEdgeCount; ++index) {
        if (!CFCast<CFNumberRef>(CFArrayGetValueAtIndex(edges, index))) return false;
    }
    return CFArrayGetCount(edges) == kEdgeCount;
}

CFRef<CFMutableDictionaryRef> CopyStrings(CFDictionaryRef dictionary) {
    auto strings = AdoptCF(CFDictionaryCreateMutable(nullptr));
    for (const CFStringRef key : CFDictionaryGetKeys(dictionary)) {
        const auto string = CFCast<CFStringRef>(CFDictionaryGetValue(dictionary, key));
        if (string) CFDictionarySetValue(strings.Get(), key, string);
    }
    return strings;
}

PMTicketRef AsTicket(CFTypeRef object) {
    if (CFGetTypeID(object) != PMTicketObject::kTypeID) return nullptr;
    return static_cast<PMTicketRef>(const_cast<void*>(object));
}

}  // namespace

bool CanStandFor(ItemType type, CFTypeRef value) {
    switch (type) {
        case ItemType::kSInt32: return IsInteger<SInt32>(value);
        case ItemType::kUInt32: return IsInteger<UInt32>(value);
        case ItemType::kBoolean: return CFCast<CFBooleanRef>(value);
        case ItemType::kDouble: return CFNumberIsFloatType(CFCast<CFNumberRef>(value));
        case ItemType::kRect: return IsRect(CFCast<CFArrayRef>(value));
        case ItemType::kString: return CFCast<CFStringRef>(value);
        case ItemType::kTicket: return AsTicket(value);
        case ItemType::kObject:
            return CFCast<CFDataRef>(value) || CFCast<CFArrayRef>(value) || CFCast<CFDictionaryRef>(value) ||
                   IsInteger<SInt64>(value);
    }
    return false;
}

ItemType NaturalTypeOf(CFTypeRef value) {
    using enum ItemType;
    // The order decides: 7 fits both integer types and becomes kSInt32, 3000000000 becomes
    // kUInt32, and 5000000000 fits neither and ends as kObject, as does a rectangle's array.
    // kObject is also the answer for what fits nothing, such as a ticket, which Set then refuses.
    for (const ItemType type : {kString, kSInt32, kUInt32, kBoolean, kDouble}) {
        if (CanStandFor(type, value)) return type;
    }
    return kObject;
}

PMTicketRef TicketItem::Ticket() const { return AsTicket(fValue.Get()); }

const TicketItem* PMTicketObject::Find(CFStringRef key) const {
    return static_cast<const TicketItem*>(CFDictionaryGetValue(fItems.Get(), key));
}

OSStatus PMTicketObject::Set(CFStringRef client, CFStringRef key, ItemType type, CFTypeRef value, bool locked) {
    if (!key || !value) return kPMInvalidParameter;
    if (!CanStandFor(type, value)) return kPMInvalidType;
    // Tickets that held each other would keep each other alive, and would send IsOrHolds and the
    // making of a property list round without end.
    if (type == ItemType::kTicket && AsTicket(value)->IsOrHolds(this)) return kPMInvalidParameter;
    if (IsLockedAgainst(client, key)) return kPMItemIsLocked;

    auto stored = CFRef<CFTypeRef>::Retain(value);
    if (CFEqual(key, kPMPPDDictKey)) {
        const auto options = CFCast<CFDictionaryRef>(value);
        if (!options) return kPMInvalidType;
        stored = CopyStrings(options);
    }
    const CFStringRef owner = client ? client : CFSTR("");
    // The item is replaced as a whole, lock included: an owner that sets it again with `locked`
    // false unlocks it. A pointer that Find gave for the old item must not be used afterwards.
    CFDictionarySetValue(fItems.Get(), key,
                         AdoptCF(new TicketItem(type, stored.Get(), locked ? owner : nullptr)).Get());
    return noErr;
}

OSStatus PMTicketObject::Delete(CFStringRef client, CFStringRef key) {
    if (!key) return kPMInvalidParameter;
    if (!Find(key)) return kPMKeyNotFound;
    if (IsLockedAgainst(client, key)) return kPMItemIsLocked;
    CFDictionaryRemoveValue(fItems.Get(), key);
    return noErr;
}

bool PMTicketObject::IsLockedAgainst(CFStringRef client, CFStringRef key) const {
    const TicketItem* item = Find(key);
    return item && item->fLockedBy && CFStringCompare(item->fLockedBy.Get(), client, 0) != kCFCompareEqualTo;
}

bool PMTicketObject::IsOrHolds(const PMTicketObject* ticket) const {
    // Say A holds B. To put A into B, Set asks A whether it is or holds B; B turns up among A's
    // items, and the answer is true. The recursion ends because Set lets no circle form.
    return this == ticket || std::ranges::any_of(Keys(), [&](CFStringRef key) {
               const PMTicketRef inner = Find(key)->Ticket();
               return inner && inner->IsOrHolds(ticket);
           });
}
