// Tickets: the typed, keyed stores in which the settings of a print job travel.
#pragma once

#include <compare>

#include "foundation/CFBase.h"

// Reference counted like a foundation object: hold one in a CFRef.
using PMTicketRef = struct PMTicketObject*;

struct PMRect {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const PMRect&) const = default;
};

struct PMResolution {
    double hRes = 0;
    double vRes = 0;

    auto operator<=>(const PMResolution&) const = default;
};

inline constexpr OSStatus kPMGeneralError = -30870;
inline constexpr OSStatus kPMInvalidParameter = paramErr;
inline constexpr OSStatus kPMKeyNotFound = -9589;
inline constexpr OSStatus kPMInvalidType = -9596;
inline constexpr OSStatus kPMItemIsLocked = -9586;

// The getters take two node indexes; only the top level is offered.
inline constexpr UInt32 kPMTopLevel = 0;

PMTicketRef PMTicketCreate();

// A missing item (kPMKeyNotFound) or one of another type (kPMInvalidType) leaves the destination alone.
// Objects are lent, not copied: a sub-ticket that is changed is changed inside its parent.
OSStatus PMTicketGetSInt32(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, SInt32* outValue);
OSStatus PMTicketGetUInt32(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, UInt32* outValue);
OSStatus PMTicketGetBoolean(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, Boolean* outValue);
OSStatus PMTicketGetDouble(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, double* outValue);
OSStatus PMTicketGetPMRect(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, PMRect* outValue);
OSStatus PMTicketGetCFString(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, CFStringRef* outValue);
OSStatus PMTicketGetTicket(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, PMTicketRef* outValue);

// Any item but a sub-ticket, as a new reference to the property-list object that stands for it.
OSStatus PMTicketCopyItem(PMTicketRef ticket, CFStringRef key, CFTypeRef* outValue);

// Adds or replaces an item. One that `client` has locked can be changed by that client alone (kPMItemIsLocked).
OSStatus PMTicketSetSInt32(PMTicketRef ticket, CFStringRef client, CFStringRef key, SInt32 value, Boolean locked);
OSStatus PMTicketSetUInt32(PMTicketRef ticket, CFStringRef client, CFStringRef key, UInt32 value, Boolean locked);
OSStatus PMTicketSetBoolean(PMTicketRef ticket, CFStringRef client, CFStringRef key, Boolean value, Boolean locked);
OSStatus PMTicketSetDouble(PMTicketRef ticket, CFStringRef client, CFStringRef key, double value, Boolean locked);
OSStatus PMTicketSetPMRect(PMTicketRef ticket, CFStringRef client, CFStringRef key, PMRect value, Boolean locked);
OSStatus PMTicketSetCFString(PMTicketRef ticket, CFStringRef client, CFStringRef key, CFStringRef value,
                             Boolean locked);
OSStatus PMTicketSetCFDictionary(PMTicketRef ticket, CFStringRef client, CFStringRef key, CFDictionaryRef value,
                                 Boolean locked);
OSStatus PMTicketSetTicket(PMTicketRef ticket, CFStringRef client, CFStringRef key, PMTicketRef value, Boolean locked);

// Stores a property-list object as the item type that fits it; an integer becomes an SInt32 where it can.
OSStatus PMTicketSetItem(PMTicketRef ticket, CFStringRef client, CFStringRef key, CFTypeRef value, Boolean locked);

OSStatus PMTicketDeleteItem(PMTicketRef ticket, CFStringRef client, CFStringRef key);

// The printer options of a print-settings ticket, strings by name, to be changed in place. Null when it has none.
CFMutableDictionaryRef PMTicketGetPPDDict(PMTicketRef ticket);

// A ticket as a property list, from which every item comes back with its type and its lock.
CFDictionaryRef PMTicketCreatePropertyList(PMTicketRef ticket);
// Null when `list` is no dictionary. A damaged item is passed over.
PMTicketRef PMTicketCreateFromPropertyList(CFTypeRef list);
