// The "Media Type/Quality" pane as the print dialog sees it.
#include "foundation/CFURL.h"
#include "graphics/ColorSync.h"
#include "info/core/AColorInfo.h"
#include "info/core/APDEInfo.h"
#include "info/core/ATorvelInfoMgr.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/SummaryLines.h"
#include "plugin/APde.h"
#include "plugin/PaneDescription.h"
#include "plugin/Texts.h"

namespace {

// What the splitter layout needs below the controls.
constexpr unsigned long kStatusAlertsHeight = 145;

// Null for a URL that names no local profile, or a path that the location cannot hold.
OwnedProfile OpenProfile(const AQVString& urlString) {
    // Text that is no valid URL gives a null here, which becomes an empty path and ends in the
    // null return below.
    const auto url = AdoptCF(CFURLCreateWithString(kCFAllocatorDefault, urlString.GetCFString(), nullptr));
    const std::string path = url ? CFURLGetPath(url.Get()).string() : std::string();
    CMProfileLocation location{cmPathBasedProfile, {}};
    // The test is >= because a terminating zero has to fit as well: an array of N bytes takes a
    // path of at most N - 1. std::string::copy writes no terminator, so the zeroed location
    // supplies it.
    if (path.empty() || path.size() >= sizeof location.path) return nullptr;
    path.copy(location.path, path.size());

    CMProfileRef profile = nullptr;
    // The profile is handed to its owner only after noErr. Otherwise the owner is empty, and there
    // is nothing to close.
    return OwnedProfile(CMOpenProfile(&profile, &location) == noErr ? profile : nullptr);
}

// Null when the profile has none.
CFRef<CFStringRef> CopyDescription(CMProfileRef profile) {
    CFRef<CFStringRef> text;
    // The multi-language description is tried first, because a profile may carry its name there in
    // the user's language. The older description below serves profiles without that tag.
    if (CMCopyProfileLocalizedString(profile, cmProfileDescriptionMLTag, nullptr, nullptr, text.Receive()) == noErr) {
        return text;
    }
    Str255 name{};
    ScriptCode script = 0;
    if (CMGetScriptProfileDescription(profile, name, &script) != noErr) return {};
    // The cast works because the classic Mac script codes have the same numbers as the matching
    // CFString encodings: script 0 is Roman and encoding 0 is MacRoman, and 1 is Japanese in both.
    return AdoptCF(CFStringCreateWithPascalString(kCFAllocatorDefault, name, static_cast<CFStringEncoding>(script)));
}

// Chooses the controller for the pane and makes its print summary. The controls themselves belong
// to the controller that GetDescription names.
class AQelTypeAndQualityPde : public APde {
public:
    void GetSummaryText(CFMutableArrayRef titles, CFMutableArrayRef values) override;

protected:
    CFStringRef GetKind() const override { return CFSTR("com.qel.print.pde.TorvelTypeAndQuality"); }
    AQVString GetAvailabilitySettingName() const override { return Setting::kMediaPaneAvailable.CodeName(); }
    AQVString GetTitle() const override { return "Media Type/Quality"; }
    UInt32 GetMaxHeight() const override { return 305; }
    UInt32 GetMaxWidth() const override { return 342; }
    ADictionary GetDescription() const override;

    // For a summary that is made without the pane's controller, which appends these lines itself.
    virtual void AppendResolutionSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
        AppendResolutionLines(titles, values, *GetInfoManager()->GetPrintQualityInfo());
    }
    // Appends nothing for a profile that cannot be read.
    virtual void AppendColorSyncProfileSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

private:
    bool UsesSplitter() const;
    AQVString GetProfileURL() const;
};

const APde::ARegistrar<AQelTypeAndQualityPde> gRegistrar("3D68702D-E27B-4B1F-A258-8B08DAF98159");

bool AQelTypeAndQualityPde::UsesSplitter() const {
    try {
        const APDEInfo* info = GetInfoManager()->GetPDEInfo();
        // A null info counts as no splitter, like a failure that is no AQVException, so the pane
        // then stands alone. An AQVException goes on to the caller.
        return info && info->GetTabControllers();
    } catch (const AQVException&) {
        throw;
    } catch (...) {
        return false;
    }
}

ADictionary AQelTypeAndQualityPde::GetDescription() const {
    if (!UsesSplitter()) {
        ADictionary description = DescribeController(APaperTypeTabController::kClassName);
        // Makes APaperTypeTabController set up its colour row, which it leaves out without this
        // key.
        description.SetData(kUseColorPopupKey, true);
        return description;
    }
    // This bundle has no splitter, so the pane stays empty.
    ADictionary description = DescribeController("ASplitterController");
    description.SetData(kTopControllerClassKey, APaperTypeTabController::kClassName);
    description.SetData(kBottomControllerClassKey, "AStatusAlertsController");
    // 305 for the controls and 145 below them make 450. GetMaxHeight is virtual, so an override
    // changes the sum too.
    description.SetData(kRootPaneHeightKey, GetMaxHeight() + kStatusAlertsHeight);
    return description;
}

void AQelTypeAndQualityPde::GetSummaryText(CFMutableArrayRef titles, CFMutableArrayRef values) {
    const bool completed = DiscardingAll([&] {
        // The controller appends its lines first, so the profile line comes last. This call needs
        // a content controller.
        RequireContentController().GetSummaryInfo(titles, values);
        // On 10.2 alone the pane adds the ColorSync profile to the summary itself.
        if (GetSystemRelease(GetSystemVersion(kSystem10_3)) == kSystem10_2) {
            AppendColorSyncProfileSummary(titles, values);
        }
    });
    // Whatever went wrong inside, the caller sees this one general error with no text. Lines that
    // were appended before the failure are not removed.
    if (!completed) throw AQVException(kPMGeneralError, "");
}

AQVString AQelTypeAndQualityPde::GetProfileURL() const {
    const AVariant value = GetInfoManager()->GetColorInfo()->Lookup(Setting::kColorProfile).GetValue();
    // AppendColorSyncProfileSummary discards this exception, so a job without a profile value just
    // gets no profile line.
    if (value.IsEmpty()) throw AQVNotReadyException("no current colorsync profile setting value!");
    const auto profile = variant_cast<AColorSyncProfileUnique>(value);
    // A profile that is not custom is known by its code string. If that is not the URL of a local
    // profile, OpenProfile returns null and the line is left out.
    return profile.IsCustom() ? profile.GetCustomProfileURL() : profile.GetCodeString();
}

void AQelTypeAndQualityPde::AppendColorSyncProfileSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    Discarding<AQVNotReadyException>([&] {
        const OwnedProfile profile = OpenProfile(GetProfileURL());
        if (!profile) return;
        if (const auto description = CopyDescription(profile.get())) {
            // The string takes a reference of its own, since `description` gives up its reference
            // at the end of this block.
            AppendSummaryLine(titles, values, "ColorSync profile", AQVString::Retain(description.Get()));
        }
    });
}

}  // namespace

// CFPlugIn finds a factory function by the name in the bundle's property list, so the name must
// stay unmangled, and renaming it means changing that list too.
extern "C" void* QelTypeAndQualityPdePluginFactory(CFAllocatorRef allocator, CFUUIDRef requestedType) {
    return gRegistrar.CreateInstance(allocator, requestedType);
}
