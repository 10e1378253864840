// Checked access to the tables of a model file. What is not as it should be ends in ModelFile::Fail.
#pragma once

#include <vector>

#include "printing/ModelFile.h"

const toml::table& AsTable(const toml::node& node);
const toml::array& AsArray(const toml::node& node);
const std::string& AsText(const toml::node& node);

// An empty one when the key is missing.
const toml::table& OptionalTable(const toml::table& table, std::string_view key);
const toml::array& OptionalArray(const toml::table& table, std::string_view key);
bool OptionalFlag(const toml::table& table, std::string_view key, bool otherwise);
long OptionalInteger(const toml::table& table, std::string_view key, long otherwise);

// The elements of an array, or else the node itself. Never empty.
std::vector<const toml::node*> OneOrMore(const toml::node& node);

[[noreturn]] void FailForKey(const toml::key& key);
void RefuseKeysOtherThan(const toml::table& table, std::initializer_list<std::string_view> known);

// The node as a property-list object.
CFRef<CFTypeRef> ToCFType(const toml::node& node);
