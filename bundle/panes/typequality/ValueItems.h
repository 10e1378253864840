// Popup items that stand for the values of a setting: the user string is an item's text, and the code string its key.
//
// The settings can come to hold a value that had no item when the menu was built. A refresh must not fail on that, so
// these pass over such a value, where the popup's own operations raise.
#pragma once

#include "controls/AControlGroupAction.h"
#include "menus/APopupButtonControl.h"
#include "values/ATorvelValueTypeUnique.h"

// The last arguments of APopupButtonControl::AddItem and AddSubMenu.
inline constexpr bool kWithHelp = true;
inline constexpr bool kWithoutHelp = false;
inline constexpr bool kHelpByKey = false;

// The group's master; null for a row that is not offered.
APopupButtonControl* PopupOf(const AControlGroupAction& group);

// With the help texts that its key has. Does nothing for a value that has an item.
void AddValueItem(APopupButtonControl& popup, const ATorvelValueTypeUnique& value, MenuRef menu = nullptr);
void EnableValueItem(APopupButtonControl& popup, const ATorvelValueTypeUnique& value);
void SelectValueItem(APopupButtonControl& popup, const ATorvelValueTypeUnique& value);
