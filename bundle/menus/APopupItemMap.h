// The records of a popup's keyed items, found by key or by their place in a menu without a search through them all.
#pragma once

#include <set>
#include <unordered_map>
#include <vector>

#include "support/AQVString.h"
#include "toolbox/ToolboxTypes.h"

struct PopupMenuItemRecord {
    static constexpr MenuID kNoMenu = -1;
    static constexpr MenuItemIndex kNoItem = 0xFFFF;

    MenuID menuID = kNoMenu;
    MenuItemIndex itemIndex = kNoItem;  // From 1, within that menu.
    AQVString text;                     // As it was added: not localised.
    AQVString helpWhenSelected;
    AQVString helpWhenNotSelected;

    // False for the record that stands for an unknown key.
    bool NamesItem() const { return itemIndex != kNoItem; }
};

class APopupItemMap {
public:
    // The default record for an unknown key.
    const PopupMenuItemRecord& Get(const AQVString& key) const;
    // Empty when no record has that place. Of several that have it, the key that sorts first.
    AQVString FindKey(MenuID menuID, MenuItemIndex itemIndex) const;

    // Replaces the record that the key had.
    void Store(AQVString key, PopupMenuItemRecord record);
    void Erase(const AQVString& key);
    void EraseMenu(MenuID menuID);
    // Adds `delta` to the index of every record of the menu from `firstItem` on.
    void Shift(MenuID menuID, MenuItemIndex firstItem, int delta);

private:
    struct Place {
        MenuID menuID;
        MenuItemIndex itemIndex;
        AQVString key;

        auto operator<=>(const Place&) const = default;
    };

    std::vector<Place> TakePlaces(MenuID menuID, MenuItemIndex firstItem);

    // Hashed, since a refresh looks up every item: the order of keys is kept by the places alone.
    std::unordered_map<AQVString, PopupMenuItemRecord> fRecords;
    std::set<Place> fPlaces;
};
