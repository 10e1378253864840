#include "toolbox/internal/MenuView.h"

#include <QtGui/private/qaction_p.h>
#include <QtWidgets/private/qwidget_p.h>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

namespace {

// The application's style, beneath the proxy that may give it the toolbox's look.
QString ApplicationStyleName() {
    QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    return style->name();
}

// Left to itself, a long menu grows columns until it runs off the screen, and Space, which opened it, chooses nothing.
class PopupMenuStyle : public QProxyStyle {
public:
    static QStyle* Shared() {
        static QPointer<QStyle> style;
        if (!style) style = new PopupMenuStyle;
        return style;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* outData) const override {
        if (hint == SH_Menu_Scrollable || hint == SH_Menu_SpaceActivatesItem) return 1;
        return QProxyStyle::styleHint(hint, option, widget, outData);
    }

private:
    PopupMenuStyle() : QProxyStyle(ApplicationStyleName()) { setParent(qApp); }
};

// To assistive technology an open menu is a menu of items, as a QMenu of Qt's own is, and its parent is what opened
// it: the popup that lists it as its child, or the item of the menu around it. Qt would give a menu that no menu bar
// or other menu opened to the application, which does not list it, so that a screen reader could not reach it.
class MenuViewAccessible : public QAccessibleWidget {
public:
    explicit MenuViewAccessible(MenuView& menu) : QAccessibleWidget(&menu, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override {
        QWidget* owner = Menu().parentWidget();
        if (auto* outer = qobject_cast<QMenu*>(owner)) {
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(outer);
            const auto index = static_cast<int>(outer->actions().indexOf(Menu().menuAction()));
            if (menu && index >= 0) return menu->child(index);
        }
        return QAccessible::queryAccessibleInterface(owner ? static_cast<QObject*>(owner) : qApp);
    }

    int childCount() const override { return static_cast<int>(Menu().actions().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Menu().actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = Menu().actionAt(Menu().mapFromGlobal(QPoint(x, y)));
        return action ? child(static_cast<int>(Menu().actions().indexOf(action))) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QAction* active = Menu().activeAction();
        return active ? child(static_cast<int>(Menu().actions().indexOf(active))) : nullptr;
    }

private:
    QMenu& Menu() const { return static_cast<QMenu&>(*widget()); }
};

// An item of an open menu, with the states that the menu shows: dimmed, checked, a category, under the keyboard. As
// Qt's own menu items do, it offers Press, or Show Menu for a category.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu& menu, QAction& action) : fMenu(&menu), fAction(&action) {}

    bool isValid() const override { return fMenu && fAction; }
    QObject* object() const override { return fAction; }
    QWindow* window() const override { return fMenu ? fMenu->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(fMenu); }
    int childCount() const override { return SubMenu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && SubMenu() ? QAccessible::queryAccessibleInterface(SubMenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && SubMenu() && child->object() == SubMenu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && fAction ? UnescapeMnemonics(fAction->text()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect area = fMenu->actionGeometry(fAction);
        return area.translated(fMenu->mapToGlobal(QPoint()));
    }
    QAccessible::Role role() const override {
        return fAction && fAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        state.invisible = !fMenu->isVisible() || !fAction->isVisible();
        state.disabled = !fAction->isEnabled() || fAction->isSeparator();
        state.focusable = !state.disabled;
        state.checkable = fAction->isCheckable();
        state.checked = fAction->isChecked();
        state.hasPopup = SubMenu() != nullptr;
        state.focused = fMenu->activeAction() == fAction;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override {
        if (!isValid() || fAction->isSeparator()) return {};
        return {SubMenu() ? showMenuAction() : pressAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override;

private:
    QMenu* SubMenu() const { return fAction ? fAction->menu() : nullptr; }

    QPointer<QMenu> fMenu;
    QPointer<QAction> fAction;
};

// Press goes the way of a click, as if Return were pressed on the item: the menus close, and then the item is chosen.
// Qt's own item would trigger its action and leave the menu open, with no closing before the command. The key goes
// once the caller has its answer, as a button's Press clicks it later: a choice may bring an alert, whose loop would
// keep the answer back until the alert closes.
void MenuItemAccessible::doAction(const QString& action) {
    if (!isValid() || !fAction->isEnabled() || fAction->isSeparator()) return;
    if (action == pressAction() && !SubMenu()) {
        QMetaObject::invokeMethod(
            fMenu,
            [menu = fMenu, item = fAction] {
                if (!menu || !item || !menu->isVisible() || !item->isEnabled()) return;
                menu->setActiveAction(item);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(menu, &press);
            },
            Qt::QueuedConnection);
    } else if (action == showMenuAction() && SubMenu()) {
        if (SubMenu()->isVisible()) {
            SubMenu()->hide();
        } else {
            fMenu->setActiveAction(fAction);
            if (auto* subMenu = dynamic_cast<MenuView*>(SubMenu()); subMenu && subMenu->isVisible()) {
                subMenu->HighlightValue();
            }
        }
    }
}

// Items are kept by Qt against their actions, so that an event about one reaches the interface that was handed out.
QAccessibleInterface* MenuViewAccessible::child(int index) const {
    QAction* action = Menu().actions().value(index);
    if (!action) return nullptr;
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action)) return known;
    auto* item = new MenuItemAccessible(Menu(), *action);
    QAccessible::registerAccessibleInterface(item);
    return item;
}

QAccessibleInterface* MakeMenuAccessible(const QString& className, QObject* object) {
    // The view has no meta-object of its own.
    if (className != QLatin1String("QMenu")) return nullptr;
    auto* menu = dynamic_cast<MenuView*>(object);
    return menu ? new MenuViewAccessible(*menu) : nullptr;
}

}  // namespace

OSStatus SendCommand(EventTargetObject& target, UInt32 commandID, MenuRef menu, MenuItemIndex item) {
    EventObject event(kEventClassCommand, kEventCommandProcess);
    SetEventParameter(&event, kEventParamDirectObject, typeHICommand, HICommand{0, commandID, {menu, item}});
    return target.Send(event);
}

MenuView::MenuView(std::shared_ptr<MenuObject> menu, QWidget& parent, Choice onChoice)
    : QMenu(&parent), fMenu(std::move(menu)), fOnChoice(std::move(onChoice)) {
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(MakeMenuAccessible);
        return true;
    }();
    setStyle(PopupMenuStyle::Shared());
    setFont(SystemFont());
    // A click on the popup's button closes the menu, and must not open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    connect(this, &QMenu::aboutToShow, this, &MenuView::Open);
    connect(this, &QMenu::aboutToHide, this, &MenuView::Close);
}

void MenuView::Open() {
    fModal.emplace();
    SendMenuEvent(kEventMenuOpening);
    Update();
}

void MenuView::Close() {
    if (!fModal) return;
    SendMenuEvent(kEventMenuClosed);
    fModal.reset();
}

// Adding an item to a Qt menu looks through all those before it, so a long menu took longer to make than to show.
// Its items are made once, and later openings change only what changed in them; a submenu brings itself up to date as
// it opens. An item is made again only where a submenu comes or goes or another takes its place.
void MenuView::Update() {
    const std::vector<MenuObject::Item>& items = fMenu->fItems;
    const QList<QAction*> actions = this->actions();
    // Qt gives every item a column for marks once one item has a mark, so a menu that gains its first mark or loses
    // its last is laid out again.
    const auto marked = [](const auto& all, auto isMarked) { return std::any_of(all.begin(), all.end(), isMarked); };
    const bool markedBefore = marked(actions, [](const QAction* action) { return action->isCheckable(); });
    const bool markedNow = marked(items, [](const MenuObject::Item& item) { return item.checked; });
    const auto remove = [this](QAction* action) {
        removeAction(action);
        // Qt may still be done with a submenu that it has shown.
        if (QMenu* subMenu = action->menu()) {
            subMenu->deleteLater();
        } else {
            delete action;
        }
    };
    for (qsizetype at = 0; at < actions.size(); ++at) {
        QAction* action = actions[at];
        const auto place = static_cast<size_t>(at);
        if (place >= items.size()) {
            remove(action);
        } else if (const auto* subMenu = dynamic_cast<const MenuView*>(action->menu());
                   (subMenu || items[place].subMenu) && (!subMenu || subMenu->fMenu != items[place].subMenu)) {
            insertAction(action, MakeItem(items[place], static_cast<MenuItemIndex>(place + 1)));
            remove(action);
        } else if (markedBefore != markedNow) {
            Show(*action, items[place]);
        } else {
            Refresh(*action, items[place]);
        }
    }
    Add(static_cast<size_t>(actions.size()));
}

// QWidget::insertAction looks through every item of the menu for each one that it adds: once to see that it is not
// there yet, and once more for the item that it goes before, to the end for one that is appended. That made a long
// menu's first opening grow with the square of its items. The new items are appended as it appends them, without
// either search: each is new, and none goes before another. So the menu holds them, each knows the menu, and the menu
// is told of each as Qt tells it.
void MenuView::Add(size_t from) {
    const std::vector<MenuObject::Item>& items = fMenu->fItems;
    if (from >= items.size()) return;
    QList<QAction*>& held = QWidgetPrivate::get(this)->actions;
    held.reserve(held.size() + static_cast<qsizetype>(items.size() - from));
    for (size_t place = from; place < items.size(); ++place) {
        QAction* action = MakeItem(items[place], static_cast<MenuItemIndex>(place + 1));
        held.append(action);
        QActionPrivate::get(action)->associatedObjects.append(this);
        QActionEvent added(QEvent::ActionAdded, action);
        QCoreApplication::sendEvent(this, &added);
    }
}

QAction* MenuView::MakeItem(const MenuObject::Item& item, MenuItemIndex index) {
    QAction* action = nullptr;
    if (item.subMenu) {
        auto* subMenu = new MenuView(item.subMenu, *this, [this, index](MenuItemIndex) { fOnChoice(index); });
        connect(subMenu, &QMenu::aboutToShow, this, [this, subMenu] { ShowHelpLater(*subMenu); });
        action = subMenu->menuAction();
    } else {
        action = new QAction(this);
        connect(action, &QAction::triggered, this, [this, index] { Choose(index); });
    }
    action->setData(index);
    Show(*action, item);
    return action;
}

// Qt lays the whole menu out again after any change to an item, measuring the text of each, which for thousands of
// items takes longer than the rest of the opening. A change of state or mark that leaves the item's size as it was
// only needs the item drawn again; one that changes its text or its size is laid out as Qt would.
void MenuView::Refresh(QAction& action, const MenuObject::Item& item) {
    if (action.isSeparator() != item.separator || (!item.separator && action.text() != EscapeMnemonics(item.text))) {
        Show(action, item);
        return;
    }
    if (action.isEnabled() == item.enabled && action.isCheckable() == item.checked &&
        action.isChecked() == item.checked) {
        return;
    }
    const QSize before = SizeOf(action);
    {
        const QScopedValueRollback repaintOnly(fRepaintOnly, true);
        Show(action, item);
    }
    if (SizeOf(action) != before) {
        QActionEvent changed(QEvent::ActionChanged, &action);
        QMenu::actionEvent(&changed);
    }
}

// The size that the style gives the item, beside its text's.
QSize MenuView::SizeOf(const QAction& action) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, &action);
    return style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(), this);
}

void MenuView::actionEvent(QActionEvent* event) {
    if (fRepaintOnly && event->type() == QEvent::ActionChanged) {
        update();
        return;
    }
    QMenu::actionEvent(event);
}

// Qt lays a menu out again when it opens after it was left scrolled, as a long one is to show the value far down. Put
// back at its top while hidden, it opens as it was laid out. Qt tells assistive technology of the highlight on the
// first item as if the user had moved there, also in a hidden menu, and a screen reader would hear it after the focus
// that the closing gave back: so it hears nothing of it.
void MenuView::hideEvent(QHideEvent* event) {
    QMenu::hideEvent(event);
    if (actions().isEmpty()) return;
    const AccessibilityFilter quiet;
    setActiveAction(actions().constFirst());
    setActiveAction(nullptr);
}

// QMenu's own setter opens a category's menu at once. The arrow keys go from item to item without opening any, and
// what they highlight on the way is not heard.
void MenuView::Highlight(QAction& action) {
    if (!action.menu()) {
        setActiveAction(&action);
        return;
    }
    {
        const AccessibilityFilter quiet([this](const QAccessibleEvent& event) {
            return event.type() == QAccessible::Focus && event.object() == this;
        });
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        for (qsizetype step = 0; activeAction() != &action && step < actions().size(); ++step) {
            QMenu::keyPressEvent(&down);
        }
    }
    TellFocus();
}

void MenuView::HighlightValue() {
    const QList<QAction*> items = actions();
    const auto value = std::ranges::find_if(
        items, [](const QAction* item) { return item->isChecked() && item->isEnabled() && !item->menu(); });
    if (value != items.end()) {
        setActiveAction(*value);
    } else {
        TellFocus();
    }
}

// As QMenu tells of the item under the keyboard.
void MenuView::TellFocus() {
    QAction* active = activeAction();
    if (!active || !QAccessible::isActive()) return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(static_cast<int>(actions().indexOf(active)));
    QAccessible::updateAccessibility(&focus);
}

// A key that opens a category's menu highlights its first item, where a combo box would highlight the value: so the
// menu opens on the value, and its first item is not heard on the way.
void MenuView::keyPressEvent(QKeyEvent* event) {
    QAction* category = activeAction();
    auto* subMenu = category ? dynamic_cast<MenuView*>(category->menu()) : nullptr;
    if (!subMenu || subMenu->isVisible()) {
        QMenu::keyPressEvent(event);
        return;
    }
    const QPointer<MenuView> opening(subMenu);
    {
        const AccessibilityFilter quiet([subMenu](const QAccessibleEvent& event) {
            return event.type() == QAccessible::Focus && event.object() == subMenu;
        });
        QMenu::keyPressEvent(event);
    }
    if (opening && opening->isVisible()) opening->HighlightValue();
}

// Qt's setters leave an action alone that is as they would make it.
void MenuView::Show(QAction& action, const MenuObject::Item& item) {
    // A separator with a text would be drawn as a heading.
    action.setText(item.separator ? QString() : EscapeMnemonics(item.text));
    action.setSeparator(item.separator);
    action.setEnabled(item.enabled);
    // A checkable item would show an empty box.
    action.setCheckable(item.checked);
    action.setChecked(item.checked);
}

void MenuView::Choose(MenuItemIndex index) {
    const auto menu = fMenu;
    const MenuObject::Item* item = menu->Find(index);
    if (!item) return;
    if (SendCommand(*menu, item->commandID, menu.get(), index) == eventNotHandledErr && menu->IsLive()) {
        fOnChoice(index);
    }
}

void MenuView::SendMenuEvent(UInt32 kind) {
    EventObject event(kEventClassMenu, kind);
    SetEventParameter(&event, kEventParamDirectObject, typeMenuRef, MenuRef{fMenu.get()});
    fMenu->Send(event);
}

bool MenuView::event(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // Qt lays a menu out again at every resize, also as it first shows one that it has just laid out to find its
        // size, and as it shows a hidden one again at its old size, which it is told of as a resize from no size at
        // all. The layout does not depend on the menu's size, and Qt lays the menu out anew wherever its items have
        // changed: what is left of QMenu's handling of a resize is what the style may do with the new size.
        QStyleHintReturnMask mask;
        QStyleOption option;
        option.initFrom(this);
        if (style()->styleHint(QStyle::SH_Menu_Mask, &option, this, &mask)) setMask(mask.region);
        return QWidget::event(event);
    }
    if (event->type() != QEvent::ToolTip) return QMenu::event(event);
    ShowHelp(static_cast<QHelpEvent&>(*event));
    return true;
}

// A submenu opens sooner than a tool tip and takes the mouse, so Qt never asks for the tag of the item that owns it.
void MenuView::ShowHelpLater(QMenu& subMenu) {
    QTimer::singleShot(style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), &subMenu, [this, &subMenu] {
        const QHelpEvent event(QEvent::ToolTip, mapFromGlobal(QCursor::pos()), QCursor::pos());
        if (subMenu.isVisible() && actionAt(event.pos()) == subMenu.menuAction()) ShowHelp(event);
    });
}

void MenuView::ShowHelp(const QHelpEvent& event) {
    QAction* action = actionAt(event.pos());
    const auto index = static_cast<MenuItemIndex>(action ? action->data().toUInt() : 0);
    const MenuObject::Item* item = fMenu->Find(index);
    if (!item) return;

    const QRect area = actionGeometry(action);
    const MenuTrackingData tracking{fMenu.get(), index, ToRect(area.translated(mapToGlobal(QPoint())))};
    HelpContent::Callback callback;
    if (fMenu->fHelpCallback) callback = std::bind_front(fMenu->fHelpCallback, &tracking);
    ShowHelpTag(item->help.TagText(callback).value_or(QString()), event.globalPos(), *this, area);
}
