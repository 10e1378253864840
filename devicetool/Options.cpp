/*
 * Turns the command line into an Options, and the device's URI into a path. Parse takes the
 * arguments two at a time through SetOption and gives nothing at the first pair that is refused;
 * the action is checked last, since it may stand in any pair. FindDeviceFile works later from the
 * stored `uri` and asks the file system, which Parse does not.
 */
#include "Options.h"

#include <charconv>

namespace {

bool ParseSeconds(std::string_view text, int& outSeconds) {
    // The whole text has to be the number: `10` passes, while `10s` and `7.5` stop early and are
    // refused, as is a number too large for an int.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), outSeconds);
    return error == std::errc() && end == text.end() && outSeconds > 0;
}

// Empty for a malformed escape, and for a zero, at which the system would stop reading a path.
std::string DecodeEscapes(std::string_view text) {
    constexpr int kHexBase = 16;
    std::string decoded;
    for (size_t percent; (percent = text.find('%')) != text.npos; text.remove_prefix(percent + 3)) {
        const std::string_view digits = text.substr(percent + 1, 2);
        unsigned char byte = 0;
        // Both digits must be consumed: `%20` gives a space, while `%zz`, or `%4` at the end of
        // the text, gives an empty result.
        if (std::from_chars(digits.begin(), digits.end(), byte, kHexBase).ptr - digits.begin() != 2 || byte == 0)
            return {};
        decoded.append(text.substr(0, percent)).push_back(static_cast<char>(byte));
    }
    return decoded.append(text);
}

// Answers false for an unknown name or a bad time-out. A name given twice keeps its later value.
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
    const bool isKnown = options.action == "GetMedia" || options.action == "StartServe" || options.action == "LaunchPU";
    return isKnown ? std::optional(options) : std::nullopt;
}

std::filesystem::path Options::FindDeviceFile() const {
    constexpr std::string_view kScheme = "file://";
    if (!uri.starts_with(kScheme)) return {};
    const std::filesystem::path file = DecodeEscapes(std::string_view(uri).substr(kScheme.size()));
    std::error_code unreachable;
    return file.is_absolute() && std::filesystem::is_regular_file(file, unreachable) ? file : "";
}
