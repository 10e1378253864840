/*
 * Keeps menus as trees of items, in which an item may own a submenu. A new menu holds a shared
 * pointer to itself in fSelf, and attaching it moves that pointer into the item, so an empty fSelf
 * marks a menu that is no longer the caller's to dispose of. Disposal runs down the tree from a
 * menu to its submenus. Item indexes start at 1, and 0 stands for the menu itself where reference
 * constants are concerned. Changes to the items' number or texts are reported through
 * TextsChanged.
 */
#include "toolbox/Menus.h"

#include <algorithm>
#include <limits>
#include <span>

#include "foundation/QtStrings.h"
#include "toolbox/internal/MenuObject.h"

namespace {

using Item = MenuObject::Item;

// Callers read indexes as signed numbers.
constexpr std::size_t kMaxItems = std::numeric_limits<SInt16>::max();

void DisposeSubMenus(std::span<Item> items) {
    for (Item& item : items) {
        // The item lets go of the submenu before Dispose runs, and the temporary pointer keeps the
        // submenu alive until that call returns.
        if (item.subMenu) std::exchange(item.subMenu, nullptr)->Dispose();
    }
}

OSStatus WithRefCon(MenuRef menu, MenuItemIndex index, auto operation) {
    // An invalid menu goes this way even with index 0, which leaves the error status to
    // WithMenuItem.
    if (index != 0 || !IsValid(menu)) return WithMenuItem(menu, index, [&](Item& item) { operation(item.refCon); });
    operation(menu->fRefCon);
    return noErr;
}

}  // namespace

// Searches the whole tree below this menu, and counts the menu itself as contained.
bool MenuObject::Contains(const MenuObject& menu) const {
    return this == &menu ||
           std::ranges::any_of(fItems, [&](const Item& item) { return item.subMenu && item.subMenu->Contains(menu); });
}

void MenuObject::Dispose() {
    // fSelf may be the last reference to this object. Held in a local, it keeps the members usable
    // until the function returns.
    const auto keep = std::move(fSelf);
    Retire();
    DisposeSubMenus(fItems);
    fItems.clear();
    fOnTextsChanged = nullptr;
}

OSStatus CreateNewMenu(MenuID id, MenuAttributes, MenuRef* outMenu) {
    if (!outMenu) return paramErr;
    const auto menu = std::make_shared<MenuObject>(id);
    // This cycle keeps the menu alive without an outside owner, until Dispose or
    // SetMenuItemHierarchicalMenu moves the pointer out.
    menu->fSelf = menu;
    *outMenu = menu.get();
    return noErr;
}

void DisposeMenu(MenuRef menu) {
    if (IsValid(menu) && menu->fSelf) menu->Dispose();
}

EventTargetRef GetMenuEventTarget(MenuRef menu) { return IsValid(menu) ? menu : nullptr; }

MenuID GetMenuID(MenuRef menu) { return IsValid(menu) ? menu->fID : MenuID{0}; }

OSStatus SetMenuID(MenuRef menu, MenuID id) {
    if (!IsValid(menu)) return menuInvalidErr;
    menu->fID = id;
    return noErr;
}

UInt16 CountMenuItems(MenuRef menu) { return IsValid(menu) ? static_cast<UInt16>(menu->fItems.size()) : 0; }

OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemAttributes attributes,
                                        MenuCommand commandID, MenuItemIndex* outNewItem) {
    // In a menu of 3 items the new one goes after item 3, and the count afterwards, 4, is its
    // index. For an invalid menu the count is 0 and the insertion reports the error.
    const OSStatus status = InsertMenuItemTextWithCFString(menu, text, CountMenuItems(menu), attributes, commandID);
    if (status == noErr && outNewItem) *outNewItem = CountMenuItems(menu);
    return status;
}

OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID) {
    if (!IsValid(menu)) return menuInvalidErr;
    auto& items = menu->fItems;
    if (items.size() >= kMaxItems) return memFullErr;
    // Item numbers start at 1, so `afterItem` is also the new item's position counted from 0. With
    // 3 items, 1 makes the new item number 2, and 10 is cut to 3, which appends.
    items.insert(items.begin() + std::min<std::ptrdiff_t>(afterItem, std::ssize(items)),
                 {.text = ToQString(text),
                  .commandID = commandID,
                  .enabled = !(attributes & kMenuItemAttrDisabled),
                  .separator = (attributes & kMenuItemAttrSeparator) != 0});
    menu->TextsChanged();
    return noErr;
}

OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, UInt32 count) {
    if (!IsValid(menu)) return menuInvalidErr;
    if (count == 0) return noErr;
    auto& items = menu->fItems;
    // Find must come first, so that the subtraction cannot wrap. With 5 items and firstItem 4, 5 -
    // 3 leaves 2 that may be deleted; a count of 3 fails and nothing is removed.
    if (!menu->Find(firstItem) || count > items.size() - (firstItem - 1)) return menuItemNotFoundErr;
    const auto first = items.begin() + (firstItem - 1);
    // Erasing alone would just drop the pointers; a submenu still referenced elsewhere would then
    // remain undisposed.
    DisposeSubMenus({first, count});
    items.erase(first, first + count);
    menu->TextsChanged();
    return noErr;
}

OSStatus DeleteMenuItem(MenuRef menu, MenuItemIndex item) { return DeleteMenuItems(menu, item, 1); }

OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outText) {
    if (!outText) return paramErr;
    // The caller gets its own reference to the string and must release it. On failure outText is
    // not written.
    return WithMenuItem(menu, item, [&](const Item& found) { *outText = ToCFString(found.text).Detach(); });
}

OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text) {
    return WithMenuItem(menu, item, [&](Item& found) {
        found.text = ToQString(text);
        menu->TextsChanged();
    });
}

// Check marks and enabled states change without TextsChanged, unlike texts.
OSStatus CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked) {
    return WithMenuItem(menu, item, [&](Item& found) { found.checked = checked; });
}

OSStatus EnableMenuItem(MenuRef menu, MenuItemIndex item) {
    return WithMenuItem(menu, item, [](Item& found) { found.enabled = true; });
}

OSStatus DisableMenuItem(MenuRef menu, MenuItemIndex item) {
    return WithMenuItem(menu, item, [](Item& found) { found.enabled = false; });
}

Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
    bool enabled = false;
    // The status is dropped, so an item that is not found reads as disabled.
    WithMenuItem(menu, item, [&](const Item& found) { enabled = found.enabled; });
    return enabled;
}

OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* outSubMenu) {
    if (!outSubMenu) return paramErr;
    *outSubMenu = nullptr;
    // The pointer is lent; the item goes on owning the submenu.
    return WithMenuItem(menu, item, [&](const Item& found) { *outSubMenu = found.subMenu.get(); });
}

OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef subMenu) {
    if (!IsValid(menu) || !IsValid(subMenu)) return menuInvalidErr;
    // Refuses a menu that already has an owner, and one that would close a loop: if A holds B,
    // then A cannot go under B, nor under itself.
    if (!subMenu->fSelf || subMenu->Contains(*menu)) return paramErr;
    return WithMenuItem(menu, item, [&](Item& found) {
        DisposeSubMenus({&found, 1});
        // Ownership moves only once the item is found, so after a failure the caller still owns
        // `subMenu`. The submenu just disposed of cannot be the new one, as its fSelf was already
        // empty.
        found.subMenu = std::move(subMenu->fSelf);
    });
}

OSStatus GetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void** outRefCon) {
    if (!outRefCon) return paramErr;
    *outRefCon = nullptr;
    return WithRefCon(menu, item, [&](void* stored) { *outRefCon = stored; });
}

OSStatus SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void* refCon) {
    // The slot is taken by reference so that the assignment reaches the item or menu. The old
    // pointer is overwritten, not freed.
    return WithRefCon(menu, item, [&](void*& stored) { stored = refCon; });
}
