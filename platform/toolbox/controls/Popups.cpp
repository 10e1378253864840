#include "toolbox/controls/Popups.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <map>

#include "toolbox/internal/QtConversions.h"

namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitleHeight = 24;

// A button that the style draws as it does a combo box.
class PopupButtonView : public QPushButton {
public:
    // What assistive technology needs beyond the widget: the label that names the popup, its items, its value, and its
    // menu while it is open.
    QPointer<QWidget> fLabel;
    std::weak_ptr<MenuObject> fMenu;
    // Asked only while the menu is live, which ends before the popup goes.
    std::function<SInt32()> fValue;
    QPointer<QMenu> fOpenMenu;

private:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionComboBox option;
        option.initFrom(this);
        if (isDown()) option.state |= QStyle::State_On;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(UnescapeMnemonics(text()), Qt::ElideRight, field.width());

        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

class PopupListAccessible;

// An item of a closed popup, as a combo box of Qt's own has one in its list: dimmed, chosen, or a category whose items
// are its children.
class PopupItemAccessible : public QAccessibleInterface {
public:
    PopupItemAccessible(const PopupListAccessible& list, QAccessibleInterface& parent, std::weak_ptr<MenuObject> menu,
                        int index)
        : fList(list), fParent(QAccessible::uniqueId(&parent)), fMenu(std::move(menu)), fIndex(index) {}

    bool isValid() const override { return Item() != nullptr; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(fParent); }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        const MenuObject::Item* item = Item();
        return kind == QAccessible::Name && item && !item->separator ? item->text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override {
        const MenuObject::Item* item = Item();
        return item && item->separator ? QAccessible::Separator : QAccessible::ListItem;
    }
    QAccessible::State state() const override;

    int Index() const { return fIndex; }
    const MenuObject* Menu() const { return fMenu.lock().get(); }

private:
    MenuObject::Item* Item() const {
        const auto menu = fMenu.lock();
        return menu && menu->IsLive() ? menu->Find(fIndex) : nullptr;
    }

    const PopupListAccessible& fList;
    QAccessible::Id fParent;
    std::weak_ptr<MenuObject> fMenu;
    int fIndex;
};

// The items of a closed popup, as the list of a combo box of Qt's own, so that they can be reviewed without opening it.
// Like that list, it is not on the screen until the popup opens, when the menu takes its place.
class PopupListAccessible : public QAccessibleInterface {
public:
    explicit PopupListAccessible(QAccessibleInterface& popup, PopupButtonView& view)
        : fPopup(QAccessible::uniqueId(&popup)), fView(&view) {}
    ~PopupListAccessible() override {
        for (const auto& [place, id] : fItems) QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return fView && RootMenu(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return fView ? fView->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(fPopup); }
    int childCount() const override { return CountItems(RootMenu().get()); }
    QAccessibleInterface* child(int index) const override {
        return Item(*const_cast<PopupListAccessible*>(this), RootMenu(), index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return IndexOf(child, RootMenu().get()); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

    SInt32 Value() const { return fView && fView->fValue ? fView->fValue() : 0; }
    bool IsRoot(const MenuObject* menu) const { return menu && menu == RootMenu().get(); }

    static int CountItems(const MenuObject* menu) {
        return menu && menu->IsLive() ? static_cast<int>(menu->fItems.size()) : 0;
    }
    // Kept by place, so that an event about an item reaches the interface that was handed out.
    QAccessibleInterface* Item(QAccessibleInterface& parent, const std::shared_ptr<MenuObject>& menu, int index) const {
        if (index < 0 || index >= CountItems(menu.get())) return nullptr;
        QAccessible::Id& id = fItems[{menu.get(), index}];
        if (QAccessibleInterface* known = id ? QAccessible::accessibleInterface(id) : nullptr) {
            // A menu that went may have left its address to a new one.
            if (static_cast<PopupItemAccessible*>(known)->Menu() == menu.get()) return known;
            QAccessible::deleteAccessibleInterface(id);
        }
        auto* item = new PopupItemAccessible(*this, parent, menu, index + 1);
        id = QAccessible::registerAccessibleInterface(item);
        return item;
    }
    static int IndexOf(const QAccessibleInterface* child, const MenuObject* menu) {
        const auto* item = dynamic_cast<const PopupItemAccessible*>(child);
        return item && menu && item->Menu() == menu && item->isValid() ? item->Index() - 1 : -1;
    }

private:
    std::shared_ptr<MenuObject> RootMenu() const {
        auto menu = fView ? fView->fMenu.lock() : nullptr;
        return menu && menu->IsLive() ? menu : nullptr;
    }

    QAccessible::Id fPopup;
    QPointer<PopupButtonView> fView;
    mutable std::map<std::pair<const MenuObject*, int>, QAccessible::Id> fItems;
};

int PopupItemAccessible::childCount() const {
    const MenuObject::Item* item = Item();
    return item && item->subMenu ? PopupListAccessible::CountItems(item->subMenu.get()) : 0;
}

QAccessibleInterface* PopupItemAccessible::child(int index) const {
    const MenuObject::Item* item = Item();
    return item && item->subMenu ? fList.Item(*const_cast<PopupItemAccessible*>(this), item->subMenu, index) : nullptr;
}

int PopupItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const MenuObject::Item* item = Item();
    return item ? PopupListAccessible::IndexOf(child, item->subMenu.get()) : -1;
}

// The chosen item is the root item of the popup's value, or the item that its category's menu marks.
QAccessible::State PopupItemAccessible::state() const {
    QAccessible::State state;
    state.invisible = true;
    const MenuObject::Item* item = Item();
    if (!item) return state;
    state.disabled = !item->enabled || item->separator;
    state.selectable = !state.disabled && !item->subMenu;
    state.selected = state.selectable && (fList.IsRoot(Menu()) ? fIndex == fList.Value() : item->checked);
    state.expandable = item->subMenu != nullptr;
    state.collapsed = state.expandable;
    return state;
}

// To assistive technology a popup is a combo box, heard as Qt's own are on this platform: the item that it shows is
// its name and its value, its label is tied to it, and its child is the list of its items while it is closed and its
// menu while it is open. A screen reader says the label first, so a person hears "Media Type: Plain Paper"; a popup
// without an item is called by its label.
class PopupAccessible : public QAccessibleWidget {
public:
    explicit PopupAccessible(PopupButtonView& view) : QAccessibleWidget(&view, QAccessible::ComboBox) {}
    ~PopupAccessible() override {
        if (fList) QAccessible::deleteAccessibleInterface(fList);
    }

    QString text(QAccessible::Text kind) const override {
        const QString shown = UnescapeMnemonics(View().text());
        if (kind == QAccessible::Value || (kind == QAccessible::Name && !shown.isEmpty())) return shown;
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.expanded = Menu() != nullptr;
        state.collapsed = !state.expanded;
        return state;
    }

    // Qt ties only a label that has the popup for its buddy, which one with an ampersand cannot have.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        QAccessibleInterface* label = View().fLabel ? QAccessible::queryAccessibleInterface(View().fLabel) : nullptr;
        const bool tied = std::ranges::any_of(relations, [&](const auto& each) { return each.first == label; });
        if (label && (match & QAccessible::Label) && !tied) relations.append({label, QAccessible::Label});
        return relations;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        if (index != 0) return nullptr;
        return Menu() ? QAccessible::queryAccessibleInterface(Menu()) : List();
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return (Menu() ? child->object() == Menu() : child == List()) ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }

    // Both open the menu, or close it without a choice, as a combo box's do. It opens as if Space were pressed, so
    // that the control's own way of opening runs, and closes as Escape closes it.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
        QWidget* target = &View();
        int key = Qt::Key_Space;
        if (QMenu* menu = Menu()) {
            for (QMenu* subMenu : menu->findChildren<QMenu*>()) subMenu->hide();
            target = menu;
            key = Qt::Key_Escape;
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : QString());
        QCoreApplication::sendEvent(target, &press);
    }

private:
    PopupButtonView& View() const { return static_cast<PopupButtonView&>(*widget()); }
    QAccessibleInterface* List() const {
        if (QAccessibleInterface* known = fList ? QAccessible::accessibleInterface(fList) : nullptr) return known;
        auto* list = new PopupListAccessible(*const_cast<PopupAccessible*>(this), View());
        fList = QAccessible::registerAccessibleInterface(list);
        return list;
    }
    QMenu* Menu() const {
        return View().fOpenMenu && View().fOpenMenu->isVisible() ? View().fOpenMenu.data() : nullptr;
    }

    mutable QAccessible::Id fList = 0;
};

// QMenu takes a press or a release on a scroll strip for scrolling, while the menu can scroll that way and no submenu
// is open: the strip at the top while the first item lies above the items' area, the one at the bottom while the last
// lies below it. The item under the strip is no choice.
bool OnScrollStrip(const QMenu& menu, QPointF position) {
    const QList<QAction*> actions = menu.actions();
    const QStyle& style = *menu.style();
    if (actions.isEmpty() || !style.styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu)) return false;
    if (std::ranges::any_of(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly), &QWidget::isVisible)) return false;
    const QPoint at = position.toPoint();
    if (at.x() < 0 || at.x() >= menu.width()) return false;
    const int strip = style.pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &menu);
    const int edge = style.pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu) +
                     style.pixelMetric(QStyle::PM_MenuVMargin, nullptr, &menu);
    const QMargins margins = menu.contentsMargins();
    const int top = edge + margins.top();
    const int bottom = menu.height() - edge - margins.bottom();
    const bool upward = menu.actionGeometry(actions.constFirst()).top() < top;
    const bool downward = menu.actionGeometry(actions.constLast()).bottom() >= bottom;
    return (upward && at.y() <= top + strip) || (downward && at.y() >= bottom - strip);
}

// Qt closes a menu before it triggers the chosen item, and the focus that goes back to the popup as the menu closes
// would be heard with the item that the popup showed before. So this sees a choice coming as the menu takes it, in the
// way QMenu takes it: Return, Enter or Space on the item under the keyboard, or a release over the item under the mouse
// of a press in the same menu, neither on a scroll strip. It tells of the item before the menu closes, and gets back
// the end of the choice, which it calls once the item's handlers are done, or once the menu has taken the event if it
// chose nothing after all. It watches the menus of the categories too, each as it is shown.
class ChoiceWatch : public QObject {
public:
    using Choosing = std::function<std::function<void()>(const QAction& item)>;

    ChoiceWatch(QMenu& menu, Choosing onChoosing) : QObject(&menu), fOnChoosing(std::move(onChoosing)) {
        menu.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || fPassing) return false;
        switch (event->type()) {
            case QEvent::ChildPolished:
                if (auto* subMenu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child())) {
                    subMenu->installEventFilter(this);
                }
                return false;
            case QEvent::KeyPress:
                switch (static_cast<QKeyEvent*>(event)->key()) {
                    case Qt::Key_Return:
                    case Qt::Key_Enter:
                    case Qt::Key_Space: return Pass(*menu, *event, menu->activeAction());
                    default: return false;
                }
            case QEvent::MouseButtonPress: {
                const auto& press = static_cast<QMouseEvent&>(*event);
                if (press.button() == Qt::LeftButton)
                    fPressedIn = OnScrollStrip(*menu, press.position()) ? nullptr : menu;
                return false;
            }
            case QEvent::MouseButtonRelease: {
                const auto& release = static_cast<QMouseEvent&>(*event);
                if (release.button() != Qt::LeftButton || std::exchange(fPressedIn, nullptr) != menu ||
                    OnScrollStrip(*menu, release.position())) {
                    return false;
                }
                QAction* action = menu->actionAt(release.position().toPoint());
                return Pass(*menu, *event, action == menu->activeAction() ? action : nullptr);
            }
            default: return false;
        }
    }

    // Lets `menu` take `event`, which chooses `action`, between the start of the choice and its end.
    bool Pass(QMenu& menu, QEvent& event, QAction* action) {
        if (!action || !action->isEnabled() || action->isSeparator() || action->menu()) return false;
        auto ended = std::make_shared<bool>(false);
        const auto end = [ended, end = fOnChoosing(*action)] {
            if (!std::exchange(*ended, true)) end();
        };
        // The menu's own handler of the item was connected first, so this runs after it.
        connect(action, &QAction::triggered, this, end, Qt::SingleShotConnection);
        const QPointer<ChoiceWatch> self(this);
        fPassing = true;
        QCoreApplication::sendEvent(&menu, &event);
        if (self) fPassing = false;
        end();
        return true;
    }

    Choosing fOnChoosing;
    QPointer<QMenu> fPressedIn;
    bool fPassing = false;
};

QAccessibleInterface* MakePopupAccessible(const QString& className, QObject* object) {
    // The view has no meta-object of its own.
    if (className != QLatin1String("QPushButton")) return nullptr;
    auto* view = dynamic_cast<PopupButtonView*>(object);
    return view ? new PopupAccessible(*view) : nullptr;
}

bool OpensMenu(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
        case QEvent::KeyPress: {
            // As a combo box opens on F4 and Alt+Down, and a popup button on the arrows as well.
            const auto& key = static_cast<const QKeyEvent&>(event);
            switch (key.key()) {
                case Qt::Key_Space:
                case Qt::Key_Down:
                case Qt::Key_Up: return true;
                case Qt::Key_F4: return key.modifiers() == Qt::NoModifier;
                default: return false;
            }
        }
        default: return false;
    }
}

}  // namespace

Popup::~Popup() { fMenu->Dispose(); }

std::unique_ptr<QPushButton> Popup::MakeButton() {
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(MakePopupAccessible);
        return true;
    }();
    auto button = std::make_unique<PopupButtonView>();
    button->setAutoDefault(false);
    return button;
}

void Popup::SetUp(QPushButton& button, const QStringList& items, SInt32 value) {
    SetFocusWidget(button);
    auto& view = static_cast<PopupButtonView&>(button);
    view.fMenu = fMenu;
    view.fValue = [this] { return Value(); };
    for (const QString& text : items) fMenu->fItems.push_back({.text = text});
    fMenu->fOnTextsChanged = [this] { ShowValue(); };
    SetRange(0, static_cast<SInt32>(items.size()));
    SetValue(value);
}

void Popup::ShowValue() {
    // Open, the pane shows a category's own name on its item: the button keeps the value's.
    if (fHandlingChoice || fOpen) return;
    const MenuObject::Item* item = fMenu->Find(Value());
    ShowText(item && !item->separator ? item->text : QString());
}

void Popup::ShowText(const QString& text) {
    auto& button = static_cast<QPushButton&>(FocusWidget());
    if (button.text() == EscapeMnemonics(text)) return;
    button.setText(EscapeMnemonics(text));
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(&button, text);
        QAccessible::updateAccessibility(&changed);
    }
}

void Popup::ShowAccessibleName(const QString& name) {
    ControlObject::ShowAccessibleName(name);
    static_cast<PopupButtonView&>(FocusWidget()).fLabel = LabelWidget();
}

bool Popup::FilterInput(QEvent& event) {
    if (event.type() == QEvent::KeyPress && TypeAhead(static_cast<const QKeyEvent&>(event))) return true;
    if (!OpensMenu(event)) return false;
    if (!OpenView() && !fMenu->fItems.empty()) Open();
    return true;
}

void Popup::Open() {
    // One view serves every opening, so that its items are made only once.
    auto& button = static_cast<QPushButton&>(FocusWidget());
    if (!fView) {
        fView = new MenuView(fMenu, button, [this](MenuItemIndex item) { Choose(item); });
        static_cast<PopupButtonView&>(button).fOpenMenu = fView;
        new ChoiceWatch(*fView, [this](const QAction& item) { return StartChoice(UnescapeMnemonics(item.text())); });
    }

    const auto markValue = [this, &button, value = Value()](bool open) {
        if (MenuObject::Item* item = fMenu->Find(value)) item->checked = open;
        button.setDown(open);
    };
    markValue(true);
    fOpen = true;
    // The menu's own closing comes first, and lets the pane put back what it showed.
    connect(
        fView, &QMenu::aboutToHide, this,
        [this, markValue] {
            markValue(false);
            fOpen = false;
            if (IsLive()) ShowValue();
        },
        Qt::SingleShotConnection);

    fView->setMinimumWidth(button.width());
    fView->popup(button.mapToGlobal(QPoint(0, button.height())));
    // As a combo box's list opens on its item; a category that holds the value stays closed. The list takes the
    // keyboard as it opens, and so gives it back to the combo box as it closes, which is heard however the list
    // closed. A menu that was opened by the mouse and never had the keyboard would give the popup nothing to tell,
    // and a screen reader would be left on the item that was clicked.
    QAction* current = fView->actions().value(Value() - 1);
    if (current && current->isEnabled()) fView->Highlight(*current);
    if (fView->isVisible()) fView->setFocus(Qt::PopupFocusReason);
}

bool Popup::TypeAhead(const QKeyEvent& key) {
    const QString typed = key.text();
    const bool text =
        !typed.isEmpty() && std::ranges::all_of(typed, [](QChar each) { return each.isPrint() && !each.isSpace(); });
    if (!text || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;

    // The items in the order of the closed popup's list, a category's in its place.
    struct Candidate {
        std::shared_ptr<MenuObject> menu;
        MenuItemIndex item;
        MenuItemIndex root;
    };
    std::vector<Candidate> candidates;
    std::optional<size_t> current;
    for (size_t place = 0; place < fMenu->fItems.size(); ++place) {
        const MenuObject::Item& item = fMenu->fItems[place];
        const auto root = static_cast<MenuItemIndex>(place + 1);
        if (item.separator) continue;
        if (!item.subMenu) {
            if (root == Value()) current = candidates.size();
            candidates.push_back({fMenu, root, root});
            continue;
        }
        for (size_t innerPlace = 0; innerPlace < item.subMenu->fItems.size(); ++innerPlace) {
            const MenuObject::Item& inner = item.subMenu->fItems[innerPlace];
            if (inner.separator || inner.subMenu) continue;
            if (root == Value() && inner.checked) current = candidates.size();
            candidates.push_back({item.subMenu, static_cast<MenuItemIndex>(innerPlace + 1), root});
        }
    }
    const auto enabled = [this](const Candidate& each) {
        return each.menu->Find(each.item)->enabled && fMenu->Find(each.root)->enabled;
    };

    // Keys that follow one another within the application's interval make a word, which is looked for from the
    // value on; a new word, or one letter again and again, from the item after it.
    const bool goesOn = fTypedAt.isValid() && !fTypedAt.hasExpired(QApplication::keyboardInputInterval());
    fTypedAt.start();
    fTyped = goesOn ? fTyped + typed : typed;
    const bool sameKey = fTyped.size() > 1 && fTyped.count(fTyped.back()) == fTyped.size();
    const QString word = sameKey ? QString(fTyped.front()) : fTyped;
    const size_t start = current ? *current + ((!goesOn || sameKey) ? 1 : 0) : 0;
    for (size_t step = 0; step < candidates.size(); ++step) {
        const Candidate& each = candidates[(start + step) % candidates.size()];
        const MenuObject::Item& item = *each.menu->Find(each.item);
        if (!item.text.startsWith(word, Qt::CaseInsensitive) || !enabled(each)) continue;
        if (current && &candidates[*current] == &each) break;
        // Chosen as from the menu, which opens and closes first, and whose handlers may change its items.
        const Candidate chosen = each;
        const UInt32 command = item.commandID;
        const auto end = qScopeGuard(StartChoice(item.text));
        SendMenuEvent(kEventMenuOpening);
        SendMenuEvent(kEventMenuClosed);
        if (SendCommand(*chosen.menu, command, chosen.menu.get(), chosen.item) == eventNotHandledErr &&
            chosen.menu->IsLive() && IsLive()) {
            Choose(chosen.root);
        }
        break;
    }
    return true;
}

void Popup::SendMenuEvent(UInt32 kind) {
    EventObject event(kEventClassMenu, kind);
    SetEventParameter(&event, kEventParamDirectObject, typeMenuRef, MenuRef{fMenu.get()});
    fMenu->Send(event);
}

// The chosen item is shown and heard at once, as a combo box's is, before the menu closes and gives the popup the focus
// back (see ChoiceWatch). What the pane then does with it, an alert included, may show texts for a moment: a category
// while the item that an alert refused gives way to the value before it. Assistive technology would hear each, so the
// button waits, and shows and announces once what the popup holds when the pane is done.
std::function<void()> Popup::StartChoice(const QString& chosen) {
    if (!chosen.isNull()) ShowText(chosen);
    ++fHandlingChoice;
    return [this, keep = Share(this)] {
        if (--fHandlingChoice == 0 && IsLive()) ShowValue();
    };
}

void Popup::Choose(MenuItemIndex item) {
    const auto end = qScopeGuard(StartChoice({}));
    SetValue(item);
    Hit(kControlMenuPart);
}

void Popup::OnDispose() {
    fMenu->Dispose();
    if (fView) fView->hide();
}

PopupButton::PopupButton(const NibWidget& nib) : Popup(MakeButton()) {
    SetUp(static_cast<QPushButton&>(Widget()), nib.fItems, nib.Short("currentIndex") + 1);
}

// The blank title lowers the frame, so that the button sits on its edge.
PopupGroupBox::PopupGroupBox(const NibWidget& nib) : Popup(std::make_unique<QGroupBox>(" ")) {
    QPushButton* button = MakeButton().release();
    button->setParent(&Widget());
    SetUp(*button, {nib.Text("title")}, 1);
}

void PopupGroupBox::Resized() { FocusWidget().setGeometry(kTitleIndent, 0, Widget().width() * 2 / 3, kTitleHeight); }

OSStatus PopupGroupBox::AccessData(const DataAccess& access) {
    switch (access.tag) {
        case kControlGroupBoxMenuHandleTag: return access.Serve<MenuRef>([&] { return &Menu(); }, nullptr);
        case kControlGroupBoxTitleRectTag:
            return access.Serve<Rect>([&] { return ToRect(FocusWidget().geometry().translated(Widget().pos())); },
                                      nullptr);
        default: return Popup::AccessData(access);
    }
}

MenuRef GetControlPopupMenuHandle(ControlRef control) {
    const Popup* popup = AsKind<Popup>(control);
    return popup ? &popup->Menu() : nullptr;
}
