#include "toolbox/controls/Popups.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "toolbox/internal/QtConversions.h"

namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitleHeight = 24;

// A button that the style draws as it does a combo box.
class PopupButtonView : public QPushButton {
public:
    // What assistive technology needs beyond the widget: the label that names the popup, and its menu while it is open.
    QPointer<QWidget> fLabel;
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

// To assistive technology a popup is a combo box, heard as Qt's own are on this platform: the item that it shows is
// its name and its value, its label is tied to it, and its open menu is its child. A screen reader says the label
// first, so a person hears "Media Type: Plain Paper"; a popup without an item is called by its label.
class PopupAccessible : public QAccessibleWidget {
public:
    explicit PopupAccessible(PopupButtonView& view) : QAccessibleWidget(&view, QAccessible::ComboBox) {}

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

    int childCount() const override { return Menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Menu() ? QAccessible::queryAccessibleInterface(Menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && Menu() && child->object() == Menu() ? 0 : -1;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }

    // As if Space were pressed, so that the control's own way of opening runs.
    void doAction(const QString& action) override {
        if (action != showMenuAction()) return QAccessibleWidget::doAction(action);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(&View(), &space);
    }

private:
    PopupButtonView& View() const { return static_cast<PopupButtonView&>(*widget()); }
    QMenu* Menu() const {
        return View().fOpenMenu && View().fOpenMenu->isVisible() ? View().fOpenMenu.data() : nullptr;
    }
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
            const int key = static_cast<const QKeyEvent&>(event).key();
            return key == Qt::Key_Space || key == Qt::Key_Down || key == Qt::Key_Up;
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
    for (const QString& text : items) fMenu->fItems.push_back({.text = text});
    fMenu->fOnTextsChanged = [this] { ShowValue(); };
    SetRange(0, static_cast<SInt32>(items.size()));
    SetValue(value);
}

void Popup::ShowValue() {
    const MenuObject::Item* item = fMenu->Find(Value());
    const QString text = item && !item->separator ? item->text : QString();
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
    if (!OpensMenu(event)) return false;
    if (!OpenView() && !fMenu->fItems.empty()) Open();
    return true;
}

void Popup::Open() {
    // One view serves every opening, so that its items are made only once.
    auto& button = static_cast<QPushButton&>(FocusWidget());
    if (!fView) {
        fView = new MenuView(fMenu, button, [this](MenuItemIndex item) {
            SetValue(item);
            Hit(kControlMenuPart);
        });
        static_cast<PopupButtonView&>(button).fOpenMenu = fView;
    }

    const auto markValue = [this, &button, value = Value()](bool open) {
        if (MenuObject::Item* item = fMenu->Find(value)) item->checked = open;
        button.setDown(open);
    };
    markValue(true);
    connect(
        fView, &QMenu::aboutToHide, this, [markValue] { markValue(false); }, Qt::SingleShotConnection);

    fView->setMinimumWidth(button.width());
    fView->popup(button.mapToGlobal(QPoint(0, button.height())));
    QAction* current = fView->actions().value(Value() - 1);
    if (current && current->isEnabled() && !current->menu()) fView->setActiveAction(current);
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
