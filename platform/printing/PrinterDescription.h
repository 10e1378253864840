// The part of a printer's model file that the system reads: who the printer is, and its papers.
#pragma once

#include <optional>

#include "printing/PMPrintSession.h"

struct PrinterDescription {
    // On failure `outError`, unless null, receives a new string of the form "file:line: reason".
    static std::optional<PrinterDescription> Read(const std::filesystem::path& model, CFStringRef* outError);

    PMPrinter printer;
};
