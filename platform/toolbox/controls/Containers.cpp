#include "toolbox/controls/Containers.h"

#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include "foundation/QtStrings.h"
#include "toolbox/internal/QtConversions.h"

namespace {

// Fixed, because panes are placed before there is any tab to measure.
constexpr QMargins kTabFrame(2, 26, 2, 2);
constexpr SInt32 kMaxTabs = 255;

}  // namespace

GroupBox::GroupBox(const NibWidget& nib) : ControlObject(std::make_unique<QGroupBox>()) { SetTitle(nib.Text("title")); }

void GroupBox::ShowTitle() { static_cast<QGroupBox&>(Widget()).setTitle(EscapeMnemonics(Title())); }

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
