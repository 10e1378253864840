// The popup of the installed pens, for a printer without the ColorSync mode. With that mode they belong to its submenu.
#include "info/core/AColorInfo.h"
#include "info/media/AInkInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/ValueItems.h"

namespace {

constexpr ControlID kLabelID{'stxt', 409};
constexpr ControlID kPopupID{'pbtn', 410};

bool HasColorSyncMode(const AColorInfo& info) {
    std::vector<AColorModeValue> modes;
    info.GetColorModes(modes);
    return std::find(modes.begin(), modes.end(), kColorOption1) != modes.end() ||
           info.WouldBeValid(Setting::kColorMode, kColorOption1);
}

}  // namespace

void APaperTypeTabController::SetupInstalledPensControls() {
    const AInkInfo& info = GetInkInfo();
    if (!info.IsSettingEnabled(Setting::kInstalledPens) || HasColorSyncMode(GetColorInfo())) return;

    std::vector<APensValue> valid;
    info.GetPenCfgList(&valid);
    APopupButtonControl& popup = BindPopup(fInstalledPensGroup, kPopupID, kLabelID);
    for (const APensValue& pens : valid) AddValueItem(popup, pens);
    popup.InstallHelpCallbacks();
}

void APaperTypeTabController::UpdateInstalledPensControls() {
    APopupButtonControl* popup = PopupOf(fInstalledPensGroup);
    if (!popup || !GetInkInfo().IsSettingEnabled(Setting::kInstalledPens)) return;

    APensValue pens;
    GetInkInfo().GetPenCfg(&pens);
    // Pens that were not valid at set-up can come with a ticket or the remembered pens, and the popup has to show
    // what will print.
    AddValueItem(*popup, pens);
    // A medium's rules can rule out pens that were valid at set-up: they are dimmed, as in the ColorSync submenu.
    popup->DisableAllItems();
    std::vector<APensValue> valid;
    GetInkInfo().GetPenCfgList(&valid);
    for (const APensValue& each : valid) EnableValueItem(*popup, each);
    SelectValueItem(*popup, pens);
}

void APaperTypeTabController::InstalledPensPopup() {
    ChangeAndUpdate("APaperTypeTabController::InstalledPensPopup()", [this] {
        const APopupButtonControl* popup = PopupOf(fInstalledPensGroup);
        AValidationDeciderYes yes;
        if (popup) GetInkInfo().SetPenCfg(popup->GetSelectedKey(), yes);
    });
}
