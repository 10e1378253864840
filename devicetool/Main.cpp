// device-tool: the driver's line to the printer, here to a simulated one. The plug-in runs it as a child process.
#include <cstdio>
#include <cstdlib>

#include "Actions.h"

namespace {

constexpr int kExitUsage = 2;
constexpr char kUsage[] = R"(usage: device-tool -uri URI -action GetMedia
       device-tool -uri URI -action StartServe -responsePort NAME
                   [-operationsTimeout SECONDS] [-formatAlertMessages YES]
       device-tool -uri URI -action LaunchPU -qname QUEUE [-puPlugin PATH]
)";

}  // namespace

int main(int argc, char** argv) {
    const auto options = argc > 1 ? Options::Parse({argv + 1, argv + argc}) : std::nullopt;
    for (const auto& [name, run] :
         {std::pair{"GetMedia", &GetMedia}, {"StartServe", &StartServe}, {"LaunchPU", &LaunchPU}}) {
        if (options && options->action == name) return run(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
