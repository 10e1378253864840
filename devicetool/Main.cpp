// device-tool: the driver's line to the printer, here to a simulated one. The plug-in runs it as a child process.
//
// The dialog cannot open until its session has been accepted and its first requests answered, and loading QtCore
// into a process costs several times what the tool does with it. So the tool links none of it: it reads plain device
// files and writes its answers itself, and loads its module, which is built on the platform, only for what is left:
// starting the printer utility, and a device file or a profile's path that the plain property lists decline.
#include <dlfcn.h>

#include <cstdlib>

#include "Actions.h"
#include "Pipes.h"
#include "SimulatedDevice.h"
#include "foundation/CFMessagePort.h"
#include "foundation/MessageSocket.h"

namespace {

constexpr int kExitUsage = 2;
constexpr char kUsage[] = R"(usage: device-tool -uri URI -action GetMedia
       device-tool -uri URI -action StartServe -responsePort NAME
                   [-operationsTimeout SECONDS] [-formatAlertMessages YES]
       device-tool -uri URI -action LaunchPU -qname QUEUE [-puPlugin PATH]
)";

constexpr SInt32 kRequestReset = 0x01;

// Empty where the tree is too deep to be written, as the platform's writer leaves it.
std::string ToXML(const plain::Value& value) { return plain::Write(value).value_or(std::string()); }

// Writes the printer's media to standard output.
bool GetMedia(const Options& options) {
    const auto device = SimulatedDevice::Open(options.FindDeviceFile());
    if (!device) return Refuse(kStatusUnknownDevice);

    const std::string xml = ToXML(device->DescribeMedia());
    return WriteLong(static_cast<SInt32>(xml.size())) && Write(xml.data(), xml.size());
}

// Answers the requests of a session that has been accepted, on the response port, until standard input ends.
bool StartServe(const Options& options) {
    auto device = SimulatedDevice::Open(options.FindDeviceFile());
    const auto port = MessageSender::Connect(options.responsePort);
    if (!port) return false;

    const auto send = [&](const plain::Value& message) {
        return port->Send(0, ToXML(message), options.timeoutSeconds);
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

bool AcceptSession(const Options& options) {
    if (options.FindDeviceFile().empty()) return Refuse(kStatusUnknownDevice);
    if (!MessageSender::Connect(options.responsePort)) return Refuse(kStatusNoPort);
    return WriteLong(kStatusServing);
}

bool Perform(const Options& options) {
    if (options.action == "GetMedia") return GetMedia(options);
    if (options.action == "StartServe") return AcceptSession(options) && StartServe(options);
    const auto launch = FindInModule<decltype(&LaunchPU)>("LaunchPU");
    return launch && launch(options);
}

}  // namespace

void* FindInModuleNamed(const char* name) {
    static void* const module = dlopen(ACTIONS_MODULE, RTLD_LAZY);
    void* const function = module ? dlsym(module, name) : nullptr;
    if (!function) {
        // Only the first failure of a load leaves its reason.
        const char* const reason = dlerror();
        std::fprintf(stderr, "device-tool: %s\n", reason ? reason : "cannot load " ACTIONS_MODULE);
    }
    return function;
}

int main(int argc, char** argv) {
    const auto options = argc > 1 ? Options::Parse({argv + 1, argv + argc}) : std::nullopt;
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    return Perform(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
