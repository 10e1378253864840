#include "Actions.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "Pipes.h"
#include "SimulatedDevice.h"
#include "foundation/CFBundle.h"
#include "foundation/CFCollections.h"
#include "foundation/CFMessagePort.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFURL.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt32 kRequestReset = 0x01;

CFRef<CFDataRef> ToXML(const CFRef<CFDictionaryRef>& dictionary) {
    return AdoptCF(CFPropertyListCreateXMLData(nullptr, dictionary.Get()));
}

// Empty when there is none.
fs::path FindUtilityProgram() {
    std::error_code error;
    const fs::path folder = fs::read_symlink("/proc/self/exe", error).replace_filename("PrinterUtility.app");
    const auto bundle = AdoptCF(error ? nullptr : CFBundleCreate(nullptr, CFURLFromPath(folder).Get()));
    if (!bundle) return {};
    const auto name =
        CFCast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(bundle.Get(), CFSTR("CFBundleExecutable")));
    return name ? folder / "Contents/Linux" / CFStringGetUTF8(name) : fs::path();
}

}  // namespace

bool GetMedia(const Options& options) {
    const auto device = SimulatedDevice::Open(options.FindDeviceFile());
    if (!device) return Refuse(kStatusUnknownDevice);

    const auto xml = ToXML(device->DescribeMedia());
    const CFIndex length = CFDataGetLength(xml.Get());
    return WriteLong(static_cast<SInt32>(length)) && Write(CFDataGetBytePtr(xml.Get()), length);
}

bool StartServe(const Options& options) {
    auto device = SimulatedDevice::Open(options.FindDeviceFile());
    const auto port = AdoptCF(CFMessagePortCreateRemote(nullptr, CFStringFromUTF8(options.responsePort).Get()));
    if (!port) return false;

    const auto send = [&](const CFRef<CFDictionaryRef>& message) {
        return CFMessagePortSendRequest(port.Get(), 0, ToXML(message).Get(), options.timeoutSeconds);
    };
    for (SInt32 mask = 0; ReadLong(mask);) {
        if (mask & kRequestReset) device = SimulatedDevice::Open(options.FindDeviceFile());
        SInt32 status = send(device ? device->Answer(mask) : SimulatedDevice::MakeFailure());
        // The answer was too large, and the plug-in should not go on waiting for it.
        if (status == kCFMessagePortTransportError) status = send(SimulatedDevice::MakeFailure());
        if (status != kCFMessagePortSuccess) return false;
    }
    return true;
}

bool LaunchPU(const Options& options) {
    const fs::path program = FindUtilityProgram();
    std::vector arguments{program.c_str(), "-uri", options.uri.c_str(), "-qname", options.queueName.c_str()};
    if (!options.plugIn.empty()) arguments.insert(arguments.end(), {"-puPlugin", options.plugIn.c_str()});
    arguments.push_back(nullptr);

    const auto argv = const_cast<char* const*>(arguments.data());
    // The utility is the user's to close: in a session of its own it outlives the tool, whose group the dialog ends.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed == 0) return true;
    std::fputs("device-tool: cannot start PrinterUtility.app\n", stderr);
    return false;
}
