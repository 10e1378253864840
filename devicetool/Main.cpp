// device-tool: the driver's line to the printer, here to a simulated one. The plug-in runs it as a child process.
//
// The dialog cannot open until its session has been accepted, and loading Qt takes a third as long as all that the
// dialog does. So this program links none of it: it accepts the session, and only then loads its actions.
#include <dlfcn.h>

#include <cstdlib>

#include "Actions.h"
#include "Pipes.h"
#include "foundation/MessageSocket.h"

namespace {

constexpr int kExitUsage = 2;
constexpr char kUsage[] = R"(usage: device-tool -uri URI -action GetMedia
       device-tool -uri URI -action StartServe -responsePort NAME
                   [-operationsTimeout SECONDS] [-formatAlertMessages YES]
       device-tool -uri URI -action LaunchPU -qname QUEUE [-puPlugin PATH]
)";

bool AcceptSession(const Options& options) {
    if (options.FindDeviceFile().empty()) return Refuse(kStatusUnknownDevice);
    if (!MessageSender::Connect(options.responsePort)) return Refuse(kStatusNoPort);
    return WriteLong(kStatusServing);
}

bool Perform(const Options& options) {
    void* const module = dlopen(ACTIONS_MODULE, RTLD_LAZY);
    const auto action = reinterpret_cast<decltype(&GetMedia)>(module ? dlsym(module, options.action.c_str()) : nullptr);
    if (!action) std::fprintf(stderr, "device-tool: %s\n", dlerror());
    return action && action(options);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = argc > 1 ? Options::Parse({argv + 1, argv + argc}) : std::nullopt;
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    if (options->action == "StartServe" && !AcceptSession(*options)) return EXIT_FAILURE;
    return Perform(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
