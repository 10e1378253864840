// Menus: lists of items, shown by a popup control. Changing one is cheap, as it becomes a widget only while it is open.
//
// Opening a popup puts a check mark on the root item that is its value. A choice then sends kEventMenuOpening and
// kEventMenuClosed to each menu that was open, and kEventCommandProcess to the chosen item's own menu. Only when that
// answers eventNotHandledErr does the popup take the root item (the parent, for a sub-item) as its value and send a
// hit.
#pragma once

#include "toolbox/ToolboxTypes.h"

using MenuAttributes = UInt32;
using MenuItemAttributes = UInt32;
using MenuCommand = UInt32;
inline constexpr MenuItemAttributes kMenuItemAttrDisabled = 0x01;
inline constexpr MenuItemAttributes kMenuItemAttrSeparator = 0x40;

// The ID of the menu that a popup control comes with.
inline constexpr MenuID kPopupRootMenuID = -12345;

// The caller owns the new menu until SetMenuItemHierarchicalMenu succeeds with it.
OSStatus CreateNewMenu(MenuID id, MenuAttributes attributes, MenuRef* outMenu);
// Does nothing to a menu that an item or a control owns.
void DisposeMenu(MenuRef menu);
using OwnedMenu = Owned<MenuRef, DisposeMenu>;

EventTargetRef GetMenuEventTarget(MenuRef menu);
MenuID GetMenuID(MenuRef menu);
OSStatus SetMenuID(MenuRef menu, MenuID id);

UInt16 CountMenuItems(MenuRef menu);
// A menu holds at most 32767 items; one more is memFullErr. `outNewItem` may be null.
OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemAttributes attributes,
                                        MenuCommand commandID, MenuItemIndex* outNewItem);
// `afterItem` 0 inserts at the top; one past the end appends.
OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID);
// The items' submenus go with them. Deleting no items succeeds.
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, UInt32 count);
OSStatus DeleteMenuItem(MenuRef menu, MenuItemIndex item);

OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outText);
OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text);
OSStatus CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked);
OSStatus EnableMenuItem(MenuRef menu, MenuItemIndex item);
OSStatus DisableMenuItem(MenuRef menu, MenuItemIndex item);
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);

// `outSubMenu` is null for an item without one, and on failure.
OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* outSubMenu);
// The item takes over `subMenu`, which must have no owner yet, and disposes of the one it had.
OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef subMenu);

// Item 0 has one too. `outRefCon` is null when none was set, and on failure.
OSStatus GetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void** outRefCon);
OSStatus SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, void* refCon);
