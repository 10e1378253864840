/*
 * Ties a control to its Qt widget and turns what happens to the widget into events for the
 * control's handlers. Paint, tool tip, focus and input events come in through eventFilter and go
 * on to Draw, ShowHelp, TrackFocus or FilterInput; a toolbox event that nobody handles can travel
 * from parent to parent up to the window. A control holds its children by shared pointer but its
 * parent and window by plain pointer, so disposal has to clear these. Handlers may dispose of the
 * very control they run for, hence the shared pointers kept across such calls.
 */
#include "toolbox/internal/ControlObject.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QScopedValueRollback>

#include "foundation/QtStrings.h"
#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"
#include "toolbox/internal/WindowObject.h"

OSStatus DataAccess::ServeText(const QString& text, const std::function<void(const QString&)>& set) const {
    return Serve<CFStringRef>([&] { return ToCFString(text).Detach(); },
                              [&](CFStringRef string) { set(ToQString(string)); });
}

// Offered for writing only: a read of the right size gets errDataNotSupported. Content other than
// an icon suite takes the icon away.
OSStatus DataAccess::ServeIcon(const std::function<void(const QIcon&)>& set) const {
    return Serve<ControlButtonContentInfo>(nullptr, [&](const ControlButtonContentInfo& content) {
        set(content.contentType == kControlContentIconSuiteHandle ? ToQIcon(content.iconSuite) : QIcon());
    });
}

ControlObject::ControlObject(QWidget& hostWidget)
    : EventTargetObject(kCategory), fWidget(&hostWidget), fFocusWidget(fWidget) {
    fWidget->installEventFilter(this);
}

ControlObject::ControlObject(std::unique_ptr<QWidget> widget) : ControlObject(*widget) {
    fOwnedWidget = std::move(widget);
}

ControlObject::~ControlObject() {
    // After Dispose the control is no longer live, and its widgets have been released already.
    if (IsLive()) ReleaseWidgets();
}

void ControlObject::SetFocusWidget(QWidget& widget) {
    fFocusWidget = &widget;
    widget.installEventFilter(this);
}

void ControlObject::Embed(std::shared_ptr<ControlObject> child) {
    child->LeaveParent();
    QWidget& widget = child->Widget();
    // Qt moves a widget to the corner of its new parent and hides it, so its place and visibility
    // are put back below.
    const QRect geometry = widget.geometry();
    widget.setParent(fWidget);
    widget.setGeometry(geometry);
    widget.raise();
    widget.setVisible(child->fVisible);
    child->fParent = this;
    fChildren.push_back(std::move(child));
    ChildrenChanged();
}

void ControlObject::LeaveParent() {
    ControlObject* parent = std::exchange(fParent, nullptr);
    if (!parent) return;
    std::erase_if(parent->fChildren, [this](const auto& child) { return child.get() == this; });
    // A parent that is being taken down is retired by now. Its hook must not run then, least of
    // all from its destructor, when the derived part is gone.
    if (parent->IsLive()) parent->ChildrenChanged();
}

void ControlObject::Dispose() {
    // LeaveParent may drop the last other shared pointer to this control.
    const auto keep = Share(this);
    OnDispose();
    ReleaseWidgets();
    LeaveParent();
}

void ControlObject::ReleaseWidgets() {
    // Comes before the children go, so that LeaveParent finds this control retired. Each child's
    // Dispose takes it out of fChildren, which ends the loop.
    Retire();
    while (!fChildren.empty()) fChildren.back()->Dispose();
    fWindow = nullptr;
    // With the filters gone, clearing the focus below does not reach TrackFocus. A widget that
    // belongs to the host is otherwise left as it is.
    fWidget->removeEventFilter(this);
    fFocusWidget->removeEventFilter(this);
    if (!fOwnedWidget) return;

    // Otherwise Qt would hand the focus on, to a control whose owner may be half destroyed.
    fFocusWidget->clearFocus();
    if (IsDispatching()) {
        // The event may have come from this very widget.
        fOwnedWidget->hide();
        fOwnedWidget.release()->deleteLater();
    }
    // Does nothing after deleteLater, since release has left the pointer empty.
    fOwnedWidget.reset();
}

ControlObject::Children ControlObject::Subtree() {
    Children controls{Share(this)};
    for (const auto& child : fChildren) std::ranges::move(child->Subtree(), std::back_inserter(controls));
    return controls;
}

void ControlObject::SetVisible(bool visible) {
    fVisible = visible;
    // Has to come before the widget is hidden, or Qt would already have moved the focus by itself.
    if (!visible) PassFocusOn();
    // Showing a widget without a parent would open it as a window.
    if (fParent) fWidget->setVisible(visible);
}

void ControlObject::SetEnabled(bool enabled) {
    fEnabled = enabled;
    if (!(fEnabled && fActive)) PassFocusOn();
    // Enabling an inactive control is only remembered in fEnabled; the widget follows when
    // SetActive(true) comes.
    fWidget->setEnabled(fEnabled && fActive);
}

// Qt would pass the focus on along its own chain, and from a pane's last control that leads to the dialog's Cancel,
// which the next Return would then press. So the focus goes on to the next control of the window, and nowhere if
// there is none.
void ControlObject::PassFocusOn() {
    // In a window that is not active, this is the widget that will get the focus when it becomes
    // so.
    QWidget* focused = fWidget->window()->focusWidget();
    if (!focused || !(focused == fWidget || fWidget->isAncestorOf(focused))) return;

    WindowObject* window = Window();
    const auto keep = Share(this);
    if (window) {
        const Children controls = window->Root().Subtree();
        // The chain is a ring, so the search ends back at the focused widget. Widgets that are no
        // control's focus widget, such as a dialog's own buttons, are passed over, and so is a
        // control that does not accept the focus.
        for (QWidget* next = focused->nextInFocusChain(); next != focused; next = next->nextInFocusChain()) {
            if (next == fWidget || fWidget->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                !next->isEnabled() || !next->isVisibleTo(next->window())) {
                continue;
            }
            const auto control =
                std::ranges::find(controls, next, [](const auto& each) { return &each->FocusWidget(); });
            if (control != controls.end() && window->SetFocus(**control, kControlFocusNextPart) == noErr) return;
        }
    }
    focused->clearFocus();
    // Qt tells nobody in a window that is not active.
    if (window) window->MoveFocus(nullptr, kControlFocusNoPart);
}

void ControlObject::SetActive(bool active) {
    if (active == fActive) return;
    // Raised for a moment, so that IsActive picks out the controls whose state hangs on this flag
    // alone. For a pane with A and a separately deactivated B, the pane and A get events, but B
    // does not. Under an inactive parent nobody gets one, as nothing changes for them.
    fActive = true;
    Children affected = Subtree();
    std::erase_if(affected, [](const auto& control) { return !control->IsActive(); });
    fActive = active;
    // Brings the widget in line with the new flag before the events go out, so handlers find the
    // new state.
    SetEnabled(fEnabled);

    for (const auto& control : affected) {
        EventObject event = control->MakeEvent(active ? kEventControlActivate : kEventControlDeactivate);
        control->Send(event);
    }
}

void ControlObject::SetValue(SInt32 value) {
    // The minimum wins if the range is upside down: with 5 to 3, the value 4 becomes 3 and then 5.
    // std::clamp would be undefined there.
    fValue = HasRange() ? std::max(std::min(value, fMaximum), fMinimum) : value;
    ShowValue();
    if (fParent) fParent->ChildValueChanged(*this);
}

void ControlObject::SetRange(SInt32 minimum, SInt32 maximum) {
    fMinimum = minimum;
    fMaximum = maximum;
    // Fits the value to the new range, for kinds that have one: 80 becomes 50 in 0 to 50, and
    // stays 50 if the range widens again.
    SetValue(fValue);
}

void ControlObject::SetGeometry(const QRect& geometry) {
    fWidget->setGeometry(geometry);
    Resized();
}

void ControlObject::SetTitle(const QString& title) {
    fTitle = title;
    ShowTitle();
    UpdateAccessibleName();
}

QString ControlObject::AccessibleName() const {
    if (!fFixedAccessibleName.isEmpty()) return fFixedAccessibleName;
    if (!fTitle.isEmpty()) return fTitle;
    const auto label = fLabel.lock();
    const auto* view = label && label->IsLive() ? qobject_cast<const QLabel*>(&label->Widget()) : nullptr;
    if (!view) return {};
    // "Outer Diameter:" names the field "Outer Diameter".
    QString name = view->text().simplified();
    // "Width :" loses its colon here and the space before it in the next line.
    if (name.endsWith(':')) name.chop(1);
    return name.trimmed();
}

void ControlObject::SetFixedAccessibleName(const QString& name) {
    fFixedAccessibleName = name;
    UpdateAccessibleName();
}

void ControlObject::SetLabel(const std::shared_ptr<ControlObject>& label) {
    fLabel = label;
    UpdateAccessibleName();
}

// Qt tells of every name that it is given, also of the one that the widget already has.
void ControlObject::ShowAccessibleName(const QString& name) {
    if (fFocusWidget->accessibleName() != name) fFocusWidget->setAccessibleName(name);
}

QWidget* ControlObject::LabelWidget() const {
    const auto label = fLabel.lock();
    return label && label->IsLive() ? &label->Widget() : nullptr;
}

void ControlObject::SetSystemFont(bool small, bool bold) {
    fBold = bold;
    fFontStyle.flags |= kControlUseFontMask;
    fFontStyle.font = small ? kControlFontSmallSystemFont : kControlFontBigSystemFont;
    fWidget->setFont(SystemFont(small, bold));
}

void ControlObject::SetFontStyle(const ControlFontStyleRec& style) {
    // Parts that are not flagged stay as they were. The font's flag is left to SetSystemFont,
    // which sets it.
    fFontStyle.flags |= style.flags & (kControlUseForeColorMask | kControlUseJustMask);
    if (style.flags & kControlUseFontMask) {
        // The nib's boldness stays, since a style that is read and written back cannot carry it.
        const bool smallBold = style.font == kControlFontSmallBoldSystemFont;
        // Any font but the two small ones becomes the big system font.
        SetSystemFont(smallBold || style.font == kControlFontSmallSystemFont, smallBold || fBold);
    }
    if (style.flags & kControlUseJustMask) {
        fFontStyle.just = style.just;
        ShowAlignment(ToAlignment(style.just));
    }
    if (style.flags & kControlUseForeColorMask) {
        fFontStyle.foreColor = style.foreColor;
        QPalette palette = fWidget->palette();
        // The disabled group keeps its color, so that a disabled control still looks disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, fWidget->foregroundRole(), ToQColor(style.foreColor));
        }
        fWidget->setPalette(palette);
    }
}

OSStatus ControlObject::AccessData(const DataAccess& access) {
    if (access.tag != kControlFontStyleTag) return errDataNotSupported;
    return access.Serve<ControlFontStyleRec>([&] { return fFontStyle; },
                                             [&](const ControlFontStyleRec& style) { SetFontStyle(style); });
}

EventObject ControlObject::MakeEvent(UInt32 kind) {
    EventObject event(kEventClassControl, kind);
    SetEventParameter(&event, kEventParamDirectObject, typeControlRef, ControlRef{this});
    return event;
}

void ControlObject::RunAction(ControlPartCode part) {
    if (!fAction) return;
    CallGuarded([&] {
        fAction(this, part);
        return noErr;
    });
}

void ControlObject::Hit(ControlPartCode part) {
    // The action may dispose of this control, and the event is still made and sent after it.
    const auto keep = Share(this);
    RunAction(part);
    EventObject event = MakeEvent(kEventControlHit);
    SetEventParameter(&event, kEventParamControlPart, typeControlPartCode, part);
    Send(event);
}

void ControlObject::SendFocusPart(ControlFocusPart part) {
    EventObject event = MakeEvent(kEventControlSetFocusPart);
    SetEventParameter(&event, kEventParamControlPart, typeControlPartCode, part);
    Send(event);
}

OSStatus ControlObject::HandleEvent(EventObject& event) {
    if (event.fType.eventClass != kEventClassControl) return eventNotHandledErr;
    switch (event.fType.eventKind) {
        case kEventControlDraw:
            // Set only while Draw runs: a draw event that the handlers let through then paints the
            // widget's usual look. At other times it paints nothing.
            if (fPaintWidget) fPaintWidget();
            return noErr;
        // These concern this control alone, so its parents must not take them for their own.
        case kEventControlHitTest:
        case kEventControlSetFocusPart:
        case kEventControlActivate:
        case kEventControlDeactivate: return noErr;
        // A hit takes this way, and so can be handled by a parent or the window.
        default: return eventNotHandledErr;
    }
}

EventTargetObject* ControlObject::NextTarget() const {
    if (fParent) return fParent;
    return fWindow;
}

bool ControlObject::eventFilter(QObject* watched, QEvent* event) {
    // Null while the kind's constructor is still setting its widget up.
    const auto keep = weak_from_this().lock();
    if (!keep) return false;

    if (watched == fWidget && event->type() == QEvent::Paint) return Draw(*event);
    if (watched == fWidget && event->type() == QEvent::ToolTip) return ShowHelp(static_cast<QHelpEvent&>(*event));
    if (watched != fFocusWidget) return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        TrackFocus(static_cast<QFocusEvent&>(*event));
        return false;
    }
    // A disabled focus widget's input bypasses the kind's hook and is left to Qt.
    return fFocusWidget->isEnabled() && FilterInput(*event);
}

bool ControlObject::Draw(QEvent& paintEvent) {
    // False leaves the painting to Qt, as there is no handler to ask.
    if (!fParent || !HasHandlerFor({kEventClassControl, kEventControlDraw})) return false;

    QPainter painter(fWidget);
    GrafPort port(painter, ToRect(fParent->Widget().rect()), fWidget->pos(), fWidget->palette().window());
    // The rollback takes the function away after the event, since it refers to a painter that
    // lives only in this call.
    const QScopedValueRollback<std::function<void()>> drawing(fPaintWidget, [&] {
        // A widget takes one painter at a time.
        painter.end();
        // Called directly, the widget's event function bypasses the event filters; sent through
        // the application, the paint event would come back to Draw. The cast is needed because
        // QWidget makes the function protected.
        static_cast<QObject*>(fWidget)->event(&paintEvent);
        // Lets the handler go on drawing over the widget. Beginning anew resets the painter's pen,
        // font and clipping.
        painter.begin(fWidget);
    });
    EventObject event = MakeEvent(kEventControlDraw);
    SetEventParameter(&event, kEventParamGrafPort, typeGrafPtr, GrafPtr{&port});
    Send(event);
    return true;
}

bool ControlObject::ShowHelp(const QHelpEvent& event) {
    HelpContent::Callback callback;
    if (fHelpCallback) callback = std::bind_front(fHelpCallback, this, ToPoint(event.globalPos()));
    const LocalSpace space(HelpSpace());
    const std::optional<QString> text = fHelp.TagText(callback);
    // The callback may have disposed of the control, and with it the widget.
    if (text && IsLive()) ShowHelpTag(*text, event.globalPos(), *fWidget, fWidget->rect());
    return text.has_value();
}

void ControlObject::TrackFocus(const QFocusEvent& event) {
    WindowObject* window = Window();
    if (!window) return;
    // When the focus goes from one control to another, Qt tells the loser first, so the window
    // hears of no focus and then of the new control.
    if (event.gotFocus()) {
        window->MoveFocus(this, FocusPartOf(event.reason()));
    } else if (event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason) {
        // An alert or a menu only borrows the keyboard.
        window->MoveFocus(nullptr, kControlFocusNoPart);
    }
}
