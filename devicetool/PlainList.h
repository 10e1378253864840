// Property lists without the platform's objects, which are built on QtCore: the tool answers the requests that come as
// the dialog opens with these, and so never loads Qt for them. The text that Write makes is the one that
// CFPropertyListCreateXMLData makes of the same values, byte for byte.
//
// Read takes the plain documents that a device file is, and declines the rest, such as a document with entities or
// character references, hexadecimal strings, data, carriage returns or anything that is not well-formed: the platform's
// reader then reads it, and says why it cannot where that is so.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plain {

struct Value;
struct Entry;

using Array = std::vector<Value>;
// In the order of arrival, as the platform's dictionaries keep theirs.
using Dictionary = std::vector<Entry>;

struct Data {
    std::string bytes;
};

struct Value {
    std::variant<std::u16string, std::int64_t, double, bool, Data, Array, Dictionary> content;
};

struct Entry {
    std::u16string key;
    Value value;
};

// Null when there is no such key.
const Value* Find(const Dictionary& dictionary, std::u16string_view key);
// Replaces the value of a key in its place, or adds the key at the end.
void Set(Dictionary& dictionary, std::u16string_view key, Value value);

// Nothing where the document is not one of the plain ones, which the platform's reader then takes.
std::optional<Value> Read(std::string_view xml);

// Nothing where the platform's writer writes nothing either: for a tree nested deeper than it goes.
std::optional<std::string> Write(const Value& root);

// The file URL that CFURLGetString gives for this absolute path; nothing where the path holds a character that the
// URL encodes otherwise than a space, which the platform then encodes.
std::optional<std::string> FileURL(const std::filesystem::path& path);

// UTF-8 of valid UTF-16, as Qt encodes it; nothing for a lone surrogate.
std::optional<std::string> ToUTF8(std::u16string_view text);

}  // namespace plain
