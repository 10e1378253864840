// Adding and removing a popup's items, with the records and the selection kept in step with the menus.
#include "menus/APopupButtonControl.h"
#include "menus/MenuSupport.h"
#include "support/BundlePaths.h"
#include "support/ScopeGuards.h"

namespace {

constexpr char kSeparatorText[] = "-";
constexpr char kSubMenuFailed[] = "Failed to insert the submenu into the popup menu!";
// Root items count from 1, so a value of 0 stands for none of them.
constexpr SInt32 kNoItemValue = 0;

}  // namespace

MenuItemIndex APopupButtonControl::AppendItemText(const AQVString& text, MenuRef menu, MenuItemAttributes attributes) {
    const MenuItemIndex item = AppendMenuItem(ResolveMenu(menu), text.Localize(GetPDEBundle()), attributes);
    // CountItems without an argument counts the root menu, so appending to a submenu leaves the
    // maximum as it was.
    SetMaximum(CountItems());
    return item;
}

MenuItemIndex APopupButtonControl::InsertItemText(const AQVString& text, MenuItemIndex afterIndex, MenuRef menu) {
    menu = ResolveMenu(menu);
    // Appending shifts no items, so nothing has to follow. In a menu of 4 items, both 4 and 9 as
    // `afterIndex` append item 5.
    if (afterIndex >= CountMenuItems(menu)) return AppendItemText(text, menu);

    // The base class's value is the root item number from 1, unlike this class's own GetValue. It
    // is read before the menu changes, as FollowShiftedItems needs the old one.
    const SInt32 value = AControl::GetValue();
    InsertMenuItem(menu, text.Localize(GetPDEBundle()), afterIndex);
    const MenuItemIndex item = afterIndex + 1;
    // With `afterIndex` 2 the new item is 3; the old item 3 becomes 4, and so does a value of 3.
    FollowShiftedItems(menu, item, +1, value);
    return item;
}

void APopupButtonControl::AddItem(const AQVString& text, const AQVString& key, bool loadHelp, const AQVString& helpName,
                                  MenuRef menu) {
    InsertItem(text, key, CountItems(menu), loadHelp, helpName, menu);
}

void APopupButtonControl::AddItem(const AQVString& text, const AQVString& key, bool loadHelp, bool helpFromText,
                                  MenuRef menu) {
    AddItem(text, key, loadHelp, helpFromText ? text : key, menu);
}

void APopupButtonControl::AddSeparator(const AQVString& key, MenuRef menu) {
    menu = ResolveMenu(menu);
    const MenuItemIndex item = AppendItemText(kSeparatorText, menu, kMenuItemAttrSeparator);
    StoreRecord(key, MakeRecord(kSeparatorText, false, {}), menu, item);
}

void APopupButtonControl::AddSubMenu(MenuRef& outSubMenu, const AQVString& text, const AQVString& key, MenuID subMenuID,
                                     bool loadHelp, bool helpFromText) {
    RequireMenu(fRootMenu);
    PopupMenuItemRecord record = MakeRecord(text, loadHelp, helpFromText ? text : key);

    MenuRef subMenu = nullptr;
    ThrowIfError(CreateNewMenu(0, 0, &subMenu), kSubMenuFailed);
    // Disposes of the menu if a step before its attachment raises.
    OwnedMenu unattached(subMenu);
    ThrowIfError(SetMenuID(subMenu, subMenuID), kSubMenuFailed);

    const MenuItemIndex item = AppendItemText(text);
    // Undoes the append if attaching or linking the submenu raises, so that no root item is left
    // without its submenu.
    ScopeExit takeItemBack([&] {
        DeleteMenuItem(fRootMenu, item);
        SetMaximum(CountItems());
    });
    ThrowIfError(SetMenuItemHierarchicalMenu(fRootMenu, item, subMenu), kSubMenuFailed);
    // The root item owns the menu from here on, so the guard must let go of it; a later failure is
    // undone by deleting the item.
    subMenu = unattached.release();
    // A MenuLink can be neither copied nor moved, as the menu's refcon points into it. It is
    // therefore built in place, in a map whose elements keep their address.
    fSubMenus.emplace(std::piecewise_construct, std::forward_as_tuple(subMenuID),
                      std::forward_as_tuple(subMenu, PopupMenuRefCon{this, item}));
    takeItemBack.Dismiss();

    StoreRecord(key, std::move(record), fRootMenu, item);
    outSubMenu = subMenu;
}

void APopupButtonControl::InsertItem(const AQVString& text, const AQVString& key, MenuItemIndex afterIndex,
                                     bool loadHelp, const AQVString& helpName, MenuRef menu) {
    menu = ResolveMenu(menu);
    // The help comes first, so that its failure leaves no item without a record.
    PopupMenuItemRecord record = MakeRecord(text, loadHelp, helpName);
    const MenuItemIndex item = InsertItemText(text, afterIndex, menu);
    StoreRecord(key, std::move(record), menu, item);
}

void APopupButtonControl::RemoveItem(const AQVString& key) {
    if (key == fSelectedKey) fSelectedKey.Clear();
    if (!fItems.Get(key).NamesItem()) return;

    const auto [menu, item] = LocateItem(key, fRootMenu);
    const SInt32 value = AControl::GetValue();
    fItems.Erase(key);
    // Unchecking and forgetting the submenu come before the deletion, while the item numbers still
    // hold and the submenu still exists.
    if (menu == fCheckedMenu && item == fCheckedItem) UncheckSubItem();
    if (MenuRef subMenu = GetSubMenuOfItem(menu, item)) ForgetSubMenu(subMenu);
    DeleteMenuItems(menu, item, 1);
    // When item 2 of 5 goes, items 3 to 5 become 2 to 4, and a value of 4 becomes 3.
    FollowShiftedItems(menu, item + 1, -1, value);

    // The item that has moved into this place was not chosen, and must not look it.
    if (menu == fRootMenu && value == item) AControl::SetValue(kNoItemValue);
}

PopupMenuItemRecord APopupButtonControl::MakeRecord(const AQVString& text, bool loadHelp, const AQVString& helpName) {
    PopupMenuItemRecord record;
    record.text = text;
    if (loadHelp) LoadItemHelpTags(record, helpName);
    return record;
}

void APopupButtonControl::StoreRecord(const AQVString& key, PopupMenuItemRecord record, MenuRef menu,
                                      MenuItemIndex item) {
    // The place is filled in only now, since the item's number is not known until it is in the
    // menu.
    record.menuID = GetMenuID(menu);
    record.itemIndex = item;
    SetStaticHelp(menu, record);
    fItems.Store(key, std::move(record));
}

// Must run while the submenu exists: its ID is needed to erase its records, and destroying its
// MenuLink touches the menu. If the selection lies in it, the selected key goes too.
void APopupButtonControl::ForgetSubMenu(MenuRef subMenu) {
    if (subMenu == fCheckedMenu) {
        UncheckSubItem();
        fSelectedKey.Clear();
    }
    fItems.EraseMenu(GetMenuID(subMenu));
    std::erase_if(fSubMenus, [subMenu](const auto& entry) { return entry.second.Menu() == subMenu; });
}

void APopupButtonControl::FollowShiftedItems(MenuRef menu, MenuItemIndex firstItem, int delta, SInt32 oldValue) {
    fItems.Shift(GetMenuID(menu), firstItem, delta);
    if (menu == fCheckedMenu && fCheckedItem >= firstItem) fCheckedItem += delta;
    // The maximum is set before the value, which could otherwise be cut off at the old maximum.
    // Lowering it may itself alter the value, hence the use of `oldValue` below.
    SetMaximum(CountItems());
    // A shift within a submenu ends here, because the control's value and the parent item numbers
    // refer to root items only.
    if (menu != fRootMenu) return;

    for (auto& [id, link] : fSubMenus) {
        if (link.ParentItem() >= firstItem) link.SetParentItem(link.ParentItem() + delta);
    }
    if (oldValue >= firstItem) AControl::SetValue(oldValue + delta);
}
