#include "support/Exceptions.h"

AQVException::AQVException(TorvelError code, const std::string& text) : std::runtime_error(text), fCode(code) {}

AQVException::~AQVException() = default;
AQVBadParameterException::~AQVBadParameterException() = default;
AQVInternalException::~AQVInternalException() = default;
AQVNotFoundException::~AQVNotFoundException() = default;
AQVNotReadyException::~AQVNotReadyException() = default;
AQVBadCastException::~AQVBadCastException() = default;

void ThrowIfError(OSStatus status, const char* place) {
    if (status != noErr) throw AQVException(status, place);
}
