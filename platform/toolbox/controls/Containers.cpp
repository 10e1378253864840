#include "toolbox/controls/Containers.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include "foundation/QtStrings.h"
#include "toolbox/internal/QtConversions.h"

namespace {

// Fixed, because panes are placed before there is any tab to measure.
constexpr QMargins kTabFrame(2, 26, 2, 2);
constexpr SInt32 kMaxTabs = 255;

class UserPaneView : public QWidget {};

// Qt knows a plain widget only as a client area, so the quality sample or the disc preview would be heard as nothing
// in particular; as a picture, it is an image with its name. A named pane that holds controls, such as one of the
// dialog's panes that its title names, is a page of them, as a tab's page is.
class UserPaneAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit UserPaneAccessible(UserPaneView& view) : QAccessibleWidget(&view) {}

    QAccessible::Role role() const override {
        if (IsPicture()) return QAccessible::Graphic;
        return IsNamed() && HoldsControls() ? QAccessible::PageTab : QAccessible::Client;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface && IsPicture()) return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    bool IsNamed() const { return !widget()->accessibleName().isEmpty(); }
    bool HoldsControls() const { return widget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly); }
    bool IsPicture() const { return IsNamed() && widget()->focusPolicy() == Qt::NoFocus && !HoldsControls(); }
};

// Qt ties a group box to what it holds, both ways, only while the box has a title. So a box that the nib gives no title
// keeps its accessible name there, and is drawn as an untitled one; the style, which asks the widget whether it has a
// title, is shown one that has none.
class GroupBoxView : public QGroupBox {
public:
    void SetTitle(const QString& title, bool drawn) {
        fDrawsTitle = drawn;
        setTitle(EscapeMnemonics(title));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        if (fDrawsTitle) {
            painter.drawComplexControl(QStyle::CC_GroupBox, option);
            return;
        }
        option.text.clear();
        option.subControls &= ~QStyle::SC_GroupBoxLabel;
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &fUntitled);
    }

private:
    bool fDrawsTitle = false;
    QGroupBox fUntitled;
};

QAccessibleInterface* MakeUserPaneAccessible(const QString& className, QObject* object) {
    // The view has no meta-object of its own.
    if (className != QLatin1String("QWidget")) return nullptr;
    auto* view = dynamic_cast<UserPaneView*>(object);
    return view ? new UserPaneAccessible(*view) : nullptr;
}

}  // namespace

UserPane::UserPane() : ControlObject(std::make_unique<UserPaneView>()) {
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(MakeUserPaneAccessible);
        return true;
    }();
}

GroupBox::GroupBox(const NibWidget& nib) : ControlObject(std::make_unique<GroupBoxView>()) {
    SetTitle(nib.Text("title"));
}

// The title changes the accessible name as well, so this draws it too.
void GroupBox::ShowAccessibleName(const QString& name) {
    ControlObject::ShowAccessibleName(name);
    static_cast<GroupBoxView&>(Widget()).SetTitle(Title().isEmpty() ? name : Title(), !Title().isEmpty());
}

Tabs::Tabs(const NibWidget& nib) : ControlObject(std::make_unique<QTabWidget>()) {
    SetFocusWidget(*GetView().tabBar());
    SetRange(1, static_cast<SInt32>(nib.fChildren.size()));
    SetValue(nib.Short("currentIndex") + 1);
    connect(&GetView(), &QTabWidget::currentChanged, this, [this](int index) {
        SetValue(index + 1);
        Hit(static_cast<ControlPartCode>(index + 1));
    });
}

QTabWidget& Tabs::GetView() const { return static_cast<QTabWidget&>(Widget()); }

QRect Tabs::ContentRect() const { return Widget().rect().marginsRemoved(kTabFrame); }

void Tabs::FinishLoading(const NibWidget& nib) {
    for (int index = 0; const NibWidget& page : nib.fChildren) {
        ControlObject& pane = *SubControls()[index];
        GetView().setTabText(index, EscapeMnemonics(page.Text("title")));
        if (!page.Geometry()) pane.SetBounds(ContentRect());
        if (++index != Value()) pane.SetVisible(false);
    }
}

void Tabs::ShowValue() {
    QTabWidget& view = GetView();
    const QSignalBlocker quiet(view);
    const int count = std::clamp(Maximum(), 0, kMaxTabs);
    while (view.count() > count) delete view.widget(view.count() - 1);
    while (view.count() < count) view.addTab(new QWidget, QString());
    if (Value() >= 1) view.setCurrentIndex(Value() - 1);
}

OSStatus Tabs::AccessData(const DataAccess& access) {
    if (access.tag != kControlTabInfoTag) return ControlObject::AccessData(access);
    const int index = access.part - 1;
    if (index < 0 || index >= GetView().count()) return paramErr;
    return access.Serve<ControlTabInfoRecV1>(
        [&] {
            const QString name = UnescapeMnemonics(GetView().tabText(index));
            return ControlTabInfoRecV1{kControlTabInfoVersionOne, 0, ToCFString(name).Detach()};
        },
        [&](const ControlTabInfoRecV1& info) { GetView().setTabText(index, EscapeMnemonics(ToQString(info.name))); });
}

OSStatus GetTabContentRect(ControlRef tabControl, Rect* outBounds) {
    const Tabs* tabs = AsKind<Tabs>(tabControl);
    if (!tabs || !outBounds) return paramErr;
    *outBounds = ToRect(tabs->ContentRect());
    return noErr;
}
