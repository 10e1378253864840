// A printer that exists as a property list, and its answers in the form that the plug-in reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "PlainList.h"
#include "foundation/Types.h"

class SimulatedDevice {
public:
    // Nothing unless the file is a property list with a dictionary at its root, and small and regular enough for
    // ReadWholeFile; standard error then says why. A plain file is read without the platform, any other with it.
    static std::optional<SimulatedDevice> Open(const std::filesystem::path& file);

    // The answer to GetMedia.
    plain::Value DescribeMedia() const;
    // The message that answers a request, with one item for each bit that asks for one.
    plain::Value Answer(SInt32 mask) const;

    // The message that says that the printer cannot be reached any more.
    static plain::Value MakeFailure();

private:
    SimulatedDevice(std::filesystem::path folder, plain::Dictionary state)
        : fFolder(std::move(folder)), fState(std::move(state)) {}

    const plain::Value* Get(std::u16string_view key) const { return plain::Find(fState, key); }
    plain::Value DescribeMedium(const plain::Dictionary& medium) const;
    plain::Value DescribeProfile(const plain::Dictionary& profile) const;
    plain::Value DescribeVersions() const;

    std::filesystem::path fFolder;
    plain::Dictionary fState;
};
