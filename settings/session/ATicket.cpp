/*
 * Gives the system's ticket calls one typed form. ATicketImpl picks the system function by the
 * type of the item and turns error codes into exceptions. ATorvelTicketUnique adds a lenient read
 * on top, and ATicketSettingsContainer uses that read and the raising write to keep job settings
 * under prefixed keys.
 */
#include "session/ATicket.h"

#include "support/Exceptions.h"

namespace {

// The system's getter and setter for each type of item.
template <class T>
constexpr auto kGetter = nullptr;
// A type without a specialisation keeps nullptr, which cannot be called, so using Get with it
// fails to compile rather than at run time.
template <>
constexpr auto kGetter<SInt32> = PMTicketGetSInt32;
template <>
constexpr auto kGetter<UInt32> = PMTicketGetUInt32;
template <>
constexpr auto kGetter<Boolean> = PMTicketGetBoolean;
template <>
constexpr auto kGetter<double> = PMTicketGetDouble;
template <>
constexpr auto kGetter<PMRect> = PMTicketGetPMRect;
template <>
constexpr auto kGetter<CFStringRef> = PMTicketGetCFString;
template <>
constexpr auto kGetter<PMTicketRef> = PMTicketGetTicket;

template <class T>
constexpr auto kSetter = nullptr;
template <>
constexpr auto kSetter<SInt32> = PMTicketSetSInt32;
template <>
constexpr auto kSetter<CFStringRef> = PMTicketSetCFString;
template <>
constexpr auto kSetter<CFDictionaryRef> = PMTicketSetCFDictionary;
// Chosen by the static type of the argument: a string held as a plain CFTypeRef goes through this
// setter, not through the one for strings.
template <>
constexpr auto kSetter<CFTypeRef> = PMTicketSetItem;

// For "paper-source" this gives "com.qel.print.setting.paper-source". Read, Write and Remove must
// all use it, or they would miss each other's items.
AQVString TicketKey(const AQVString& codeName) { return "com.qel.print.setting." + codeName; }

}  // namespace

// Shares ownership of the ticket. None is allowed here, and it is Get and AddItem that then raise
// AQVNotReadyException.
ATicketImpl::ATicketImpl(PMTicketRef ticket)
    : fTicket(CFRef<PMTicketRef>::Retain(ticket)), fClient(CFSTR("com.qel.print")) {}

template <class T>
void ATicketImpl::Get(const AQVString& key, T* destination) const {
    if (!destination) throw AQVBadParameterException("NULL pointer passed to ATicketImpl::Get<T>");
    if (!fTicket) throw AQVNotReadyException("No ticket in ATicketImpl::Get<T>");
    ThrowIfError(kGetter<T>(fTicket.Get(), kPMTopLevel, kPMTopLevel, key.GetCFString(), destination),
                 "PMTicketGet failed in ATicketImpl::Get<T>");
}

template <class T>
void ATicketImpl::AddItem(const AQVString& key, T value, bool locked) {
    if (!fTicket) throw AQVNotReadyException("No ticket in ATicketImpl::AddItem<T>");
    ThrowIfError(kSetter<T>(fTicket.Get(), fClient, key.GetCFString(), value, locked),
                 "PMTicketSet failed in ATicketImpl::AddItem(<T>)");
}

// The template bodies are in this source file, so other files can link only to the types listed
// here. A new type needs a getter or setter above as well as its line here.
template void ATicketImpl::Get(const AQVString&, SInt32*) const;
template void ATicketImpl::Get(const AQVString&, UInt32*) const;
template void ATicketImpl::Get(const AQVString&, Boolean*) const;
template void ATicketImpl::Get(const AQVString&, double*) const;
template void ATicketImpl::Get(const AQVString&, PMRect*) const;
template void ATicketImpl::Get(const AQVString&, CFStringRef*) const;
template void ATicketImpl::Get(const AQVString&, PMTicketRef*) const;
template void ATicketImpl::AddItem(const AQVString&, SInt32, bool);
template void ATicketImpl::AddItem(const AQVString&, CFStringRef, bool);
template void ATicketImpl::AddItem(const AQVString&, CFDictionaryRef, bool);
template void ATicketImpl::AddItem(const AQVString&, CFTypeRef, bool);

void ATicket::GetTicket(const AQVString& key, unsigned long index, ATicket* target) const {
    if (index != 0 || !target) throw AQVBadParameterException("Bad argument passed to ATicket::GetTicket");
    PMTicketRef subTicket = nullptr;
    fImpl.Get(key, &subTicket);
    // Reached only when the lookup succeeded, so a failure leaves the target as it was. The new
    // reference is retained before the old one goes, so the target may even be this ticket.
    target->fImpl = ATicketImpl(subTicket);
}

// Unlike Get, answers null instead of raising when there is no ticket.
CFMutableDictionaryRef ATicket::GetPPDDict() const {
    return fImpl.GetTicketRef() ? PMTicketGetPPDDict(fImpl.GetTicketRef()) : nullptr;
}

void ATorvelTicketUnique::Add(const AQVString& key, const AQVString& value, bool locked) {
    GetImpl().AddItem(key, value.GetCFString(), locked);
}

void ATorvelTicketUnique::Get(const AQVString& key, AVariant& outValue, const AQVString& typeTag) const {
    CFRef<CFTypeRef> item;
    // Asks the system directly rather than through ATicketImpl::Get, which would raise for a
    // missing entry.
    if (PMTicketCopyItem(GetImpl().GetTicketRef(), key.GetCFString(), item.Receive()) != noErr) return;
    // Converts into a separate value first, so that a failed conversion cannot leave `outValue`
    // half changed.
    if (AVariant value = AVariant::OfType(typeTag); value.FromCFType(item.Get())) outValue = value;
}

// A missing item and one of another type look the same to the caller: both give a default
// AVariant.
AVariant ATicketSettingsContainer::Read(const AQVString& codeName, const AQVString& typeTag) const {
    AVariant value;
    fTicket.Get(TicketKey(codeName), value, typeTag);
    return value;
}

void ATicketSettingsContainer::Write(const AQVString& codeName, const AVariant& value) {
    fTicket.GetImpl().AddItem(TicketKey(codeName), value.ToCFType().Get());
}

void ATicketSettingsContainer::Remove(const AQVString& codeName) {
    const ATicketImpl& ticket = fTicket.GetImpl();
    const OSStatus status =
        PMTicketDeleteItem(ticket.GetTicketRef(), ticket.GetClient(), TicketKey(codeName).GetCFString());
    // An item that was not there counts as removed, so Remove may be called twice; other errors
    // raise.
    if (status != kPMKeyNotFound) ThrowIfError(status, "PMTicketDeleteItem failed in ATicketSettingsContainer::Remove");
}
