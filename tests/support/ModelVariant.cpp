/*
 * Edits a printer model as a TOML document in memory and writes it out on request. The constructor
 * feeds the shipped file through Add, the same way as a test's own additions; Change, Replace and
 * Remove then work on its settings and on the rules and states that refer to them. Nothing reaches
 * the disk until Path is called, and a change made after that needs another call.
 */
#include "support/ModelVariant.h"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>

namespace {

// Accepts null, so a model without rules or states needs no check by the caller.
template <class Predicate>
void EraseIf(toml::array* array, Predicate predicate) {
    if (!array) return;
    for (auto element = array->begin(); element != array->end();) {
        element = predicate(toml::node_view(*element)) ? array->erase(element) : element + 1;
    }
}

void SetKeys(toml::table& target, const toml::table& keys) {
    for (const auto& [key, value] : keys) target.insert_or_assign(key, value);
}

}  // namespace

struct ModelVariant::Document {
    toml::table tables;
    // Kept apart, since a table forgets the order of its keys.
    std::vector<toml::table> papers;

    // Needs a settings table in the document, which the shipped model has to bring.
    toml::table& Settings() { return *tables["settings"].as_table(); }

    void AddPapers(const toml::table& added) {
        std::map<toml::source_position, toml::table> inOrder;
        for (const auto& [code, paper] : added) {
            inOrder[paper.source().begin] = toml::table{{"papers", toml::table{{code, paper}}}};
        }
        for (const auto& [position, paper] : inOrder) papers.push_back(paper);
    }

    void DropStatesOf(std::string_view codeName) {
        const auto isIt = [&](auto name) { return name == codeName; };
        EraseIf(tables["states"].as_array(), [&](auto entry) {
            toml::array* names = entry["settings"].as_array();
            EraseIf(names, isIt);
            // The names may be a list or a single string. Dropping duplex from ['duplex',
            // 'account'] keeps the entry for account; an entry goes once its list is empty.
            return names ? names->empty() : isIt(entry["settings"]);
        });
    }
};

ModelVariant::ModelVariant(std::string_view shippedModel) : fDocument(std::make_unique<Document>()) {
    const std::filesystem::path printers = SourcePath("printers");
    for (const char* folder : {"profiles", "devices"}) {
        std::filesystem::create_directory_symlink(printers / folder, fFolder / folder);
    }
    Add(ReadFile(printers / (std::string(shippedModel) + ".toml")));
}

// Defined here, where Document is complete, as unique_ptr needs to delete it.
ModelVariant::~ModelVariant() = default;

ModelVariant& ModelVariant::Change(std::string_view codeName, std::string_view keys) {
    const toml::table changes = toml::parse(keys);
    // An existing table is left in place by emplace and a missing one starts empty, so keys that
    // are not given survive.
    SetKeys(*fDocument->Settings().emplace<toml::table>(codeName).first->second.as_table(), changes);
    if (changes.contains("state")) fDocument->DropStatesOf(codeName);
    return *this;
}

ModelVariant& ModelVariant::Replace(std::string_view codeName, std::string_view keys) {
    return Remove(codeName).Change(codeName, keys);
}

ModelVariant& ModelVariant::Remove(std::string_view codeName) {
    fDocument->Settings().erase(codeName);
    fDocument->DropStatesOf(codeName);
    // Tests whether the key is there, not its value, so a rule that forbids the value false goes
    // too.
    EraseIf(fDocument->tables["rules"].as_array(), [&](auto rule) { return bool(rule["forbid"][codeName]); });
    EraseIf(fDocument->tables["states"].as_array(), [&](auto entry) { return bool(entry["when"][codeName]); });
    return *this;
}

ModelVariant& ModelVariant::Add(std::string_view tables) {
    const toml::table added = toml::parse(tables);
    for (const auto& [key, node] : added) {
        const auto present = fDocument->tables[key];
        if (key == "papers") {
            fDocument->AddPapers(*node.as_table());
        } else if (present.is_table()) {
            // Replaces whole values under a key: a [settings.x] given here loses its old keys,
            // where Change would keep them.
            SetKeys(*present.as_table(), *node.as_table());
        } else if (present.is_array()) {
            for (const toml::node& entry : *node.as_array()) present.as_array()->push_back(entry);
        } else {
            fDocument->tables.insert(key, node);
        }
    }
    return *this;
}

std::filesystem::path ModelVariant::Path() const {
    std::ostringstream text;
    text << fDocument->tables << "\n\n";
    // Each paper is written as a table of its own, which keeps the order; a code added twice would
    // define the same table twice, which TOML forbids.
    for (const toml::table& paper : fDocument->papers) text << paper << "\n\n";
    const std::filesystem::path file = fFolder / "model.toml";
    WriteFile(file, text.str());
    return file;
}
