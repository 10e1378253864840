// Enabling a popup's items and changing their texts, by place and by key.
#include "menus/APopupButtonControl.h"
#include "menus/MenuSupport.h"

namespace {

constexpr char kEnableOutOfBounds[] = "Index out of bounds in APopupButtonControl::EnableItem";
constexpr char kOutOfBounds[] = "The index is out of bound!";

// Turns an index from 0 into the Menu Manager's item number from 1. In a menu of three items 0 to
// 2 pass and become 1 to 3, while 3 and -1 throw with the caller's text. An empty menu refuses
// every index.
MenuItemIndex ItemAtIndex(MenuRef menu, SInt32 index, const char* failure) {
    if (index < 0 || index >= CountMenuItems(menu)) throw AQVBadParameterException(failure);
    return static_cast<MenuItemIndex>(index + 1);
}

}  // namespace

void APopupButtonControl::EnableItem(SInt32 index, MenuRef menu) {
    // Resolved first, so that the bounds are checked against the same menu that is changed.
    menu = ResolveMenu(menu);
    EnableMenuItem(menu, ItemAtIndex(menu, index, kEnableOutOfBounds));
}

void APopupButtonControl::DisableItem(SInt32 index, MenuRef menu) {
    menu = ResolveMenu(menu);
    DisableMenuItem(menu, ItemAtIndex(menu, index, kOutOfBounds));
}

bool APopupButtonControl::IsItemEnabled(SInt32 index, MenuRef menu) const {
    menu = ResolveMenu(menu);
    return IsMenuItemEnabled(menu, ItemAtIndex(menu, index, kOutOfBounds));
}

void APopupButtonControl::EnableAllItems(MenuRef menu) { SetAllItemsEnabled(ResolveMenu(menu), true); }

void APopupButtonControl::DisableAllItems(MenuRef menu) { SetAllItemsEnabled(ResolveMenu(menu), false); }

void APopupButtonControl::SetAllItemsEnabled(MenuRef menu, bool enabled) {
    const MenuItemIndex count = CountMenuItems(menu);
    for (MenuItemIndex item = 1; item <= count; ++item) {
        // An item that owns a sub-menu keeps its own state, and the walk goes down into its items
        // instead. With a plain item 1 and three sub-items under item 2, item 1 and those three
        // change.
        if (MenuRef subMenu = GetSubMenuOfItem(menu, item)) {
            SetAllItemsEnabled(subMenu, enabled);
        } else if (enabled) {
            EnableMenuItem(menu, item);
        } else {
            DisableMenuItem(menu, item);
        }
    }
}

void APopupButtonControl::SetItemText(const AQVString& text, SInt32 item, MenuRef menu) {
    menu = ResolveMenu(menu);
    // Unlike the index of EnableItem, `item` counts from 1 here, so the count itself is still
    // valid.
    if (item < 1 || item > CountItems(menu)) throw AQVBadParameterException(kEnableOutOfBounds);
    SetMenuItemText(menu, static_cast<MenuItemIndex>(item), text);
}

void APopupButtonControl::EnableItemByKey(const AQVString& key, MenuRef menu) {
    const ItemPlace place = LocateItem(key, ResolveMenu(menu));
    // The place may lie in a sub-menu, so its own menu is passed on. Its item counts from 1: item
    // 3 goes in as index 2, and ItemAtIndex makes it 3 again.
    EnableItem(place.item - 1, place.menu);
}

void APopupButtonControl::DisableItemByKey(const AQVString& key, MenuRef menu) {
    const ItemPlace place = LocateItem(key, ResolveMenu(menu));
    DisableItem(place.item - 1, place.menu);
}

bool APopupButtonControl::IsItemEnabledByKey(const AQVString& key, MenuRef menu) const {
    const ItemPlace place = LocateItem(key, ResolveMenu(menu));
    return IsItemEnabled(place.item - 1, place.menu);
}

void APopupButtonControl::SetItemTextByKey(const AQVString& key, const AQVString& text, MenuRef menu) {
    const ItemPlace place = LocateItem(key, ResolveMenu(menu));
    // No 1 is taken off, because SetItemText counts from 1 as the place does.
    SetItemText(text, place.item, place.menu);
}
