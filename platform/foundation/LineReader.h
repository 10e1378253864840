// Reads the lines of what a descriptor gives, a pipe's or a FIFO's as well as a file's, and stops at a line or a whole
// that is longer than the caller's bounds, before it has been held: /dev/zero fills no memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class LineReader {
public:
    struct Bounds {
        std::size_t longestLine;
        std::size_t mostBytes;
    };

    // Borrows the descriptor, which must outlive the reader.
    LineReader(int descriptor, Bounds bounds);

    // The next line, without its '\n'; the last one needs none. False at the end, and when reading has failed.
    bool Next(std::string* outLine);

    // Empty unless reading has failed, and then why, as a sentence.
    const std::string& Failure() const { return fFailure; }
    // The number of the line last given, or of the one at which reading failed.
    int LineNumber() const { return fLineNumber; }

private:
    // Reads more into fPending. False at the end or on failure.
    bool Fill();
    // Answers false.
    bool Fail(std::string reason);

    int fDescriptor;
    Bounds fBounds;
    // Bytes read and not yet given, from fStart on; up to fScanned, known to hold no '\n'.
    std::vector<char> fPending;
    std::size_t fStart = 0;
    std::size_t fScanned = 0;
    std::size_t fGiven = 0;
    int fLineNumber = 0;
    bool fAtEnd = false;
    std::string fFailure;
};
