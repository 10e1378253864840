/*
 * Reads nodes of a parsed model file as the type that the caller expects, and stops with a message
 * at the node in question when the type is another. The As functions demand a value, while the
 * Optional ones accept a missing key but still refuse a present one of the wrong type. ToCFType
 * goes the other way and takes nearly any node, turning whole subtrees into property-list objects.
 */
#include "model/TomlTables.h"

#include <algorithm>

#include "foundation/CFCollections.h"
#include "support/Conversions.h"

using ModelFile::Fail;
using ModelFile::Quoted;

namespace {

// Tests for the exact TOML type and converts nothing, so 1 is refused as a flag and 2.0 as a whole
// number. The result refers into the parsed document and lasts no longer than it. For a string,
// flag or number it is the toml value wrapper, hence the further * in the callers.
template <class T>
const auto& As(const toml::node& node, const char* kind) {
    if (!node.is<T>()) Fail(node, std::string("expected ") + kind);
    return *node.as<T>();
}

}  // namespace

const toml::table& AsTable(const toml::node& node) { return As<toml::table>(node, "a table"); }
const toml::array& AsArray(const toml::node& node) { return As<toml::array>(node, "a list"); }
const std::string& AsText(const toml::node& node) { return *As<std::string>(node, "a string"); }

// The shared empty table is static because a reference is returned; a local one would be gone by
// the time the caller looked at it.
const toml::table& OptionalTable(const toml::table& table, std::string_view key) {
    static const toml::table kEmpty;
    return table.contains(key) ? AsTable(table.at(key)) : kEmpty;
}

const toml::array& OptionalArray(const toml::table& table, std::string_view key) {
    static const toml::array kEmpty;
    return table.contains(key) ? AsArray(table.at(key)) : kEmpty;
}

bool OptionalFlag(const toml::table& table, std::string_view key, bool otherwise) {
    return table.contains(key) ? *As<bool>(table.at(key), "true or false") : otherwise;
}

long OptionalInteger(const toml::table& table, std::string_view key, long otherwise) {
    return table.contains(key) ? *As<int64_t>(table.at(key), "a whole number") : otherwise;
}

// The pointers borrow from the parsed document. "a" gives one element, ["a", "b"] gives two, and
// [] fails. Only the outer list is opened, so a list inside it stays a single element.
std::vector<const toml::node*> OneOrMore(const toml::node& node) {
    if (!node.is_array()) return {&node};
    std::vector<const toml::node*> elements;
    for (const toml::node& element : *node.as_array()) elements.push_back(&element);
    if (elements.empty()) Fail(node, "the list is empty");
    return elements;
}

void FailForKey(const toml::key& key) { Fail(key.source().begin.line, "unknown key " + Quoted(key)); }

// Looks at this table's own keys only; nested tables need a call of their own. The first unknown
// key ends the check.
void RefuseKeysOtherThan(const toml::table& table, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : table) {
        if (std::ranges::find(known, key.str()) == known.end()) FailForKey(key);
    }
}

CFRef<CFTypeRef> ToCFType(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::boolean: return ToCFType(node.as_boolean()->get());
        case toml::node_type::integer: return ToCFType(node.as_integer()->get());
        case toml::node_type::floating_point: return ToCFType(node.as_floating_point()->get());
        case toml::node_type::string: return ToCFType(node.as_string()->get());
        case toml::node_type::array: {
            const auto array = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
            // The array's callbacks retain what is appended, so the temporary reference may be
            // released at the end of the statement.
            for (const toml::node& element : *node.as_array()) CFArrayAppendValue(array.Get(), ToCFType(element).Get());
            return array;
        }
        case toml::node_type::table: {
            const auto dictionary = AdoptCF(CFDictionaryCreateMutable(nullptr));
            for (const auto& [key, value] : *node.as_table()) {
                CFDictionarySetValue(dictionary.Get(), CFStringFromUTF8(key).Get(), ToCFType(value).Get());
            }
            return dictionary;
        }
        // Also reached from inside lists and tables, so one date anywhere below the node refuses
        // the whole of it.
        default: Fail(node, "a date or time is no value");
    }
}
