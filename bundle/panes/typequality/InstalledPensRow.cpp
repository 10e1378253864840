// The popup of the installed pens, for a printer without the ColorSync mode. With that mode they belong to its submenu.
#include "info/core/AColorInfo.h"
#include "info/media/AInkInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/ValueItems.h"

namespace {

constexpr ControlID kLabelID{'stxt', 409};
constexpr ControlID kPopupID{'pbtn', 410};

}  // namespace

// Offered by what the printer lists, as the colour popup's form is: where it has the ColorSync mode, the pens belong
// to that mode's submenu.
void APaperTypeTabController::SetupInstalledPensControls() {
    if (!GetInkInfo().ListsPens() || GetColorInfo().ListsColorSyncMode()) return;

    APopupButtonControl& popup = BindPopup(fInstalledPensGroup, kPopupID, kLabelID);
    AddPenItems(popup);
    popup.InstallHelpCallbacks();
}

void APaperTypeTabController::UpdateInstalledPensControls() {
    APopupButtonControl* popup = PopupOf(fInstalledPensGroup);
    if (!popup) return;

    APensValue pens;
    GetInkInfo().GetPenCfg(&pens);
    // Pens that the printer does not list can come with a ticket, and the popup has to show what will print.
    AddValueItem(*popup, pens);
    popup->DisableAllItems();
    // While the pens cannot be chosen, every item is dimmed.
    if (GetInkInfo().IsSettingEnabled(Setting::kInstalledPens)) EnableValidPens(*popup);
    SelectValueItem(*popup, pens);
}

void APaperTypeTabController::InstalledPensPopup() {
    ChangeAndUpdate("APaperTypeTabController::InstalledPensPopup()", [this] {
        const APopupButtonControl* popup = PopupOf(fInstalledPensGroup);
        AValidationDeciderYes yes;
        if (popup) GetInkInfo().SetPenCfg(popup->GetSelectedKey(), yes);
    });
}

void APaperTypeTabController::AddPenItems(APopupButtonControl& popup, MenuRef menu) const {
    std::vector<APensValue> listed;
    GetInkInfo().GetListedPenCfgList(&listed);
    for (const APensValue& pens : listed) AddValueItem(popup, pens, menu);
}

// A medium's rules can rule out pens, and another medium allow them again: those ruled out now are dimmed.
void APaperTypeTabController::EnableValidPens(APopupButtonControl& popup) const {
    std::vector<APensValue> valid;
    GetInkInfo().GetPenCfgList(&valid);
    for (const APensValue& pens : valid) EnableValueItem(popup, pens);
}
