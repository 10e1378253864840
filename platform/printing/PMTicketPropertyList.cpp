// Saved tickets. An item is a plain entry wherever that brings it back as it was, and otherwise a wrapper:
//
//   <dict>
//       <key>Item.Type</key>      <string>UInt32</string>     or Rect or Ticket; absent when the value tells
//       <key>Item.Value</key>     <integer>1</integer>
//       <key>Item.LockedBy</key>  <string>client</string>     absent when it is not locked
//   </dict>
#include "printing/PMTicketKeys.h"
#include "printing/PMTicketObject.h"

// These keys and the names in kNamedTypes are part of the saved form: change one, and lists saved
// earlier no longer come back as they were.
#define kTypeKey CFSTR("Item.Type")
#define kValueKey CFSTR("Item.Value")
#define kLockedByKey CFSTR("Item.LockedBy")

namespace {

struct NamedType {
    ItemType type;
    std::string_view name;
};

// The types that a value alone may not tell. Without a name, a UInt32 of 1 would come back as
// kSInt32, and a rectangle's array or a sub-ticket's dictionary as kObject.
constexpr NamedType kNamedTypes[] = {
    {ItemType::kUInt32, "UInt32"}, {ItemType::kRect, "Rect"}, {ItemType::kTicket, "Ticket"}};

bool LooksLikeWrapper(CFTypeRef entry) {
    const auto dictionary = CFCast<CFDictionaryRef>(entry);
    // Saving and loading both ask this. A client's own dictionary that holds one of these keys is
    // wrapped when saved, so that loading takes off the outer wrapper and leaves the inner
    // dictionary whole.
    return CFDictionaryContainsKey(dictionary, kValueKey) || CFDictionaryContainsKey(dictionary, kTypeKey);
}

CFRef<CFTypeRef> SavedValue(const TicketItem& item) {
    if (const PMTicketRef ticket = item.Ticket()) return AdoptCF(PMTicketCreatePropertyList(ticket));
    // The PPD dictionary goes on changing in place.
    if (const auto dictionary = CFCast<CFDictionaryRef>(item.fValue.Get())) {
        return AdoptCF(CFDictionaryCreateMutableCopy(nullptr, dictionary));
    }
    return item.fValue;
}

CFRef<CFTypeRef> SavedEntry(const TicketItem& item) {
    CFRef<CFTypeRef> value = SavedValue(item);
    // This judges the saved form, in which a sub-ticket has become a dictionary and so needs its
    // type named. An unlocked kUInt32 of 3000000000 stays a plain entry, while one of 1 is
    // wrapped.
    const bool valueTellsType = NaturalTypeOf(value.Get()) == item.fType;
    if (valueTellsType && !item.fLockedBy && !LooksLikeWrapper(value.Get())) return value;

    auto wrapper = AdoptCF(CFDictionaryCreateMutable(nullptr));
    for (const auto& [type, name] : kNamedTypes) {
        if (type == item.fType) CFDictionarySetValue(wrapper.Get(), kTypeKey, CFStringFromUTF8(name).Get());
    }
    CFDictionarySetValue(wrapper.Get(), kValueKey, value.Get());
    if (item.fLockedBy) CFDictionarySetValue(wrapper.Get(), kLockedByKey, item.fLockedBy.Get());
    return wrapper;
}

// The ticket itself refuses a value that does not fit its type.
void RestoreWrapped(PMTicketRef ticket, CFStringRef key, CFDictionaryRef wrapper) {
    const CFTypeRef value = CFDictionaryGetValue(wrapper, kValueKey);
    // The owner is passed on as the client, so that the lock is restored in its name; without an
    // owner the item comes back unlocked.
    const auto owner = CFCast<CFStringRef>(CFDictionaryGetValue(wrapper, kLockedByKey));
    const bool locked = owner != nullptr;
    const CFTypeRef typeName = CFDictionaryGetValue(wrapper, kTypeKey);
    if (!typeName) {
        PMTicketSetItem(ticket, owner, key, value, locked);
        return;
    }
    // A type name that is not in the table matches nothing, and the item is left out.
    for (const auto& [type, name] : kNamedTypes) {
        if (name != CFStringGetUTF8(CFCast<CFStringRef>(typeName))) continue;
        if (type == ItemType::kTicket) {
            // A nested value that is no dictionary gives a null ticket, which is refused, so only
            // this item is lost.
            PMTicketSetTicket(ticket, owner, key, AdoptCF(PMTicketCreateFromPropertyList(value)).Get(), locked);
        } else {
            ticket->Set(owner, key, type, value, locked);
        }
    }
}

}  // namespace

CFDictionaryRef PMTicketCreatePropertyList(PMTicketRef ticket) {
    if (!ticket) return nullptr;
    auto list = AdoptCF(CFDictionaryCreateMutable(nullptr));
    for (const CFStringRef key : ticket->Keys()) {
        CFDictionarySetValue(list.Get(), key, SavedEntry(*ticket->Find(key)).Get());
    }
    return list.Detach();
}

PMTicketRef PMTicketCreateFromPropertyList(CFTypeRef list) {
    const auto entries = CFCast<CFDictionaryRef>(list);
    if (!entries) return nullptr;
    auto ticket = AdoptCF(PMTicketCreate());
    // The ticket is new and each key comes once, so a lock restored here cannot stand in the way
    // of a later item.
    for (const CFStringRef key : CFDictionaryGetKeys(entries)) {
        const CFTypeRef entry = CFDictionaryGetValue(entries, key);
        if (LooksLikeWrapper(entry)) {
            RestoreWrapped(ticket.Get(), key, CFCast<CFDictionaryRef>(entry));
        } else {
            PMTicketSetItem(ticket.Get(), nullptr, key, entry, false);
        }
    }
    return ticket.Detach();
}
