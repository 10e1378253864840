// Reading a printer's model file, for its two readers: the system and the driver.
#pragma once

#include <toml++/toml.h>

#include <filesystem>
#include <functional>
#include <string>

#include "printing/PMTicket.h"

namespace ModelFile {

// Hands the parsed file to `read`. When the file is unreadable or malformed, or `read` calls Fail, it answers false and
// `outError`, unless null, receives a new string of the form "file:line: reason".
bool Read(const std::filesystem::path& file, const std::function<void(const toml::table&)>& read,
          CFStringRef* outError);

// A line of 0 is none.
[[noreturn]] void Fail(long line, std::string reason);
[[noreturn]] void Fail(const toml::node& where, std::string reason);

long LineOf(const toml::node& node);
std::string Quoted(std::string_view text);

// The rest call Fail for what is not as they need it.
const toml::node& Required(const toml::table& table, std::string_view key);
std::string OptionalText(const toml::table& table, std::string_view key);
std::string RequiredText(const toml::table& table, std::string_view key);

struct PaperRects {
    PMRect page;
    PMRect paper;
};

// From an entry of [papers].
PaperRects ReadPaperRects(const toml::table& paper);

}  // namespace ModelFile
