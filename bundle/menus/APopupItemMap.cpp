/*
 * Keeps two views of the same records in step: a hash table from key to record, and a sorted set
 * of places that leads from a menu and item back to the key. Each change must reach both. Changes
 * to a range of items first take its places out of the set, then erase or renumber the records
 * they name.
 */
#include "menus/APopupItemMap.h"

const PopupMenuItemRecord& APopupItemMap::Get(const AQVString& key) const {
    static const PopupMenuItemRecord kUnknown;
    const auto entry = fRecords.find(key);
    return entry == fRecords.end() ? kUnknown : entry->second;
}

AQVString APopupItemMap::FindKey(MenuID menuID, MenuItemIndex itemIndex) const {
    // The empty key sorts before any other, so the search lands on the first key at this place.
    const auto place = fPlaces.lower_bound({menuID, itemIndex, {}});
    const bool found = place != fPlaces.end() && place->menuID == menuID && place->itemIndex == itemIndex;
    return found ? place->key : AQVString();
}

void APopupItemMap::Store(AQVString key, PopupMenuItemRecord record) {
    Erase(key);
    // The place copies the key and reads the record before both are moved from.
    fPlaces.insert({record.menuID, record.itemIndex, key});
    fRecords.emplace(std::move(key), std::move(record));
}

void APopupItemMap::Erase(const AQVString& key) {
    if (const auto entry = fRecords.extract(key)) {
        fPlaces.erase({entry.mapped().menuID, entry.mapped().itemIndex, entry.key()});
    }
}

void APopupItemMap::EraseMenu(MenuID menuID) {
    for (const Place& place : TakePlaces(menuID, 0)) fRecords.erase(place.key);
}

void APopupItemMap::Shift(MenuID menuID, MenuItemIndex firstItem, int delta) {
    // All places leave the set before any returns, so with a delta of 1 items 2 and 3 become 3 and
    // 4 without meeting each other.
    for (Place& place : TakePlaces(menuID, firstItem)) {
        place.itemIndex += delta;
        fRecords.at(place.key).itemIndex = place.itemIndex;
        fPlaces.insert(std::move(place));
    }
}

std::vector<APopupItemMap::Place> APopupItemMap::TakePlaces(MenuID menuID, MenuItemIndex firstItem) {
    const auto first = fPlaces.lower_bound({menuID, firstItem, {}});
    const auto last = fPlaces.lower_bound({menuID, PopupMenuItemRecord::kNoItem, {}});
    std::vector<Place> taken(first, last);
    fPlaces.erase(first, last);
    return taken;
}
