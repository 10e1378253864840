#include "TicketFile.h"

#include "DialogError.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFString.h"
#include "printing/PMTicketKeys.h"

TicketFile ReadTicketFile(const std::filesystem::path& file) {
    // Absent only where nothing has the name: "t.plist/" beside a file t.plist names a folder that is not there, and
    // is refused as the kernel refuses it.
    std::error_code missing;
    if (std::filesystem::status(file, missing).type() == std::filesystem::file_type::not_found &&
        missing != std::errc::not_a_directory) {
        return {};
    }

    CFRef<CFStringRef> reason;
    const auto list = AdoptCF(CFPropertyListCreateFromFile(file, reason.Receive()));
    if (!list) throw DialogError(CFStringGetUTF8(reason.Get()));
    auto ticket = AdoptCF(PMTicketCreateFromPropertyList(list.Get()));
    if (!ticket) throw DialogError(file, "This property list is not a ticket.");

    // The page format is the system's, so the driver never sees it among the print settings.
    PMTicketRef pageFormat = nullptr;
    PMTicketGetTicket(ticket.Get(), kPMTopLevel, kPMTopLevel, kPMPageFormatTicketKey, &pageFormat);
    auto kept = CFRef<PMTicketRef>::Retain(pageFormat);
    if (pageFormat) PMTicketDeleteItem(ticket.Get(), nullptr, kPMPageFormatTicketKey);
    return {std::move(ticket), std::move(kept)};
}

void WriteTicketFile(PMTicketRef printSettings, PMTicketRef pageFormat, const std::filesystem::path& file) {
    const auto job = AdoptCF(PMTicketCreateFromPropertyList(AdoptCF(PMTicketCreatePropertyList(printSettings)).Get()));
    if (pageFormat) PMTicketSetTicket(job.Get(), nullptr, kPMPageFormatTicketKey, pageFormat, false);
    const auto list = AdoptCF(PMTicketCreatePropertyList(job.Get()));
    CFRef<CFStringRef> reason;
    if (!CFPropertyListWriteToFile(list.Get(), file, reason.Receive())) {
        throw DialogError("The ticket cannot be written. " + CFStringGetUTF8(reason.Get()), {file, {}});
    }
}
