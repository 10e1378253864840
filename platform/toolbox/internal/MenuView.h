// The widget that shows a menu while it is open. It is filled as it first opens, and so are its submenus; each later
// opening brings its items up to date.
#pragma once

#include <QMenu>

#include "foundation/CFRunLoop.h"
#include "toolbox/internal/AccessibilityFilter.h"
#include "toolbox/internal/MenuObject.h"

class QAccessibleEvent;
class QActionEvent;
class QHelpEvent;
class QHideEvent;

class MenuView : public QMenu {
public:
    // Called for a choice that the menu's command handlers left alone, with this menu's item that led to it.
    using Choice = std::function<void(MenuItemIndex)>;

    MenuView(std::shared_ptr<MenuObject> menu, QWidget& parent, Choice onChoice);

    // Puts the keyboard on `action` of the open menu, as the arrow keys would, and tells assistive technology of it:
    // a category stays closed, where QMenu's own setter would open it.
    void Highlight(QAction& action);
    // Of an open menu: puts the keyboard on the item that it marks, the popup's value, if there is one that can be
    // chosen, or else tells assistive technology again of the item under the keyboard.
    void HighlightValue();

private:
    void Open();
    void Close();
    void Update();
    void Add(size_t from);
    QAction* MakeItem(const MenuObject::Item& item, MenuItemIndex index);
    void Refresh(QAction& action, const MenuObject::Item& item);
    QSize SizeOf(const QAction& action) const;
    static void Show(QAction& action, const MenuObject::Item& item);
    void Choose(MenuItemIndex index);
    void SendMenuEvent(UInt32 kind);
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void TellFocus();
    void ShowHelpLater(QMenu& subMenu);
    void ShowHelp(const QHelpEvent& event);

    std::shared_ptr<MenuObject> fMenu;
    Choice fOnChoice;
    std::optional<CFRunLoopModalScope> fModal;
    // While set, a change to an item is one that leaves the menu's layout as it is.
    bool fRepaintOnly = false;
};

// Sends kEventCommandProcess. `menu` is null for a command that comes from a key.
OSStatus SendCommand(EventTargetObject& target, UInt32 commandID, MenuRef menu = nullptr, MenuItemIndex item = 0);
