// Print tickets with typed access that reports failure by raising.
#pragma once

#include "job/ISettingsContainer.h"
#include "printing/PMTicket.h"

// A reference to one of the system's tickets, or to none.
class ATicketImpl {
public:
    explicit ATicketImpl(PMTicketRef ticket = nullptr);

    PMTicketRef GetTicketRef() const { return fTicket.Get(); }
    CFStringRef GetClient() const { return fClient; }

    // T is SInt32, UInt32, Boolean, double, PMRect, or a borrowed CFStringRef or PMTicketRef.
    // A failure raises and leaves the destination alone.
    template <class T>
    void Get(const AQVString& key, T* destination) const;

    // T is SInt32, CFStringRef, CFDictionaryRef or CFTypeRef. Adds the item, or replaces it.
    template <class T>
    void AddItem(const AQVString& key, T value, bool locked = false);

private:
    CFRef<PMTicketRef> fTicket;
    CFStringRef fClient;
};

class ATicket {
public:
    explicit ATicket(PMTicketRef ticket = nullptr) : fImpl(ticket) {}

    ATicketImpl& GetImpl() { return fImpl; }
    const ATicketImpl& GetImpl() const { return fImpl; }

    // Makes the target refer to the same ticket.
    void ShallowCopy(ATicket* target) const { target->fImpl = fImpl; }
    // Makes the target refer to a sub-ticket, of which a key has one: `index` is 0. Raises when there is none.
    void GetTicket(const AQVString& key, unsigned long index, ATicket* target) const;

    // To be changed in place. Null when the ticket has none.
    CFMutableDictionaryRef GetPPDDict() const;

private:
    ATicketImpl fImpl;
};

// A ticket that also takes the library's own strings and values.
class ATorvelTicketUnique : public ATicket {
public:
    using ATicket::ATicket;

    void Add(const AQVString& key, const AQVString& value, bool locked);
    // Leaves `outValue` alone when the ticket has no such entry, or it is no value of this type.
    void Get(const AQVString& key, AVariant& outValue, const AQVString& typeTag) const;
};

// Keeps job settings in a ticket, each under "com.qel.print.setting." and its code name. The ticket must outlive it.
class ATicketSettingsContainer : public ISettingsContainer {
public:
    explicit ATicketSettingsContainer(ATorvelTicketUnique& ticket) : fTicket(ticket) {}

    AVariant Read(const AQVString& codeName, const AQVString& typeTag) const override;
    void Write(const AQVString& codeName, const AVariant& value) override;
    void Remove(const AQVString& codeName) override;

private:
    ATorvelTicketUnique& fTicket;
};
