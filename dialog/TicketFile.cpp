#include "TicketFile.h"

#include "DialogError.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFString.h"

CFRef<PMTicketRef> ReadTicketFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::status(file, ignored).type() == std::filesystem::file_type::not_found) return {};

    CFRef<CFStringRef> reason;
    const auto list = AdoptCF(CFPropertyListCreateFromFile(file, reason.Receive()));
    if (!list) throw DialogError(CFStringGetUTF8(reason.Get()));
    auto ticket = AdoptCF(PMTicketCreateFromPropertyList(list.Get()));
    if (!ticket) throw DialogError(file, "this property list is no ticket");
    return ticket;
}

void WriteTicketFile(PMTicketRef ticket, const std::filesystem::path& file) {
    const auto list = AdoptCF(PMTicketCreatePropertyList(ticket));
    CFRef<CFStringRef> reason;
    if (!CFPropertyListWriteToFile(list.Get(), file, reason.Receive())) {
        throw DialogError("cannot write the ticket " + CFStringGetUTF8(reason.Get()));
    }
}
