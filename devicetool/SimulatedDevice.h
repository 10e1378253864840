// A printer that exists as a property list, and its answers in the form that the plug-in reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/CFBase.h"

class SimulatedDevice {
public:
    // Nothing unless the file is a property list with a dictionary at its root, and small and regular enough for
    // ReadWholeFile; standard error then says why.
    static std::optional<SimulatedDevice> Open(const std::filesystem::path& file);

    // The answer to GetMedia.
    CFRef<CFDictionaryRef> DescribeMedia() const;
    // The message that answers a request, with one item for each bit that asks for one.
    CFRef<CFDictionaryRef> Answer(SInt32 mask) const;

    // The message that says that the printer cannot be reached any more.
    static CFRef<CFDictionaryRef> MakeFailure();

private:
    SimulatedDevice(std::filesystem::path folder, CFRef<CFDictionaryRef> state)
        : fFolder(std::move(folder)), fState(std::move(state)) {}

    CFTypeRef Get(CFStringRef key) const;
    CFRef<CFDictionaryRef> DescribeMedium(CFDictionaryRef medium) const;
    CFRef<CFDictionaryRef> DescribeProfile(CFDictionaryRef profile) const;
    CFRef<CFTypeRef> DescribeVersions() const;

    std::filesystem::path fFolder;
    CFRef<CFDictionaryRef> fState;
};
