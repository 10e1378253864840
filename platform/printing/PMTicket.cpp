/*
 * Gives typed access to the items of a ticket through free functions. The getters go through the
 * Get template, which checks the arguments, finds the item, compares its type and only then
 * converts the stored object. The setters turn their value into a foundation object and hand it,
 * with an item type, to PMTicketObject::Set, where fit, nesting and locks are checked. The
 * conversions here rely on what Set has let in, so a change to the form that a setter stores must
 * be matched in its getter and in CanStandFor.
 */
#include "printing/PMTicket.h"

#include "foundation/CFNumber.h"
#include "printing/PMTicketKeys.h"
#include "printing/PMTicketObject.h"

namespace {

using enum ItemType;

template <class Integer>
Integer IntegerOf(const TicketItem& item) {
    // One conversion by way of 64 bits serves both widths. The cast loses nothing, as an item
    // becomes kSInt32 or kUInt32 only after CanStandFor has found its number within that range.
    SInt64 value = 0;
    CFNumberGetValue(CFCast<CFNumberRef>(item.fValue.Get()), kCFNumberSInt64Type, &value);
    return static_cast<Integer>(value);
}

double RealOf(CFTypeRef number) {
    double value = 0;
    CFNumberGetValue(CFCast<CFNumberRef>(number), kCFNumberDoubleType, &value);
    return value;
}

PMRect RectOf(const TicketItem& item) {
    const auto edges = CFCast<CFArrayRef>(item.fValue.Get());
    const auto edge = [&](CFIndex index) { return RealOf(CFArrayGetValueAtIndex(edges, index)); };
    // The order is that of PMRect's members and of the array that PMTicketSetPMRect builds; all
    // three must change together.
    return {edge(0), edge(1), edge(2), edge(3)};
}

template <class Value, class Convert>
OSStatus Get(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, ItemType type, Value* outValue,
             Convert convert) {
    if (!ticket || !key || !outValue || node1 != kPMTopLevel || node2 != kPMTopLevel) return kPMInvalidParameter;
    const TicketItem* item = ticket->Find(key);
    if (!item) return kPMKeyNotFound;
    // Types must match exactly, and nothing is converted: a 5 stored as kSInt32 answers
    // kPMInvalidType to PMTicketGetUInt32, although it would fit.
    if (item->fType != type) return kPMInvalidType;
    *outValue = convert(*item);
    return noErr;
}

OSStatus Set(PMTicketRef ticket, CFStringRef client, CFStringRef key, ItemType type, CFTypeRef value, bool locked) {
    return ticket ? ticket->Set(client, key, type, value, locked) : kPMInvalidParameter;
}

}  // namespace

// The caller owns the first reference and has to release it, for instance through AdoptCF.
PMTicketRef PMTicketCreate() { return new PMTicketObject; }

OSStatus PMTicketGetSInt32(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, SInt32* outValue) {
    return Get(ticket, node1, node2, key, kSInt32, outValue, IntegerOf<SInt32>);
}

OSStatus PMTicketGetUInt32(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, UInt32* outValue) {
    return Get(ticket, node1, node2, key, kUInt32, outValue, IntegerOf<UInt32>);
}

OSStatus PMTicketGetBoolean(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, Boolean* outValue) {
    return Get(ticket, node1, node2, key, kBoolean, outValue,
               [](const TicketItem& item) { return CFBooleanGetValue(CFCast<CFBooleanRef>(item.fValue.Get())); });
}

OSStatus PMTicketGetDouble(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, double* outValue) {
    return Get(ticket, node1, node2, key, kDouble, outValue,
               [](const TicketItem& item) { return RealOf(item.fValue.Get()); });
}

OSStatus PMTicketGetPMRect(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, PMRect* outValue) {
    return Get(ticket, node1, node2, key, kRect, outValue, RectOf);
}

OSStatus PMTicketGetCFString(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, CFStringRef* outValue) {
    // The string comes without a reference of its own, so a caller that needs it after the item is
    // replaced or deleted must retain it first.
    return Get(ticket, node1, node2, key, kString, outValue,
               [](const TicketItem& item) { return CFCast<CFStringRef>(item.fValue.Get()); });
}

OSStatus PMTicketGetTicket(PMTicketRef ticket, UInt32 node1, UInt32 node2, CFStringRef key, PMTicketRef* outValue) {
    return Get(ticket, node1, node2, key, kTicket, outValue, [](const TicketItem& item) { return item.Ticket(); });
}

OSStatus PMTicketCopyItem(PMTicketRef ticket, CFStringRef key, CFTypeRef* outValue) {
    if (!ticket || !key || !outValue) return kPMInvalidParameter;
    const TicketItem* item = ticket->Find(key);
    if (!item) return kPMKeyNotFound;
    // A rectangle passes and comes out as its array of four numbers. Given to PMTicketSetItem,
    // that array would become a kObject, no longer a kRect.
    if (item->fType == kTicket) return kPMInvalidType;
    *outValue = CFRetain(item->fValue.Get());
    return noErr;
}

OSStatus PMTicketSetSInt32(PMTicketRef ticket, CFStringRef client, CFStringRef key, SInt32 value, Boolean locked) {
    return Set(ticket, client, key, kSInt32, CFNumberFromInteger(value).Get(), locked);
}

OSStatus PMTicketSetUInt32(PMTicketRef ticket, CFStringRef client, CFStringRef key, UInt32 value, Boolean locked) {
    return Set(ticket, client, key, kUInt32, CFNumberFromInteger(value).Get(), locked);
}

OSStatus PMTicketSetBoolean(PMTicketRef ticket, CFStringRef client, CFStringRef key, Boolean value, Boolean locked) {
    return Set(ticket, client, key, kBoolean, CFBooleanFromBool(value), locked);
}

OSStatus PMTicketSetDouble(PMTicketRef ticket, CFStringRef client, CFStringRef key, double value, Boolean locked) {
    return Set(ticket, client, key, kDouble, CFNumberFromReal(value).Get(), locked);
}

OSStatus PMTicketSetPMRect(PMTicketRef ticket, CFStringRef client, CFStringRef key, PMRect value, Boolean locked) {
    // The array callbacks retain each number, so the temporaries of the loop may go.
    const auto edges = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    for (const double edge : {value.top, value.left, value.bottom, value.right}) {
        CFArrayAppendValue(edges.Get(), CFNumberFromReal(edge).Get());
    }
    return Set(ticket, client, key, kRect, edges.Get(), locked);
}

OSStatus PMTicketSetCFString(PMTicketRef ticket, CFStringRef client, CFStringRef key, CFStringRef value,
                             Boolean locked) {
    return Set(ticket, client, key, kString, value, locked);
}

OSStatus PMTicketSetCFDictionary(PMTicketRef ticket, CFStringRef client, CFStringRef key, CFDictionaryRef value,
                                 Boolean locked) {
    // Except under kPMPPDDictKey the dictionary is retained, not copied, so later changes to a
    // mutable one show in the ticket.
    return Set(ticket, client, key, kObject, value, locked);
}

OSStatus PMTicketSetTicket(PMTicketRef ticket, CFStringRef client, CFStringRef key, PMTicketRef value, Boolean locked) {
    // The sub-ticket is shared with the caller. One that is this very ticket, or holds it at any
    // depth, is refused with kPMInvalidParameter.
    return Set(ticket, client, key, kTicket, value, locked);
}

OSStatus PMTicketSetItem(PMTicketRef ticket, CFStringRef client, CFStringRef key, CFTypeRef value, Boolean locked) {
    return Set(ticket, client, key, NaturalTypeOf(value), value, locked);
}

OSStatus PMTicketDeleteItem(PMTicketRef ticket, CFStringRef client, CFStringRef key) {
    return ticket ? ticket->Delete(client, key) : kPMInvalidParameter;
}

CFMutableDictionaryRef PMTicketGetPPDDict(PMTicketRef ticket) {
    // Under this key PMTicketObject::Set stores only a copy made by CopyStrings, so writing to the
    // dictionary leaves the one that a client passed in as it was.
    const TicketItem* item = ticket ? ticket->Find(kPMPPDDictKey) : nullptr;
    // The ticket made this dictionary itself, as a mutable one.
    return item ? const_cast<CFMutableDictionaryRef>(CFCast<CFDictionaryRef>(item->fValue.Get())) : nullptr;
}
