// The items of a ticket under the system's constant keys. A missing item, or one of another type, raises AQVException.
#pragma once

#include "printing/PMTicketKeys.h"
#include "session/ATicket.h"

template <class T>
T GetTicketItem(const ATicket& ticket, CFStringRef key) {
    T value{};
    ticket.GetImpl().Get(AQVString::Retain(key), &value);
    return value;
}

template <class T>
void SetTicketItem(ATicket& ticket, CFStringRef key, T value) {
    ticket.GetImpl().AddItem(AQVString::Retain(key), value);
}

inline ATorvelTicketUnique GetPaperInfoTicket(const ATicket& ticket) {
    ATorvelTicketUnique paperInfo;
    ticket.GetTicket(AQVString::Retain(kPMPaperInfoTicketKey), 0, &paperInfo);
    return paperInfo;
}
