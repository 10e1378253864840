// The library's exceptions, and the few ways in which callers contain them.
#pragma once

#include <stdexcept>
#include <string>

#include "printing/PMTicket.h"

using TorvelError = OSStatus;

// A status code, and a text that says what went wrong or where.
class AQVException : public std::runtime_error {
public:
    AQVException(TorvelError code, const std::string& text);
    ~AQVException() override;

    TorvelError GetCode() const { return fCode; }

private:
    TorvelError fCode;
};

// The kinds below all have the status kPMGeneralError. Their destructors lie in the library, so that each is one type
// on both sides of dlopen.

class AQVBadParameterException : public AQVException {
public:
    explicit AQVBadParameterException(const std::string& text) : AQVException(kPMGeneralError, text) {}
    ~AQVBadParameterException() override;
};

class AQVInternalException : public AQVException {
public:
    explicit AQVInternalException(const std::string& text) : AQVException(kPMGeneralError, text) {}
    ~AQVInternalException() override;
};

class AQVNotFoundException : public AQVException {
public:
    explicit AQVNotFoundException(const std::string& text) : AQVException(kPMGeneralError, text) {}
    ~AQVNotFoundException() override;
};

class AQVNotReadyException : public AQVException {
public:
    explicit AQVNotReadyException(const std::string& text) : AQVException(kPMGeneralError, text) {}
    ~AQVNotReadyException() override;
};

class AQVBadCastException : public AQVException {
public:
    explicit AQVBadCastException(const std::string& text) : AQVException(kPMGeneralError, text) {}
    ~AQVBadCastException() override;
};

// Raises AQVException(status, place) unless the status is noErr.
void ThrowIfError(OSStatus status, const char* place);

// What `work` answers, or `fallback` when it raises an `Exception`.
template <class Exception, class T, class Work>
T ValueOr(T fallback, Work&& work) {
    try {
        return work();
    } catch (const Exception&) {
        return fallback;
    }
}

// What `work` answers, or `fallback` when it raises anything.
template <class T, class Work>
T ValueOrOnAnyError(T fallback, Work&& work) {
    try {
        return work();
    } catch (...) {
        return fallback;
    }
}

// Runs `work` and drops an `Exception`. Answers whether it ran to its end.
template <class Exception, class Work>
bool Discarding(Work&& work) {
    return ValueOr<Exception>(false, [&] { return work(), true; });
}

// Runs `work` and drops whatever it raises. Answers whether it ran to its end.
template <class Work>
bool DiscardingAll(Work&& work) noexcept {
    return ValueOrOnAnyError(false, [&] { return work(), true; });
}

// Runs `work`. An AQVException passes; anything else becomes AQVException(kPMGeneralError, text).
template <class Work>
decltype(auto) PassingAQVExceptions(const char* text, Work&& work) {
    try {
        return work();
    } catch (const AQVException&) {
        throw;
    } catch (...) {
        throw AQVException(kPMGeneralError, text);
    }
}

// Runs `work`. A `Passed` passes; anything else becomes AQVInternalException(text).
template <class Passed, class Work>
decltype(auto) InternalErrorUnless(const char* text, Work&& work) {
    try {
        return work();
    } catch (const Passed&) {
        throw;
    } catch (...) {
        throw AQVInternalException(text);
    }
}
