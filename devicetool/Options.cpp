#include "Options.h"

#include <charconv>

namespace {

bool ParseSeconds(std::string_view text, int& outSeconds) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), outSeconds);
    return error == std::errc() && end == text.end() && outSeconds > 0;
}

bool SetOption(Options& options, std::string_view name, std::string_view value) {
    for (const auto& [textName, field] : {std::pair{"-action", &Options::action},
                                          {"-uri", &Options::uri},
                                          {"-qname", &Options::queueName},
                                          {"-puPlugin", &Options::plugIn},
                                          {"-responsePort", &Options::responsePort}}) {
        if (name != textName) continue;
        options.*field = value;
        return true;
    }
    if (name == "-operationsTimeout") return ParseSeconds(value, options.timeoutSeconds);
    // A simulated device's alerts are texts to begin with.
    return name == "-formatAlertMessages";
}

}  // namespace

std::optional<Options> Options::Parse(std::span<char* const> arguments) {
    Options options;
    for (; !arguments.empty(); arguments = arguments.subspan(2)) {
        if (arguments.size() < 2 || !SetOption(options, arguments[0], arguments[1])) return std::nullopt;
    }
    return options;
}
