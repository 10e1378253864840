#include "SimulatedDevice.h"

#include <cstdio>

#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFString.h"
#include "foundation/CFURL.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt32 kRequestAlerts = 0x08;
constexpr SInt32 kRequestTrays = 0x10;
constexpr SInt32 kRequestMediaVersion = 0x20;
constexpr SInt32 kRequestCalibrations = 0x40;

constexpr SInt32 kResultSuccess = 0;
constexpr SInt32 kResultNotSupported = 1;

// A copy of `base` with these entries set. Those whose value is null are left out.
CFRef<CFDictionaryRef> MakeDictionary(std::initializer_list<std::pair<CFStringRef, CFTypeRef>> entries,
                                      CFDictionaryRef base = nullptr) {
    const auto dictionary = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, base));
    for (const auto& [key, value] : entries) {
        if (value) CFDictionarySetValue(dictionary.Get(), key, value);
    }
    return dictionary;
}

// What `describe` makes of each dictionary in an array.
template <class Describe>
CFRef<CFArrayRef> DescribeEach(CFTypeRef list, Describe describe) {
    const auto elements = CFCast<CFArrayRef>(list);
    const auto descriptions = AdoptCF(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    for (CFIndex index = 0; index < CFArrayGetCount(elements); ++index) {
        if (const auto element = CFCast<CFDictionaryRef>(CFArrayGetValueAtIndex(elements, index))) {
            CFArrayAppendValue(descriptions.Get(), describe(element).Get());
        }
    }
    return descriptions;
}

}  // namespace

std::optional<SimulatedDevice> SimulatedDevice::Open(const fs::path& file) {
    if (file.empty()) return std::nullopt;
    CFRef<CFStringRef> reason;
    const auto root = AdoptCF(CFPropertyListCreateFromFile(file, reason.Receive()));
    const auto state = CFCast<CFDictionaryRef>(root.Get());
    if (!state) {
        // Standard error is all that the plug-in leaves the tool to say it with.
        const std::string text = root ? file.string() + ": the root is no dictionary" : CFStringGetUTF8(reason.Get());
        std::fprintf(stderr, "device-tool: %s\n", text.c_str());
        return std::nullopt;
    }
    return SimulatedDevice(file.parent_path(), CFRef<CFDictionaryRef>::Retain(state));
}

CFTypeRef SimulatedDevice::Get(CFStringRef key) const { return CFDictionaryGetValue(fState.Get(), key); }

CFRef<CFDictionaryRef> SimulatedDevice::DescribeMedia() const {
    const auto media = DescribeEach(Get(CFSTR("Medias")), [this](auto medium) { return DescribeMedium(medium); });
    return MakeDictionary(
        {{CFSTR("MediumListVersion"), Get(CFSTR("MediumListVersion"))}, {CFSTR("Medias"), media.Get()}});
}

CFRef<CFDictionaryRef> SimulatedDevice::DescribeMedium(CFDictionaryRef medium) const {
    const auto profiles = DescribeEach(CFDictionaryGetValue(medium, CFSTR("Profiles")),
                                       [this](auto profile) { return DescribeProfile(profile); });
    return MakeDictionary({{CFSTR("Profiles"), profiles.Get()}}, medium);
}

CFRef<CFDictionaryRef> SimulatedDevice::DescribeProfile(CFDictionaryRef profile) const {
    CFRef<CFURLRef> url;
    if (const auto file = CFCast<CFStringRef>(CFDictionaryGetValue(profile, CFSTR("File")))) {
        std::error_code error;
        url = CFURLFromPath(fs::weakly_canonical(fFolder / CFStringGetUTF8(file), error));
    }
    return MakeDictionary({{CFSTR("URL"), CFURLGetString(url.Get())}}, profile);
}

CFRef<CFDictionaryRef> SimulatedDevice::Answer(SInt32 mask) const {
    const auto items = AdoptCF(CFDictionaryCreateMutable(nullptr));
    for (const auto& [bit, key] : {std::pair{kRequestAlerts, CFSTR("Alerts")},
                                   {kRequestTrays, CFSTR("Trays")},
                                   {kRequestCalibrations, CFSTR("Calibrations")},
                                   {kRequestMediaVersion, CFSTR("MediaVersion")}}) {
        if (!(mask & bit)) continue;
        const auto data = bit == kRequestMediaVersion ? DescribeVersions() : CFRef<CFTypeRef>::Retain(Get(key));
        const auto result = CFNumberFromInteger(data ? kResultSuccess : kResultNotSupported);
        const auto item = MakeDictionary({{CFSTR("Result"), result.Get()}, {CFSTR("Data"), data.Get()}});
        CFDictionarySetValue(items.Get(), key, item.Get());
    }
    return MakeDictionary(
        {{CFSTR("RequestCommand"), CFNumberFromInteger(mask).Get()}, {CFSTR("ResponseData"), items.Get()}});
}

CFRef<CFTypeRef> SimulatedDevice::DescribeVersions() const {
    const auto entry = [this](CFStringRef key) { return std::pair(key, Get(key)); };
    return MakeDictionary({entry(CFSTR("DeviceMediumVersion")), entry(CFSTR("MediumListVersion"))});
}

CFRef<CFDictionaryRef> SimulatedDevice::MakeFailure() {
    return MakeDictionary({{CFSTR("CommunicationState"), CFSTR("Failure")}});
}
