// The print-settings ticket as a file. Both functions raise DialogError.
#pragma once

#include <filesystem>

#include "printing/PMTicket.h"

// Null when there is no such file.
CFRef<PMTicketRef> ReadTicketFile(const std::filesystem::path& file);
// Replaces the file atomically, or leaves it as it was.
void WriteTicketFile(PMTicketRef ticket, const std::filesystem::path& file);
