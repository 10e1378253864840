// A pipe that holds one page, which a few lines fill: a writer to it soon waits for its reader.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/FileDescriptor.h"

// The reading and the writing end; both close on exec.
inline std::pair<FileDescriptor, FileDescriptor> OnePagePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    std::pair<FileDescriptor, FileDescriptor> pipe{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
    if (fcntl(pipe.second.Get(), F_SETPIPE_SZ, 4096) <= 0) {
        throw std::runtime_error(std::string("F_SETPIPE_SZ: ") + std::strerror(errno));
    }
    return pipe;
}
