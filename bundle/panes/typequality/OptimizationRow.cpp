// The popup that optimises for images or for drawings. An item's index is its OptimizationOptions value.
#include "info/media/AVersatileInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/ValueItems.h"
#include "plugin/Texts.h"

namespace {

constexpr ControlID kLabelID{'stxt', 407};
constexpr ControlID kPopupID{'pbtn', 408};

short CurrentOption(const AVersatileInfo& info) {
    short option = kOptimizeForImages;
    info.GetOptimizationOption(&option);
    return option;
}

}  // namespace

void APaperTypeTabController::SetupOptimizationControls() {
    if (!GetVersatileInfo().IsSettingEnabled(Setting::kOptimization)) return;

    APopupButtonControl& popup = BindPopup(fOptimizationGroup, kPopupID, kLabelID);
    for (const OptimizationOptions option : {kOptimizeForImages, kOptimizeForDrawings}) {
        // The bundle's strings turn the code into words.
        const AQVString code = kOptimizationOptionsStrings[option];
        popup.AddItem(code, code, kWithHelp, kHelpByKey);
    }
    popup.InstallHelpCallbacks();
}

void APaperTypeTabController::UpdateOptimizationControls() {
    APopupButtonControl* popup = PopupOf(fOptimizationGroup);
    if (!popup) return;
    const AVersatileInfo& info = GetVersatileInfo();
    // As every popup: an option that cannot hold now is dimmed, so that a choice never takes what the rules refuse.
    popup->DisableAllItems();
    for (const OptimizationOptions option : {kOptimizeForImages, kOptimizeForDrawings}) {
        if (info.IsOptimizationOptionValid(option)) popup->EnableItemByKey(kOptimizationOptionsStrings[option]);
    }
    popup->SetValue(CurrentOption(info));
}

void APaperTypeTabController::OnChangeOptimizationPopup() {
    ChangeAndUpdate("APaperTypeTabController::OnChangeOptimizationPopup()", [this] {
        const APopupButtonControl* popup = PopupOf(fOptimizationGroup);
        AValidationDeciderYes yes;
        if (popup) GetVersatileInfo().SetOptimizationOption(static_cast<short>(popup->GetValue()), yes);
    });
}

void APaperTypeTabController::AppendOptimizationSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    const AVersatileInfo& info = GetVersatileInfo();
    if (!info.IsSettingEnabled(Setting::kOptimization)) return;
    const bool forDrawings = CurrentOption(info) == kOptimizeForDrawings;
    AppendSummaryLine(titles, values, "Optimize for", Localized(forDrawings ? "Line Drawings" : "Text/Images"));
}
