#include "toolbox/internal/MenuView.h"

#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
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

}  // namespace

OSStatus SendCommand(EventTargetObject& target, UInt32 commandID, MenuRef menu, MenuItemIndex item) {
    EventObject event(kEventClassCommand, kEventCommandProcess);
    SetEventParameter(&event, kEventParamDirectObject, typeHICommand, HICommand{0, commandID, {menu, item}});
    return target.Send(event);
}

MenuView::MenuView(std::shared_ptr<MenuObject> menu, QWidget& parent, Choice onChoice)
    : QMenu(&parent), fMenu(std::move(menu)), fOnChoice(std::move(onChoice)) {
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
    qDeleteAll(findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    clear();
    MenuItemIndex index = 0;
    for (const MenuObject::Item& item : fMenu->fItems) AddItem(item, ++index);
}

void MenuView::Close() {
    if (!fModal) return;
    SendMenuEvent(kEventMenuClosed);
    fModal.reset();
}

void MenuView::AddItem(const MenuObject::Item& item, MenuItemIndex index) {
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
    // A separator with a text would be drawn as a heading.
    if (!item.separator) action->setText(EscapeMnemonics(item.text));
    action->setSeparator(item.separator);
    action->setEnabled(item.enabled);
    // A checkable item would show an empty box.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    addAction(action);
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
