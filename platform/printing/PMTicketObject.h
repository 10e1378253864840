// What a PMTicketRef points to, and its items. For the printing layer's own sources only.
#pragma once

#include <vector>

#include "foundation/CFCollections.h"
#include "foundation/CFObject.h"
#include "printing/PMTicket.h"

// kObject is data, an array, a dictionary, or an integer of more than 32 bits.
enum class ItemType { kSInt32, kUInt32, kBoolean, kDouble, kRect, kString, kObject, kTicket };

// The type that a property-list object has as an item when nobody says otherwise.
ItemType NaturalTypeOf(CFTypeRef value);

// Whether `value` can stand for an item of this type. A rectangle is an array: top, left, bottom, right.
bool CanStandFor(ItemType type, CFTypeRef value);

struct TicketItem final : CFObject {
    TicketItem(ItemType type, CFTypeRef value, CFStringRef lockedBy)
        : CFObject('item'),
          fType(type),
          fValue(CFRef<CFTypeRef>::Retain(value)),
          fLockedBy(CFRef<CFStringRef>::Retain(lockedBy)) {}

    // Null unless the item is a sub-ticket.
    PMTicketRef Ticket() const;

    const ItemType fType;
    const CFRef<CFTypeRef> fValue;
    // Null unless the item is locked.
    const CFRef<CFStringRef> fLockedBy;
};

struct PMTicketObject final : CFObject {
    static constexpr CFTypeID kTypeID = 'tckt';

    PMTicketObject() : CFObject(kTypeID) {}

    std::vector<CFStringRef> Keys() const { return CFDictionaryGetKeys(fItems.Get()); }
    const TicketItem* Find(CFStringRef key) const;

    OSStatus Set(CFStringRef client, CFStringRef key, ItemType type, CFTypeRef value, bool locked);
    OSStatus Delete(CFStringRef client, CFStringRef key);

private:
    bool IsLockedAgainst(CFStringRef client, CFStringRef key) const;
    bool IsOrHolds(const PMTicketObject* ticket) const;

    CFRef<CFMutableDictionaryRef> fItems = AdoptCF(CFDictionaryCreateMutable(nullptr));
};
