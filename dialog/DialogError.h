// A failure that ends the program with status 2. Its text is one line that names the file at fault. One that stops the
// dialog at start may also say which file a person should look at and what to do about it, for the alert.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

class DialogError : public std::runtime_error {
public:
    // The file that a person can mend or change, and a sentence that says how.
    struct Blame {
        std::filesystem::path file;
        std::string advice;
    };

    using std::runtime_error::runtime_error;

    DialogError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error(file.string() + ": " + reason), fBlame{file, {}} {}

    DialogError(const std::string& message, Blame blame) : std::runtime_error(message), fBlame(std::move(blame)) {}

    // Empty when unknown.
    const std::filesystem::path& File() const { return fBlame.file; }
    const std::string& Advice() const { return fBlame.advice; }

    // The message as an alert shows it: the line that standard error is told, character for character, and the advice
    // after it.
    std::string AlertText() const;

private:
    Blame fBlame;
};
