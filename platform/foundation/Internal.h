// Small tools that the sources of the foundation and printing layers share.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/CFString.h"
#include "foundation/Immortal.h"

// Fills the optional `outError` of a public function.
inline void ReportError(CFStringRef* outError, std::string_view reason) {
    if (outError) *outError = CFStringFromUTF8(reason).Detach();
}

// "file:line: reason", or "file: reason" when the line is 0.
inline std::string DescribeFileError(const std::filesystem::path& file, long line, std::string_view reason) {
    std::string text = file.string();
    if (line > 0) text.append(":").append(std::to_string(line));
    return text.append(": ").append(reason);
}

// The bytes as characters; valid while the data lives and is not changed.
std::string_view BytesOf(CFDataRef data);
CFRef<CFDataRef> DataFromBytes(std::string_view bytes);
