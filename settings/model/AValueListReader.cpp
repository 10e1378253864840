/*
 * Converts TOML nodes to variants of the prototype's type and appends them to one list, so a
 * value's position is its place in the reading order. Every value but those inside a range passes
 * through Convert, and names and numbers are noted on the way to refuse duplicates. PositionOf
 * then finds values for defaults and rules, which works only until TakeValues has moved the list
 * out.
 */
#include "model/AValueListReader.h"

#include <sstream>

#include "foundation/CFURL.h"
#include "values/AColorSyncProfileUnique.h"

using ModelFile::Fail;
using ModelFile::Quoted;
using ModelFile::RequiredText;

namespace {

constexpr unsigned long kLongestRange = 0x10000;

CFRef<CFMutableArrayRef> NewArray() { return AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks)); }

// Works on a copy, so the caller's dictionary keeps its own entry for the key.
CFRef<CFMutableDictionaryRef> CopyWithText(CFTypeRef dictionary, CFStringRef key, std::string_view text) {
    auto copy = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, CFCast<CFDictionaryRef>(dictionary)));
    CFDictionarySetValue(copy.Get(), key, CFStringFromUTF8(text).Get());
    return copy;
}

}  // namespace

void AValueListReader::ReadValues(const toml::array& values) {
    for (const toml::node& node : values) {
        const toml::table* table = node.as_table();
        if (!table) {
            AddPlain(node);
        } else if (table->contains("file") && fPrototype.Holds<AColorSyncProfileUnique>()) {
            AddFile(*table);
        } else {
            AddRecord(*table, RequiredText(*table, "code"), "code");
        }
    }
}

void AValueListReader::ReadRange(const toml::array& range) {
    if (range.size() != 2 || !range.is_homogeneous<int64_t>()) Fail(range, "a range is two whole numbers");
    // When the ends fit the type, all do.
    for (const toml::node& end : range) ReadPlain(end);
    const long first = **range[0].as_integer();
    const long last = **range[1].as_integer();
    if (last < first) Fail(range, "the range ends before it starts");
    // Unsigned subtraction gives the true distance even where the signed difference would
    // overflow, as from -5 to the largest long.
    const unsigned long span = static_cast<unsigned long>(last) - static_cast<unsigned long>(first);
    // The span is one less than the count, so 0 to 65535 passes and 0 to 65536 does not.
    if (span >= kLongestRange) Fail(range, "the range is too long");

    // Counting steps rather than values keeps the sum from ever passing `last`, even when that is
    // the largest long.
    for (unsigned long step = 0; step <= span; ++step) {
        AVariant value = fPrototype;
        value.FromCFType(ToCFType(first + static_cast<long>(step)).Get());
        fValues.Append(value);
    }
}

void AValueListReader::ReadPapers(const toml::table& papers) {
    // A toml::table iterates in the order of its keys. Sorting by source position brings back the
    // order of the file, which decides the positions of the papers.
    std::map<toml::source_position, std::pair<std::string, const toml::table*>> inFileOrder;
    for (const auto& [code, paper] : papers) inFileOrder[paper.source().begin] = {std::string(code), &AsTable(paper)};
    for (const auto& [position, entry] : inFileOrder) {
        const auto& [code, paper] = entry;
        if (code.empty()) Fail(*paper, "the paper's code is empty");
        RefuseKeysOtherThan(*paper, {"name", "id", "size", "margins"});
        ModelFile::ReadPaperRects(*paper);
        AddRecord(*paper, code);
    }
}

size_t AValueListReader::PositionOf(const toml::node& value) const {
    // As soon as one value has a name, names alone are looked up. Until then the node is converted
    // like a listed value and compared by equality.
    if (fPositionsByName.empty()) {
        if (const AChoice choice = fValues.Locate(ReadPlain(value)); fValues.Lists(choice)) return choice.position;
    } else if (const auto found = fPositionsByName.find(AsText(value)); found != fPositionsByName.end()) {
        return found->second;
    }
    FailFor(value, "is no value of");
}

void AValueListReader::AddPlain(const toml::node& node) {
    const AVariant value = ReadPlain(node);
    if (node.is_string() && AsText(node).empty()) Fail(node, "a value must not be empty");
    // Locate finds only the first of two equal values, so the second could never be named by a
    // rule or chosen by its value.
    if (fValues.Lists(fValues.Locate(value))) FailFor(node, "is listed twice for");
    fValues.Append(value);
}

void AValueListReader::AddRecord(const toml::table& table, const std::string& code, std::string_view codeKey) {
    const auto record = CopyWithText(ToCFType(table).Get(), CFSTR("code"), code);
    const AVariant value = Convert(record.Get());
    if (value.IsEmpty()) Fail(table, Quoted(code) + " has a missing or wrong entry for " + Quoted(fCodeName));
    // An entry that the type does not write back would be lost without notice, so it is refused.
    // The entry that gave the code is exempt, since "file" need not be a key of the type.
    for (const auto& [key, entry] : table) {
        if (key != codeKey && !IsKeyOfType(record.Get(), key)) FailForKey(key);
    }

    // Numbered values are equal when their numbers are.
    if (const auto number = table["number"].value<long>(); number && !fNumbers.insert(*number).second) {
        FailFor(table.at("number"), "is listed twice for");
    }
    // The name gets the current count as its position, so it must be added just before the value
    // is appended: the third value is named while the count is 2.
    AddName(table, code);
    fValues.Append(value);
}

void AValueListReader::AddFile(const toml::table& table) {
    if (table.contains("code")) Fail(table, "a value has a file or a code, not both");
    const std::string name = RequiredText(table, "file");
    // An absolute name replaces the folder. Normalizing makes "a.icc" and "./a.icc" the same path,
    // so the second is refused by its URL although the names differ.
    const std::filesystem::path file = (fFolder / name).lexically_normal();
    // With an error code the test does not throw, and a path that cannot be examined counts as no
    // file.
    if (std::error_code error; !is_regular_file(file, error)) Fail(table, "there is no file " + Quoted(name));
    // The value gets two names for one position: the text in the file here, and its URL in
    // AddRecord.
    AddName(table, name);
    AddRecord(table, CFStringGetUTF8(CFURLGetString(CFURLFromPath(file).Get())), "file");
}

void AValueListReader::AddName(const toml::node& where, const std::string& name) {
    if (!fPositionsByName.emplace(name, fValues.GetCount()).second) {
        Fail(where, Quoted(name) + " is listed twice for " + Quoted(fCodeName));
    }
}

// A type's keys are those that it writes back. It leaves out empty texts, so such a key is tried with another text.
bool AValueListReader::IsKeyOfType(CFDictionaryRef record, std::string_view key) {
    // Known keys are remembered across records, so a key is probed only until the type has once
    // written it back.
    if (fKnownKeys.contains(key)) return true;
    const AQVString name(key);
    CFRef<CFDictionaryRef> probe = CFRef<CFDictionaryRef>::Retain(record);
    // The record must have the key, since CFEqual takes no null. AddRecord passes only keys of the
    // table that the record was made from.
    if (CFEqual(CFDictionaryGetValue(record, name.GetCFString()), CFSTR(""))) {
        // An empty "name" becomes the text "name" in the probe, so its absence afterwards means
        // that the type does not know the key.
        probe = CopyWithText(record, name.GetCFString(), key);
    }
    const CFRef<CFTypeRef> written = Convert(probe.Get()).ToCFType();
    const bool known = CFDictionaryContainsKey(CFCast<CFDictionaryRef>(written.Get()), name.GetCFString());
    if (known) fKnownKeys.emplace(key);
    return known;
}

AVariant AValueListReader::Convert(CFTypeRef object) const {
    // FromAttribute reads an element of an attribute's array, so the object is wrapped as the only
    // element and read at index 0.
    const auto array = NewArray();
    CFArrayAppendValue(array.Get(), object);
    AVariant value = fPrototype;
    return value.FromAttribute(AAttribute(array.Get()), 0) ? value : AVariant();
}

AVariant AValueListReader::ReadPlain(const toml::node& node) const {
    const CFRef<CFTypeRef> object = ToCFType(node);
    const AVariant value = Convert(object.Get());
    bool fits = !value.IsEmpty();
    if (fits && node.is_number()) {
        // FromAttribute narrows a number, and takes one beyond an enumeration's codes.
        long number = 0;
        // The number is read back and compared: 70000 in a 16-bit type comes back as 4464 and is
        // refused. value_exact is empty for a floating-point node, so even 2.0 does not fit. Where
        // the prototype has a code string, the value must have one too.
        fits = FromCFType(value.ToCFType().Get(), &number) && node.value_exact<int64_t>() == number &&
               (value.HasCodeString() || !fPrototype.HasCodeString());
    }
    if (!fits) FailFor(node, "does not fit");
    return value;
}

void AValueListReader::FailFor(const toml::node& value, const char* reason) const {
    std::ostringstream text;
    // A new stream takes the global locale, which could change how the message is written.
    text.imbue(std::locale::classic());
    text << toml::json_formatter(value) << ' ' << reason << ' ' << Quoted(fCodeName);
    Fail(value, text.str());
}
