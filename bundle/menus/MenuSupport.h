// What the popup button and the menu group both do with their menus.
#pragma once

#include "support/AQVString.h"
#include "toolbox/HelpTags.h"
#include "toolbox/Menus.h"

// Answers `menu`, or raises AQVInternalException when it is null.
MenuRef RequireMenu(MenuRef menu);

// Each raises AQVException with the status of a refusal.
MenuItemIndex AppendMenuItem(MenuRef menu, const AQVString& text, MenuItemAttributes attributes = 0);
void InsertMenuItem(MenuRef menu, const AQVString& text, MenuItemIndex afterItem);
void SetMenuItemText(MenuRef menu, MenuItemIndex item, const AQVString& text);

// Answers a help request with `text`, or with no tag at all for kHelpTagNotSupported. The text is only lent.
void AnswerMenuItemHelp(const AQVString& text, const Rect& itemRect, HMContentProvidedType& outProvided,
                        HMHelpContentRec& content);
