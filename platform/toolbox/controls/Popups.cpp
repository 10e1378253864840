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

// To assistive technology a popup is a combo box, whose value is the item that it shows.
class PopupAccessible : public QAccessibleWidget {
public:
    explicit PopupAccessible(PopupButtonView& view) : QAccessibleWidget(&view, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return UnescapeMnemonics(View().text());
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        return state;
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

bool Popup::FilterInput(QEvent& event) {
    if (!OpensMenu(event)) return false;
    if (!OpenView() && !fMenu->fItems.empty()) Open();
    return true;
}

void Popup::Open() {
    // The last view is kept until now, because its choice is still being handled when it closes.
    if (fView) fView->deleteLater();
    auto& button = static_cast<QPushButton&>(FocusWidget());
    fView = new MenuView(fMenu, button, [this](MenuItemIndex item) {
        SetValue(item);
        Hit(kControlMenuPart);
    });

    const auto markValue = [this, &button, value = Value()](bool open) {
        if (MenuObject::Item* item = fMenu->Find(value)) item->checked = open;
        button.setDown(open);
    };
    markValue(true);
    connect(fView, &QMenu::aboutToHide, this, [markValue] { markValue(false); });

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
