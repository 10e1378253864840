// Preloaded into a program under test, this has the opens of one file fail as they would when the process or the
// system has no descriptor left, or the kernel no memory: whichever file a test names, at the moment it is opened,
// where a real limit would reach it only on some runs.
//
//   OPEN_FAULT_NAME    the name of the file, without its folder
//   OPEN_FAULT_ERRNO   the error, such as 24 for EMFILE
//   OPEN_FAULT_COUNT   how many of its opens fail, the first ones; all of them when it is unset or 0
#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> gFailed{0};

bool Fails(const char* path) {
    const char* const name = std::getenv("OPEN_FAULT_NAME");
    const char* const code = std::getenv("OPEN_FAULT_ERRNO");
    if (!path || !name || !code) return false;
    const char* const slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, name) != 0) return false;
    const char* const count = std::getenv("OPEN_FAULT_COUNT");
    const long most = count ? std::atol(count) : 0;
    if (most > 0 && gFailed.fetch_add(1) >= most) return false;
    errno = std::atoi(code);
    return true;
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

#define OPEN_FAULTS_OPEN(name)                                                \
    int name(const char* path, int flags, ...) {                              \
        va_list arguments;                                                    \
        va_start(arguments, flags);                                           \
        const mode_t mode = ModeOf(flags, arguments);                         \
        va_end(arguments);                                                    \
        if (Fails(path)) return -1;                                           \
        static const auto next = Next<int (*)(const char*, int, ...)>(#name); \
        return next(path, flags, mode);                                       \
    }
#define OPEN_FAULTS_OPENAT(name)                                                   \
    int name(int folder, const char* path, int flags, ...) {                       \
        va_list arguments;                                                         \
        va_start(arguments, flags);                                                \
        const mode_t mode = ModeOf(flags, arguments);                              \
        va_end(arguments);                                                         \
        if (Fails(path)) return -1;                                                \
        static const auto next = Next<int (*)(int, const char*, int, ...)>(#name); \
        return next(folder, path, flags, mode);                                    \
    }

OPEN_FAULTS_OPEN(open)
OPEN_FAULTS_OPEN(open64)
OPEN_FAULTS_OPENAT(openat)
OPEN_FAULTS_OPENAT(openat64)

// What _FORTIFY_SOURCE makes of an open whose flags are not known when it is compiled.
int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }
int __openat_2(int folder, const char* path, int flags) { return openat(folder, path, flags); }
int __openat64_2(int folder, const char* path, int flags) { return openat64(folder, path, flags); }
}
