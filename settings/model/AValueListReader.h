// Reads the values of one setting from a model file, and finds them again where defaults and rules name them.
#pragma once

#include <set>
#include <unordered_map>

#include "model/AValueList.h"
#include "model/TomlTables.h"

// What is wrong ends in ModelFile::Fail.
class AValueListReader {
public:
    // The values get the type of `prototype`. Files are named relative to `folder`.
    AValueListReader(std::string_view codeName, AVariant prototype, std::filesystem::path folder)
        : fCodeName(codeName), fPrototype(std::move(prototype)), fFolder(std::move(folder)) {}

    void ReadValues(const toml::array& values);
    void ReadRange(const toml::array& range);
    void ReadPapers(const toml::table& papers);

    const AValueList& GetValues() const { return fValues; }
    AValueList TakeValues() { return std::move(fValues); }

    size_t PositionOf(const toml::node& value) const;

private:
    void AddPlain(const toml::node& node);
    // `codeKey` is the entry of the table that the code came from, if any.
    void AddRecord(const toml::table& table, const std::string& code, std::string_view codeKey = {});
    void AddFile(const toml::table& table);
    void AddName(const toml::node& where, const std::string& name);
    bool IsKeyOfType(CFDictionaryRef record, std::string_view key);

    // An empty variant when the object is no value of the type.
    AVariant Convert(CFTypeRef object) const;
    AVariant ReadPlain(const toml::node& node) const;
    [[noreturn]] void FailFor(const toml::node& value, const char* reason) const;

    std::string fCodeName;
    AVariant fPrototype;
    std::filesystem::path fFolder;
    AValueList fValues;
    std::unordered_map<std::string, size_t> fPositionsByName;
    std::set<long> fNumbers;
    std::set<std::string, std::less<>> fKnownKeys;
};
