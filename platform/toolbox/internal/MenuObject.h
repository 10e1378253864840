// What is behind a MenuRef: a plain list of items, without any widget.
#pragma once

#include "toolbox/Menus.h"
#include "toolbox/internal/EventTarget.h"
#include "toolbox/internal/HelpContent.h"

struct MenuObject : EventTargetObject {
    static constexpr Category kCategory = Category::kMenu;

    struct Item {
        QString text;
        MenuCommand commandID = 0;
        bool enabled = true;
        bool checked = false;
        bool separator = false;
        void* refCon = nullptr;
        std::shared_ptr<MenuObject> subMenu = {};
        HelpContent help = {};
    };

    explicit MenuObject(MenuID id) : EventTargetObject(kCategory), fID(id) {}

    // Null unless `index` is from 1 to the number of items.
    Item* Find(SInt32 index) { return index >= 1 && index <= std::ssize(fItems) ? &fItems[index - 1] : nullptr; }
    bool Contains(const MenuObject& menu) const;
    void TextsChanged() const {
        if (fOnTextsChanged) fOnTextsChanged();
    }
    void Dispose();

    MenuID fID;
    std::vector<Item> fItems;
    void* fRefCon = nullptr;
    HMMenuItemContentUPP fHelpCallback = nullptr;
    std::function<void()> fOnTextsChanged;
    // The caller's reference, for as long as no item or control owns the menu.
    std::shared_ptr<MenuObject> fSelf;
};

// Runs `operation` on the item if there is one.
OSStatus WithMenuItem(MenuRef menu, MenuItemIndex index, auto operation) {
    if (!IsValid(menu)) return menuInvalidErr;
    MenuObject::Item* item = menu->Find(index);
    if (!item) return menuItemNotFoundErr;
    operation(*item);
    return noErr;
}
