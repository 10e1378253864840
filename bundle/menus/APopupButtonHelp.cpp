// The help tags of a popup's items: one text for the selected item, another for the rest.
#include "menus/APopupButtonControl.h"
#include "menus/MenuSupport.h"
#include "plugin/AHelpTagMap.h"
#include "support/BundlePaths.h"

// One callback serves the root menu and each sub-menu, since it finds its popup from the menu
// being tracked. Without a root menu there is nothing to install on, which counts as success. The
// first refusal is returned at once, and the menus before it keep the callback.
OSStatus APopupButtonControl::InstallHelpCallbacks() {
    if (!fRootMenu) return noErr;

    const HMMenuItemContentUPP callback = NewHMMenuItemContentUPP(MenuItemHelpContentCallback);
    if (const OSStatus status = HMInstallMenuItemContentCallback(fRootMenu, callback)) return status;
    for (const auto& [id, link] : fSubMenus) {
        if (const OSStatus status = HMInstallMenuItemContentCallback(link.Menu(), callback)) return status;
    }
    return noErr;
}

// When the map has no tags for the name, nothing is localised.
void APopupButtonControl::LoadItemHelpTags(PopupMenuItemRecord& record, const AQVString& helpName) {
    if (!AHelpTagMap::GetInstance().GetHelpTags(helpName, record.helpWhenSelected, record.helpWhenNotSelected)) return;

    record.helpWhenSelected = record.helpWhenSelected.Localize(GetPDEBundle());
    record.helpWhenNotSelected = record.helpWhenNotSelected.Localize(GetPDEBundle());
}

// What the item shows for as long as its menu has no callback.
void APopupButtonControl::SetStaticHelp(MenuRef menu, const PopupMenuItemRecord& record) {
    if (record.helpWhenNotSelected.IsEmpty()) return;

    HMContentProvidedType provided = kHMContentNotProvided;
    HMHelpContentRec content;
    // For kHelpTagNotSupported the answer is not kHMContentProvided, so the test below leaves the
    // menu item alone. No mouse is being tracked here, hence the empty rectangle.
    AnswerMenuItemHelp(record.helpWhenNotSelected, {}, provided, content);
    if (provided == kHMContentProvided) HMSetMenuItemHelpContent(menu, record.itemIndex, &content);
}

OSStatus APopupButtonControl::MenuItemHelpContentCallback(const MenuTrackingData* tracking, HMContentRequest request,
                                                          HMContentProvidedType* outProvided,
                                                          HMHelpContentPtr content) noexcept {
    // The records keep their texts, so there is nothing to dispose of.
    if (request != kHMSupplyContent || !tracking || !outProvided || !content) return noErr;

    const PopupMenuRefCon* refCon = GetRefCon(tracking->menu);
    if (!refCon || !refCon->owner) return noErr;

    // An exception leaving this noexcept function would end the process, so the lookups run inside
    // DiscardingAll.
    DiscardingAll([&, &popup = *refCon->owner] {
        // The place gives the key, and the key the record. A place without a record gives an empty
        // key.
        const AQVString key = popup.fItems.FindKey(GetMenuID(tracking->menu), tracking->itemUnderMouse);
        const PopupMenuItemRecord& record = popup.fItems.Get(key);
        AnswerMenuItemHelp(key == popup.fSelectedKey ? record.helpWhenSelected : record.helpWhenNotSelected,
                           tracking->itemRect, *outProvided, *content);
    });
    return noErr;
}
