// A shipped printer model with some changes, in a scratch folder that lasts as long as the object.
//
//     ModelVariant model("full");
//     model.Change("quiet-printing", "state = 'unavailable'").Replace("duplex", "values = ['off']").Remove("account");
//     PMSessionCreate(model.Path(), ...);
#pragma once

#include <memory>

#include "support/TestSupport.h"

// Keys and tables are TOML, one to a line, as docs/printer-models.md describes them.
class ModelVariant {
public:
    // "full" or "disc".
    explicit ModelVariant(std::string_view shippedModel = "full");
    ~ModelVariant();

    // Sets these keys of the setting's table and keeps the others. A new "state" also ends its changes of state.
    ModelVariant& Change(std::string_view codeName, std::string_view keys);
    // Gives the setting a new table, and drops every rule and change of state that names it.
    ModelVariant& Replace(std::string_view codeName, std::string_view keys);
    // Drops the setting, and every rule and change of state that names it.
    ModelVariant& Remove(std::string_view codeName);
    // Adds [[rules]], [[states]] and [papers.x], and sets keys of [printer].
    ModelVariant& Add(std::string_view tables);

    // Writes the model as it is now. The shipped profiles and devices are beside it.
    std::filesystem::path Path() const;

private:
    struct Document;

    ScratchFolder fFolder;
    std::unique_ptr<Document> fDocument;
};
