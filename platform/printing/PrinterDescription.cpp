/*
 * Turns a printer's model file into a PMPrinter. Read gives ModelFile::Read a callback that passes
 * the parsed document to Describe. Describe takes the printer's own entries first, since they name
 * the default paper, then makes sure that this paper exists and collects all the papers. The code
 * after each Fail relies on its not returning.
 */
#include "printing/PrinterDescription.h"

#include <map>

#include "foundation/CFString.h"
#include "foundation/CFURL.h"
#include "printing/ModelFile.h"

using namespace ModelFile;

namespace {

PMPrinter ReadPrinter(const toml::table& printer, const std::filesystem::path& model) {
    const std::string device = OptionalText(printer, "device");
    const auto deviceURL = CFURLFromPath(model.parent_path() / device);
    return {.model = model,
            .name = RequiredText(printer, "name"),
            .kind = OptionalText(printer, "kind"),
            .version = OptionalText(printer, "version"),
            .deviceURI = device.empty() ? "" : CFStringGetUTF8(CFURLGetString(deviceURL.Get())),
            .papers = {},
            .defaultPaper = RequiredText(printer, "paper")};
}

std::vector<PMPaper> ReadPapers(const toml::table& papers) {
    // The table is iterated by key, so sorting by source position brings back the order of the
    // file: Letter written above A4 stays first.
    std::map<toml::source_position, PMPaper> inFileOrder;
    for (const auto& [key, node] : papers) {
        const toml::table* paper = node.as_table();
        if (!paper) Fail(node, "a paper must be a table");
        const PaperRects rects = ReadPaperRects(*paper);
        const std::string name = OptionalText(*paper, "name");
        inFileOrder[node.source().begin] = {.key = std::string(key.str()),
                                            .name = name.empty() ? std::string(key.str()) : name,
                                            .pageRect = rects.page,
                                            .paperRect = rects.paper};
    }
    std::vector<PMPaper> inOrder;
    for (auto& [position, paper] : inFileOrder) inOrder.push_back(std::move(paper));
    return inOrder;
}

PrinterDescription Describe(const toml::table& document, const std::filesystem::path& model) {
    const toml::table* printer = document["printer"].as_table();
    if (!printer) Fail(0, "there is no [printer] table");
    PrinterDescription description;
    description.printer = ReadPrinter(*printer, model);

    // The default paper is looked up by its key in [papers], not by the name it may show.
    const toml::table* paper = document["papers"][description.printer.defaultPaper].as_table();
    if (!paper) Fail(Required(*printer, "paper"), "there is no paper " + Quoted(description.printer.defaultPaper));
    // The lookup above went through [papers], so it is known to be a table here.
    description.printer.papers = ReadPapers(*document["papers"].as_table());
    return description;
}

}  // namespace

std::optional<PrinterDescription> PrinterDescription::Read(const std::filesystem::path& model, CFStringRef* outError) {
    std::optional<PrinterDescription> description;
    // The absolute path keeps the device URL independent of the working directory. `description`
    // is assigned only once Describe has returned, so a failure halfway leaves it empty.
    const auto read = [&](const toml::table& document) { description = Describe(document, absolute(model)); };
    ModelFile::Read(model, read, outError);
    return description;
}
