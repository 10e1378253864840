// A popup button whose menu is built at run time from items that are known by a key. A root item can own one submenu;
// while an item of it is selected, the closed popup shows that item's text in place of the root item's.
//
// A null menu argument means the root menu; any other must be the root menu or one of its submenus. The control's own
// value is the number of the selected root item, or of the one that owns the selected sub-item.
#pragma once

#include <optional>
#include <unordered_map>

#include "controls/AControl.h"
#include "menus/APopupItemMap.h"
#include "toolbox/Events.h"
#include "toolbox/HelpTags.h"
#include "toolbox/Menus.h"

class APopupButtonControl;

// What item 0 of each of a popup's menus refers to.
struct PopupMenuRefCon {
    APopupButtonControl* owner;
    MenuItemIndex parentItemIndex;  // The root item that owns the menu; 0 for the root menu.
};

class APopupButtonControl : public AControl {
public:
    // Lookups.

    SInt16 CountItems(MenuRef menu = nullptr) const;
    // For an unknown key, a record whose NamesItem() is false. Valid until the items are next changed.
    const PopupMenuItemRecord& GetItemRecord(const AQVString& key) const { return fItems.Get(key); }
    // Empty for a place without a keyed item. `itemIndex` counts from 1.
    AQVString FindItemKey(MenuID menuID, SInt16 itemIndex) const;
    // In these three a null menu is no menu at all.
    MenuRef FindSubMenu(MenuRef menu, MenuID id) const;
    static MenuItemIndex GetParentItemIndex(MenuRef menu);
    static bool IsValidItemIndex(MenuRef menu, MenuItemIndex index);

    // The selection. Values are root indexes from 0; a root item that owns a submenu cannot be selected.

    SInt32 GetValue() const override;
    void SetValue(SInt32 value) override;
    virtual void SetValueByKey(const AQVString& key);
    AQVString GetSelectedKey() const { return fSelectedKey; }
    bool HasCheckedSubItem() const { return fCheckedMenu && fCheckedItem != kNoCheckedItem; }

    // Building. Texts are localised as they are added. An operation that raises has changed nothing.

    void AddItem(const AQVString& text, const AQVString& key, bool loadHelp, const AQVString& helpName,
                 MenuRef menu = nullptr);
    // The help is looked up under the text or else under the key.
    void AddItem(const AQVString& text, const AQVString& key, bool loadHelp, bool helpFromText, MenuRef menu = nullptr);
    // A literal help name would be taken for `helpFromText`.
    void AddItem(const AQVString&, const AQVString&, bool, const char*, MenuRef = nullptr) = delete;
    void AddSeparator(const AQVString& key, MenuRef menu = nullptr);
    // `subMenuID` must differ from those of the popup's other menus. The root item owns the new menu.
    void AddSubMenu(MenuRef& outSubMenu, const AQVString& text, const AQVString& key, MenuID subMenuID, bool loadHelp,
                    bool helpFromText);
    // `afterIndex` 0 inserts at the top; one past the end appends.
    void InsertItem(const AQVString& text, const AQVString& key, MenuItemIndex afterIndex, bool loadHelp,
                    const AQVString& helpName, MenuRef menu = nullptr);
    // A submenu goes with its root item. Removing the selected item leaves nothing selected.
    void RemoveItem(const AQVString& key);
    // These two add an item without a key, and answer its number.
    MenuItemIndex AppendItemText(const AQVString& text, MenuRef menu = nullptr, MenuItemAttributes attributes = 0);
    MenuItemIndex InsertItemText(const AQVString& text, MenuItemIndex afterIndex, MenuRef menu = nullptr);

    // The items' state and texts. An unknown key raises the error of an index that is out of bounds.

    // `index` counts from 0.
    void EnableItem(SInt32 index, MenuRef menu = nullptr);
    void DisableItem(SInt32 index, MenuRef menu = nullptr);
    bool IsItemEnabled(SInt32 index, MenuRef menu = nullptr) const;
    // An item that owns a submenu keeps its state: the submenu's items change instead.
    void EnableAllItems(MenuRef menu = nullptr);
    void DisableAllItems(MenuRef menu = nullptr);
    // `item` counts from 1. The text is shown as it stands.
    void SetItemText(const AQVString& text, SInt32 item, MenuRef menu = nullptr);

    void EnableItemByKey(const AQVString& key, MenuRef menu = nullptr);
    void DisableItemByKey(const AQVString& key, MenuRef menu = nullptr);
    bool IsItemEnabledByKey(const AQVString& key, MenuRef menu = nullptr) const;
    void SetItemTextByKey(const AQVString& key, const AQVString& text, MenuRef menu = nullptr);

    // Makes the help tags follow the selection, in the menus that exist now.
    OSStatus InstallHelpCallbacks();

protected:
    // Empties the menu that the nib gave the control.
    void Setup() override;

private:
    static constexpr SInt16 kNoCheckedItem = -1;

    // Ties one menu to the popup for as long as it exists: through the menu's refcon and its command handler.
    class MenuLink {
    public:
        MenuLink(MenuRef menu, PopupMenuRefCon refCon);
        ~MenuLink();
        MenuLink(const MenuLink&) = delete;
        MenuLink& operator=(const MenuLink&) = delete;

        MenuRef Menu() const { return fMenu; }
        MenuItemIndex ParentItem() const { return fRefCon.parentItemIndex; }
        void SetParentItem(MenuItemIndex item) { fRefCon.parentItemIndex = item; }

    private:
        MenuRef fMenu;
        PopupMenuRefCon fRefCon;
        OwnedEventHandler fCommandHandler;
    };

    struct ItemPlace {
        MenuRef menu;
        SInt16 item;  // From 1; negative for an unknown key.
    };

    static const PopupMenuRefCon* GetRefCon(MenuRef menu);
    static MenuRef GetSubMenuOfItem(MenuRef menu, MenuItemIndex item);
    MenuRef ResolveMenu(MenuRef menu) const;
    // In the submenu of `menu` that the record names, or else in `menu` itself.
    ItemPlace LocateItem(const AQVString& key, MenuRef menu) const;

    void RefuseSubMenuOwner(SInt32 rootItem) const;
    void SelectRootItem(SInt32 item);
    void SelectSubItem(MenuRef subMenu, SInt32 item);
    void MarkSelectedItem(MenuRef menu, SInt32 index);
    void UncheckSubItem();
    OSStatus OnMenuCommand(MenuRef menu, SInt16 index);
    void OnMenuOpening();
    void OnMenuClosed();
    static OSStatus CommandHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept;
    static OSStatus MenuOpenCloseHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept;

    static PopupMenuItemRecord MakeRecord(const AQVString& text, bool loadHelp, const AQVString& helpName);
    void StoreRecord(const AQVString& key, PopupMenuItemRecord record, MenuRef menu, MenuItemIndex item);
    void ForgetSubMenu(MenuRef subMenu);
    // The items from `firstItem` on have moved by `delta`; the control had `oldValue` before they did.
    void FollowShiftedItems(MenuRef menu, MenuItemIndex firstItem, int delta, SInt32 oldValue);

    void SetAllItemsEnabled(MenuRef menu, bool enabled);

    static void LoadItemHelpTags(PopupMenuItemRecord& record, const AQVString& helpName);
    static void SetStaticHelp(MenuRef menu, const PopupMenuItemRecord& record);
    static OSStatus MenuItemHelpContentCallback(const MenuTrackingData* tracking, HMContentRequest request,
                                                HMContentProvidedType* outProvided, HMHelpContentPtr content) noexcept;

    MenuRef fRootMenu = nullptr;  // The control's.
    APopupItemMap fItems;
    AQVString fSelectedKey;
    // The own text of the root item that shows the checked sub-item's text.
    CFRef<CFStringRef> fSavedParentText;
    // While the menu is open, what that root item shows when it is closed.
    CFRef<CFStringRef> fDisplayedParentText;
    MenuRef fCheckedMenu = nullptr;
    SInt16 fCheckedItem = kNoCheckedItem;

    std::optional<MenuLink> fRootLink;
    std::unordered_multimap<MenuID, MenuLink> fSubMenus;
    OwnedEventHandler fOpenCloseHandler;
};
