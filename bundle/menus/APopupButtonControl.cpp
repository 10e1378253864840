// The popup's set-up, and the lookups that its other operations share.
#include "menus/APopupButtonControl.h"

#include "menus/MenuSupport.h"

namespace {

ACRControl::AClassFactory<APopupButtonControl> gFactory("pbtn");

// The Menu Manager takes item 0 to mean the menu as a whole.
constexpr MenuItemIndex kMenuItself = 0;

// The popup goes to the handler as its user data, so the returned owner must not outlive the
// popup.
OwnedEventHandler InstallMenuHandler(MenuRef menu, EventHandlerProcPtr handler, AControl::EventTypes types,
                                     APopupButtonControl* popup, const char* failure) {
    EventHandlerRef installed = nullptr;
    if (InstallEventHandler(GetMenuEventTarget(menu), NewEventHandlerUPP(handler), static_cast<UInt32>(types.size()),
                            types.begin(), popup, &installed) != noErr) {
        throw AQVInternalException(failure);
    }
    return OwnedEventHandler(installed);
}

}  // namespace

// The menu keeps the address of fRefCon, so the link must stay where it was built. If setting the
// refcon raises, the destructor does not run, but fCommandHandler is already complete and is
// released as a member.
APopupButtonControl::MenuLink::MenuLink(MenuRef menu, PopupMenuRefCon refCon)
    : fMenu(menu),
      fRefCon(refCon),
      fCommandHandler(InstallMenuHandler(menu, CommandHandler, {{kEventClassCommand, kEventCommandProcess}},
                                         refCon.owner, "Error: command event handler not installed!")) {
    ThrowIfError(SetMenuItemRefCon(menu, kMenuItself, &fRefCon), "Failed to tie the menu to its popup!");
}

APopupButtonControl::MenuLink::~MenuLink() {
    // The menu may have gone with its control, and it or its address may be another popup's by now.
    if (GetRefCon(fMenu) == &fRefCon) SetMenuItemRefCon(fMenu, kMenuItself, nullptr);
}

void APopupButtonControl::Setup() {
    AControl::Setup();
    fRootMenu = RequireMenu(GetControlPopupMenuHandle(GetControlRef()));
    DeleteMenuItems(fRootMenu, 1, CountMenuItems(fRootMenu));
    fRootLink.emplace(fRootMenu, PopupMenuRefCon{this, 0});
    // Opening and closing are watched on the root menu alone, whereas commands are handled for
    // each menu through its MenuLink.
    fOpenCloseHandler = InstallMenuHandler(fRootMenu, MenuOpenCloseHandler,
                                           {{kEventClassMenu, kEventMenuOpening}, {kEventClassMenu, kEventMenuClosed}},
                                           this, "Error: MenuOpenClose event handler isn't installed!");
}

SInt16 APopupButtonControl::CountItems(MenuRef menu) const {
    return static_cast<SInt16>(CountMenuItems(ResolveMenu(menu)));
}

AQVString APopupButtonControl::FindItemKey(MenuID menuID, SInt16 itemIndex) const {
    return fItems.FindKey(menuID, static_cast<MenuItemIndex>(itemIndex));
}

MenuRef APopupButtonControl::FindSubMenu(MenuRef menu, MenuID id) const {
    // Only root items own submenus.
    if (menu != fRootMenu) return nullptr;

    const MenuLink* topmost = nullptr;
    // The map's order is unspecified, so among submenus with the same ID the one with the lowest
    // parent item is taken: of parents 5 and 2, the one under item 2.
    for (auto [entry, end] = fSubMenus.equal_range(id); entry != end; ++entry) {
        if (!topmost || entry->second.ParentItem() < topmost->ParentItem()) topmost = &entry->second;
    }
    return topmost ? topmost->Menu() : nullptr;
}

MenuItemIndex APopupButtonControl::GetParentItemIndex(MenuRef menu) {
    const PopupMenuRefCon* refCon = GetRefCon(menu);
    // The answer 0 covers both the root menu and a menu that is tied to no popup.
    return refCon ? refCon->parentItemIndex : 0;
}

bool APopupButtonControl::IsValidItemIndex(MenuRef menu, MenuItemIndex index) {
    // In a menu of 3 items, 1 to 3 are valid; 0 is refused because it means the menu itself.
    return index != kMenuItself && index <= CountMenuItems(menu);
}

// The status is ignored because `refCon` starts as null, so a failed call reads like an untied
// menu. Anything else found there is taken for a PopupMenuRefCon, so no other kind of pointer may
// be stored on item 0 of these menus.
const PopupMenuRefCon* APopupButtonControl::GetRefCon(MenuRef menu) {
    void* refCon = nullptr;
    GetMenuItemRefCon(menu, kMenuItself, &refCon);
    return static_cast<const PopupMenuRefCon*>(refCon);
}

// Null for an item without a submenu, which callers use as the test for one.
MenuRef APopupButtonControl::GetSubMenuOfItem(MenuRef menu, MenuItemIndex item) {
    MenuRef subMenu = nullptr;
    GetMenuItemHierarchicalMenu(menu, item, &subMenu);
    return subMenu;
}

MenuRef APopupButtonControl::ResolveMenu(MenuRef menu) const { return RequireMenu(menu ? menu : fRootMenu); }

APopupButtonControl::ItemPlace APopupButtonControl::LocateItem(const AQVString& key, MenuRef menu) const {
    const PopupMenuItemRecord& record = fItems.Get(key);
    // Given the root menu, this finds the submenu that holds the item. Given a submenu,
    // FindSubMenu answers null and the menu passed in is kept, whatever menu the record names.
    MenuRef subMenu = FindSubMenu(menu, record.menuID);
    return {subMenu ? subMenu : menu, static_cast<SInt16>(record.itemIndex)};
}
