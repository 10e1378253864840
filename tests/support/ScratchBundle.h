// A bundle in a scratch folder that stands in for the plug-in's, and a short way to write nibs for it.
#pragma once

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "foundation/CFURL.h"
#include "support/BundlePaths.h"
#include "support/TestSupport.h"

// The toolbox has a NibWidget of its own, whose members the linker would otherwise take for these.
inline namespace scratch {

// One widget of a nib, with the classes and properties of docs/nibs.md. Texts are written as XML.
struct NibWidget {
    struct Geometry {
        int x, y, width, height;
    };
    struct Property {
        std::string name;
        std::variant<std::string, int, bool> value;
    };

    std::string widgetClass;
    std::string controlID;  // "chbx:2"; empty for none.
    Geometry geometry;
    std::vector<Property> properties = {};
    std::vector<NibWidget> children = {};
    std::string name = "control";
};

inline std::ostream& operator<<(std::ostream& xml, const NibWidget::Property& property) {
    xml << "<property name=\"" << property.name << "\">";
    if (const auto* text = std::get_if<std::string>(&property.value)) xml << "<string>" << *text << "</string>";
    if (const auto* number = std::get_if<int>(&property.value)) xml << "<number>" << *number << "</number>";
    if (const auto* flag = std::get_if<bool>(&property.value)) xml << "<bool>" << std::boolalpha << *flag << "</bool>";
    return xml << "</property>\n";
}

inline std::ostream& operator<<(std::ostream& xml, const NibWidget& widget) {
    const auto [x, y, width, height] = widget.geometry;
    xml << "<widget class=\"" << widget.widgetClass << "\" name=\"" << widget.name << "\">\n"
        << "<property name=\"geometry\"><rect><x>" << x << "</x><y>" << y << "</y><width>" << width
        << "</width><height>" << height << "</height></rect></property>\n";
    if (!widget.controlID.empty()) xml << NibWidget::Property{"controlID", widget.controlID};
    for (const auto& property : widget.properties) xml << property;
    for (const auto& child : widget.children) xml << child;
    return xml << "</widget>\n";
}

}  // namespace scratch

// GetPDEBundle answers it for as long as it exists.
class ScratchBundle {
public:
    ScratchBundle() { SetPDEBundle(fBundle.Get()); }
    ~ScratchBundle() { SetPDEBundle(nullptr); }

    CFBundleRef Get() const { return fBundle.Get(); }
    std::filesystem::path ResourcePath(std::string_view name) const { return fFolder / "Contents/Resources" / name; }

    void AddResource(std::string_view name, std::string_view content) const { WriteFile(ResourcePath(name), content); }
    // Call it before anything is localised.
    void AddStrings(std::string_view content) const { AddResource("en.lproj/Localizable.strings", content); }

    // A nib whose window holds `rootPane`.
    void AddNib(const std::string& name, const NibWidget& rootPane) const {
        std::ostringstream xml;
        xml.imbue(std::locale::classic());
        xml << "<ui version=\"4.0\">\n"
            << NibWidget{"QWidget", "", rootPane.geometry, {}, {rootPane}, "Window"} << "</ui>\n";
        AddResource(name + ".ui", xml.str());
    }

private:
    ScratchFolder fFolder;
    CFRef<CFBundleRef> fBundle = AdoptCF(CFBundleCreate(kCFAllocatorDefault, CFURLFromPath(fFolder.Path()).Get()));
};
