// How a popup's item is selected, by code or by the user, and how a selected sub-item is shown on its root item.
#include "menus/APopupButtonControl.h"

namespace {

// Gives a failed selection one general exception. As it throws, the callers never reach the line
// that stores the new fSelectedKey, and the old key stays.
template <class Replaced, class Selection>
void ReportingBadData(Selection&& select) {
    if (!Discarding<Replaced>(select)) {
        throw AQVInternalException("Error: Bad internal data - cannot set the new value!");
    }
}

// Null when there is no such item.
CFRef<CFStringRef> CopyItemText(MenuRef menu, MenuItemIndex item) {
    CFRef<CFStringRef> text;
    if (APopupButtonControl::IsValidItemIndex(menu, item)) CopyMenuItemTextAsCFString(menu, item, text.Receive());
    return text;
}

// Does nothing without a text or without such an item.
void ShowItemText(MenuRef menu, MenuItemIndex item, const CFRef<CFStringRef>& text) {
    if (text && APopupButtonControl::IsValidItemIndex(menu, item)) SetMenuItemTextWithCFString(menu, item, text.Get());
}

}  // namespace

// The control holds a root item's number from 1, while callers count from 0: item 3 reads as 2.
// For a selected sub-item this is the place of its parent in the root menu.
SInt32 APopupButtonControl::GetValue() const { return AControl::GetValue() - 1; }

void APopupButtonControl::SetValue(SInt32 value) {
    if (value < 0 || value >= GetMaximum()) throw AQVInternalException("Error: New control value is out of bounds!");

    const SInt32 item = value + 1;
    // Refused before any mark, value or key has changed.
    RefuseSubMenuOwner(item);
    ReportingBadData<AQVException>([&] { SelectRootItem(item); });
    fSelectedKey = FindItemKey(GetMenuID(fRootMenu), static_cast<SInt16>(item));
}

void APopupButtonControl::SetValueByKey(const AQVString& key) {
    if (key == fSelectedKey) return;

    const ItemPlace place = LocateItem(key, fRootMenu);
    // The control's value can only name a root item, so a sub-item needs the other route, which
    // selects its parent.
    if (place.menu == fRootMenu) {
        RefuseSubMenuOwner(place.item);
        ReportingBadData<std::exception>([&] { SelectRootItem(place.item); });
    } else {
        ReportingBadData<std::exception>([&] { SelectSubItem(place.menu, place.item); });
    }
    fSelectedKey = key;
}

void APopupButtonControl::RefuseSubMenuOwner(SInt32 rootItem) const {
    if (GetSubMenuOfItem(fRootMenu, static_cast<MenuItemIndex>(rootItem))) {
        throw AQVInternalException("Error: Trying to set the PopUpButton value to root menu item that has submenu!");
    }
}

void APopupButtonControl::SelectRootItem(SInt32 item) {
    // Marking comes first, as it takes an old sub-item's text off its root item before the value
    // moves.
    MarkSelectedItem(fRootMenu, item);
    AControl::SetValue(item);
}

// Sub-item 2 of the menu under root item 4 is selected by checking it, writing its text on item 4
// and making 4 the control's value.
void APopupButtonControl::SelectSubItem(MenuRef subMenu, SInt32 item) {
    MarkSelectedItem(subMenu, item);

    const MenuItemIndex parent = GetParentItemIndex(subMenu);
    if (!IsValidItemIndex(fRootMenu, parent)) throw AQVInternalException("Error: parentItemIndex is out of bounds!");
    if (AControl::GetValue() == parent) {
        Redraw();  // The value stays, but the text of its item is new.
    } else {
        AControl::SetValue(parent);
    }
}

void APopupButtonControl::MarkSelectedItem(MenuRef menu, SInt32 index) {
    // `index` counts from 1. It is checked before the old mark goes, so a bad one leaves the
    // previous selection marked.
    if (index <= 0 || index > CountMenuItems(menu)) throw AQVBadParameterException("Error: Invalid parameters!.");

    // Must come before the fields below are overwritten, as it needs the old ones. It also gives
    // the parent its own text back: for a second sub-item of the same parent, the text saved below
    // would otherwise be the first sub-item's.
    UncheckSubItem();
    // A root item gets no check mark here, only the removal of the old one.
    if (menu == fRootMenu) return;

    fCheckedMenu = menu;
    fCheckedItem = static_cast<SInt16>(index);
    CheckMenuItem(menu, fCheckedItem, true);

    const MenuItemIndex parent = GetParentItemIndex(menu);
    fSavedParentText = CopyItemText(fRootMenu, parent);
    ShowItemText(fRootMenu, parent, CopyItemText(menu, fCheckedItem));
}

void APopupButtonControl::UncheckSubItem() {
    if (!HasCheckedSubItem()) return;

    CheckMenuItem(fCheckedMenu, fCheckedItem, false);
    ShowItemText(fRootMenu, GetParentItemIndex(fCheckedMenu), std::exchange(fSavedParentText, {}));
    // With the menu open, its closing must not bring the old sub-item's text back.
    fDisplayedParentText = {};
    // Cleared last, since the parent is looked up through this menu.
    fCheckedMenu = nullptr;
    fCheckedItem = kNoCheckedItem;
}

OSStatus APopupButtonControl::OnMenuCommand(MenuRef menu, SInt16 index) {
    MarkSelectedItem(menu, index);
    fSelectedKey = FindItemKey(GetMenuID(menu), index);
    // The mark and the key are set by now. Returning eventNotHandledErr lets the command go on to
    // the standard handling, which brings the value up to date.
    if (menu == fRootMenu || !IsSystem10_1()) return eventNotHandledErr;

    // System version 10.1 neither takes the value nor sends the hit for a sub-item.
    AControl::SetValue(GetParentItemIndex(menu));
    ControlCast<AControl>(GetControlContainer()).SendHit(this);
    return noErr;
}

// An open menu shows the parent under its own name. If "More" owns the selected "Small", the
// button reads "Small", the open menu lists "More", and closing brings "Small" back.
void APopupButtonControl::OnMenuOpening() {
    if (!HasCheckedSubItem()) return;

    const MenuItemIndex parent = GetParentItemIndex(fCheckedMenu);
    if (IsSystem10_1()) CheckMenuItem(fRootMenu, parent, false);
    fDisplayedParentText = CopyItemText(fRootMenu, parent);
    // The saved text is lent and not moved out, as UncheckSubItem still needs it if another item
    // is chosen.
    ShowItemText(fRootMenu, parent, fSavedParentText);
}

void APopupButtonControl::OnMenuClosed() {
    if (!HasCheckedSubItem()) return;

    // If a choice was made while the menu was open, UncheckSubItem has emptied the displayed text.
    // ShowItemText then does nothing, and the new sub-item's text stays.
    ShowItemText(fRootMenu, GetParentItemIndex(fCheckedMenu), std::exchange(fDisplayedParentText, {}));
}

OSStatus APopupButtonControl::CommandHandler(EventHandlerCallRef, EventRef event, void* userData) noexcept {
    auto* popup = static_cast<APopupButtonControl*>(userData);
    HICommand command{};
    if (!popup || GetEventParameter(event, kEventParamDirectObject, typeHICommand, command) != noErr) return noErr;

    return ValueOrOnAnyError<OSStatus>(noErr, [&] {
        return popup->OnMenuCommand(command.menu.menuRef, static_cast<SInt16>(command.menu.menuItemIndex));
    });
}

OSStatus APopupButtonControl::MenuOpenCloseHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept {
    if (auto* popup = static_cast<APopupButtonControl*>(userData)) {
        DiscardingAll([&] {
            if (GetEventKind(event) == kEventMenuOpening) popup->OnMenuOpening();
            if (GetEventKind(event) == kEventMenuClosed) popup->OnMenuClosed();
        });
    }
    // The event is passed on whatever happened above, so other handlers still see the menu open
    // and close.
    return CallNextEventHandler(call, event);
}
