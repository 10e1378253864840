#include "DialogError.h"

#include <algorithm>
#include <string_view>

namespace {

// U+2060 WORD JOINER, which is never shown and allows no line break on either side.
constexpr std::string_view kWordJoiner = "\u2060";

// What follows the path as "file:12:" does.
std::size_t LineNumberLength(std::string_view after) {
    return std::min(after.find_first_not_of(":0123456789"), after.size());
}

// The path and its line number, joined where a label could break them.
std::string Unbroken(std::string_view path, std::string_view lineNumber) {
    std::string unbroken;
    for (const char each : path) {
        unbroken += each;
        if (each == '/' || each == '-') unbroken += kWordJoiner;
    }
    for (const char each : lineNumber) unbroken.append(kWordJoiner).append(1, each);
    return unbroken;
}

}  // namespace

std::string DialogError::AlertText() const {
    std::string text = what();
    if (const std::string path = File().string(); !path.empty()) {
        for (auto at = text.find(path); at != std::string::npos;) {
            const std::size_t length = path.size() + LineNumberLength(std::string_view(text).substr(at + path.size()));
            const std::string unbroken =
                Unbroken(path, std::string_view(text).substr(at + path.size(), length - path.size()));
            text.replace(at, length, unbroken);
            at = text.find(path, at + unbroken.size());
        }
    }
    if (!Advice().empty()) text.append("\n\n").append(Advice());
    return text;
}
