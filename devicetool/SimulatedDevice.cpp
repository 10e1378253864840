#include "SimulatedDevice.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

#include "Actions.h"
#include "foundation/FileDescriptor.h"
#include "foundation/WholeFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt32 kRequestAlerts = 0x08;
constexpr SInt32 kRequestTrays = 0x10;
constexpr SInt32 kRequestMediaVersion = 0x20;
constexpr SInt32 kRequestCalibrations = 0x40;

constexpr std::int64_t kResultSuccess = 0;
constexpr std::int64_t kResultNotSupported = 1;

// The whole of a regular file that no symbolic link leads to, of at most the size that ReadWholeFile reads, where it
// can be read at once; else nothing, and the platform reads it as ever, following the links that it may follow, and
// says why it cannot.
std::optional<std::string> ReadPlainFile(const fs::path& file) {
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const FileDescriptor descriptor(static_cast<int>(syscall(SYS_openat2, AT_FDCWD, file.c_str(), &how, sizeof how)));
    struct stat status {};
    if (!descriptor || fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > kLargestWholeFile) {
        return std::nullopt;
    }
    // One byte more than the bound shows a file that has grown since.
    std::string bytes(static_cast<size_t>(status.st_size) + 1, '\0');
    size_t length = 0;
    while (length <= kLargestWholeFile) {
        if (length == bytes.size()) bytes.resize(std::min<size_t>(bytes.size() * 2, kLargestWholeFile + 1));
        const ssize_t count = read(descriptor.Get(), bytes.data() + length, bytes.size() - length);
        if (count <= 0) {
            if (count == 0) break;
            return std::nullopt;
        }
        length += static_cast<size_t>(count);
    }
    if (length > kLargestWholeFile) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::optional<plain::Value> ReadDevice(const fs::path& file) {
    if (const std::optional<std::string> xml = ReadPlainFile(file)) {
        if (std::optional<plain::Value> root = plain::Read(*xml)) return root;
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
        if (value) plain::Set(base, key, *value);
    }
    return {std::move(base)};
}

// What `describe` makes of each dictionary in an array.
template <class Describe>
plain::Value DescribeEach(const plain::Value* list, Describe describe) {
    plain::Array descriptions;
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
        const fs::path path = fs::weakly_canonical(folder / *name, error);
        if (error || path.empty()) return std::nullopt;
        if (const std::optional<std::string> url = plain::FileURL(path)) {
            // The URL is ASCII.
            return String(std::u16string(url->begin(), url->end()));
        }
    }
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
    return SimulatedDevice(file.parent_path(), std::move(*state));
}

plain::Value SimulatedDevice::DescribeMedia() const {
    const plain::Value media = DescribeEach(Get(u"Medias"), [this](auto& medium) { return DescribeMedium(medium); });
    return MakeDictionary({{u"MediumListVersion", Get(u"MediumListVersion")}, {u"Medias", &media}});
}

plain::Value SimulatedDevice::DescribeMedium(const plain::Dictionary& medium) const {
    const plain::Value profiles =
        DescribeEach(plain::Find(medium, u"Profiles"), [this](auto& profile) { return DescribeProfile(profile); });
    return MakeDictionary({{u"Profiles", &profiles}}, medium);
}

plain::Value SimulatedDevice::DescribeProfile(const plain::Dictionary& profile) const {
    std::optional<plain::Value> url;
    if (const plain::Value* file = plain::Find(profile, u"File")) {
        if (const auto* name = std::get_if<std::u16string>(&file->content)) url = FindURL(fFolder, *name);
    }
    return MakeDictionary({{u"URL", url ? &*url : nullptr}}, profile);
}

plain::Value SimulatedDevice::Answer(SInt32 mask) const {
    plain::Dictionary items;
    for (const auto& [bit, key] : {std::pair{kRequestAlerts, u"Alerts"},
                                   {kRequestTrays, u"Trays"},
                                   {kRequestCalibrations, u"Calibrations"},
                                   {kRequestMediaVersion, u"MediaVersion"}}) {
        if (!(mask & bit)) continue;
        const std::optional<plain::Value> data = bit == kRequestMediaVersion ? DescribeVersions()
                                                 : Get(key)                  ? std::optional(*Get(key))
                                                                             : std::nullopt;
        const plain::Value result{data ? kResultSuccess : kResultNotSupported};
        plain::Set(items, key, MakeDictionary({{u"Result", &result}, {u"Data", data ? &*data : nullptr}}));
    }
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
