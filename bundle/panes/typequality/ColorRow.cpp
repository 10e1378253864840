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

std::vector<APensValue> ValidPens(const AInkInfo& info) {
    std::vector<APensValue> pens;
    info.GetPenCfgList(&pens);
    return pens;
}

}  // namespace

bool APaperTypeTabController::IsColorSyncOfferedWithPens() const {
    return GetInkInfo().IsSettingEnabled(Setting::kInstalledPens) && GetColorInfo().IsColorSyncModeAllowed();
}

void APaperTypeTabController::SetupColorControls() {
    APopupButtonControl& popup = BindPopup(fColorGroup, kPopupID, kLabelID);
    std::vector<AColorModeValue> modes;
    GetColorInfo().GetColorModes(modes);
    std::sort(modes.begin(), modes.end());

    for (const AColorModeValue& mode : modes) {
        if (IsColorSync(mode) && IsColorSyncOfferedWithPens()) {
            popup.AddSubMenu(fPensSubMenu, mode.GetUserString(), kColorSyncKey, kPensSubMenuID, kWithHelp, kHelpByKey);
            AddPenItems(popup, fPensSubMenu);
        } else {
            AddValueItem(popup, mode);
        }
    }
    popup.InstallHelpCallbacks();
}

// The menu keeps the form that it was built in, even if the settings would now give it the other.
void APaperTypeTabController::UpdateColorControls() {
    APopupButtonControl* popup = PopupOf(fColorGroup);
    if (!popup) return;

    // Before system version 10.2 the ColorSync mode is not listed, yet a default or a ticket can bring it. It then gets
    // an item that stays dimmed, so that the popup shows what will print.
    if (!fPensSubMenu) AddValueItem(*popup, GetColorInfo().GetColorMode());

    // With the submenu, this dims each pen as the separate popup of the pens does.
    popup->DisableAllItems();
    ValuePick<AColorModeValue> allowed;
    GetColorInfo().GetFilteredColorModeList(allowed);
    for (const AColorModeValue& mode : allowed.values) {
        if (fPensSubMenu && IsColorSync(mode) && IsColorSyncOfferedWithPens()) {
            EnableValidPens(*popup);
        } else {
            EnableValueItem(*popup, mode);
        }
    }
    SelectColorMode(*popup);
    fColorGroup.SetVisible(true, true);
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
        const std::vector<APensValue> pens = ValidPens(GetInkInfo());
        // Decided before anything changes, since the new colour mode may lock the pens.
        const bool namesPens =
            std::ranges::find(pens, key, &APensValue::GetCodeString) != pens.end() && IsColorSyncOfferedWithPens();

        AValidationDeciderYes yes;
        GetColorInfo().SetColorMode(namesPens ? kColorSyncKey : key, yes);
        if (namesPens) GetInkInfo().SetPenCfg(key, yes);
    });
}

void APaperTypeTabController::AppendColorSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    if (fColorGroup.HasMaster()) AppendValueLine(titles, values, "Color", GetColorInfo().GetColorMode());
}
