// Owns one file descriptor.
#pragma once

#include <unistd.h>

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
    explicit operator bool() const { return fDescriptor >= 0; }

private:
    int fDescriptor = -1;
};
