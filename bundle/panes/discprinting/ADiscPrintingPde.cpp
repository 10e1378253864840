// The "Disc Printing" pane as the print dialog sees it.
#include "job/SettingKeys.h"
#include "plugin/APde.h"

namespace {

class ADiscPrintingPde : public APde {
public:
    void GetSummaryText(CFMutableArrayRef titles, CFMutableArrayRef values) override {
        // The pane's controller writes the lines, so the summary and the controls come from one
        // place.
        RequireContentController().GetSummaryInfo(titles, values);
    }

protected:
    CFStringRef GetKind() const override { return CFSTR("com.qel.print.pde.TorvelDiscPrinting"); }
    AQVString GetAvailabilitySettingName() const override { return Setting::kDiscPaneAvailable.CodeName(); }
    AQVString GetTitle() const override { return "Disc Printing"; }
    UInt32 GetMaxHeight() const override { return 285; }
    UInt32 GetMaxWidth() const override { return 610; }
    ADictionary GetDescription() const override { return DescribeController("ADiscPrintingController"); }
};

// Built at namespace scope, so it exists before the factory function below can use it.
const APde::ARegistrar<ADiscPrintingPde> gRegistrar("E6F50767-EAE0-4986-9BEC-09A95F24342A");

}  // namespace

// CFPlugIn looks a factory up by its name, so C linkage must keep that name unmangled.
extern "C" void* DiscPrintingPdePluginFactory(CFAllocatorRef allocator, CFUUIDRef requestedType) {
    return gRegistrar.CreateInstance(allocator, requestedType);
}
