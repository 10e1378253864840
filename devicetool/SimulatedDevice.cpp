/*
 * Reads a device's state from a property list once, in Open, and afterwards builds answers from it
 * without changing it. A description is a copy of a dictionary in the state with entries put over
 * it; the media lead to their profiles, and a profile to the URL of its file. Missing values
 * travel as null pointers from Get to MakeDictionary, which leaves them out.
 */
#include "SimulatedDevice.h"

#include <cstdio>

#include "Actions.h"
#include "foundation/FilePlaces.h"

namespace fs = std::filesystem;

namespace {

// Bits of the mask that Answer takes, free to be combined: 0x18 asks for alerts and trays.
constexpr SInt32 kRequestAlerts = 0x08;
constexpr SInt32 kRequestTrays = 0x10;
constexpr SInt32 kRequestMediaVersion = 0x20;
constexpr SInt32 kRequestCalibrations = 0x40;

constexpr std::int64_t kResultSuccess = 0;
constexpr std::int64_t kResultNotSupported = 1;

std::optional<plain::Value> ReadDevice(const fs::path& file) {
    // Read as the platform reads files; what cannot be read so, the platform's reader reads again to say why.
    if (std::string xml; files::ReadRegularBytes(file, std::nullopt, xml).empty()) {
        // A document that Read declines falls through to the platform's reader, just as a failed
        // read does.
        if (std::optional<plain::Value> root = plain::Read(xml)) return root;
    }
    const auto read = FindInModule<decltype(&ReadDeviceFile)>("ReadDeviceFile");
    plain::Value root;
    return read && read(file, root) ? std::optional(std::move(root)) : std::nullopt;
}

plain::Value String(std::u16string_view text) { return {std::u16string(text)}; }

// A copy of `base` with these entries set. Those whose value is null are left out.
plain::Value MakeDictionary(std::initializer_list<std::pair<std::u16string_view, const plain::Value*>> entries,
                            plain::Dictionary base = {}) {
    for (const auto& [key, value] : entries) {
        // A null leaves the base as it is, so a key that the base already had keeps its old value.
        if (value) plain::Set(base, key, *value);
    }
    return {std::move(base)};
}

// What `describe` makes of each dictionary in an array.
template <class Describe>
plain::Value DescribeEach(const plain::Value* list, Describe describe) {
    plain::Array descriptions;
    // A missing list, or one that is no array, gives an empty array; elements that are no
    // dictionaries are dropped, so the descriptions can be fewer than the elements.
    if (const auto* elements = list ? std::get_if<plain::Array>(&list->content) : nullptr) {
        for (const plain::Value& element : *elements) {
            if (const auto* dictionary = std::get_if<plain::Dictionary>(&element.content)) {
                descriptions.push_back(describe(*dictionary));
            }
        }
    }
    return {std::move(descriptions)};
}

// The URL of a profile's file, as the platform makes it of the canonical path; nothing where there is none.
std::optional<plain::Value> FindURL(const fs::path& folder, const std::u16string& file) {
    if (const std::optional<std::string> name = plain::ToUTF8(file)) {
        std::error_code error;
        // The file need not exist for this. A name that is an absolute path replaces the folder.
        const fs::path path = fs::weakly_canonical(folder / *name, error);
        if (error || path.empty()) return std::nullopt;
        if (const std::optional<std::string> url = plain::FileURL(path)) {
            // The URL is ASCII.
            return String(std::u16string(url->begin(), url->end()));
        }
    }
    // Reached for a name with a lone surrogate or a path that FileURL declines, but not after an
    // error in the path itself.
    const auto find = FindInModule<decltype(&FindProfileURL)>("FindProfileURL");
    std::u16string url;
    return find && find(folder, file, url) ? std::optional(String(url)) : std::nullopt;
}

}  // namespace

std::optional<SimulatedDevice> SimulatedDevice::Open(const fs::path& file) {
    if (file.empty()) return std::nullopt;
    std::optional<plain::Value> root = ReadDevice(file);
    if (!root) return std::nullopt;
    auto* const state = std::get_if<plain::Dictionary>(&root->content);
    if (!state) {
        // Standard error is all that the plug-in leaves the tool to say it with.
        std::fprintf(stderr, "device-tool: %s: the root is no dictionary\n", file.c_str());
        return std::nullopt;
    }
    // Names of profile files are resolved against this folder, which is empty when the file was
    // given by a bare name.
    return SimulatedDevice(file.parent_path(), std::move(*state));
}

plain::Value SimulatedDevice::DescribeMedia() const {
    // Without "Medias" the answer still holds an empty array, whereas a missing version is left
    // out.
    const plain::Value media = DescribeEach(Get(u"Medias"), [this](auto& medium) { return DescribeMedium(medium); });
    return MakeDictionary({{u"MediumListVersion", Get(u"MediumListVersion")}, {u"Medias", &media}});
}

plain::Value SimulatedDevice::DescribeMedium(const plain::Dictionary& medium) const {
    const plain::Value profiles =
        DescribeEach(plain::Find(medium, u"Profiles"), [this](auto& profile) { return DescribeProfile(profile); });
    // The other entries of the medium stay as they are, and "Profiles" keeps its place among them.
    return MakeDictionary({{u"Profiles", &profiles}}, medium);
}

plain::Value SimulatedDevice::DescribeProfile(const plain::Dictionary& profile) const {
    std::optional<plain::Value> url;
    if (const plain::Value* file = plain::Find(profile, u"File")) {
        if (const auto* name = std::get_if<std::u16string>(&file->content)) url = FindURL(fFolder, *name);
    }
    // MakeDictionary copies through the pointer, so the URL has to live only until it returns.
    return MakeDictionary({{u"URL", url ? &*url : nullptr}}, profile);
}

plain::Value SimulatedDevice::Answer(SInt32 mask) const {
    plain::Dictionary items;
    // The items arrive in the order of this list, not of the bits: calibrations (0x40) come before
    // the media version (0x20).
    for (const auto& [bit, key] : {std::pair{kRequestAlerts, u"Alerts"},
                                   {kRequestTrays, u"Trays"},
                                   {kRequestCalibrations, u"Calibrations"},
                                   {kRequestMediaVersion, u"MediaVersion"}}) {
        if (!(mask & bit)) continue;
        // The versions are put together here, so this item has data even when the state holds
        // neither of them.
        const std::optional<plain::Value> data = bit == kRequestMediaVersion ? DescribeVersions()
                                                 : Get(key)                  ? std::optional(*Get(key))
                                                                             : std::nullopt;
        // For the mask 0x50 and a state with "Trays" but no "Calibrations", the trays get result 0
        // and their data, the calibrations result 1 and no data.
        const plain::Value result{data ? kResultSuccess : kResultNotSupported};
        plain::Set(items, key, MakeDictionary({{u"Result", &result}, {u"Data", data ? &*data : nullptr}}));
    }
    // The whole mask is echoed, with the bits that no item answers.
    const plain::Value command{std::int64_t{mask}};
    const plain::Value response{std::move(items)};
    return MakeDictionary({{u"RequestCommand", &command}, {u"ResponseData", &response}});
}

plain::Value SimulatedDevice::DescribeVersions() const {
    return MakeDictionary(
        {{u"DeviceMediumVersion", Get(u"DeviceMediumVersion")}, {u"MediumListVersion", Get(u"MediumListVersion")}});
}

plain::Value SimulatedDevice::MakeFailure() {
    const plain::Value failure = String(u"Failure");
    return MakeDictionary({{u"CommunicationState", &failure}});
}
