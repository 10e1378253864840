// The tool's command line: pairs of a name and a value, in any order.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

struct Options {
    // Nothing when a name or the action is unknown, a name has no value, or the time-out is no positive number.
    static std::optional<Options> Parse(std::span<char* const> arguments);

    // The regular file whose file URL is `uri`; empty when there is none.
    std::filesystem::path FindDeviceFile() const;

    std::string action;
    std::string uri;
    std::string queueName;
    std::string plugIn;
    std::string responsePort;
    int timeoutSeconds = 7;
};
