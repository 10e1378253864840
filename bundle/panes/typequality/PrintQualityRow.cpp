// The print quality popup, from the coarsest quality to the finest.
#include "info/media/APrintQualityInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/SummaryLines.h"
#include "panes/typequality/ValueItems.h"

namespace {

constexpr ControlID kLabelID{'stxt', 403};
constexpr ControlID kPopupID{'pbtn', 404};

// With a quality's title, its name in the help-tag map.
constexpr char kHelpNamePrefix[] = "Quality.";

// The setup and the handler of the popup both take their qualities from here; the ascending sort
// gives the menu its order.
std::vector<AQualityValue> SortedQualities(const APrintQualityInfo& info) {
    std::vector<AQualityValue> qualities;
    info.GetPrintQualityList(&qualities);
    std::sort(qualities.begin(), qualities.end());
    return qualities;
}

// With a single valid quality there is nothing to choose, so neither the popup nor the summary
// line appears; it takes at least two.
bool OffersQualities(const APrintQualityInfo& info) {
    return info.IsSettingEnabled(Setting::kPrintQuality) &&
           info.Lookup(Setting::kPrintQuality).GetAllValidValues().size() > 1;
}

AQualityValue CurrentQuality(const APrintQualityInfo& info) {
    AQualityValue quality;
    info.GetPrintQuality(&quality);
    return quality;
}

}  // namespace

void APaperTypeTabController::SetupPrintQualityControls() {
    const APrintQualityInfo& info = GetPrintQualityInfo();
    if (!OffersQualities(info)) return;

    const std::vector<AQualityValue> qualities = SortedQualities(info);
    // Kept for the refresh: with five qualities here and three allowed later, the list counts as
    // changed.
    fPrintQualityCount = qualities.size();
    APopupButtonControl& popup = BindPopup(fPrintQualityGroup, kPopupID, kLabelID);
    for (const AQualityValue& quality : qualities) {
        const AQVString& title = quality.GetUserString();
        // The code is the item's key, by which the choice is found again. The help name is built
        // from the title before localization: "Best" would give "Quality.Best".
        popup.AddItem(title, quality.GetCodeString(), kWithHelp, kHelpNamePrefix + title);
    }
    popup.InstallHelpCallbacks();
}

void APaperTypeTabController::UpdatePrintQualityControls() {
    APopupButtonControl* popup = PopupOf(fPrintQualityGroup);
    // No popup was bound if the printer offered too few qualities at setup, and then the refresh
    // has nothing to do.
    if (!popup) return;

    popup->DisableAllItems();
    const APrintQualityInfo& info = GetPrintQualityInfo();
    ValuePick<AQualityValue> allowed;
    info.GetPrintQualityValuePick(&allowed);
    fPrintQualityListChanged = allowed.values.size() != fPrintQualityCount;
    for (const AQualityValue& quality : allowed.values) EnableValueItem(*popup, quality);

    // The quality in force is matched by its number. If the allowed ones do not include it, the
    // popup shows the pick that came with them; this changes only the display, not the setting.
    const auto current = std::ranges::find(allowed.values, CurrentQuality(info).GetValue(), &AQualityValue::GetValue);
    SelectValueItem(*popup, current != allowed.values.end() ? *current : allowed.pick);
}

void APaperTypeTabController::OnChangePrintQualityPopup() {
    ChangeAndUpdate("APaperTypeTabController::OnChangePrintQualityPopup()", [this] {
        const APopupButtonControl* popup = PopupOf(fPrintQualityGroup);
        if (!popup) return;

        APrintQualityInfo& info = GetPrintQualityInfo();
        const std::vector<AQualityValue> qualities = SortedQualities(info);
        // The popup knows a quality by its code, but SetPrintQuality takes its number, so the list
        // translates one into the other. A key that matches no quality leaves the setting alone.
        const auto chosen = std::ranges::find(qualities, popup->GetSelectedKey(), &AQualityValue::GetCodeString);
        AValidationDeciderYes yes;
        if (chosen != qualities.end()) info.SetPrintQuality(chosen->GetValue(), yes);
    });
}

void APaperTypeTabController::AppendPrintQualitySummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    const APrintQualityInfo& info = GetPrintQualityInfo();
    // The same test as at setup, so the line appears under the condition that governs the popup.
    if (OffersQualities(info)) AppendValueLine(titles, values, "Quality", CurrentQuality(info));
}
