// A failure that ends the program with status 2. Its text is one line that names the file at fault.
#pragma once

#include <filesystem>
#include <stdexcept>

class DialogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    DialogError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error(file.string() + ": " + reason) {}
};
