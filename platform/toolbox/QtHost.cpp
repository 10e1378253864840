#include "toolbox/QtHost.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStyleFactory>
#include <system_error>

#include "toolbox/controls/Containers.h"
#include "toolbox/controls/Popups.h"
#include "toolbox/internal/AccessibilityFilter.h"
#include "toolbox/internal/Theme.h"
#include "toolbox/internal/WindowObject.h"

namespace {

// Fusion, with the buttons of an alert in the system's order: the default button last, Cancel before it and Help
// apart on the other side.
class ToolboxStyle : public QProxyStyle {
public:
    ToolboxStyle() : QProxyStyle(QStyleFactory::create("fusion")) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonLayout) return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void ApplyToolboxLook() {
    if (!dynamic_cast<ToolboxStyle*>(QApplication::style())) QApplication::setStyle(new ToolboxStyle);
    QApplication::setFont(SystemFont());
}

std::jthread PreloadToolbox() {
    try {
        // The bundle's pictures need no decoder of Qt's (graphics/PlainTiff.h).
        return std::jthread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // They are then loaded when first used.
        return {};
    }
}

OwnedWindow CreateWindowOverWidget(QWidget& area) {
    OwnedWindow window = WindowObject::Create(std::make_shared<ControlObject>(area));
    QObject::connect(&area, &QObject::destroyed, &window->Root(), [window = window.get()] { DisposeWindow(window); });
    return window;
}

ControlRef CreateUserPane(WindowRef window, QSize size) {
    if (!IsValid(window)) return nullptr;
    const auto pane = std::make_shared<UserPane>();
    pane->SetBounds({{}, size});
    window->Root().Embed(pane);
    return pane.get();
}

void WithoutTellingOfHiddenWidgets(const std::function<void()>& operation) {
    // Qt would tell of each name and text that a control is given out of sight; that it was hidden is still told.
    const AccessibilityFilter quiet([](const QAccessibleEvent& event) {
        const auto* widget = qobject_cast<const QWidget*>(event.object());
        return widget && !widget->isVisible() && event.type() != QAccessible::ObjectHide;
    });
    operation();
}

QWidget* GetControlWidget(ControlRef control) { return IsValid(control) ? &control->Widget() : nullptr; }

QWidget* GetControlFocusWidget(ControlRef control) { return IsValid(control) ? &control->FocusWidget() : nullptr; }

QMenu* GetOpenPopupMenu(ControlRef control) {
    const Popup* popup = AsKind<Popup>(control);
    return popup ? popup->OpenView() : nullptr;
}

QWidget* ChainTabOrder(QWidget* previous, ControlRef pane) {
    if (!IsValid(pane)) return previous;
    for (const auto& control : pane->Subtree()) {
        QWidget* widget = &control->FocusWidget();
        if (!(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return previous;
}
