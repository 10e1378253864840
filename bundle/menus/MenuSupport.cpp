/*
 * Wraps the Menu Manager's calls for adding and renaming items so that a refusal becomes an
 * exception, and fills in the answer to a help request. The callers keep their own records of what
 * the menus hold.
 */
#include "menus/MenuSupport.h"

#include "plugin/AHelpTagMap.h"
#include "support/Exceptions.h"

namespace {

// Chosen items are told apart by their place.
constexpr MenuCommand kNoCommand = 0;
constexpr char kAddFailed[] = "Failed to happen the item to the menu!";

}  // namespace

MenuRef RequireMenu(MenuRef menu) {
    if (!menu) throw AQVInternalException("Error: Invalid MenuRef.");
    return menu;
}

MenuItemIndex AppendMenuItem(MenuRef menu, const AQVString& text, MenuItemAttributes attributes) {
    MenuItemIndex item = 0;
    // Carbon reports the number of the new item, counted from 1, through the last argument.
    ThrowIfError(AppendMenuItemTextWithCFString(menu, text.GetCFString(), attributes, kNoCommand, &item), kAddFailed);
    return item;
}

void InsertMenuItem(MenuRef menu, const AQVString& text, MenuItemIndex afterItem) {
    ThrowIfError(InsertMenuItemTextWithCFString(menu, text.GetCFString(), afterItem, 0, kNoCommand), kAddFailed);
}

void SetMenuItemText(MenuRef menu, MenuItemIndex item, const AQVString& text) {
    ThrowIfError(SetMenuItemTextWithCFString(menu, item, text.GetCFString()), "Failed to set the item text");
}

void AnswerMenuItemHelp(const AQVString& text, const Rect& itemRect, HMContentProvidedType& outProvided,
                        HMHelpContentRec& content) {
    if (text == kHelpTagNotSupported) {
        // This value also stops the Help Manager from asking further up for a tag. `content` stays
        // unfilled, so callers must look at `outProvided` before using it.
        outProvided = kHMContentNotProvidedDontPropagate;
        return;
    }
    outProvided = kHMContentProvided;
    content.version = kMacHelpVersion;
    content.absHotRect = itemRect;
    content.tagSide = kHMDefaultSide;
    // The record points to the string of `text`, so that must live for as long as the content is
    // in use.
    content.content[kHMMinimumContentIndex] = {kHMCFStringContent, text.GetCFString()};
}
