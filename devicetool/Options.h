// The tool's command line: pairs of a name and a value, in any order.
#pragma once

#include <optional>
#include <span>
#include <string>

struct Options {
    // Nothing when a name is unknown or has no value, or the time-out is no positive number.
    static std::optional<Options> Parse(std::span<char* const> arguments);

    std::string action;
    std::string uri;
    std::string queueName;
    std::string plugIn;
    std::string responsePort;
    int timeoutSeconds = 7;
};
