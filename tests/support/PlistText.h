// Property lists as XML text, for tests that play the other end of a file, pipe or port.
#pragma once

#include <string>
#include <vector>

namespace plist {

struct Value {
    Value(const char* text) : Value(std::string(text)) {}
    Value(const std::string& text) : Value("string", text) {}
    Value(int number) : Value(static_cast<long>(number)) {}
    Value(long number) : Value("integer", std::to_string(number)) {}
    Value(double number) : Value("real", std::to_string(number)) {}
    // Nothing is escaped.
    Value(const std::string& tag, const std::string& content) : xml("<" + tag + ">" + content + "</" + tag + ">") {}

    std::string xml;
};

using Entries = std::vector<std::pair<std::string, Value>>;

inline Value Dict(const Entries& entries = {}) {
    std::string content;
    for (const auto& [key, value] : entries) content += Value("key", key).xml + value.xml;
    return {"dict", content};
}

template <class... Elements>
Value Array(const Elements&... elements) {
    return {"array", (std::string() + ... + Value(elements).xml)};
}

inline std::string Document(const Value& root) { return "<plist version=\"1.0\">" + root.xml + "</plist>"; }

}  // namespace plist
