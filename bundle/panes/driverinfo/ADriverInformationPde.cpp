// The "Printer Driver Information" pane as the print dialog sees it. Every printer has it.
#include "plugin/APde.h"

namespace {

class ADriverInformationPde : public APde {
protected:
    bool IsAvailable() const override { return true; }
    CFStringRef GetKind() const override { return CFSTR("com.qel.print.pde.TorvelDriverInformation"); }
    AQVString GetAvailabilitySettingName() const override { return {}; }
    AQVString GetTitle() const override { return "Printer Driver Information"; }
    UInt32 GetMaxHeight() const override { return 250; }
    // Less than the pane needs: the dialog does not clip to it.
    UInt32 GetMaxWidth() const override { return 150; }
    ADictionary GetDescription() const override { return DescribeController("ADriverInformationController"); }
};

const APde::ARegistrar<ADriverInformationPde> gRegistrar("D5C3CE24-A853-42E6-AFC4-B45D809F0583");

}  // namespace

extern "C" void* DriverInformationPdePluginFactory(CFAllocatorRef allocator, CFUUIDRef requestedType) {
    return gRegistrar.CreateInstance(allocator, requestedType);
}
