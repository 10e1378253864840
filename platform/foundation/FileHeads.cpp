#include "foundation/FileHeads.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "foundation/FileDescriptor.h"
#include "foundation/Internal.h"

CFRef<CFDataRef> ReadFileHead(const std::filesystem::path& file, std::size_t length, CFStringRef* outError) {
    const auto fail = [&](const std::string& reason) {
        ReportError(outError, DescribeFileError(file, 0, reason));
        return CFRef<CFDataRef>();
    };
    // Opening a device can itself do something, so only what looks like a regular file is opened, and without
    // waiting, in case it has been exchanged for a FIFO since.
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return fail("this is no regular file");
    const FileDescriptor descriptor(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!descriptor) return fail(std::strerror(errno));
    if (fstat(descriptor.Get(), &status) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return fail("this is no regular file");

    std::string bytes(length, '\0');
    std::size_t read = 0;
    while (read < length) {
        const ssize_t count = pread(descriptor.Get(), bytes.data() + read, length - read, off_t(read));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return fail(std::strerror(errno));
        if (count == 0) break;
        read += std::size_t(count);
    }
    bytes.resize(read);
    return DataFromBytes(bytes);
}
