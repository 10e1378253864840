// The boxes that stand alone: mirror image, quiet printing and the automatic media width sensor.
#include "controls/SimpleControls.h"
#include "info/core/APageSetupInfo.h"
#include "info/media/APaperTypeInfo.h"
#include "info/media/APrintQualityInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/SummaryLines.h"

namespace {

constexpr ControlID kAutoMediaWidthBoxID{'chbx', 411};
constexpr ControlID kQuietPrintingBoxID{'chbx', 416};
constexpr ControlID kMirrorImageBoxID{'chbx', 417};

constexpr char kMirrorImageHelp[] = "Reverse the image or document.";
constexpr char kQuietPrintingHelp[] = "Print with less noise but at a slower speed.";

// The flag starts as false, so the box and the summary show off if the getter leaves it unwritten.
bool IsSensorOn(const APageSetupInfo& info) {
    bool isOn = false;
    info.GetAutoMediaWidthSensor(&isOn);
    return isOn;
}

}  // namespace

// Mirror image

void APaperTypeTabController::SetupMirrorImageControls() {
    // No box is bound where the printer lacks the setting. The update and change methods below
    // test the pointer and return at once when it is null, instead of asking about support again.
    if (!GetPaperTypeInfo().MirrorImageSupported()) return;
    fMirrorImageCheckBox = BindCheckBox(kMirrorImageBoxID, kMirrorImageHelp, kMirrorImageHelp);
}

void APaperTypeTabController::UpdateMirrorImageControls() {
    if (!fMirrorImageCheckBox) return;
    const APaperTypeInfo& info = GetPaperTypeInfo();
    fMirrorImageCheckBox->SetValue(info.GetMirrorImage());
    fMirrorImageCheckBox->SetEnabled(info.CanToggle(Setting::kMirrorImage));
}

void APaperTypeTabController::OnChangeMirrorImageCheckbox() {
    if (!fMirrorImageCheckBox) return;
    // The box is read when ChangeAndUpdate runs the lambda, not when the lambda is made. What the
    // change raises ends at DiscardingAll, whose result is not looked at here.
    const auto change = [this] { GetPaperTypeInfo().SetMirrorImage(fMirrorImageCheckBox->GetValue() != 0); };
    DiscardingAll([&] { ChangeAndUpdate("", change); });
}

void APaperTypeTabController::AppendMirrorImageSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    const APaperTypeInfo& info = GetPaperTypeInfo();
    // Support alone is not enough for a line: a supported setting that is disabled at the moment
    // is left out too.
    if (info.MirrorImageSupported() && !info.IsSettingDisabled(Setting::kMirrorImage)) {
        AppendSwitchLine(titles, values, "Mirror Image", info.GetMirrorImage());
    }
}

// Quiet printing

void APaperTypeTabController::SetupQuietPrintingControls() {
    if (!GetPrintQualityInfo().QuietPrintingSupported()) return;
    fQuietPrintingCheckBox = BindCheckBox(kQuietPrintingBoxID, kQuietPrintingHelp, kQuietPrintingHelp);
}

void APaperTypeTabController::UpdateQuietPrintingControls() {
    if (!fQuietPrintingCheckBox) return;
    const APrintQualityInfo& info = GetPrintQualityInfo();
    fQuietPrintingCheckBox->SetValue(info.GetQuietPrinting());
    // Only the clickability depends on CanToggle. The value is set in either case, so a dimmed box
    // still shows the current state.
    fQuietPrintingCheckBox->SetEnabled(info.CanToggle(Setting::kQuietPrinting));
}

void APaperTypeTabController::OnChangeQuietPrintingCheckbox() {
    if (!fQuietPrintingCheckBox) return;
    // The setter takes a validation decider. It is a local of the lambda and so exists just for
    // the length of that call.
    const auto change = [this] {
        AValidationDeciderYes yes;
        GetPrintQualityInfo().SetQuietPrinting(fQuietPrintingCheckBox->GetValue() != 0, yes);
    };
    DiscardingAll([&] { ChangeAndUpdate("", change); });
}

void APaperTypeTabController::AppendQuietPrintingSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    const APrintQualityInfo& info = GetPrintQualityInfo();
    // Support is the one condition here, so the line also appears while the setting cannot be
    // toggled, unlike the mirror image line.
    if (info.QuietPrintingSupported()) AppendSwitchLine(titles, values, "Quiet Printing", info.GetQuietPrinting());
}

// Automatic media width. Despite its name, IsAutoMediaWidthSensorEnabled is true when the setting is locked.
// Each box is dimmed where its setting is locked or its other value cannot hold now (ATorvelPdeInfo::CanToggle).

void APaperTypeTabController::SetupAutoMediaWidthControls() {
    if (!GetPageSetupInfo().AutoMediaWidthSensorSupported()) return;
    fAutoMediaWidthCheckBox = BindCheckBox(kAutoMediaWidthBoxID);
    // The box has its state as soon as it is bound. The call must follow the binding, because the
    // update does nothing while the pointer is null.
    UpdateAutoMediaWidthControls();
}

void APaperTypeTabController::UpdateAutoMediaWidthControls() {
    if (!fAutoMediaWidthCheckBox) return;
    const APageSetupInfo& info = GetPageSetupInfo();
    fAutoMediaWidthCheckBox->SetEnabled(info.CanToggle(Setting::kAutoMediaWidthSensor));
    fAutoMediaWidthCheckBox->SetValue(IsSensorOn(info));
}

void APaperTypeTabController::OnChangeAutoMediaWidthCheckBox() {
    if (!fAutoMediaWidthCheckBox) return;
    // There is no DiscardingAll around this change, so what it raises goes on to the caller.
    ChangeAndUpdate("APaperTypeTabController::OnChangeAutoMediaWidthCheckBox", [this] {
        AValidationDeciderYes yes;
        GetPageSetupInfo().SetAutoMediaWidthSensor(fAutoMediaWidthCheckBox->GetValue() != 0, yes);
    });
}

void APaperTypeTabController::AppendAutoMediaWidthSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    const APageSetupInfo& info = GetPageSetupInfo();
    // The negation keeps the line for a setting that is not locked. With support true and the lock
    // true the test is true && !true, and no line is added.
    if (info.AutoMediaWidthSensorSupported() && !info.IsAutoMediaWidthSensorEnabled()) {
        AppendSwitchLine(titles, values, "Auto Media Width Sensor", IsSensorOn(info));
    }
}
