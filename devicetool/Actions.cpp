/*
 * Works on the platform's CF types: starts PrinterUtility.app as a process of its own, reads a
 * property list into a plain::Value, and makes a file URL from a folder and a name. The functions
 * share no state. Each answers whether it succeeded, and the two with an out parameter set it just
 * before they answer true, so a failure leaves the caller's value as it was.
 */
#include "Actions.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "PlatformList.h"
#include "foundation/CFBundle.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFString.h"
#include "foundation/CFURL.h"

namespace fs = std::filesystem;

namespace {

// Empty when there is none.
fs::path FindUtilityProgram() {
    std::error_code error;
    // The link names the running program, not this module, so the utility is looked for beside the
    // tool: /opt/a/device-tool gives /opt/a/PrinterUtility.app. Without the link the folder means
    // nothing, and the next line makes no bundle from it.
    const fs::path folder = fs::read_symlink("/proc/self/exe", error).replace_filename("PrinterUtility.app");
    const auto bundle = AdoptCF(error ? nullptr : CFBundleCreate(nullptr, CFURLFromPath(folder).Get()));
    if (!bundle) return {};
    const auto name =
        CFCast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(bundle.Get(), CFSTR("CFBundleExecutable")));
    return name ? folder / "Contents/Linux" / CFStringGetUTF8(name) : fs::path();
}

}  // namespace

bool LaunchPU(const Options& options) {
    const fs::path program = FindUtilityProgram();
    // The array borrows its pointers from `program` and `options`, so both have to live until
    // posix_spawn has returned.
    std::vector arguments{program.c_str(), "-uri", options.uri.c_str(), "-qname", options.queueName.c_str()};
    if (!options.plugIn.empty()) arguments.insert(arguments.end(), {"-puPlugin", options.plugIn.c_str()});
    arguments.push_back(nullptr);

    const auto argv = const_cast<char* const*>(arguments.data());
    // The utility is the user's to close: in a session of its own it outlives the tool, whose group the dialog ends.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    // The error number is the return value, not errno. An empty program path, where no utility was
    // found, fails here too.
    const int failed = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed == 0) return true;
    std::fputs("device-tool: cannot start PrinterUtility.app\n", stderr);
    return false;
}

bool ReadDeviceFile(const fs::path& file, plain::Value& outRoot) {
    CFRef<CFStringRef> reason;
    const auto root = AdoptCF(CFPropertyListCreateFromFile(file, reason.Receive()));
    if (!root) {
        // Standard error is all that the plug-in leaves the tool to say it with.
        std::fprintf(stderr, "device-tool: %s\n", CFStringGetUTF8(reason.Get()).c_str());
        return false;
    }
    outRoot = FromPlatform(root.Get());
    return true;
}

bool FindProfileURL(const fs::path& folder, const std::u16string& file, std::u16string& outURL) {
    const auto name = AdoptCF(CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(file.data()),
                                                           static_cast<CFIndex>(file.size())));
    std::error_code error;
    // Links are resolved in the part of the path that exists and the rest is normalised as text,
    // so the file itself need not exist.
    const auto url = CFURLFromPath(fs::weakly_canonical(folder / CFStringGetUTF8(name.Get()), error));
    if (!url) return false;
    outURL = CFStringGetView(CFURLGetString(url.Get()));
    return true;
}
