#include "printing/PrinterDescription.h"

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
            .deviceURI = device.empty() ? "" : CFStringGetUTF8(CFURLGetString(deviceURL.Get()))};
}

PrinterDescription Describe(const toml::table& document, const std::filesystem::path& model) {
    const toml::table* printer = document["printer"].as_table();
    if (!printer) Fail(0, "there is no [printer] table");
    PrinterDescription description;
    description.printer = ReadPrinter(*printer, model);
    description.paperKey = RequiredText(*printer, "paper");

    const toml::table* paper = document["papers"][description.paperKey].as_table();
    if (!paper) Fail(Required(*printer, "paper"), "there is no paper " + Quoted(description.paperKey));
    const PaperRects rects = ReadPaperRects(*paper);
    description.pageRect = rects.page;
    description.paperRect = rects.paper;
    return description;
}

}  // namespace

std::optional<PrinterDescription> PrinterDescription::Read(const std::filesystem::path& model, CFStringRef* outError) {
    std::optional<PrinterDescription> description;
    const auto read = [&](const toml::table& document) { description = Describe(document, absolute(model)); };
    ModelFile::Read(model, read, outError);
    return description;
}
