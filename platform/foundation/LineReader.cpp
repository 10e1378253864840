#include "foundation/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

// "64 KiB", or in bytes when that is not a whole number of KiB.
std::string Size(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (std::size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

LineReader::LineReader(int descriptor, Bounds bounds) : fDescriptor(descriptor), fBounds(bounds) {}

bool LineReader::Fail(std::string reason) {
    // The line at fault is the one after the last given.
    ++fLineNumber;
    fFailure = std::move(reason);
    fAtEnd = true;
    return false;
}

bool LineReader::Fill() {
    if (fAtEnd) return false;
    // What has been given is dropped only here, once a chunk, so that giving a line moves no bytes.
    fPending.erase(fPending.begin(), fPending.begin() + static_cast<std::ptrdiff_t>(fStart));
    fScanned -= fStart;
    fStart = 0;
    const std::size_t old = fPending.size();
    fPending.resize(old + kChunk);
    for (;;) {
        const ssize_t count = read(fDescriptor, fPending.data() + old, kChunk);
        if (count > 0) {
            fPending.resize(old + static_cast<std::size_t>(count));
            return true;
        }
        if (count < 0 && errno == EINTR) continue;
        // A descriptor that was left non-blocking, as a shell may leave standard input, is waited for.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd input{.fd = fDescriptor, .events = POLLIN, .revents = 0};
            if (poll(&input, 1, -1) >= 0 || errno == EINTR) continue;
        }
        const int error = errno;
        fPending.resize(old);
        if (count == 0) {
            fAtEnd = true;
            return false;
        }
        return Fail(std::string(std::strerror(error)) + ".");
    }
}

bool LineReader::Next(std::string* outLine) {
    while (fFailure.empty()) {
        const auto newline = std::find(fPending.begin() + static_cast<std::ptrdiff_t>(fScanned), fPending.end(), '\n');
        std::size_t length = static_cast<std::size_t>(newline - fPending.begin()) - fStart;
        // Judged on what has come so far, so that no more of a line than the bound is ever held.
        if (length > fBounds.longestLine) return Fail("The line is longer than " + Size(fBounds.longestLine) + ".");
        fScanned = fStart + length;
        const bool isLast = newline == fPending.end();
        if (isLast) {
            if (Fill()) continue;
            if (!fFailure.empty() || fPending.size() == fStart) break;
            length = fPending.size() - fStart;
        }

        // A whole line, or the last one without its '\n'.
        const std::size_t taken = length + (isLast ? 0 : 1);
        fGiven += taken;
        if (fGiven > fBounds.mostBytes)
            return Fail("The lines up to this one are more than " + Size(fBounds.mostBytes) + ".");
        ++fLineNumber;
        outLine->assign(fPending.data() + fStart, length);
        fStart += taken;
        fScanned = fStart;
        return true;
    }
    return false;
}
