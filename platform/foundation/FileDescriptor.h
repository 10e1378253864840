// Owns one file descriptor, and waits for one.
#pragma once

#include <unistd.h>

#include <chrono>
#include <utility>

class FileDescriptor {
public:
    FileDescriptor() = default;
    // A negative `descriptor`, as a failed system call answers, makes an empty one.
    explicit FileDescriptor(int descriptor) : fDescriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fDescriptor(std::exchange(other.fDescriptor, -1)) {}
    ~FileDescriptor() {
        if (*this) close(fDescriptor);
    }

    FileDescriptor& operator=(FileDescriptor other) noexcept {
        std::swap(fDescriptor, other.fDescriptor);
        return *this;
    }

    int Get() const { return fDescriptor; }
    // Hands the descriptor over, to be closed by the caller.
    int Release() { return std::exchange(fDescriptor, -1); }
    explicit operator bool() const { return fDescriptor >= 0; }

private:
    int fDescriptor = -1;
};

// In a host that runs without a standard descriptor the next one opened takes its number, where whatever writes to
// standard output or error would reach it. Moves the descriptor above them, with close-on-exec; where no number is to
// spare it stays where it is.
FileDescriptor AboveStandardDescriptors(FileDescriptor descriptor);

// Carries on after a signal. Answers false when the deadline has passed first, or when the descriptor cannot be
// waited for.
bool AwaitReadable(int descriptor, std::chrono::steady_clock::time_point deadline);

// How a host that is ending says so to the waits for a child's answer, which it then no longer needs: from the moment
// `descriptor` is readable, and it must stay so, AwaitAnswer ends as at its deadline, whether or not the answer has
// come. -1 takes it back.
void EndAnswerWaitsOnceReadable(int descriptor) noexcept;
// AwaitReadable for a child's answer.
bool AwaitAnswer(int descriptor, std::chrono::steady_clock::time_point deadline);
