// The colour popup. On a printer with exchangeable pens the ColorSync mode owns a submenu of them, and one choice in it
// sets both the mode and the pens.
#include "info/core/AColorInfo.h"
#include "info/media/AInkInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/SummaryLines.h"
#include "panes/typequality/ValueItems.h"
#include "plugin/Texts.h"

namespace {

constexpr ControlID kLabelID{'stxt', 405};
constexpr ControlID kPopupID{'pbtn', 406};

// The ColorSync mode's code, and the key of its item in either form.
constexpr char kColorSyncKey[] = "colorsync";
constexpr MenuID kPensSubMenuID = -7555;
constexpr char kTitleSeparator[] = " - ";

bool IsColorSync(const AColorModeValue& mode) { return mode == kColorOption1; }

}  // namespace

// The form of the menu is what the printer lists: what the job rules out now is dimmed by the refresh, so that a
// medium that rules ColorSync out at the start does not take the pens away for the whole dialog.
bool APaperTypeTabController::OffersPensUnderColorSync() const {
    return GetInkInfo().ListsPens() && GetColorInfo().IsPensSubmenuOn();
}

void APaperTypeTabController::SetupColorControls() {
    APopupButtonControl& popup = BindPopup(fColorGroup, kPopupID, kLabelID);
    std::vector<AColorModeValue> modes;
    GetColorInfo().GetColorModes(modes);
    std::sort(modes.begin(), modes.end());

    for (const AColorModeValue& mode : modes) {
        if (IsColorSync(mode) && OffersPensUnderColorSync()) {
            popup.AddSubMenu(fPensSubMenu, mode.GetUserString(), kColorSyncKey, kPensSubMenuID, kWithHelp, kHelpByKey);
            AddPenItems(popup, fPensSubMenu);
        } else {
            AddValueItem(popup, mode);
        }
    }
    popup.InstallHelpCallbacks();
}

void APaperTypeTabController::UpdateColorControls() {
    APopupButtonControl* popup = PopupOf(fColorGroup);
    if (!popup) return;

    // Before system version 10.2 the ColorSync mode is not listed, yet a default or a ticket can bring it. It then gets
    // an item that stays dimmed, so that the popup shows what will print.
    if (!fPensSubMenu) AddValueItem(*popup, GetColorInfo().GetColorMode());

    popup->DisableAllItems();
    ValuePick<AColorModeValue> allowed;
    GetColorInfo().GetFilteredColorModeList(allowed);
    for (const AColorModeValue& mode : allowed.values) {
        if (fPensSubMenu && IsColorSync(mode)) {
            EnablePensWithColorSync(*popup);
        } else {
            EnableValueItem(*popup, mode);
        }
    }
    SelectColorMode(*popup);
    fColorGroup.SetVisible(true, true);
}

// A sub-item sets ColorSync and its pens together, so it is enabled only where the pair can hold: pens that are valid
// now with ColorSync, or, while the pens cannot be chosen, those in force.
void APaperTypeTabController::EnablePensWithColorSync(APopupButtonControl& popup) const {
    const AInkInfo& info = GetInkInfo();
    std::vector<APensValue> pens;
    if (info.IsSettingEnabled(Setting::kInstalledPens)) {
        info.GetPenCfgListWithColorSync(&pens);
    } else {
        info.GetPenCfg(&pens.emplace_back());
    }
    for (const APensValue& each : pens) EnableValueItem(popup, each);
}

void APaperTypeTabController::SelectColorMode(APopupButtonControl& popup) {
    const AColorModeValue mode = GetColorInfo().GetColorMode();
    if (!fPensSubMenu) return SelectValueItem(popup, mode);

    AQVString title = Localized(popup.GetItemRecord(kColorSyncKey).text);
    if (IsColorSync(mode)) {
        APensValue pens;
        GetInkInfo().GetPenCfg(&pens);
        // The mode can be shown only through a sub-item, so pens that the printer does not list get theirs now.
        AddValueItem(popup, pens, fPensSubMenu);
        SelectValueItem(popup, pens);
        title = Localized(title + kTitleSeparator + Localized(pens.GetUserString()));
    } else {
        SelectValueItem(popup, mode);
    }
    popup.SetItemTextByKey(kColorSyncKey, title);
}

void APaperTypeTabController::OnChangeColorPopup() {
    ChangeAndUpdate("APaperTypeTabController::OnChangeColorPopup()", [this] {
        const APopupButtonControl* popup = PopupOf(fColorGroup);
        const AQVString key = popup ? popup->GetSelectedKey() : AQVString();
        // An item of the submenu names pens; decided before anything changes, since the new colour mode may lock them.
        const bool namesPens = popup && fPensSubMenu && popup->GetItemRecord(key).NamesItem() &&
                               popup->GetItemRecord(key).menuID == kPensSubMenuID;

        AValidationDeciderYes yes;
        GetColorInfo().SetColorMode(namesPens ? kColorSyncKey : key, yes);
        if (namesPens) GetInkInfo().SetPenCfg(key, yes);
    });
}

void APaperTypeTabController::AppendColorSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    if (fColorGroup.HasMaster()) AppendValueLine(titles, values, "Color", GetColorInfo().GetColorMode());
}
