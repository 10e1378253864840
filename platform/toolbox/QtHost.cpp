#include "toolbox/QtHost.h"

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QStyle>

#include "toolbox/controls/Containers.h"
#include "toolbox/controls/Popups.h"
#include "toolbox/internal/Theme.h"
#include "toolbox/internal/WindowObject.h"

void ApplyToolboxLook() {
    if (QApplication::style()->name() != "fusion") QApplication::setStyle("fusion");
    QApplication::setFont(SystemFont());
}

std::jthread PreloadToolbox() {
    return std::jthread([] {
        QFontDatabase::families();
        QBuffer nothing;
        QImageReader reader(&nothing, "tiff");
        // Otherwise every decoder would be loaded, to have a look at the content.
        reader.setAutoDetectImageFormat(false);
        reader.supportsAnimation();
    });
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
